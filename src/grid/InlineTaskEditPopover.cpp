/*
 * Builds a compact task editor from a title, notes, colours, a time row and action chips, with a
 * notes field that grows with its text. Edits go to m_session, while refresh() reads the live task
 * back whenever the store reports a change. Completing or deleting the task ends in the owner's
 * done callback, and opening the full editor goes through a second one. The notes field remembers
 * which kind of line break followed each block, so text that was loaded and not edited reads back
 * with its original breaks.
 */
#include "grid/InlineTaskEditPopover.h"

#include "editor/details/ChecklistView.h"
#include "editor/details/DetailsSymbols.h"
#include "editor/details/DetailsWidgets.h"
#include "editor/details/DueDateBadge.h"
#include "grid/GridControls.h"
#include "model/Formatters.h"
#include "model/TaskManager.h"
#include "ui/Fonts.h"
#include "ui/PlainWidgets.h"

#include <QAbstractTextDocumentLayout>
#include <QBoxLayout>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {

} // namespace

QuickEditNotesField::QuickEditNotesField(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The vertical policy is fixed because fitHeight() sets the height itself from the number of
    // lines.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    document()->setDocumentMargin(1);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // setPlainText() also fires textChanged, so the flag keeps loaded notes from being
        // reported as a user's edit.
        if (!m_settingText)
            emit edited(notes());
    });
    // Wrapped lines count as lines; the layout knows them once laid out.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
        &QuickEditNotesField::fitHeight);
    fitHeight();
}

namespace {

// The line break that follows a block of the notes, kept as the block's
// user state: the document makes one kind of break of them all.
enum Break { lineFeed = -1, crlf = 1, carriageReturn = 2, paragraphSeparator = 3 };

QString breakText(int state)
{
    switch (state) {
    case crlf:
        return QStringLiteral("\r\n");
    case carriageReturn:
        return QStringLiteral("\r");
    case paragraphSeparator:
        return QString(QChar::ParagraphSeparator);
    // A block whose user state was never set reads -1 in Qt, the same value as lineFeed, so it
    // gets "\n" here.
    default:
        return QStringLiteral("\n");
    }
}

// The breaks of `text` in order, as the document splits it into blocks.
QList<int> breaksOf(const QString& text)
{
    QList<int> breaks;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // The pair has to be tested before the lone "\r" and uses up both characters, or it would
        // count as two breaks. "a\r\nb\rc" gives crlf and then carriageReturn: two breaks for
        // three blocks.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            breaks << crlf;
            ++i;
        } else if (c == u'\r') {
            breaks << carriageReturn;
        } else if (c == u'\n') {
            breaks << lineFeed;
        } else if (c == QChar::ParagraphSeparator) {
            breaks << paragraphSeparator;
        }
    }
    return breaks;
}

} // namespace

// Loads the text without emitting edited(), then stores each break on the block before it.
void QuickEditNotesField::setNotes(const QString& notes)
{
    m_settingText = true;
    setPlainText(notes);
    const QList<int> breaks = breaksOf(notes);
    // n breaks separate n + 1 blocks. If the document split the text differently, breaks and
    // blocks can't be paired, so no states are set instead of putting them on the wrong blocks.
    if (document()->blockCount() == breaks.size() + 1) {
        QTextBlock block = document()->firstBlock();
        for (int kind : breaks) {
            block.setUserState(kind);
            block = block.next();
        }
    }
    m_settingText = false;
    fitHeight();
}

QString QuickEditNotesField::notes() const
{
    // Each block's own text (non-breaking spaces and line separators kept),
    // then the break it had; a break typed here is "\n".
    QString text;
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
        text += block.text();
        // The last block has no break after it, so nothing is added there. Blocks "a" (crlf) and
        // "b" read back as "a\r\nb".
        if (block.next().isValid())
            text += breakText(block.userState());
    }
    return text;
}

int QuickEditNotesField::shownLines() const
{
    // The plain-text layout of QPlainTextEdit gives its document height in lines, not pixels, so
    // the value is used directly as a line count.
    const int lines = int(document()->documentLayout()->documentSize().height());
    // Empty notes still get one line of height, and text beyond maxShownLines is reached with the
    // scroll bar.
    return std::clamp(lines, 1, maxShownLines);
}

void QuickEditNotesField::fitHeight()
{
    // The document margin applies at the top and the bottom, so a margin of 1 adds 2. Three lines
    // with a spacing of 15 then need 3 × 15 + 2 = 47 pixels, as the field has no frame.
    const int margin = int(std::ceil(document()->documentMargin())) * 2;
    setFixedHeight(shownLines() * fontMetrics().lineSpacing() + margin + frameWidth() * 2);
}

