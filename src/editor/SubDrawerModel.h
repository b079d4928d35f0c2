#pragma once

#include "editor/TimeChoice.h"
#include "model/Task.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class TaskManager;

// The task editor's model: the state of one opening of the task editor and
// everything it does. The fields it starts from, the choice of time (its
// TimeChoice: mode, length, day and slot with their one-minute refresh),
// the "Last time took" hint, and the save, delete and move that hand the
// result to the task store. The panel widget only draws this state and
// forwards the user's taps. Nothing is stored before a save, delete or
// move goes through.
class SubDrawerModel : public QObject {
    Q_OBJECT
public:
    // Records one usage event with text properties.
    using UsageRecorder = std::function<void(const QString& name, const QMap<QString, QString>& properties)>;

    // "☕️": the emoji of a new task.
    static QString defaultEmoji();

    // The store's clock and settings are the editor's. `onClose` closes the
    // panel; the editor calls it after every save, delete or move that went
    // through, and from the header's close button.
    SubDrawerModel(TaskManager& store, const std::optional<Task>& existingTask, UsageRecorder record,
        std::function<void()> onClose, QObject* parent = nullptr);
    ~SubDrawerModel() override;

    TaskManager& store() const { return m_store; }
    const std::optional<Task>& existingTask() const { return m_existingTask; }
    bool isEditing() const { return m_existingTask.has_value(); }
    // Mode, length, day and slot; its changes are the model's changes.
    TimeChoice& timing() const { return *m_timing; }

    // --- Fields, as the panel shows them ---
    const QString& inputText() const { return m_inputText; }
    void setInputText(const QString& text);
    const QString& emoji() const { return m_emoji; }
    void setEmoji(const QString& emoji);
    qint64 selectedColor() const { return m_selectedColor; }
    void setSelectedColor(qint64 index);
    const std::optional<RecurrenceRule>& recurrence() const { return m_recurrence; }
    void setRecurrence(const std::optional<RecurrenceRule>& rule);
    const std::optional<QDateTime>& deadline() const { return m_deadline; }
    void setDeadline(const std::optional<QDateTime>& deadline);
    // The notes an existing task opened with, and as typed since; the
    // details area stores them itself.
    const QString& notesText() const { return m_notesText; }
    void setNotesText(const QString& text);
    const QString& notesAtOpen() const { return m_notesAtOpen; }
    bool showMoveTo() const { return m_showMoveTo; }
    void setShowMoveTo(bool show);

    // The line under the title, or empty when no finished timer block's
    // title matches the typed one.
    QString lastTimeTookLine() const;

    // --- Operations; each that goes through ends by closing the panel ---
    void saveTask();
    void deleteTask();
    // The move-to picker's choice for the edited task.
    void commitMove(const QDateTime& to);
    // Asks to close the panel, once; after that the editor does nothing more.
    void close();
    bool isClosed() const { return m_closed; }

    // Records a usage event of one of the editor's sections.
    void recordUsage(const QString& name, const QMap<QString, QString>& properties) const { record(name, properties); }

signals:
    // Any field, choice or derived value may have changed.
    void changed();

private:
    void applyDeadline(const QUuid& taskID, const std::optional<QDateTime>& previous);
    void record(const QString& name, const QMap<QString, QString>& properties) const;
    QMap<QString, QString> modeProperties() const;

    TaskManager& m_store;
    std::optional<Task> m_existingTask;
    UsageRecorder m_record;
    std::function<void()> m_onClose;
    TimeChoice* m_timing = nullptr;

    QString m_inputText;
    qint64 m_selectedColor = 0;
    QString m_emoji;
    std::optional<RecurrenceRule> m_recurrence;
    std::optional<QDateTime> m_deadline;
    bool m_showMoveTo = false;
    QString m_notesText;
    QString m_notesAtOpen;
    bool m_closed = false;
};
