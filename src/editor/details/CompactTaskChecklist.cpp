/*
 * Draws one task's checklist as a small card: a progress badge, a scrolling list of tickable steps
 * and a field for new ones. Data runs in a circle: a click or Return calls into m_steps, and the
 * rows change when the store emits tasksChanged and refresh() reads the task again. refresh()
 * keeps one button per step id in m_buttons and lines the buttons up in m_listLayout in the task's
 * order. The constructor builds the child widgets before the first refresh(), which uses the
 * badge, scroll area and empty label without null checks.
 */
#include "editor/details/CompactTaskChecklist.h"

#include "editor/details/ChecklistProgressBadge.h"
#include "editor/details/DetailsSymbols.h"
#include "editor/details/DetailsWidgets.h"
#include "model/TaskManager.h"
#include "ui/ClearScrollArea.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

using details::faded;

namespace {

constexpr qreal kTickSize = 13;
constexpr int kTickSpacing = 6;

// Both sizeHint() and paintEvent() take their font from here, so a title is measured with the font
// it is drawn in.
QFont titleFont(bool done)
{
    QFont font = fonts::rounded(12);
    font.setStrikeOut(done);
    return font;
}

} // namespace

// --- CompactStepButton ---

CompactStepButton::CompactStepButton(const ChecklistItem& item, const AppTheme& appTheme, QWidget* parent)
    : QAbstractButton(parent)
    , m_item(item)
    , m_theme(appTheme)
{
    // A click on a step leaves the keyboard focus where it was, for instance in the field for new
    // steps.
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
    // setText() returns early when the title is unchanged, so a step that was merely ticked needs
    // this call to be repainted.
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
    const QFontMetricsF fm(titleFont(m_item.isDone));
    // The width is rounded up with one pixel to spare: a title 70.4 wide gives 13 + 6 + 70.4 =
    // 89.4, then 90, then 91.
    return {int(std::ceil(kTickSize + kTickSpacing + fm.horizontalAdvance(displayTitle()))) + 1, rowHeight};
}

// Room for the tick and its gap, 19 by 17, so a long title cannot force the card wider;
// paintEvent() elides what does not fit.
QSize CompactStepButton::minimumSizeHint() const
{
    return {int(kTickSize) + kTickSpacing, rowHeight};
}

void CompactStepButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const bool done = m_item.isDone;
    const QColor tickColor = done ? m_theme.accent : faded(m_theme.secondary, 0.55);
    // Centres the tick vertically: in a row 17 high it starts at (17 - 13) / 2 = 2. The empty
    // source rectangle below stands for the whole pixmap.
    const QRectF tick(0, (height() - kTickSize) / 2.0, kTickSize, kTickSize);
    p.drawPixmap(tick,
                 Symbols::pixmap(done ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"), tickColor,
                                 int(kTickSize)),
                 QRectF());

    const QFont font = titleFont(done);
    const QFontMetricsF fm(font);
    const QRectF textRect(kTickSize + kTickSpacing, 0, width() - kTickSize - kTickSpacing, height());
    p.setFont(font);
    p.setPen(done ? m_theme.secondary : m_theme.foreground);
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               fm.elidedText(displayTitle(), Qt::ElideRight, textRect.width()));
}

// --- CompactTaskChecklist ---

CompactTaskChecklist::CompactTaskChecklist(const QUuid& taskID, const AppTheme& appTheme,
                                           std::function<void()> onOpenFull, TaskManager& taskManager,
                                           const QString& draft, QWidget* parent)
    : QWidget(parent)
    , m_steps(taskManager, taskID)
    , m_theme(appTheme)
    , m_onOpenFull(std::move(onOpenFull))
{
    registerDetailsSymbols();
    setObjectName(QStringLiteral("CompactTaskChecklist"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(5);
    layout->addWidget(buildHeader());

    m_listContent = new QWidget;
    m_listLayout = new QVBoxLayout(m_listContent);
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    m_listLayout->setSpacing(3);
    m_listLayout->addStretch(1);
    m_scroll = new ClearScrollArea(m_listContent, this);
    layout->addWidget(m_scroll);

    //: Shown in the compact checklist of a task that has no steps
    m_empty = new QLabel(tr("No steps yet"), this);
    // Plain text keeps QLabel from guessing that a translation is rich text and reading it as
    // markup.
    m_empty->setTextFormat(Qt::PlainText);
    m_empty->setFont(fonts::rounded(11));
    QPalette pal = m_empty->palette();
    pal.setColor(QPalette::WindowText, faded(m_theme.secondary, 0.6));
    m_empty->setPalette(pal);
    layout->addWidget(m_empty);

    layout->addWidget(buildNewStepRow());
    // m_field is set by buildNewStepRow(), so the draft can go in no earlier than this.
    m_field->setText(draft);

    // The signal is not filtered by task, so a change to another task also runs refresh(); rows
    // whose item is equal then skip their repaint in setItem().
    connect(&taskManager, &TaskManager::tasksChanged, this, &CompactTaskChecklist::refresh);
    refresh();
}

QWidget* CompactTaskChecklist::buildHeader()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    //: Header of the compact checklist
    auto* title = new QLabel(tr("Checklist"), header);
    title->setTextFormat(Qt::PlainText);
    title->setFont(fonts::rounded(10, QFont::Bold));
    QPalette pal = title->palette();
    pal.setColor(QPalette::WindowText, faded(m_theme.secondary, 0.8));
    title->setPalette(pal);
    row->addWidget(title, 0, Qt::AlignVCenter);
    m_badge = new ChecklistProgressBadge(0, 0, m_theme, DueDateBadge::Surface::row, header);
    // Stays hidden until refresh() has real progress to show in place of the 0 of 0 it is built
    // with.
    m_badge->setVisible(false);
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
    // HexArgb writes the colour as #AARRGGBB, which keeps the accent's alpha in the style sheet.
    editAll->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 0px;"
                                          " color: %1; }")
                               .arg(m_theme.accent.name(QColor::HexArgb)));
    // The callback may be empty, and calling an empty std::function throws, hence the check.
    connect(editAll, &QToolButton::clicked, this, [this] {
        if (m_onOpenFull)
            m_onOpenFull();
    });
    m_editAll = editAll;
    row->addWidget(editAll, 0, Qt::AlignVCenter);
    return header;
}

