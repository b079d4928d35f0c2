#include "editor/details/ChecklistView.h"

#include "editor/details/ChecklistItemRow.h"
#include "editor/details/ChecklistProgressBadge.h"
#include "editor/details/DetailsSymbols.h"
#include "editor/details/DetailsWidgets.h"
#include "model/TaskManager.h"
#include "ui/ClearScrollArea.h"
#include "ui/Fonts.h"
#include "ui/PlainWidgets.h"
#include "ui/Symbols.h"
#include "ui/ThemeSurfaces.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

using details::faded;

namespace {

constexpr qreal kTickSize = 13;
constexpr int kTickSpacing = 6;

QFont compactTitleFont(bool done)
{
    QFont font = fonts::rounded(12);
    font.setStrikeOut(done);
    return font;
}

// The full style's new-step field sits on the shared card surface.
class CardPanel : public QWidget {
public:
    CardPanel(qreal radius, const AppTheme& theme, QWidget* parent)
        : QWidget(parent)
        , m_radius(radius)
        , m_theme(theme)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintCardBackground(p, QRectF(rect()), m_radius, m_theme);
    }

private:
    qreal m_radius;
    AppTheme m_theme;
};

// What differs between the two styles, besides their parts.
struct Metrics {
    QMargins margins;
    int spacing;
    int listSpacing;
    int rowPitch;
    int maxListHeight;
};

Metrics metricsOf(ChecklistView::Style style)
{
    if (style == ChecklistView::Style::full)
        return { QMargins(0, 0, 0, 0), 6, 4, TaskChecklistEditor::rowPitch, TaskChecklistEditor::maxListHeight };
    return { QMargins(8, 8, 8, 8), 5, 3, CompactTaskChecklist::rowPitch, CompactTaskChecklist::maxListHeight };
}

} // namespace

// --- CompactStepButton ---

CompactStepButton::CompactStepButton(const ChecklistItem& item, const AppTheme& appTheme, QWidget* parent)
    : QAbstractButton(parent)
    , m_item(item)
    , m_theme(appTheme)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(rowHeight);
    setText(displayTitle());
}

void CompactStepButton::setItem(const ChecklistItem& item)
{
    if (item == m_item)
        return;
    m_item = item;
    setText(displayTitle());
    update();
}

QString CompactStepButton::displayTitle() const
{
    if (!m_item.title.isEmpty())
        return m_item.title;
    //: Placeholder for a checklist sub-step the user left unnamed
    return tr("Untitled step");
}

QSize CompactStepButton::sizeHint() const
{
    const QFontMetricsF fm(compactTitleFont(m_item.isDone));
    return { int(std::ceil(kTickSize + kTickSpacing + fm.horizontalAdvance(displayTitle()))) + 1, rowHeight };
}

QSize CompactStepButton::minimumSizeHint() const { return { int(kTickSize) + kTickSpacing, rowHeight }; }

void CompactStepButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const bool done = m_item.isDone;
    const QColor tickColor = done ? m_theme.accent : faded(m_theme.secondary, 0.55);
    const QRectF tick(0, (height() - kTickSize) / 2.0, kTickSize, kTickSize);
    p.drawPixmap(tick,
        Symbols::pixmap(
            done ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"), tickColor, int(kTickSize)),
        QRectF());

    const QFont font = compactTitleFont(done);
    const QFontMetricsF fm(font);
    const QRectF textRect(kTickSize + kTickSpacing, 0, width() - kTickSize - kTickSpacing, height());
    p.setFont(font);
    p.setPen(done ? m_theme.secondary : m_theme.foreground);
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        fm.elidedText(displayTitle(), Qt::ElideRight, textRect.width()));
}

// --- ChecklistView ---

ChecklistView::ChecklistView(Style style, const QUuid& taskID, const AppTheme& appTheme, TaskManager& taskManager,
    const QString& draft, std::function<void()> onOpenFull, QWidget* parent)
    : QWidget(parent)
    , m_style(style)
    , m_steps(taskManager, taskID)
    , m_theme(appTheme)
    , m_onOpenFull(std::move(onOpenFull))
{
    registerDetailsSymbols();
    setObjectName(
        style == Style::full ? QStringLiteral("TaskChecklistEditor") : QStringLiteral("CompactTaskChecklist"));
    const Metrics metrics = metricsOf(style);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(metrics.margins);
    layout->setSpacing(metrics.spacing);
    layout->addWidget(buildHeader());

    auto* listContent = new QWidget;
    m_listLayout = new QVBoxLayout(listContent);
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    m_listLayout->setSpacing(metrics.listSpacing);
    m_listLayout->addStretch(1);
    m_scroll = new ClearScrollArea(listContent, this);
    layout->addWidget(m_scroll);

    if (style == Style::compact) {
        //: Shown in the compact checklist of a task that has no steps
        m_empty = plainwidgets::textLabel(tr("No steps yet"), fonts::rounded(11), faded(m_theme.secondary, 0.6), this);
        layout->addWidget(m_empty);
    }

    layout->addWidget(buildNewStepRow());
    m_field->setText(draft);

    // Only changes of this view's task redraw it.
    connect(&taskManager, &TaskManager::tasksAdded, this, &ChecklistView::refreshIfMine);
    connect(&taskManager, &TaskManager::tasksUpdated, this, &ChecklistView::refreshIfMine);
    connect(&taskManager, &TaskManager::tasksRemoved, this, &ChecklistView::refreshIfMine);
    refresh();
}