void QuickEditNotesField::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Only Shift makes Enter a line break. Enter with another modifier alone, such as Control,
    // still submits.
    if (enter && !(event->modifiers() & Qt::ShiftModifier)) {
        event->accept();
        emit submitted();
        return;
    }
    if (enter) {
        // A line break, whatever modifier came with it. The break the
        // block had now ends the new block; the typed one is "\n".
        const int kept = textCursor().block().userState();
        insertPlainText(QStringLiteral("\n"));
        textCursor().block().setUserState(kept);
        textCursor().block().previous().setUserState(lineFeed);
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void QuickEditNotesField::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    // A new font changes the line spacing that the fixed height was calculated from.
    if (event->type() == QEvent::FontChange)
        fitHeight();
}

void QuickEditNotesField::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    // A new width wraps the lines anew.
    fitHeight();
}

// Creates every control once and connects it to the session. The store is kept by reference, so it
// has to outlive the popover.
InlineTaskEditPopover::InlineTaskEditPopover(
    TaskManager& store, const Task& task, const AppTheme& theme, bool use24Hour, const QDateTime& now, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_session(store, task)
    , m_theme(theme)
    , m_use24Hour(use24Hour)
    , m_now(now)
{
    registerDetailsSymbols();
    setObjectName(QStringLiteral("InlineTaskEditPopover"));
    setFixedWidth(300);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(10);
    // The layout sets the widget's minimum and maximum size from its content, so the popover's
    // height follows the notes and the checklist as they grow or go away.
    column->setSizeConstraint(QLayout::SetMinAndMaxSize);

    // Title row: completion, title, colours.
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    m_completion = new SymbolButton(QStringLiteral("circle"), theme.secondary, 16, this);
    m_completion->setObjectName(QStringLiteral("QuickEditCompletion"));
    connect(m_completion, &QAbstractButton::clicked, this, [this] {
        // The popover is done only when toggleCompleted() returns true; otherwise it stays open.
        if (m_session.toggleCompleted())
            done();
    });
    titleRow->addWidget(m_completion);
    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("QuickEditTitle"));
    details::stylePlainField(m_title, fonts::rounded(14, QFont::DemiBold), theme.foreground,
        details::faded(theme.secondary, 0.7), theme.accent);
    //: Placeholder of the title field in a grid block's quick-edit popover
    m_title->setPlaceholderText(tr("Task name"));
    m_title->setText(m_session.title());
    // textEdited fires for the user's typing but not for setText(), so filling the field from code
    // does not write back to the session.
    connect(m_title, &QLineEdit::textEdited, this, [this](const QString& text) { m_session.setTitle(text); });
    // Return commits the edits but does not call done(), so the popover stays open. Enter in the
    // notes works the same way with saveNotes().
    connect(m_title, &QLineEdit::returnPressed, this, [this] { m_session.commitEdits(); });
    titleRow->addWidget(m_title, 1);
    auto* dots = new QHBoxLayout;
    dots->setSpacing(5);
    for (qint64 i = 0; i < qint64(taskColors().size()); ++i) {
        auto* dot = new PaletteDot(i, 15, 2, this);
        // The loop index is captured by value, so each dot keeps its own colour. The session is
        // changed first because ringDots() reads the chosen index from it.
        connect(dot, &QAbstractButton::clicked, this, [this, i] {
            m_session.selectColor(i);
            ringDots();
        });
        dots->addWidget(dot);
        m_dots << dot;
    }
    ringDots();
    titleRow->addLayout(dots);
    column->addLayout(titleRow);

    // Notes.
    m_notes = new QuickEditNotesField(this);
    m_notes->setObjectName(QStringLiteral("QuickEditNotes"));
    m_notes->setFont(fonts::rounded(12));
    {
        QPalette pal = m_notes->palette();
        pal.setColor(QPalette::Base, Qt::transparent);
        pal.setColor(QPalette::Window, Qt::transparent);
        pal.setColor(QPalette::Text, details::faded(theme.foreground, 0.9));
        pal.setColor(QPalette::PlaceholderText, details::faded(theme.secondary, 0.6));
        pal.setColor(QPalette::Highlight, theme.accent);
        pal.setColor(QPalette::HighlightedText, Qt::white);
        m_notes->setPalette(pal);
    }
    //: Placeholder of the notes field in a grid block's quick-edit popover
    m_notes->setPlaceholderText(tr("Notes"));
    m_notes->setNotes(m_session.notes());
    connect(m_notes, &QuickEditNotesField::edited, this, [this](const QString& text) { m_session.setNotes(text); });
    connect(m_notes, &QuickEditNotesField::submitted, this, [this] { m_session.saveNotes(); });
    column->addWidget(m_notes);

    // Time row: range, repeat rule, due date.
    m_timeRow = new QWidget(this);
    auto* timeRow = new QHBoxLayout(m_timeRow);
    timeRow->setContentsMargins(0, 0, 0, 0);
    timeRow->setSpacing(6);
    timeRow->addWidget(new SymbolView(QStringLiteral("clock"), theme.secondary, 10, m_timeRow));
    m_time = plainwidgets::textLabel(QString(), fonts::rounded(11, QFont::Medium), theme.secondary, m_timeRow);
    m_time->setObjectName(QStringLiteral("QuickEditTime"));
    timeRow->addWidget(m_time);
    m_repeat = plainwidgets::textLabel(
        QString(), fonts::rounded(10, QFont::DemiBold), details::faded(theme.accent, 0.85), m_timeRow);
    m_repeat->setObjectName(QStringLiteral("QuickEditRepeat"));
    timeRow->addWidget(m_repeat, 0);
    timeRow->addStretch(1);
    column->addWidget(m_timeRow);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1; border: none;")
                               .arg(details::faded(theme.secondary, 0.25).name(QColor::HexArgb)));
    column->addWidget(divider);

    // Action chips.
    auto* actions = new QHBoxLayout;
    actions->setSpacing(4);
    m_rescheduleChip = new ActionChip(QStringLiteral("calendar"), theme, this);
    //: Help text of the quick-edit popover's reschedule menu
    m_rescheduleChip->setToolTip(tr("Reschedule"));
    auto* reschedule = new QMenu(this);
    //: Reschedule menu item of a grid block's quick-edit popover
    reschedule->addAction(tr("Move to tomorrow"), this, [this] { m_session.moveToTomorrow(); });
    reschedule->addSeparator();
    const struct {
        qint64 minutes;
        QString text;
    } shifts[] = {
        //: Reschedule menu item: fifteen minutes earlier (the minus sign is U+2212)
        { -15, tr("−15 min") },
        //: Reschedule menu item: fifteen minutes later
        { 15, tr("+15 min") },
        //: Reschedule menu item: thirty minutes later
        { 30, tr("+30 min") },
        //: Reschedule menu item: one hour later
        { 60, tr("+1 hour") },
    };
    for (const auto& shift : shifts) {
        // The amount is copied into the action, because the shifts array is gone by the time the
        // user picks an item. A negative value moves the task earlier.
        const qint64 minutes = shift.minutes;
        reschedule->addAction(shift.text, this, [this, minutes] { m_session.shift(minutes); });
    }
    // setMenu() makes the chip the menu's parent in place of the popover, and the chip then opens
    // it on a click.
    m_rescheduleChip->setMenu(reschedule);
    actions->addWidget(m_rescheduleChip);

    m_attachmentsChip = new ActionChip(QStringLiteral("paperclip"), theme, this);
    //: Help text of the quick-edit popover's attachments button
    m_attachmentsChip->setToolTip(tr("Attachments"));
    // Attachments have no view of their own here, so this chip opens the full editor just as the
    // pencil chip does.
    connect(m_attachmentsChip, &QAbstractButton::clicked, this, &InlineTaskEditPopover::openFull);
    actions->addWidget(m_attachmentsChip);

    // No tooltip is set at this point, because refresh() chooses it by whether the checklist is
    // showing.
    m_checklistChip = new ActionChip(QStringLiteral("checklist"), theme, this);
    connect(m_checklistChip, &QAbstractButton::clicked, this, &InlineTaskEditPopover::toggleChecklist);
    actions->addWidget(m_checklistChip);

    m_repeatChip = new ActionChip(QStringLiteral("repeat"), theme, this);
    //: Help text of the quick-edit popover's repeat menu
    m_repeatChip->setToolTip(tr("Repeat"));
    auto* repeat = new QMenu(this);
    //: Repeat menu item that removes a block's repeat rule
    repeat->addAction(tr("Does not repeat"), this, [this] { m_session.clearRepeat(); });
    repeat->addSeparator();
    for (RecurrenceRule::Frequency frequency : RecurrenceRule::allFrequencies())
        repeat->addAction(
            RecurrenceRule::displayName(frequency), this, [this, frequency] { m_session.setRepeat(frequency); });
    m_repeatChip->setMenu(repeat);
    actions->addWidget(m_repeatChip);

    m_fullEditorChip = new ActionChip(QStringLiteral("square.and.pencil"), theme, this);
    //: Help text of the quick-edit popover's button that opens the full task editor
    m_fullEditorChip->setToolTip(tr("Full editor"));
    connect(m_fullEditorChip, &QAbstractButton::clicked, this, &InlineTaskEditPopover::openFull);
    actions->addWidget(m_fullEditorChip);
    actions->addStretch(1);

    m_deleteChip = new ActionChip(QStringLiteral("trash"), theme, this);
    m_deleteChip->setSymbolColor(systemcolor::withOpacity(systemcolor::red(), 0.8));
    //: Help text of the quick-edit popover's delete button
    m_deleteChip->setToolTip(tr("Delete"));
    connect(m_deleteChip, &QAbstractButton::clicked, this, [this] {
        m_session.deleteTask();
        done();
    });
    actions->addWidget(m_deleteChip);
    column->addLayout(actions);

    // This comes last because refresh() uses widgets from all the rows above. The direct call
    // fills in what was created empty, such as the time text and the chip states.
    connect(&m_store, &TaskManager::tasksChanged, this, &InlineTaskEditPopover::refresh);
    refresh();
}

