#pragma once

#include "model/Task.h"
#include "platform/Clock.h"
#include "ui/AppTheme.h"

#include <QUuid>
#include <QWidget>

class QPlainTextEdit;
class TaskManager;

// A small floating window for one task's notes: a plain text editor in the
// theme's colours, titled with the task's emoji and title. The notes are
// written to the task store shortly after typing stops and again when the
// window closes, so nothing typed is lost.
class NotesWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 saveDelayMs = 800;

    NotesWindow(const Task& task, const AppTheme& theme, TaskManager& tasks, Clock& clock, QWidget* parent = nullptr);
    ~NotesWindow() override;

    const QUuid& taskID() const { return m_taskID; }
    QPlainTextEdit* editor() const { return m_editor; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void textEdited();
    void save();

    QUuid m_taskID;
    TaskManager& m_tasks;
    Clock& m_clock;
    QPlainTextEdit* m_editor = nullptr;
    Clock::Token m_pendingSave = 0;
};
