#pragma once

#include <QObject>
#include <QPointer>
#include <QUuid>

class Debouncer;
class TaskManager;

// Stores a stored task's notes while one of its notes editors (the task
// editor's notes box, the floating notes window) is open: `delayMs` after
// the last change, on the store's clock, and once more when the editor
// closes, followed by one notice to the task's linked chat threads and
// Notion page. An editor the user never typed in writes nothing, so notes
// that reached the task meanwhile from chat or sync stay as they are.
class NotesSaver : public QObject {
    Q_OBJECT
public:
    // `notesAtOpen` is what the editor showed when it opened.
    NotesSaver(
        TaskManager& store, const QUuid& taskID, const QString& notesAtOpen, qint64 delayMs, QObject* parent = nullptr);
    // Leaving is closing: the notes are flushed.
    ~NotesSaver() override;

    const QString& notesAtOpen() const { return m_notesAtOpen; }
    qint64 delayMs() const;

    // The user changed the notes to `text`; replaces any pending save.
    void scheduleSave(const QString& text);
    // The editor closes: a pending save is dropped and, when the user edited
    // the notes, they are written now and announced once. Runs once.
    void flush();

    // The app quits with the editor open: a pending save is written and
    // the store saved at once, so nothing typed is lost.
    void saveBeforeQuit();

    bool isSavePending() const;
    bool wasEdited() const { return m_edited; }
    bool isFlushed() const { return m_flushed; }

private:
    void write();

    QPointer<TaskManager> m_store;
    QUuid m_taskID;
    QString m_notesAtOpen;
    QString m_text;
    Debouncer* m_save = nullptr;
    bool m_edited = false;
    bool m_flushed = false;
};
