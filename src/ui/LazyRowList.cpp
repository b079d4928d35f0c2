#include "ui/LazyRowList.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <vector>

namespace {

// Rows made beyond the visible part, above and below, so a short scroll
// shows finished rows.
constexpr int kOverscan = 240;
constexpr int kFallbackHeight = 60;

} // namespace

LazyRowList::LazyRowList(QAbstractItemModel* model, RowFactory factory, QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_model(model)
    , m_factory(std::move(factory))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette clear = palette();
    clear.setColor(QPalette::Window, Qt::transparent);
    clear.setColor(QPalette::Base, Qt::transparent);
    setPalette(clear);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(20);

    connect(m_model, &QAbstractItemModel::modelReset, this, &LazyRowList::reset);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, &LazyRowList::reset);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &LazyRowList::reset);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &LazyRowList::reset);
    connect(m_model, &QAbstractItemModel::rowsMoved, this, &LazyRowList::reset);
    connect(m_model, &QAbstractItemModel::dataChanged, this,
        [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
            // Marked first and laid out once, however many rows changed.
            for (int row = std::max(topLeft.row(), 0); row <= bottomRight.row() && row < m_heights.size(); ++row)
                forgetRow(row);
            layoutRows();
        });
    reset();
}

void LazyRowList::setPadding(const QMargins& padding)
{
    m_padding = padding;
    m_prefixDirty = true;
    layoutRows();
}

void LazyRowList::setFitsContent(bool fits)
{
    m_fitsContent = fits;
    setSizePolicy(sizePolicy().horizontalPolicy(), fits ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    followOuterScroll();
    layoutRows();
}

void LazyRowList::followOuterScroll()
{
    QAbstractScrollArea* outer = nullptr;
    if (m_fitsContent)
        for (QWidget* w = parentWidget(); w && !outer; w = w->parentWidget())
            outer = qobject_cast<QAbstractScrollArea*>(w);
    if (outer == m_outer)
        return;
    if (m_outer) {
        m_outer->verticalScrollBar()->disconnect(this);
        m_outer->viewport()->removeEventFilter(this);
    }
    m_outer = outer;
    if (m_outer) {
        connect(m_outer->verticalScrollBar(), &QScrollBar::valueChanged, this, &LazyRowList::layoutRows);
        m_outer->viewport()->installEventFilter(this);
    }
}

bool LazyRowList::eventFilter(QObject* watched, QEvent* event)
{
    // The area around was laid out anew: more or less of the list is in view.
    if (m_outer && watched == m_outer->viewport() && event->type() == QEvent::Resize)
        layoutRows();
    return QAbstractScrollArea::eventFilter(watched, event);
}

std::pair<int, int> LazyRowList::visibleSpan() const
{
    const int scroll = verticalScrollBar()->value();
    if (!m_fitsContent || !m_outer)
        return { scroll, scroll + viewport()->height() };
    const QWidget* view = m_outer->viewport();
    if (!view->isAncestorOf(viewport()))
        return { scroll, scroll + viewport()->height() };
    const int top = viewport()->mapFrom(view, QPoint(0, 0)).y() + scroll;
    return { top, top + view->height() };
}

void LazyRowList::setSpacing(int spacing)
{
    m_spacing = spacing;
    m_prefixDirty = true;
    layoutRows();
}

QList<QWidget*> LazyRowList::rowWidgets() const
{
    QList<QWidget*> out;
    out.reserve(qsizetype(m_rows.size()));
    for (const auto& [row, widget] : m_rows)
        out.append(widget);
    return out;
}

QWidget* LazyRowList::rowWidget(int row) const
{
    const auto it = m_rows.find(row);
    return it == m_rows.end() ? nullptr : it->second;
}

void LazyRowList::remakeRow(int row)
{
    if (row < 0 || row >= m_heights.size())
        return;
    forgetRow(row);
    layoutRows();
}

void LazyRowList::forgetRow(int row)
{
    dropRow(row);
    m_heights[row] = -1;
    m_prefixDirty = true;
}

int LazyRowList::contentHeight() const
{
    if (m_heights.isEmpty())
        return m_padding.top() + m_padding.bottom();
    return rowTop(int(m_heights.size()) - 1) + rowHeight(int(m_heights.size()) - 1) + m_padding.bottom();
}

QRect LazyRowList::rowRect(int row) const
{
    if (row < 0 || row >= m_heights.size())
        return {};
    const int width = std::max(0, viewport()->width() - m_padding.left() - m_padding.right());
    return { m_padding.left(), rowTop(row) - verticalScrollBar()->value(), width, rowHeight(row) };
}

int LazyRowList::gapAbove(int) const { return m_spacing; }

bool LazyRowList::setsEstimate(int) const { return true; }

void LazyRowList::releaseRow(QWidget* widget)
{
    widget->setParent(nullptr);
    // Later: the row may be handling the click that removed it.
    widget->deleteLater();
}

void LazyRowList::paintBehindRows(QPainter&) { }

void LazyRowList::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    layoutRows();
}

