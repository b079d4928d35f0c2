#pragma once

#include "model/GoogleCalendarEvent.h"
#include "model/NotionTodo.h"
#include "model/Task.h"
#include "ui/AppTheme.h"

#include <QUuid>
#include <functional>

class QWidget;

// What a panel shown in a task row's popover is given: a copy of the task,
// the row's theme, and the way to close the popover (its presented flag).
struct RowPanelContext {
    Task task;
    AppTheme theme;
    std::function<void()> close;
};

// The pieces of the timeline that other features supply: the transcript
// and AI delegation panels of a row's popovers, the AI button's face and
// the rows of calendar events and Notion to-dos. A feature installs its
// maker on the shared instance at start-up; an empty maker leaves the
// timeline's own stand-in in place.
struct RowPanels {
    using PanelMaker = std::function<QWidget*(const RowPanelContext&)>;
    PanelMaker transcript;
    PanelMaker delegate;
    // The AI button's face for a task; null draws the plain sparkles.
    std::function<QWidget*(const QUuid& taskID, const AppTheme&)> delegateFace;
    std::function<QWidget*(const GoogleCalendarEvent&, const AppTheme&)> eventRow;
    std::function<QWidget*(const NotionTodo&, const AppTheme&)> todoRow;

    static RowPanels& shared();
};

// The stand-in panel of a feature that is not available yet.
QWidget* makePlaceholderPanel(const QString& title, const RowPanelContext& context);
