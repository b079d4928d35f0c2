#pragma once

#include "model/Task.h"
#include "ui/AppTheme.h"

#include <QDateTime>
#include <QList>
#include <QWidget>
#include <functional>

class FaceButton;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;
class TaskManager;

// The "Move to" card: day tabs for today and the six following calendar days,
// and the free start times of the selected day for a block of the task's
// length. Choosing a row hands its start to the host and asks to close; the
// card itself never changes the task.
class MoveToSlotPicker : public QWidget {
    Q_OBJECT
public:
    static constexpr int cardWidth = 320;
    static constexpr int cardHeight = 380;
    static constexpr qreal cornerRadius = 20;
    static constexpr int dayCount = 7;

    MoveToSlotPicker(TaskManager& store, const Task& task, const AppTheme& appTheme,
        std::function<void(const QDateTime&)> onMove, std::function<void()> onDismiss, QWidget* parent = nullptr);

    // The block's length for the search: whole minutes, at least 15; 30 when
    // it has no start or no end.
    static qint64 durationMinutes(const Task& task);

    // Midnight of today and of the six following calendar days.
    QList<QDateTime> days() const;
    QList<QDateTime> freeSlots(int offset) const;
    QString dayLabel(const QDateTime& day, int offset) const;
    // "9:00 AM – 9:30 AM": the slot's start and end in the chosen clock.
    QString slotLabel(const QDateTime& start) const;

    int selectedDayOffset() const { return m_selectedDayOffset; }
    // What a click on a tab does: selects it when it is enabled.
    void selectDay(int offset);
    // Evaluates the days, tabs and slots again.
    void refresh();

    QList<FaceButton*> dayTabs() const { return m_tabs; }
    QList<FaceButton*> slotRows() const { return m_rows; }
    FaceButton* closeButton() const { return m_closeButton; }
    bool isShowingEmptyState() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuildTabs(const QList<QDateTime>& days);
    void rebuildList();

    TaskManager& m_store;
    Task m_task;
    AppTheme m_theme;
    std::function<void(const QDateTime&)> m_onMove;
    std::function<void()> m_onDismiss;
    int m_selectedDayOffset = 1;

    FaceButton* m_closeButton = nullptr;
    QScrollArea* m_tabArea = nullptr;
    QHBoxLayout* m_tabRow = nullptr;
    QList<FaceButton*> m_tabs;
    QVBoxLayout* m_body = nullptr;
    QWidget* m_empty = nullptr;
    QScrollArea* m_list = nullptr;
    QList<FaceButton*> m_rows;
};
