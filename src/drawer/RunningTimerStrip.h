#pragma once

#include "drawer/TaskRowLogic.h"
#include "ui/AppTheme.h"

#include <QWidget>
#include <functional>

class Pill;
class QLabel;

// The line under a running timer block: the live countdown (or elapsed
// time), two chips that add 15 or 30 minutes, and "Finish". It holds no
// state; the row hands it the task and its clock each second.
class RunningTimerStrip : public QWidget {
    Q_OBJECT
public:
    RunningTimerStrip(const AppTheme& theme, std::function<void(int minutes)> onAddTime, std::function<void()> onFinish,
        QWidget* parent = nullptr);

    void refresh(const Task& task, const QDateTime& now, const QString& displayMode);
    const taskrow::TimerStrip& state() const { return m_state; }
    QString timeText() const;
    QColor timeColor() const { return m_color; }
    QList<Pill*> addTimeChips() const { return m_chips; }
    Pill* finishButton() const { return m_finish; }

private:
    AppTheme m_theme;
    std::function<void(int)> m_onAddTime;
    std::function<void()> m_onFinish;
    taskrow::TimerStrip m_state;
    QColor m_color;
    Pill* m_time = nullptr;
    QList<Pill*> m_chips;
    Pill* m_finish = nullptr;
};