ChecklistView::~ChecklistView()
{
    // The store's answer to the last renames no longer reaches this view.
    disconnect(&m_steps.store(), nullptr, this, nullptr);
    const QList<ChecklistItemRow*> open = rows();
    for (ChecklistItemRow* r : open)
        r->commitPending();
}

QWidget* ChecklistView::buildHeader()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setSpacing(5);
    m_badge = new ChecklistProgressBadge(0, 0, m_theme, DueDateBadge::Surface::row, header);
    m_badge->setVisible(false);
    if (m_style == Style::full) {
        row->setContentsMargins(2, 0, 2, 0);
        row->addWidget(new SymbolView(QStringLiteral("checklist"), m_theme.secondary, 13, header), 0, Qt::AlignVCenter);
        //: Header of the checklist views
        row->addWidget(
            plainwidgets::textLabel(tr("Checklist"), fonts::rounded(12, QFont::DemiBold), m_theme.secondary, header), 0,
            Qt::AlignVCenter);
        row->addStretch(1);
        row->addWidget(m_badge, 0, Qt::AlignVCenter);
        return header;
    }

    row->setContentsMargins(0, 0, 0, 0);
    //: Header of the checklist views
    row->addWidget(plainwidgets::textLabel(
                       tr("Checklist"), fonts::rounded(10, QFont::Bold), faded(m_theme.secondary, 0.8), header),
        0, Qt::AlignVCenter);
    row->addWidget(m_badge, 0, Qt::AlignVCenter);
    row->addStretch(1);
    auto* editAll = new QToolButton(header);
    //: Button of the compact checklist that opens the full checklist editor
    editAll->setText(tr("Edit all"));
    //: Tooltip of the compact checklist's "Edit all" button
    editAll->setToolTip(tr("Open the full editor to rename, reorder or delete steps"));
    editAll->setFont(fonts::rounded(10, QFont::DemiBold));
    editAll->setAutoRaise(true);
    editAll->setCursor(Qt::PointingHandCursor);
    editAll->setFocusPolicy(Qt::NoFocus);
    editAll->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 0px;"
                                          " color: %1; }")
                               .arg(m_theme.accent.name(QColor::HexArgb)));
    connect(editAll, &QToolButton::clicked, this, [this] {
        if (m_onOpenFull)
            m_onOpenFull();
    });
    m_editAll = editAll;
    row->addWidget(editAll, 0, Qt::AlignVCenter);
    return header;
}

QWidget* ChecklistView::buildNewStepRow()
{
    QWidget* panel = nullptr;
    //: Placeholder of the field that adds a checklist step
    const QString placeholder = tr("Add step…");
    if (m_style == Style::full) {
        panel = new CardPanel(10, m_theme, this);
        m_field = details::fillNewStepRow(
            panel, m_theme, QStringLiteral("plus.circle"), 13, 13, QMargins(9, 7, 9, 7), 8, placeholder);
    } else {
        panel = new FilledPanel(8, faded(m_theme.secondary, 0.09), this);
        m_field = details::fillNewStepRow(
            panel, m_theme, QStringLiteral("plus"), 10, 12, QMargins(7, 5, 7, 5), 6, placeholder);
    }
    connect(m_field, &QLineEdit::returnPressed, this, &ChecklistView::addStep);
    return panel;
}

QString ChecklistView::draft() const { return m_field->text(); }

void ChecklistView::setDraft(const QString& draft) { m_field->setText(draft); }

void ChecklistView::addStep()
{
    const QString draft = m_field->text();
    // Cleared first: the store's answer redraws the list inside the call.
    m_field->clear();
    m_steps.add(draft);
}

void ChecklistView::toggleStep(const QUuid& itemID) { m_steps.toggle(itemID); }

void ChecklistView::renameStep(const QUuid& itemID, const QString& title) { m_steps.rename(itemID, title); }

void ChecklistView::deleteStep(const QUuid& itemID) { m_steps.remove(itemID); }

void ChecklistView::moveStep(const QUuid& draggedID, const QUuid& ontoID) { m_steps.move(draggedID, ontoID); }