InlineTaskEditPopover::~InlineTaskEditPopover() = default;

// Closes the session at most once. The flag is set before close(), so a call that arrives while
// the session is closing returns at once.
void InlineTaskEditPopover::closeSession()
{
    if (m_closed)
        return;
    m_closed = true;
    m_session.close();
}

// Creates the compact checklist on demand and destroys it when it is toggled off, so m_checklist
// being null means that it is hidden.
void InlineTaskEditPopover::toggleChecklist()
{
    if (m_checklist) {
        delete m_checklist;
        m_checklist = nullptr;
    } else {
        // The cast relies on the constructor having installed a QVBoxLayout as the popover's
        // layout.
        auto* column = static_cast<QVBoxLayout*>(layout());
        m_checklist = new ChecklistView(
            ChecklistView::Style::compact, m_session.task().id, m_theme, m_store, QString(), [this] { openFull(); },
            this);
        // Below the time row.
        column->insertWidget(column->indexOf(m_timeRow) + 1, m_checklist);
        // A child created after its parent was shown stays hidden until it is shown explicitly.
        m_checklist->show();
    }
    // The chip's highlight and tooltip depend on m_checklist, so they are updated after it has
    // changed.
    refresh();
}

// Brings completion, time, repeat rule, due date and chips in line with the live task. The title,
// the notes and the colour rings are left alone, so a store change does not overwrite text while
// it is being typed.
void InlineTaskEditPopover::refresh()
{
    const Task& live = m_session.liveTask();
    m_completion->setSymbol(live.isCompleted ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
        live.isCompleted ? m_theme.accent : details::faded(m_theme.secondary, 0.6));
    m_time->setText(m_session.timeRangeText(m_use24Hour));
    // Without a rule the label is only hidden. Its old text stays, and is replaced before the
    // label is of use again.
    m_repeat->setVisible(live.recurrence.has_value());
    if (live.recurrence)
        //: Repeat rule after the time range in a grid block's quick-edit popover. 1: the rule, such as Every week
        m_repeat->setText(tr("\u00b7 %1").arg(live.recurrence->summary()));
    if (live.deadline) {
        // The badge exists only while the task has a deadline: it is created for the first one,
        // updated in place after that and deleted when the deadline goes.
        if (!m_due) {
            m_due = new DueDateBadge(
                *live.deadline, live.isCompleted, m_theme, m_now, DueDateBadge::Surface::row, m_timeRow);
            // The row already ends in a stretch, so a badge added after it sits at the right end.
            m_timeRow->layout()->addWidget(m_due);
            m_due->show();
        } else {
            m_due->set(*live.deadline, live.isCompleted, m_theme, m_now, DueDateBadge::Surface::row);
        }
    } else if (m_due) {
        delete m_due;
        m_due = nullptr;
    }
    // The chip is lit while the checklist is open, even an empty one, and also while it is closed
    // if the task has items.
    m_checklistChip->setActive(m_checklist || !live.checklist.isEmpty());
    if (m_checklist)
        //: Help text of the quick-edit popover's checklist button while the checklist shows
        m_checklistChip->setToolTip(tr("Hide checklist"));
    else
        //: Help text of the quick-edit popover's checklist button
        m_checklistChip->setToolTip(tr("Checklist"));
    m_repeatChip->setActive(live.recurrence.has_value());
}

void InlineTaskEditPopover::ringDots()
{
    // Each dot is compared with the session's index, so the previous ring goes as the new one
    // appears. An index outside the palette leaves every dot without a ring.
    for (PaletteDot* dot : std::as_const(m_dots))
        dot->setRinged(dot->index() == m_session.colorIndex());
}

void InlineTaskEditPopover::openFull()
{
    // The callback is optional, and calling an empty std::function would throw.
    if (m_onOpenFull)
        m_onOpenFull();
}

void InlineTaskEditPopover::done()
{
    if (m_onDone)
        m_onDone();
}

void InlineTaskEditPopover::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_theme.card);
}

void InlineTaskEditPopover::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Focus is requested from the event loop, once the current show handling has returned. Using
    // the title field as the timer's context drops the call if the field is destroyed first.
    QTimer::singleShot(0, m_title, [title = m_title] { title->setFocus(Qt::OtherFocusReason); });
}
