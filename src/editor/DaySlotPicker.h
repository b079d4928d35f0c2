#pragma once

#include "editor/TimeChoice.h"
#include "ui/AppTheme.h"

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QWidget>

class FaceButton;
class QPropertyAnimation;
class QScrollArea;
class QVBoxLayout;

// One offered slot: its time range centred in the row, large and on a soft
// accent pill while it is the selected one.
class SlotRow : public QAbstractButton {
    Q_OBJECT
public:
    SlotRow(const QString& label, const AppTheme& theme, QWidget* parent = nullptr);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return { 0, sizeHint().height() }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont currentFont() const;
    AppTheme m_theme;
    bool m_selected = false;
};

// The editor's choice of day and start time in schedule mode: "Today" and
// "Tomorrow" pills over the scrolling list of the day's slots, or over "No
// slots left today" when nothing fits. It draws the editor's time choice
// and hands every tap to it.
class DaySlotPicker : public QWidget {
    Q_OBJECT
public:
    static constexpr int listHeight = 275;
    static constexpr int scrollAnimationMs = 250;

    DaySlotPicker(TimeChoice& choice, const AppTheme& theme, QWidget* parent = nullptr);

    QList<FaceButton*> dayPills() const { return m_pills; }
    QList<SlotRow*> slotRows() const { return m_rows; }
    bool isShowingEmptyState() const;
    FaceButton* scheduleTomorrowButton() const { return m_tomorrowButton; }
    QScrollArea* listArea() const { return m_list; }
    // Where the list would scroll to centre a row, within its range.
    int centredScrollValue(qint64 index) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void rebuildRows(const QList<TimeChoice::TimeSlot>& offered);
    void scrollTo(int value, bool animated);
    void centreSelection(bool animated);

    TimeChoice& m_choice;
    AppTheme m_theme;
    QList<FaceButton*> m_pills;
    QWidget* m_emptyCard = nullptr;
    QWidget* m_emptyHolder = nullptr;
    QWidget* m_listHolder = nullptr;
    FaceButton* m_tomorrowButton = nullptr;
    QWidget* m_listCard = nullptr;
    QScrollArea* m_list = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    QList<SlotRow*> m_rows;
    QList<TimeChoice::TimeSlot> m_shownSlots;
    qint64 m_shownIndex = -1;
    bool m_resetPending = false;
    QPointer<QPropertyAnimation> m_scrollAnimation;
};
