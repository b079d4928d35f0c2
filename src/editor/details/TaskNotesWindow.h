#pragma once

#include "model/Task.h"
#include "ui/AppTheme.h"

#include <QUuid>
#include <QWidget>

class NotesSaver;
class QPlainTextEdit;
class TaskManager;

// The content of a notes window: one plain-text editor on the theme's
// background. What the user types is written 0.8 s after the last
// keystroke. Closing writes the final text and tells the task's linked chat
// threads and page once, but only when the user edited during this opening:
// notes that arrived meanwhile from chat or sync are never overwritten by
// an untouched window.
class TaskNotesView : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 saveDelayMs = 800;

    TaskNotesView(const Task& task, const AppTheme& appTheme, TaskManager& store, QWidget* parent = nullptr);
    ~TaskNotesView() override;

    const QUuid& taskID() const { return m_taskID; }
    QString text() const;
    const QString& notesAtOpen() const;
    NotesSaver* saver() const { return m_saver; }
    QPlainTextEdit* editor() const { return m_editor; }
    const AppTheme& appTheme() const { return m_theme; }
    // Recolours the open window; what is typed stays.
    void setAppTheme(const AppTheme& appTheme);

    // The closing steps: the pending save is dropped; after an edit the
    // final text is written and the linked services hear of it once.
    void finish();

private:
    QUuid m_taskID;
    AppTheme m_theme;
    NotesSaver* m_saver = nullptr;
    QPlainTextEdit* m_editor = nullptr;
};

// A small floating window for one task's notes, to read and write them
// while working elsewhere. It stays above other windows and on every
// desktop, opens near the top right corner of the screen and is titled with
// the task's emoji and title. It reads the task once; later changes made
// elsewhere do not reach an open window, but a new theme does.
class TaskNotesWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize contentSize { 380, 300 };

    // Over the shared task store; the autosave runs on the store's clock.
    TaskNotesWindow(const Task& task, const AppTheme& appTheme);
    TaskNotesWindow(const Task& task, const AppTheme& appTheme, TaskManager& store, QWidget* parent = nullptr);

    const QUuid& taskID() const { return m_view->taskID(); }
    TaskNotesView* view() const { return m_view; }
    QPlainTextEdit* editor() const { return m_view->editor(); }
    void setAppTheme(const AppTheme& appTheme) { m_view->setAppTheme(appTheme); }

    // Where the window opens on a screen: 40 points in from its right edge
    // and 80 down from its top.
    static QPoint initialPosition(const QRect& screenFrame);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TaskNotesView* m_view = nullptr;
};
