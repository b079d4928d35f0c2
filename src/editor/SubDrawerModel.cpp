#include "editor/SubDrawerModel.h"

#include "editor/EditorTitle.h"
#include "model/TaskEditorSave.h"
#include "model/TaskManager.h"
#include "model/TaskRecurrence.h"
#include "platform/Clock.h"

QString SubDrawerModel::defaultEmoji() { return QStringLiteral("\u2615\uFE0F"); }

SubDrawerModel::SubDrawerModel(TaskManager& store, const std::optional<Task>& existingTask, UsageRecorder record,
    std::function<void()> onClose, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_existingTask(existingTask)
    , m_record(std::move(record))
    , m_onClose(std::move(onClose))
    , m_emoji(defaultEmoji())
{
    // The panel may carry the copy its opener held; the editor starts from
    // the record as stored now.
    if (m_existingTask)
        if (const Task* stored = store.task(m_existingTask->id))
            m_existingTask = *stored;
    if (m_existingTask) {
        const Task& t = *m_existingTask;
        m_inputText = t.title;
        m_selectedColor = t.colorIndex;
        m_emoji = t.emoji;
        m_recurrence = t.recurrence;
        m_deadline = t.deadline;
        m_notesText = t.notes.value_or(QString());
        m_notesAtOpen = m_notesText;
    }

    m_timing = new TimeChoice(store, m_existingTask, this);
    connect(m_timing, &TimeChoice::changed, this, &SubDrawerModel::changed);
    // The hint under the title follows the store.
    connect(&store, &TaskManager::tasksChanged, this, &SubDrawerModel::changed);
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

QString SubDrawerModel::lastTimeTookLine() const { return editortitle::lastTimeTookLine(m_store.tasks(), m_inputText); }

// --- Operations ------------------------------------------------------------------------

void SubDrawerModel::record(const QString& name, const QMap<QString, QString>& properties) const
{
    if (m_record)
        m_record(name, properties);
}

QMap<QString, QString> SubDrawerModel::modeProperties() const
{
    return {
        { QStringLiteral("mode"), m_timing->isTimerMode() ? QStringLiteral("timer") : QStringLiteral("scheduled") },
        { QStringLiteral("duration_min"), QString::number(m_timing->selectedMinutes()) },
    };
}

void SubDrawerModel::saveTask()
{
    // A second press before the panel is gone must not store the task twice.
    if (m_closed)
        return;
    // The title is stored as typed; only a blank one is refused.
    if (!editortitle::hasTitle(m_inputText))
        return;

    const TimeChoice& timing = *m_timing;
    const bool timer = timing.isTimerMode();
    // An update the user did not re-time keeps the task where it is.
    const bool keepStoredTimes = m_existingTask && !timing.timingTouched();
    QDateTime start;
    QDateTime end;
    if (!keepStoredTimes) {
        if (timer) {
            start = m_store.clock().now();
            end = start.addSecs(timing.selectedMinutes() * 60);
        } else {
            const QList<TimeChoice::TimeSlot> offered = timing.availableSlots();
            const qint64 index = timing.selectedTimeIndex();
            if (index < 0 || index >= offered.size())
                return;
            start = offered.at(index).start;
            end = offered.at(index).end;
        }
    }
    const qint64 timeIndex = timer ? 0 : timing.selectedTimeIndex();

    if (!m_existingTask) {
        Task task;
        task.id = QUuid::createUuid();
        task.title = m_inputText;
        task.emoji = m_emoji;
        task.colorIndex = m_selectedColor;
        task.durationIndex = timing.selectedDuration();
        task.timeIndex = timeIndex;
        task.createdAt = m_store.clock().now();
        task.startTime = start;
        task.endTime = end;
        task.isTimerTask = timer;
        // A timer block never repeats, whatever the repeat card held.
        if (!timer)
            task.recurrence = m_recurrence;
        m_store.addTask(task);
        applyDeadline(task.id, std::nullopt);
        QMap<QString, QString> properties = modeProperties();
        if (!timer)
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
        fields.timing = editorsave::EditorTiming { timing.selectedDuration(), timeIndex, timer, start, end };
    editorsave::saveEditorFields(m_store, existing.id, fields);
    if (!timer && m_recurrence != existing.recurrence)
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
    m_store.deleteTasks({ m_existingTask->id });
    close();
}

void SubDrawerModel::commitMove(const QDateTime& to)
{
    if (m_closed)
        return;
    record(QStringLiteral("task_moved"),
        { { QStringLiteral("duration_min"), QString::number(m_timing->selectedMinutes()) } });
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
