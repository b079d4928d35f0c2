#pragma once

#include "platform/Clock.h"
#include "ui/AppTheme.h"

#include <QObject>
#include <QPointer>
#include <QUuid>
#include <QWidget>

class QPlainTextEdit;
class SubDrawerModel;
class TaskManager;

// Stores a stored task's notes while the editor is open: 0.7 s after the
// last change, and once more when the editor closes, followed by one
// notice to the task's linked chat threads and Notion page. An editor the
// user never typed in writes nothing, so notes that reached the task
// meanwhile from chat or sync stay as they are.
class NotesSaver : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 debounceMs = 700;

    // `notesAtOpen` is what the editor showed when it opened.
    NotesSaver(TaskManager& store, const QUuid& taskID, const QString& notesAtOpen, QObject* parent = nullptr);
    // Leaving is closing: the notes are flushed.
    ~NotesSaver() override;

    // The user changed the notes to `text`; replaces any pending save.
    void scheduleSave(const QString& text);
    // The editor closes: a pending save is dropped and, when the user edited
    // the notes, they are written now and announced once. Runs once.
    void flush();

    // The app quits with the editor open: a pending save is written and
    // the store saved at once, so nothing typed is lost.
    void saveBeforeQuit();

    bool isSavePending() const { return m_pending != 0; }
    bool wasEdited() const { return m_edited; }
    bool isFlushed() const { return m_flushed; }

private:
    void cancelPending();
    void write();

    QPointer<TaskManager> m_store;
    Clock& m_clock;
    QUuid m_taskID;
    QString m_notesAtOpen;
    QString m_text;
    Clock::Token m_pending = 0;
    bool m_edited = false;
    bool m_flushed = false;
};

// The "Notes" header and the notes box of a stored task. Typing goes into
// the editor's notes text; the saver stores it.
class NotesSection : public QWidget {
    Q_OBJECT
public:
    static constexpr int editorHeight = 72;

    NotesSection(SubDrawerModel& model, const AppTheme& theme, QWidget* parent = nullptr);
    // The block leaves the screen: the notes are flushed before its parts go.
    ~NotesSection() override;

    QPlainTextEdit* editor() const { return m_editor; }
    NotesSaver* saver() const { return m_saver; }

private:
    QPlainTextEdit* m_editor = nullptr;
    NotesSaver* m_saver = nullptr;
    QMetaObject::Connection m_followModel;
};
