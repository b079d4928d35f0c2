#pragma once

#include "model/SmartList.h"
#include "model/TaskList.h"
#include "panes/lists/logic/TasksListSelection.h"
#include "ui/AppTheme.h"

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class QHBoxLayout;
class QScrollArea;
class QVariantAnimation;
class SmartListCounts;
class TaskListManager;

// One segment of the switch: icon, title and count badge on a rounded
// highlight that shows while it is selected.
class SwitchSegment : public QAbstractButton {
    Q_OBJECT
public:
    struct Look {
        // Shown in place of the symbol when not empty.
        QString emoji;
        QString symbol;
        QColor tint;
        QString title;
        std::optional<qint64> count;
        friend bool operator==(const Look&, const Look&) = default;
    };
    static constexpr int height = 28;
    static constexpr int animationMs = 150;

    SwitchSegment(const Look& look, const TasksListSelection& value, const AppTheme& theme, QWidget* parent = nullptr);

    const Look& look() const { return m_look; }
    void setLook(const Look& look);
    const TasksListSelection& value() const { return m_value; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected, bool animate);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look m_look;
    TasksListSelection m_value;
    AppTheme m_theme;
    bool m_selected = false;
    // 0 unselected … 1 selected; the highlight fades between them.
    qreal m_highlight = 0;
    QPointer<QVariantAnimation> m_fade;
};

// The strip above the task pane that picks what it shows: "Tasks", the
// four smart lists, "Lists" with the user's lists after it, and
// "Templates", each list with a live count. It keeps no state: the lists
// and counts come from their stores, the selection from the drawer.
class TasksListTypeSwitch : public QWidget {
    Q_OBJECT
public:
    TasksListTypeSwitch(TaskPaneSelection& selection, const AppTheme& appTheme, TaskListManager& listManager,
        SmartListCounts& counts, QWidget* parent = nullptr);

    void select(const TasksListSelection& value);

    // Segments left to right, without the separators.
    QList<SwitchSegment*> segments() const;
    SwitchSegment* segment(const TasksListSelection& value) const;
    // Where separators stand: the number of segments before each.
    QList<int> separatorPositions() const;
    QScrollArea* scrollArea() const { return m_scroll; }

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void selectionChanged();
    // Scrolls the chosen segment into view once the row is laid out.
    void revealSelectedLater();
    void revealSelected();
    SwitchSegment::Look smartLook(SmartList list) const;
    SwitchSegment::Look listLook(const TaskList& list) const;
    void addSegment(const SwitchSegment::Look& look, const TasksListSelection& value);
    void addSeparator();

    TaskPaneSelection& m_selection;
    AppTheme m_theme;
    TaskListManager& m_lists;
    SmartListCounts& m_counts;
    QScrollArea* m_scroll;
    QWidget* m_row;
    QHBoxLayout* m_layout;
    QList<SwitchSegment*> m_segments;
    QList<int> m_separators;
    bool m_revealPending = false;
};
