/*
 * Edits the model's deadline through a switch and a date field and reports it in a coloured due
 * line. User input goes through the static functions to the model, whose changed signal runs
 * refresh to update the controls. Refresh writes to them with their signals blocked, so that the
 * update does not loop back. Since a deadline can also pass without any change to the model, each
 * refresh schedules one callback on the store's clock for that moment, which must be cancelled
 * before the section goes away.
 */
#include "editor/DueDateSection.h"

#include "editor/DetailsParts.h"
#include "editor/SubDrawerModel.h"
#include "editor/details/DueDateBadge.h"
#include "model/TaskManager.h"
#include "platform/DateFormat.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"
#include "ui/ToggleSwitch.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using systemcolor::withOpacity;

DueDateSection::DueDateSection(SubDrawerModel& model, const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_clock(&model.store().clock())
    , m_theme(theme)
{
    setObjectName(QStringLiteral("DueDateSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* switchRow = new QHBoxLayout;
    switchRow->setSpacing(6);
    switchRow->addWidget(details::symbolLabel(QStringLiteral("calendar.badge.clock"), theme.secondary, 12, this));
    //: Switch in the task editor that gives the task a deadline
    switchRow->addWidget(
        details::textLabel(tr("Due date"), fonts::rounded(13, QFont::DemiBold), theme.foreground, this));
    switchRow->addStretch(1);
    m_switch = new ToggleSwitch(theme, this);
    m_switch->setAccessibleName(tr("Due date"));
    connect(m_switch, &ToggleSwitch::toggled, this, [this](bool on) { setHasDeadline(m_model, on); });
    switchRow->addWidget(m_switch);
    column->addLayout(switchRow);

    m_dateField = details::dateField(theme, this);
    // Arrives for the user's edits, as refresh sets the date through showDate, which keeps this
    // signal quiet.
    connect(m_dateField, &QDateEdit::dateChanged, this, [this](QDate day) { setDeadlineDay(m_model, day); });
    column->addWidget(m_dateField, 0, Qt::AlignLeft);

    m_dueLine = new QWidget(this);
    auto* line = new QHBoxLayout(m_dueLine);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    m_dueIcon = new QLabel(m_dueLine);
    m_dueIcon->setFixedSize(9, 9);
    m_dueIcon->setScaledContents(true);
    line->addWidget(m_dueIcon);
    m_dueText = details::textLabel(QString(), fonts::rounded(11, QFont::Medium), theme.accent, m_dueLine);
    line->addWidget(m_dueText);
    line->addStretch(1);
    column->addWidget(m_dueLine);

    connect(&m_model, &SubDrawerModel::changed, this, &DueDateSection::refresh);
    refresh();
}

DueDateSection::~DueDateSection()
{
    // The clock is held in a QPointer, so if it was destroyed first there is nothing left to
    // cancel.
    if (m_overdueToken && m_clock)
        m_clock->cancel(m_overdueToken);
}

QDateTime DueDateSection::endOfDay(const QDateTime& date)
{
    if (!date.isValid())
        return date;
    // The day is taken after conversion to local time, so a moment given in another zone may land
    // on the neighbouring date.
    const QDateTime end = wallTime(date.toLocalTime().date(), QTime(23, 59, 0));
    return end.isValid() ? end : date;
}

QDateTime DueDateSection::endOfDay(QDate day) { return wallTime(day, QTime(23, 59, 0)); }

void DueDateSection::setHasDeadline(SubDrawerModel& model, bool on)
{
    if (!on) {
        model.setDeadline(std::nullopt);
        return;
    }
    // An existing deadline is kept, so switching on twice does not replace a day already picked.
    if (model.deadline())
        return;
    const QDateTime now = model.store().clock().now();
    const QDateTime tomorrow = now.addDays(1);
    // Switched on Monday at 10:00, this gives Tuesday 23:59. If the following day cannot be
    // represented, the end of the current day is used.
    model.setDeadline(endOfDay(tomorrow.isValid() ? tomorrow : now));
}

void DueDateSection::setDeadlineDay(SubDrawerModel& model, QDate day)
{
    const QDateTime end = endOfDay(day);
    // A day that yields no valid time leaves the deadline as it was.
    if (end.isValid())
        model.setDeadline(end);
}

QDate DueDateSection::deadlineDay(const SubDrawerModel& model)
{
    return (model.deadline() ? *model.deadline() : model.store().clock().now()).toLocalTime().date();
}

bool DueDateSection::isOverdue(
    const std::optional<QDateTime>& deadline, const QDateTime& now, const std::optional<Task>& existingTask)
{
    // The comparison is strict: a deadline of 23:59:00 is not overdue at exactly 23:59:00, but it
    // is one millisecond later. Without a deadline the result is false, and a task not stored yet
    // counts as unfinished.
    return deadline && *deadline < now && (!existingTask || !existingTask->isCompleted);
}

bool DueDateSection::isOverdue(const SubDrawerModel& model)
{
    return isOverdue(model.deadline(), model.store().clock().now(), model.existingTask());
}

QString DueDateSection::dueLineText(const QDateTime& deadline, bool overdue)
{
    const QString day = DueDateBadge::weekdayFormatter().format(deadline);
    return overdue
        //: Due line of the task editor once the deadline has passed; %1 is a date such as Mon, Mar 3
        ? tr("Overdue — was due %1").arg(day)
        //: Due line of the task editor; %1 is a date such as Mon, Mar 3
        : tr("Due %1").arg(day);
}

// Visibility is asked relative to this section, so the text is also returned while the editor
// itself is not on screen.
QString DueDateSection::dueLineText() const { return m_dueLine->isVisibleTo(this) ? m_dueText->text() : QString(); }

QColor DueDateSection::dueLineColor() const { return m_dueColor; }

void DueDateSection::refresh()
{
    const std::optional<QDateTime>& deadline = m_model.deadline();
    if (m_switch->isChecked() != deadline.has_value()) {
        // Without the block, toggled would call setHasDeadline and change the model from inside
        // its own update.
        const QSignalBlocker block(m_switch);
        m_switch->setChecked(deadline.has_value());
    }
    m_dateField->setVisible(deadline.has_value());
    m_dueLine->setVisible(deadline.has_value());
    // Comes before the early return, so that removing the deadline also cancels the callback
    // scheduled for it.
    scheduleOverdueRefresh();
    if (!deadline)
        return;
    details::showDate(m_dateField, deadlineDay(m_model));

    const bool overdue = isOverdue(m_model);
    const QColor color = withOpacity(overdue ? systemcolor::red() : m_theme.accent, 0.85);
    const QString icon = overdue ? QStringLiteral("exclamationmark.circle.fill") : QStringLiteral("calendar");
    // Refresh runs on each model change, so the icon is rendered again only when its symbol or
    // colour differs.
    if (icon != m_dueIconName || color != m_dueColor) {
        m_dueIcon->setPixmap(Symbols::pixmap(icon, color, 9, m_dueIcon->devicePixelRatioF()));
        m_dueIconName = icon;
        m_dueColor = color;
    }
    details::setLabelColor(m_dueText, color);
    m_dueText->setText(dueLineText(*deadline, overdue));
}

// Keeps at most one callback pending: the old one is cancelled first, since the deadline it was
// set for may have moved.
void DueDateSection::scheduleOverdueRefresh()
{
    Clock& clock = *m_clock;
    if (m_overdueToken)
        clock.cancel(m_overdueToken);
    m_overdueToken = 0;
    const std::optional<QDateTime>& deadline = m_model.deadline();
    const std::optional<Task>& task = m_model.existingTask();
    const QDateTime now = clock.now();
    // Nothing more to wait for: no deadline, already past, or a finished task.
    if (!deadline || *deadline < now || (task && task->isCompleted))
        return;
    // The line turns once the deadline lies strictly in the past; a long wait
    // is cut short by the timer's range and simply scheduled again.
    const qint64 wait = now.msecsTo(*deadline) + 1;
    // With 1500 ms left the wait is 1501, because at 1500 the strict comparison would still say
    // not overdue. The token is cleared before refresh, as it belongs to a callback that has
    // already fired; if that came early, refresh schedules the remaining time.
    m_overdueToken = clock.callAfter(wait, this, [this] {
        m_overdueToken = 0;
        refresh();
    });
}
