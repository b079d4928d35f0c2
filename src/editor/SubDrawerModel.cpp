#include "editor/SubDrawerModel.h"

#include "model/Formatters.h"
#include "model/TaskEditorSave.h"
#include "model/TaskManager.h"
#include "model/TaskRecurrence.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/Defaults.h"
#include "platform/LogicalDay.h"
#include "platform/SettingsCatalog.h"

#include <QCoreApplication>
#include <QTextBoundaryFinder>

namespace {

// Space separators and the tab; line breaks are not horizontal space.
bool isHorizontalSpace(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

QString trimmedHorizontally(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isHorizontalSpace(text.at(begin)))
        ++begin;
    while (end > begin && isHorizontalSpace(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

// Characters as the user sees them: an emoji or an accented letter counts once.
qsizetype visibleLength(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

} // namespace

QString SubDrawerModel::defaultEmoji()
{
    return QStringLiteral("\u2615\uFE0F");
}

SubDrawerModel::SubDrawerModel(TaskManager& store, const std::optional<Task>& existingTask, UsageRecorder record,
                               std::function<void()> onClose, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_existingTask(existingTask)
    , m_record(std::move(record))
    , m_onClose(std::move(onClose))
    , m_emoji(defaultEmoji())
    , m_now(store.clock().now())
{
    if (m_existingTask) {
        const Task& t = *m_existingTask;
        m_inputText = t.title;
        m_selectedColor = t.colorIndex;
        m_selectedDuration = t.durationIndex;
        // An index into today's list, not a time: used as it is.
        m_selectedTimeIndex = t.timeIndex;
        m_emoji = t.emoji;
        m_isTimerMode = t.isTimerTask;
        m_recurrence = t.recurrence;
        m_deadline = t.deadline;
        m_notesText = t.notes.value_or(QString());
        m_notesAtOpen = m_notesText;
    }

    m_refreshTimer = new ClockTimer(store.clock(), this);
    m_refreshTimer->setInterval(slotRefreshIntervalMs);
    connect(m_refreshTimer, &ClockTimer::timeout, this, &SubDrawerModel::refreshSlots);
    m_refreshTimer->start();

    // The hint under the title follows the store; the slots follow the clock settings.
    connect(&store, &TaskManager::tasksChanged, this, &SubDrawerModel::changed);
    connect(&store.defaults(), &Defaults::changed, this, [this](const QString& key) {
        if (key == settings::use24HourClock.key() || key == settings::dayStartMinutes.key())
            emit changed();
    });
}

SubDrawerModel::~SubDrawerModel() = default;

// --- Fields --------------------------------------------------------------------

void SubDrawerModel::setInputText(const QString& text)
{
    if (text == m_inputText)
        return;
    m_inputText = text;
    emit changed();
}

void SubDrawerModel::setEmoji(const QString& emoji)
{
    if (emoji == m_emoji)
        return;
    m_emoji = emoji;
    emit changed();
}

void SubDrawerModel::setSelectedColor(qint64 index)
{
    if (index == m_selectedColor)
        return;
    m_selectedColor = index;
    emit changed();
}

void SubDrawerModel::setRecurrence(const std::optional<RecurrenceRule>& rule)
{
    if (rule == m_recurrence)
        return;
    m_recurrence = rule;
    emit changed();
}

void SubDrawerModel::setDeadline(const std::optional<QDateTime>& deadline)
{
    if (deadline == m_deadline)
        return;
    m_deadline = deadline;
    emit changed();
}

void SubDrawerModel::setNotesText(const QString& text)
{
    if (text == m_notesText)
        return;
    m_notesText = text;
    emit changed();
}

void SubDrawerModel::setShowMoveTo(bool show)
{
    if (show == m_showMoveTo)
        return;
    m_showMoveTo = show;
    emit changed();
}

void SubDrawerModel::setTimeIndex(qint64 index)
{
    m_selectedTimeIndex = index;
}

// --- Controls ------------------------------------------------------------------

void SubDrawerModel::selectMode(bool timer)
{
    if (timer == m_isTimerMode)
        return;
    m_isTimerMode = timer;
    m_timingTouched = true;
    emit changed();
}

void SubDrawerModel::selectDuration(qint64 index)
{
    if (index == m_selectedDuration)
        return;
    // The list resets its selection only while it is on screen.
    const bool listShown = !m_isTimerMode && !availableSlots().isEmpty();
    m_selectedDuration = index;
    m_timingTouched = true;
    if (listShown) {
        setTimeIndex(0);
        emit slotListReset();
    }
    emit changed();
}

void SubDrawerModel::selectDay(int offset)
{
    const bool dayChanged = offset != m_selectedDayOffset;
    if (!dayChanged && m_selectedTimeIndex == 0)
        return;
    m_selectedDayOffset = offset;
    setTimeIndex(0);
    m_timingTouched = true;
    if (dayChanged)
        emit slotListReset();
    emit changed();
}

void SubDrawerModel::selectSlot(qint64 index)
{
    // Choosing a row, even the highlighted one, is a choice of time.
    m_timingTouched = true;
    if (index == m_selectedTimeIndex)
        return;
    setTimeIndex(index);
    emit changed();
}

// --- Derived values ----------------------------------------------------------------

qint64 SubDrawerModel::minutesForBucket(qint64 index)
{
    if (index < 0 || index >= qint64(durationBuckets.size()))
        return 30;
    return durationBuckets[size_t(index)];
}

QString SubDrawerModel::selectedDurationText() const
{
    return formatDurationShort(selectedMinutes());
}

QList<SubDrawerModel::DayOption> SubDrawerModel::dayOptions()
{
    return {
        //: Day picker in the task editor: schedule for today
        {QCoreApplication::translate("SubDrawerView", "Today"), 0},
        //: Day picker in the task editor: schedule for tomorrow
        {QCoreApplication::translate("SubDrawerView", "Tomorrow"), 1},
    };
}

bool SubDrawerModel::use24HourClock() const
{
    return settings::use24HourClock.read(m_store.defaults());
}

int SubDrawerModel::dayStartMinutes() const
{
    return logicalday::dayStartMinutes(m_store.defaults());
}

QDateTime SubDrawerModel::roundUpToQuarterHour(const QDateTime& date)
{
    const QTime time = date.toLocalTime().time();
    const int seconds = time.second();
    const int minute = time.minute();
    // The start of the minute; its fraction of a second goes with the seconds.
    QDateTime minuteStart = date.addMSecs(-(qint64(seconds) * 1000 + time.msec()));
    if (!minuteStart.isValid())
        minuteStart = date;
    const int q = minute % 15;
    qint64 addMinutes = 0;
    if (q == 0)
        addMinutes = seconds == 0 ? 0 : 15;
    else
        addMinutes = 15 - q;
    const QDateTime rounded = minuteStart.addSecs(addMinutes * 60);
    return rounded.isValid() ? rounded : minuteStart;
}

QList<SubDrawerModel::TimeSlot> SubDrawerModel::availableSlots(const QDateTime& now, int dayOffset,
                                                               int dayStartMinutes, qint64 minutes, bool use24Hour)
{
    const DateFormat& formatter = timeFormatter(use24Hour);
    const qint64 length = minutes * 60;
    QDateTime reference = now;
    if (dayOffset != 0) {
        const QDateTime moved = now.addDays(dayOffset);
        if (moved.isValid())
            reference = moved;
    }
    // The logical day holding the reference moment; a day that changes the
    // clocks is 23 or 25 hours long.
    const QDateTime dayStart = logicalday::start(reference, dayStartMinutes);
    const QDateTime dayEnd = logicalday::end(reference, dayStartMinutes);
    QDateTime candidate = dayOffset != 0 ? dayStart : roundUpToQuarterHour(std::max(dayStart, now));

    QList<TimeSlot> offered;
    while (candidate.isValid() && candidate.addSecs(length) <= dayEnd) {
        const QDateTime end = candidate.addSecs(length);
        offered.append({formatter.format(candidate) + QStringLiteral(" \u2013 ") + formatter.format(end), candidate, end});
        candidate = candidate.addSecs(slotStepSecs);
    }
    return offered;
}

QList<SubDrawerModel::TimeSlot> SubDrawerModel::availableSlots() const
{
    return availableSlots(m_now, m_selectedDayOffset, dayStartMinutes(), selectedMinutes(), use24HourClock());
}

bool SubDrawerModel::titleMatches(const Task& task, const QString& query)
{
    if (!task.startTime || !task.endTime)
        return false;
    const QString title = task.title.toLower();
    // An untitled block would otherwise match every query.
    if (title.isEmpty())
        return false;
    return title.contains(query) || query.contains(title);
}

std::optional<Task> SubDrawerModel::lastMatchingTask(const QList<Task>& tasks, const QString& inputText)
{
    const QString query = trimmedHorizontally(inputText).toLower();
    if (visibleLength(query) < 3)
        return std::nullopt;
    const Task* best = nullptr;
    for (const Task& t : tasks) {
        if (!t.isCompleted || !t.isTimerTask || !titleMatches(t, query))
            continue;
        // On equal ends the earlier one in the store stays.
        if (!best || *t.endTime > *best->endTime)
            best = &t;
    }
    if (!best)
        return std::nullopt;
    return *best;
}

std::optional<Task> SubDrawerModel::lastMatchingTask() const
{
    return lastMatchingTask(m_store.tasks(), m_inputText);
}

QString SubDrawerModel::tookText(const Task& task)
{
    if (!task.startTime || !task.endTime)
        return {};
    const qint64 t = task.startTime->msecsTo(*task.endTime) / 60000;
    const qint64 m = std::max<qint64>(t, 1);
    // Fixed letters: this text is set into the localized line as it is.
    if (t < 60)
        return QString::number(m) + QLatin1Char('m');
    const qint64 h = m / 60;
    const qint64 r = m % 60;
    if (r == 0)
        return QString::number(h) + QLatin1Char('h');
    return QString::number(h) + QStringLiteral("h ") + QString::number(r) + QLatin1Char('m');
}

QString SubDrawerModel::lastTimeTookLine() const
{
    const std::optional<Task> match = lastMatchingTask();
    if (!match)
        return {};
    //: Hint under the task editor's title: how long a finished timer block with a similar title took; %1 is a duration such as 1h 30m
    return QCoreApplication::translate("SubDrawerView", "Last time took %1").arg(tookText(*match));
}

// --- Refresh -------------------------------------------------------------------------

void SubDrawerModel::refreshSlots()
{
    // Only the slot list keeps a clock; the timer card has none.
    if (m_isTimerMode)
        return;
    std::optional<QDateTime> selectedStart;
    {
        const QList<TimeSlot> before = availableSlots();
        if (m_selectedTimeIndex >= 0 && m_selectedTimeIndex < before.size())
            selectedStart = before.at(m_selectedTimeIndex).start;
    }
    m_now = m_store.clock().now();
    const QList<TimeSlot> after = availableSlots();
    qint64 index = m_selectedTimeIndex;
    bool found = false;
    if (selectedStart) {
        for (qsizetype i = 0; i < after.size(); ++i)
            if (after.at(i).start == *selectedStart) {
                index = i;
                found = true;
                break;
            }
    }
    const qint64 count = after.size();
    if (!found && index >= count)
        index = count > 0 ? count - 1 : 0;
    setTimeIndex(index);
    emit changed();
}

// --- Operations ------------------------------------------------------------------------

bool SubDrawerModel::hasTitle(const QString& text)
{
    return !trimmedHorizontally(text).isEmpty();
}

void SubDrawerModel::record(const QString& name, const QMap<QString, QString>& properties) const
{
    if (m_record)
        m_record(name, properties);
}

QMap<QString, QString> SubDrawerModel::modeProperties() const
{
    return {
        {QStringLiteral("mode"), m_isTimerMode ? QStringLiteral("timer") : QStringLiteral("scheduled")},
        {QStringLiteral("duration_min"), QString::number(selectedMinutes())},
    };
}

void SubDrawerModel::saveTask()
{
    // A second press before the panel is gone must not store the task twice.
    if (m_closed)
        return;
    // The title is stored as typed; only a blank one is refused.
    if (!hasTitle(m_inputText))
        return;

    // An update the user did not re-time keeps the task where it is.
    const bool keepStoredTimes = m_existingTask && !m_timingTouched;
    QDateTime start;
    QDateTime end;
    if (!keepStoredTimes) {
        if (m_isTimerMode) {
            start = m_store.clock().now();
            end = start.addSecs(selectedMinutes() * 60);
        } else {
            const QList<TimeSlot> offered = availableSlots();
            if (m_selectedTimeIndex < 0 || m_selectedTimeIndex >= offered.size())
                return;
            start = offered.at(m_selectedTimeIndex).start;
            end = offered.at(m_selectedTimeIndex).end;
        }
    }
    const qint64 timeIndex = m_isTimerMode ? 0 : m_selectedTimeIndex;

    if (!m_existingTask) {
        Task task;
        task.id = QUuid::createUuid();
        task.title = m_inputText;
        task.emoji = m_emoji;
        task.colorIndex = m_selectedColor;
        task.durationIndex = m_selectedDuration;
        task.timeIndex = timeIndex;
        task.createdAt = m_store.clock().now();
        task.startTime = start;
        task.endTime = end;
        task.isTimerTask = m_isTimerMode;
        // A timer block never repeats, whatever the repeat card held.
        if (!m_isTimerMode)
            task.recurrence = m_recurrence;
        m_store.addTask(task);
        applyDeadline(task.id, std::nullopt);
        QMap<QString, QString> properties = modeProperties();
        if (!m_isTimerMode)
            properties.insert(QStringLiteral("recurs"), m_recurrence ? QStringLiteral("1") : QStringLiteral("0"));
        record(QStringLiteral("task_created"), properties);
        close();
        return;
    }

    const Task existing = *m_existingTask;
    editorsave::EditorFields fields;
    fields.title = m_inputText;
    fields.emoji = m_emoji;
    fields.colorIndex = m_selectedColor;
    if (!keepStoredTimes)
        fields.timing = editorsave::EditorTiming{m_selectedDuration, timeIndex, m_isTimerMode, start, end};
    editorsave::saveEditorFields(m_store, existing.id, fields);
    if (!m_isTimerMode && m_recurrence != existing.recurrence)
        TaskRecurrence::of(m_store).setRecurrence(existing.id, m_recurrence);
    applyDeadline(existing.id, existing.deadline);
    record(QStringLiteral("task_updated"), modeProperties());
    close();
}

void SubDrawerModel::applyDeadline(const QUuid& taskID, const std::optional<QDateTime>& previous)
{
    // Compared with the deadline the panel opened with, not the stored one.
    if (m_deadline == previous)
        return;
    m_store.setDeadline(taskID, m_deadline);
}

void SubDrawerModel::deleteTask()
{
    if (m_closed)
        return;
    if (!m_existingTask) {
        close();
        return;
    }
    record(QStringLiteral("task_deleted"), {});
    // Its attachments, the record and its cloud copy go together.
    m_store.deleteTasks({m_existingTask->id});
    close();
}

void SubDrawerModel::commitMove(const QDateTime& to)
{
    if (m_closed)
        return;
    record(QStringLiteral("task_moved"), {{QStringLiteral("duration_min"), QString::number(selectedMinutes())}});
    if (m_existingTask)
        m_store.moveTask(m_existingTask->id, to);
    close();
}

void SubDrawerModel::close()
{
    if (m_closed)
        return;
    m_closed = true;
    // The callback may take this editor down with it: call a copy, touch nothing after.
    const std::function<void()> onClose = m_onClose;
    if (onClose)
        onClose();
}
