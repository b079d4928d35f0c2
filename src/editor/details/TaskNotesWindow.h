#pragma once

#include "model/Task.h"
#include "platform/Clock.h"
#include "ui/AppTheme.h"

#include <QPointer>
#include <QUuid>
#include <QWidget>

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

    TaskNotesView(const Task& task, const AppTheme& appTheme, TaskManager& store, Clock& clock,
                  QWidget* parent = nullptr);
    ~TaskNotesView() override;

    const QUuid& taskID() const { return m_taskID; }
    QString text() const;
    const QString& notesAtOpen() const { return m_notesAtOpen; }
    bool isEdited() const { return m_edited; }
    bool isSavePending() const { return m_saveTimer != 0; }
    QPlainTextEdit* editor() const { return m_editor; }

    // The closing steps: the pending save is dropped; after an edit the
    // final text is written and the linked services hear of it once.
    void finish();

private:
    void textChanged();
    void save();

    QUuid m_taskID;
    AppTheme m_theme;
    QPointer<TaskManager> m_store;
    Clock& m_clock;
    QString m_notesAtOpen;
    bool m_edited = false;
    Clock::Token m_saveTimer = 0;
    QPlainTextEdit* m_editor = nullptr;
};

// A small floating window for one task's notes, to read and write them
// while working elsewhere. It stays above other windows and on every
// desktop, opens near the top right corner of the screen and is titled with
// the task's emoji and title. It reads the task once; later changes made
// elsewhere do not reach an open window.
class TaskNotesWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize contentSize{380, 300};

    // Over the shared task store and its clock.
    TaskNotesWindow(const Task& task, const AppTheme& appTheme);
    TaskNotesWindow(const Task& task, const AppTheme& appTheme, TaskManager& store, Clock& clock,
                    QWidget* parent = nullptr);

    const QUuid& taskID() const { return m_view->taskID(); }
    TaskNotesView* view() const { return m_view; }
    QPlainTextEdit* editor() const { return m_view->editor(); }

    // Where the window opens on a screen: 40 points in from its right edge
    // and 80 down from its top.
    static QPoint initialPosition(const QRect& screenFrame);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TaskNotesView* m_view = nullptr;
};