QWidget* CompactTaskChecklist::buildNewStepRow()
{
    auto* panel = new FilledPanel(8, faded(m_theme.secondary, 0.09), this);
    m_field = details::fillNewStepRow(panel, m_theme, QStringLiteral("plus"), 10, 12, QMargins(7, 5, 7, 5), 6,
                                      //: Placeholder of the field that adds a checklist step
                                      tr("Add step…"));
    connect(m_field, &QLineEdit::returnPressed, this, &CompactTaskChecklist::addStep);
    return panel;
}

QString CompactTaskChecklist::draft() const
{
    return m_field->text();
}

void CompactTaskChecklist::setDraft(const QString& draft)
{
    m_field->setText(draft);
}

void CompactTaskChecklist::addStep()
{
    // The text is copied and the field cleared before the store is called, so code that runs
    // during add() and asks for draft() gets an empty string, not the step being added.
    const QString draft = m_field->text();
    m_field->clear();
    m_steps.add(draft);
}

// Walks the layout because m_buttons is a hash and has no order. The trailing stretch has no
// widget, so the cast yields null and it is skipped.
QList<CompactStepButton*> CompactTaskChecklist::stepButtons() const
{
    QList<CompactStepButton*> ordered;
    for (int i = 0; i < m_listLayout->count(); ++i)
        if (auto* b = qobject_cast<CompactStepButton*>(m_listLayout->itemAt(i)->widget()))
            ordered.append(b);
    return ordered;
}

void CompactTaskChecklist::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(faded(m_theme.secondary, 0.06));
    p.drawRoundedRect(QRectF(rect()), 10, 10);
}

// Brings the rows in line with the store in three passes: drop buttons whose step is gone, create
// or update the rest in order, then set the list height, empty label and badge. A task that is not
// found counts as one without steps, so "No steps yet" appears and the badge hides.
void CompactTaskChecklist::refresh()
{
    const Task* task = m_steps.task();
    const QList<ChecklistItem> items = task ? task->checklist : QList<ChecklistItem>{};

    QSet<QUuid> present;
    for (const ChecklistItem& item : items)
        present.insert(item.id);
    for (auto it = m_buttons.begin(); it != m_buttons.end();) {
        if (present.contains(it.key())) {
            ++it;
            continue;
        }
        m_listLayout->removeWidget(it.value());
        // Once out of the layout the button is still a visible child of the list, so it is hidden
        // at once. deleteLater() puts off the deletion because refresh() may be running inside
        // this button's own clicked signal.
        it.value()->hide();
        it.value()->deleteLater();
        it = m_buttons.erase(it);
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        const ChecklistItem& item = items.at(i);
        CompactStepButton* b = m_buttons.value(item.id);
        if (!b) {
            b = new CompactStepButton(item, m_theme, m_listContent);
            // The lambda holds the id by value, since `item` refers into a list that ends with
            // this call.
            const QUuid id = item.id;
            connect(b, &CompactStepButton::clicked, this, [this, id] { m_steps.toggle(id); });
            m_buttons.insert(item.id, b);
        } else {
            b->setItem(item);
        }
        // A new button has index -1 and so is inserted too. Slots before i are already right:
        // going from A, B, C to C, A, B moves C to 0, after which A and B already sit at 1 and 2.
        // The stretch stays last.
        if (m_listLayout->indexOf(b) != int(i)) {
            m_listLayout->removeWidget(b);
            m_listLayout->insertWidget(int(i), b);
        }
        b->show();
    }

    const int count = int(items.size());
    m_scroll->setVisible(count > 0);
    // Each step counts for 20 pixels, the 17 of its row plus the 3 of spacing. Three steps give
    // 60, five give 100, and from six on the height stays at 100 and the list scrolls.
    m_scroll->setFixedHeight(qMin(rowPitch * count, maxListHeight));
    m_empty->setVisible(count == 0);

    const std::optional<ChecklistProgress> progress = task ? checklistProgress(*task) : std::nullopt;
    m_badge->setVisible(progress.has_value());
    if (progress)
        m_badge->set(progress->done, progress->total, m_theme, DueDateBadge::Surface::row);
}