void LazyRowList::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    // It may have moved into another scroll area since.
    followOuterScroll();
    layoutRows();
}

void LazyRowList::moveEvent(QMoveEvent* event)
{
    QAbstractScrollArea::moveEvent(event);
    // Moved within the scrolling page: another part of it is in view.
    if (m_fitsContent)
        layoutRows();
}

void LazyRowList::scrollContentsBy(int, int) { layoutRows(); }

bool LazyRowList::viewportEvent(QEvent* event)
{
    // Rows paint themselves; the viewport only what a subclass lays under them.
    if (event->type() == QEvent::Paint) {
        QPainter painter(viewport());
        paintBehindRows(painter);
        return true;
    }
    // A row whose size hint changed (a folded text opened) posts this here.
    if (event->type() == QEvent::LayoutRequest) {
        remeasure();
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void LazyRowList::reset()
{
    while (!m_rows.empty())
        dropRow(m_rows.begin()->first);
    m_heights = QList<int>(m_model->rowCount(), -1);
    // Another source's rows may stand another height.
    m_estimate = -1;
    m_prefixDirty = true;
    layoutRows();
}

void LazyRowList::dropRow(int row)
{
    const auto it = m_rows.find(row);
    if (it == m_rows.end())
        return;
    QWidget* widget = it->second;
    m_rows.erase(it);
    widget->hide();
    releaseRow(widget);
}

int LazyRowList::measure(QWidget* widget) const
{
    const int width = widget->width();
    const int height = widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
    return std::max({ height, widget->minimumSizeHint().height(), widget->minimumHeight(), 0 });
}

int LazyRowList::rowHeight(int row) const
{
    const int measured = m_heights.at(row);
    if (measured >= 0)
        return measured;
    return m_estimate >= 0 ? m_estimate : kFallbackHeight;
}

void LazyRowList::updatePrefix() const
{
    if (!m_prefixDirty)
        return;
    m_prefix.resize(m_heights.size() + 1);
    int top = m_padding.top();
    for (qsizetype row = 0; row < m_heights.size(); ++row) {
        if (row > 0)
            top += gapAbove(int(row));
        m_prefix[row] = top;
        top += rowHeight(int(row));
    }
    m_prefix[m_heights.size()] = top;
    m_prefixDirty = false;
}

int LazyRowList::rowTop(int row) const
{
    updatePrefix();
    return m_prefix.at(row);
}

void LazyRowList::updateScrollRange()
{
    QScrollBar* bar = verticalScrollBar();
    const int height = viewport()->height();
    bar->setPageStep(height);
    bar->setRange(0, std::max(0, contentHeight() - height));
}

void LazyRowList::remeasure()
{
    bool changed = false;
    for (const auto& [row, widget] : m_rows) {
        const int height = measure(widget);
        if (height == m_heights.at(row))
            continue;
        m_heights[row] = height;
        changed = true;
    }
    if (changed) {
        m_prefixDirty = true;
        layoutRows();
    }
}

void LazyRowList::layoutRows()
{
    // Rows are made for a list on screen only, at its real width.
    if (m_layingOut || !isVisible())
        return;
    // Shown inside another page since the last look: its view, not the list's own, counts.
    if (m_fitsContent && !m_outer)
        followOuterScroll();
    m_layingOut = true;
    // A pass that measured new heights or moved the scroll value can shift
    // the band; the next pass places it again.
    for (int pass = 0; pass < 3 && layoutPass(); ++pass) { }
    m_layingOut = false;
}

bool LazyRowList::layoutPass()
{
    const int count = int(m_heights.size());
    const int width = std::max(0, viewport()->width() - m_padding.left() - m_padding.right());
    // Heights follow the width (wrapped texts): measured again at a new one.
    if (width != m_measuredWidth) {
        m_measuredWidth = width;
        std::fill(m_heights.begin(), m_heights.end(), -1);
        m_estimate = -1;
        m_prefixDirty = true;
    }
    // Setting the range may move the value; the rows follow the value it ends on.
    updateScrollRange();
    const int scroll = verticalScrollBar()->value();
    const auto [shownTop, shownBottom] = visibleSpan();
    const int from = shownTop - kOverscan;
    const int to = shownBottom + kOverscan;

    updatePrefix();
    // The first row whose bottom reaches into the band.
    int first = int(std::upper_bound(m_prefix.begin(), m_prefix.begin() + count, from) - m_prefix.begin()) - 1;
    first = std::max(first, 0);
    if (first < count && m_prefix.at(first) + rowHeight(first) < from)
        ++first;
    int last = first - 1;
    bool heightsChanged = false;
    int y = first < count ? m_prefix.at(first) : 0;
    for (int row = first; row < count && y < to; ++row) {
        QWidget* widget = rowWidget(row);
        if (!widget) {
            widget = m_factory(row, viewport());
            m_rows.emplace(row, widget);
        }
        widget->resize(width, widget->height());
        if (m_heights.at(row) < 0) {
            const int height = measure(widget);
            heightsChanged = heightsChanged || height != rowHeight(row);
            if (m_estimate < 0 && setsEstimate(row)) {
                // Every row not measured yet now counts this high.
                m_estimate = height;
                heightsChanged = true;
            }
            m_heights[row] = height;
        }
        widget->setGeometry(m_padding.left(), y - scroll, width, m_heights.at(row));
        widget->show();
        y += m_heights.at(row) + (row + 1 < count ? gapAbove(row + 1) : 0);
        last = row;
    }
    std::vector<int> gone;
    for (const auto& [row, widget] : m_rows)
        if (row < first || row > last)
            gone.push_back(row);
    for (int row : gone)
        dropRow(row);
    if (heightsChanged)
        m_prefixDirty = true;
    if (m_fitsContent && height() != contentHeight()) {
        // The area around places the list anew and scrolls; the rows follow then.
        setFixedHeight(contentHeight());
    }
    updateScrollRange();
    return heightsChanged || verticalScrollBar()->value() != scroll;
}

void RowKeyModel::setKeys(const QStringList& keys)
{
    if (keys.size() != m_keys.size()) {
        beginResetModel();
        m_keys = keys;
        endResetModel();
        return;
    }
    // Each run of changed rows told once.
    int first = -1;
    for (int row = 0; row <= int(keys.size()); ++row) {
        const bool changed = row < keys.size() && keys.at(row) != m_keys.at(row);
        if (changed && first < 0)
            first = row;
        if (!changed && first >= 0) {
            for (int r = first; r < row; ++r)
                m_keys[r] = keys.at(r);
            emit dataChanged(index(first), index(row - 1));
            first = -1;
        }
    }
}

int RowKeyModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_keys.size()); }

QVariant RowKeyModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_keys.size() || role != Qt::DisplayRole)
        return {};
    return m_keys.at(index.row());
}
