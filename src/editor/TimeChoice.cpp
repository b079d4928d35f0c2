#include "editor/TimeChoice.h"

#include "model/Formatters.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/Defaults.h"
#include "platform/LogicalDay.h"
#include "platform/SettingsCatalog.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

// "9:00 – 9:30": the start, an en dash between spaces, the end.
QString slotLabel(const DateFormat& formatter, const QDateTime& start, const QDateTime& end)
{
    return formatter.format(start) + QStringLiteral(" \u2013 ") + formatter.format(end);
}

} // namespace

TimeChoice::TimeChoice(TaskManager& store, const std::optional<Task>& existingTask, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_now(store.clock().now())
{
    if (existingTask) {
        m_taskID = existingTask->id;
        m_selectedDuration = existingTask->durationIndex;
        m_isTimerMode = existingTask->isTimerTask;
        // The stored index counts places in the list of the moment the task
        // was saved, and no move keeps it: the stored times tell the slot.
        // A task without them keeps its index, which only this list reads.
        if (existingTask->startTime && existingTask->endTime)
            holdStoredTimes(*existingTask->startTime, *existingTask->endTime, existingTask->durationIndex);
        else
            m_selectedTimeIndex = existingTask->timeIndex;
    }

    m_refreshTimer = new ClockTimer(store.clock(), this);
    m_refreshTimer->setInterval(slotRefreshIntervalMs);
    connect(m_refreshTimer, &ClockTimer::timeout, this, &TimeChoice::refreshSlots);
    m_refreshTimer->start();

    // The slots follow the clock settings.
    connect(&store.defaults(), &Defaults::changed, this, [this](const QString& key) {
        if (key == settings::use24HourClock.key() || key == settings::dayStartMinutes.key())
            emit changed();
    });
    if (m_taskID)
        connect(&store, &TaskManager::tasksChanged, this, &TimeChoice::followStore);
}

void TimeChoice::holdStoredTimes(const QDateTime& start, const QDateTime& end, qint64 storedDuration)
{
    const int dayStart = dayStartMinutes();
    const qint64 days = logicalday::dateOf(m_now, dayStart).daysTo(logicalday::dateOf(start, dayStart));
    const int offset = int(std::clamp<qint64>(days, -100000, 100000));
    // The chip of the stored length when it is one: a block drawn on a grid
    // or resized elsewhere keeps the index it was given, which may name
    // another. An index outside the chips stays, and shows none.
    qint64 duration = storedDuration;
    const qint64 length = start.secsTo(end);
    if (duration >= 0 && duration < qint64(durationBuckets.size()) && length % 60 == 0)
        for (size_t i = 0; i < durationBuckets.size(); ++i)
            if (durationBuckets[i] * 60 == length)
                duration = qint64(i);
    m_selectedDayOffset = offset;
    m_selectedDuration = duration;
    m_held = HeldSlot { start, end, offset, duration };
    const QList<TimeSlot> offered = availableSlots();
    m_selectedTimeIndex = 0;
    for (qsizetype i = 0; i < offered.size(); ++i)
        if (offered.at(i).start == start && offered.at(i).end == end)
            m_selectedTimeIndex = i;
}

void TimeChoice::followStore()
{
    if (m_timingTouched || !m_taskID || !m_held)
        return;
    const Task* stored = m_store.task(*m_taskID);
    if (!stored || !stored->startTime || !stored->endTime)
        return;
    if (*stored->startTime == m_held->start && *stored->endTime == m_held->end)
        return;
    holdStoredTimes(*stored->startTime, *stored->endTime, stored->durationIndex);
    emit changed();
}

// --- Controls ------------------------------------------------------------------

void TimeChoice::selectMode(bool timer)
{
    if (timer == m_isTimerMode)
        return;
    m_isTimerMode = timer;
    m_timingTouched = true;
    emit changed();
}

void TimeChoice::selectDuration(qint64 index)
{
    if (index == m_selectedDuration)
        return;
    // The list resets its selection only while it is on screen.
    const bool listShown = !m_isTimerMode && !availableSlots().isEmpty();
    m_selectedDuration = index;
    m_timingTouched = true;
    if (listShown) {
        m_selectedTimeIndex = 0;
        emit slotListReset();
    }
    emit changed();
}

void TimeChoice::selectDay(int offset)
{
    const bool dayChanged = offset != m_selectedDayOffset;
    if (!dayChanged && m_selectedTimeIndex == 0)
        return;
    m_selectedDayOffset = offset;
    m_selectedTimeIndex = 0;
    m_timingTouched = true;
    if (dayChanged)
        emit slotListReset();
    emit changed();
}

void TimeChoice::selectSlot(qint64 index)
{
    // Choosing a row, even the highlighted one, is a choice of time.
    m_timingTouched = true;
    if (index == m_selectedTimeIndex)
        return;
    m_selectedTimeIndex = index;
    emit changed();
}

// --- Derived values ----------------------------------------------------------------

qint64 TimeChoice::minutesForBucket(qint64 index)
{
    if (index < 0 || index >= qint64(durationBuckets.size()))
        return 30;
    return durationBuckets[size_t(index)];
}

QString TimeChoice::selectedDurationText() const { return formatDurationShort(selectedMinutes()); }

QList<TimeChoice::DayOption> TimeChoice::dayOptions()
{
    return {
        //: Day picker in the task editor: schedule for today
        { QCoreApplication::translate("SubDrawerView", "Today"), 0 },
        //: Day picker in the task editor: schedule for tomorrow
        { QCoreApplication::translate("SubDrawerView", "Tomorrow"), 1 },
    };
}

bool TimeChoice::use24HourClock() const { return settings::use24HourClock.read(m_store.defaults()); }

int TimeChoice::dayStartMinutes() const { return logicalday::dayStartMinutes(m_store.defaults()); }

QDateTime TimeChoice::roundUpToQuarterHour(const QDateTime& date)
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

QList<TimeChoice::TimeSlot> TimeChoice::availableSlots(
    const QDateTime& now, int dayOffset, int dayStartMinutes, qint64 minutes, bool use24Hour)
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
        offered.append({ slotLabel(formatter, candidate, end), candidate, end });
        candidate = candidate.addSecs(slotStepSecs);
    }
    return offered;
}

QList<TimeChoice::TimeSlot> TimeChoice::availableSlots() const
{
    const bool use24Hour = use24HourClock();
    QList<TimeSlot> offered
        = availableSlots(m_now, m_selectedDayOffset, dayStartMinutes(), selectedMinutes(), use24Hour);
    if (!m_held || m_held->dayOffset != m_selectedDayOffset || m_held->duration != m_selectedDuration)
        return offered;
    const auto place = std::find_if(
        offered.begin(), offered.end(), [this](const TimeSlot& slot) { return slot.start >= m_held->start; });
    if (place != offered.end() && place->start == m_held->start && place->end == m_held->end)
        return offered;
    offered.insert(place - offered.begin(),
        { slotLabel(timeFormatter(use24Hour), m_held->start, m_held->end), m_held->start, m_held->end });
    return offered;
}

// --- Refresh -------------------------------------------------------------------------

void TimeChoice::refreshSlots()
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
    m_selectedTimeIndex = index;
    emit changed();
}