bool ChecklistView::dropOnto(const QMimeData* mime, const QUuid& targetID)
{
    const std::optional<QUuid> dragged = ChecklistSteps::droppedID(mime);
    if (!dragged)
        return false;
    moveStep(*dragged, targetID);
    return true;
}

template <typename Step> QList<Step*> ChecklistView::steps() const
{
    QList<Step*> ordered;
    for (int i = 0; i < m_listLayout->count(); ++i)
        if (auto* step = qobject_cast<Step*>(m_listLayout->itemAt(i)->widget()))
            ordered.append(step);
    return ordered;
}

QList<ChecklistItemRow*> ChecklistView::rows() const { return steps<ChecklistItemRow>(); }

ChecklistItemRow* ChecklistView::row(const QUuid& itemID) const
{
    return qobject_cast<ChecklistItemRow*>(m_stepWidgets.value(itemID));
}

QList<CompactStepButton*> ChecklistView::stepButtons() const { return steps<CompactStepButton>(); }

QWidget* ChecklistView::makeStep(const ChecklistItem& item)
{
    const QUuid id = item.id;
    QWidget* list = m_scroll->widget();
    if (m_style == Style::compact) {
        auto* button = new CompactStepButton(item, m_theme, list);
        connect(button, &CompactStepButton::clicked, this, [this, id] { toggleStep(id); });
        return button;
    }
    ChecklistItemRow::Callbacks callbacks;
    callbacks.onToggle = [this, id] { toggleStep(id); };
    callbacks.onCommitTitle = [this, id](const QString& title) { renameStep(id, title); };
    callbacks.onDelete = [this, id] { deleteStep(id); };
    callbacks.onDrop = [this, id](const QMimeData* mime) { return dropOnto(mime, id); };
    return new ChecklistItemRow(item, m_theme, taskManager().clock(), callbacks, list);
}

void ChecklistView::paintEvent(QPaintEvent*)
{
    if (m_style != Style::compact)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(faded(m_theme.secondary, 0.06));
    p.drawRoundedRect(QRectF(rect()), 10, 10);
}

void ChecklistView::refreshIfMine(const QList<QUuid>& ids)
{
    if (ids.contains(taskID()))
        refresh();
}

void ChecklistView::refresh()
{
    const Task* task = m_steps.task();
    const QList<ChecklistItem> items = task ? task->checklist : QList<ChecklistItem> {};

    // Steps are kept by id, so a row being edited keeps its text.
    QSet<QUuid> present;
    for (const ChecklistItem& item : items)
        present.insert(item.id);
    for (auto it = m_stepWidgets.begin(); it != m_stepWidgets.end();) {
        if (present.contains(it.key())) {
            ++it;
            continue;
        }
        QWidget* gone = it.value();
        if (auto* r = qobject_cast<ChecklistItemRow*>(gone))
            r->cancelPending();
        m_listLayout->removeWidget(gone);
        gone->hide();
        // Possibly inside one of its own button handlers.
        gone->deleteLater();
        it = m_stepWidgets.erase(it);
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        const ChecklistItem& item = items.at(i);
        QWidget* step = m_stepWidgets.value(item.id);
        if (!step) {
            step = makeStep(item);
            m_stepWidgets.insert(item.id, step);
        } else if (auto* r = qobject_cast<ChecklistItemRow*>(step)) {
            r->setItem(item);
        } else {
            static_cast<CompactStepButton*>(step)->setItem(item);
        }
        if (m_listLayout->indexOf(step) != int(i)) {
            m_listLayout->removeWidget(step);
            m_listLayout->insertWidget(int(i), step);
        }
        step->show();
    }

    const Metrics metrics = metricsOf(m_style);
    const int count = int(items.size());
    m_scroll->setVisible(count > 0);
    m_scroll->setFixedHeight(qMin(metrics.rowPitch * count, metrics.maxListHeight));
    if (m_empty)
        m_empty->setVisible(count == 0);

    const std::optional<ChecklistProgress> progress = task ? checklistProgress(*task) : std::nullopt;
    m_badge->setVisible(progress.has_value());
    if (progress)
        m_badge->set(progress->done, progress->total, m_theme, DueDateBadge::Surface::row);
}

// --- The two styles ---

TaskChecklistEditor::TaskChecklistEditor(
    const QUuid& taskID, const AppTheme& appTheme, TaskManager& taskManager, const QString& draft, QWidget* parent)
    : ChecklistView(Style::full, taskID, appTheme, taskManager, draft, {}, parent)
{
}

CompactTaskChecklist::CompactTaskChecklist(const QUuid& taskID, const AppTheme& appTheme,
    std::function<void()> onOpenFull, TaskManager& taskManager, const QString& draft, QWidget* parent)
    : ChecklistView(Style::compact, taskID, appTheme, taskManager, draft, std::move(onOpenFull), parent)
{
}
