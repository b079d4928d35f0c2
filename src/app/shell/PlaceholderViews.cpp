/*
 * Builds simple versions of a side panel, the footer bar and the day view from plain Qt widgets.
 * The small helpers make the buttons and the large symbol, and the three public functions arrange
 * them and connect the clicks to the callbacks they were given. The day view has no callbacks of
 * its own: it makes a set that changes the active panel in the shared drawer state, then reuses
 * the footer bar with them. The returned widgets have no parent, so the caller takes them over.
 */
#include "app/shell/PlaceholderViews.h"

#include "ui/AppWindowMode.h"
#include "ui/Symbols.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The switch names each kind and has no default, so a compiler that checks enum switches can point
// out a newly added kind. `none`, and a value outside the list, end up at the clock.
QString symbolOf(ActivePanel::Kind kind)
{
    switch (kind) {
    case ActivePanel::Kind::taskEditor:
        return QStringLiteral("pencil");
    case ActivePanel::Kind::templates:
        return QStringLiteral("square.grid.2x2");
    case ActivePanel::Kind::settings:
        return QStringLiteral("gearshape");
    case ActivePanel::Kind::calendarSync:
        return QStringLiteral("arrow.triangle.2.circlepath");
    case ActivePanel::Kind::analytics:
        return QStringLiteral("chart.bar");
    case ActivePanel::Kind::week:
        return QStringLiteral("calendar");
    case ActivePanel::Kind::history:
        return QStringLiteral("book");
    case ActivePanel::Kind::todos:
        return QStringLiteral("checklist");
    case ActivePanel::Kind::none:
        break;
    }
    return QStringLiteral("clock");
}

// The button shows no text, so the hint also serves as its accessible name; without it a screen
// reader would have nothing to announce.
QToolButton* iconButton(
    const QString& symbol, const QString& hint, const QColor& color, std::function<void()> action, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIcon(Symbols::icon(symbol, color, 18));
    button->setIconSize(QSize(18, 18));
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    // The action is moved into the connection and lives as long as the button. An empty one makes
    // the click do nothing, where calling it directly would throw.
    QObject::connect(button, &QToolButton::clicked, button, [action = std::move(action)] {
        if (action)
            action();
    });
    return button;
}

// The visible text names the button here, so no tooltip or accessible name is set; an empty action
// is tolerated as in iconButton.
QToolButton* textButton(const QString& text, std::function<void()> action, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setText(text);
    QObject::connect(button, &QToolButton::clicked, button, [action = std::move(action)] {
        if (action)
            action();
    });
    return button;
}

QLabel* bigSymbol(const QString& symbol, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // The pixmap is drawn for the label's pixel ratio at this moment, which keeps the 48-point
    // symbol sharp on a dense screen. It is not drawn again if the ratio changes later.
    label->setPixmap(Symbols::pixmap(symbol, color, 48, label->devicePixelRatioF()));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

QWidget* makePlaceholderPanel(const ShellContext& context, const ActivePanel& panel, const PanelActions& actions)
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("PlaceholderPanel"));
    // Records the kind as a number on the widget, so code holding just the QWidget can tell which
    // panel it is.
    view->setProperty("panelKind", int(panel.kind()));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(12, 12, 12, 12);
    auto* bar = new QHBoxLayout;
    // The sync page is the one panel with a way back, since it returns to the settings; the others
    // offer Close alone.
    if (panel.kind() == ActivePanel::Kind::calendarSync) {
        //: Button that returns from the calendar sync page to the settings
        bar->addWidget(iconButton(QStringLiteral("chevron.left"), QCoreApplication::translate("Shell", "Back"),
            context.theme.secondary, actions.backToSettings, view));
    }
    // The stretch keeps Close at the far end of the row, whether or not Back was added before it.
    bar->addStretch();
    //: Button that closes a side panel of the drawer
    bar->addWidget(iconButton(QStringLiteral("xmark"), QCoreApplication::translate("Shell", "Close"),
        context.theme.secondary, actions.close, view));
    layout->addLayout(bar);
    layout->addStretch();
    layout->addWidget(bigSymbol(symbolOf(panel.kind()), context.theme.secondary, view));
    layout->addStretch();
    return view;
}

// Reads the action callbacks alone; the flags for the active segment and the grid and edit toggles
// have no effect on this bar.
QWidget* makePlaceholderFooterBar(const ShellContext& context, const FooterBarActions& actions)
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("PlaceholderFooterBar"));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(12, 8, 12, 8);
    const QColor accent = context.theme.accent;
    //: Footer segment that shows the day's tasks
    layout->addWidget(textButton(QCoreApplication::translate("Shell", "Tasks"), actions.onTasksMode, bar));
    //: Footer segment that shows the schedule
    layout->addWidget(textButton(QCoreApplication::translate("Shell", "Schedule"), actions.onScheduleMode, bar));
    //: Footer menu item that opens the analytics panel
    layout->addWidget(iconButton(QStringLiteral("chart.bar"), QCoreApplication::translate("Shell", "Analytics"), accent,
        actions.onAnalyticsTap, bar));
    //: Footer menu item that opens the logbook panel
    layout->addWidget(iconButton(
        QStringLiteral("book"), QCoreApplication::translate("Shell", "History"), accent, actions.onHistoryTap, bar));
    //: Footer menu item that opens the to-do panel
    layout->addWidget(iconButton(
        QStringLiteral("checklist"), QCoreApplication::translate("Shell", "Todos"), accent, actions.onTodosTap, bar));
    layout->addStretch();

    // The window mode may be null: the bar then offers to detach, and the click does nothing.
    AppWindowMode* mode = context.windowMode;
    // Decides the caption when the bar is made. The click below reads the mode again instead of
    // relying on this value.
    const bool detached = mode && mode->presentation() == DrawerPresentation::window;
    const auto record = context.recordUsage;
    layout->addWidget(iconButton(
        QStringLiteral("macwindow"),
        //: Footer button that docks the detached window back to the tray
        detached ? QCoreApplication::translate("Shell", "Dock to Tray")
                 //: Footer button that detaches the drawer into a window
                 : QCoreApplication::translate("Shell", "Detach Window"),
        accent,
        [mode, record] {
            if (!mode)
                return;
            // Names the mode the toggle leads to, so it has to be worked out and recorded before
            // toggle() runs. With the drawer detached, the event says "panel"; afterwards the same
            // test would say "window".
            const QString to = mode->presentation() == DrawerPresentation::window ? QStringLiteral("panel")
                                                                                  : QStringLiteral("window");
            if (record)
                record(QStringLiteral("window_mode_toggled"), { { QStringLiteral("to"), to } });
            mode->toggle();
        },
        bar));
    //: Footer button that opens the new-task editor
    layout->addWidget(iconButton(
        QStringLiteral("pencil"), QCoreApplication::translate("Shell", "New Task"), accent, actions.onPlus, bar));
    //: Footer button that opens the settings
    layout->addWidget(iconButton(QStringLiteral("gearshape"), QCoreApplication::translate("Shell", "Settings"), accent,
        actions.onSettingsTap, bar));
    return bar;
}

// The symbol is centred between two stretches, which also push the footer bar to the bottom edge.
QWidget* makePlaceholderDayView(const ShellContext& context)
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("PlaceholderDayView"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(bigSymbol(QStringLiteral("clock"), context.theme.secondary, view));
    layout->addStretch();

    DrawerState* state = context.state;
    // Takes a panel and returns the click handler that opens it. The handler keeps the state
    // pointer and its own copy of the panel, so it does not depend on `context` after this
    // function returns.
    const auto open = [state](ActivePanel panel) {
        return [state, panel] {
            if (state)
                state->setActivePanel(panel);
        };
    };
    FooterBarActions actions;
    // The tasks segment has no panel to open, so it sets `none`, which leaves the day view by
    // itself.
    actions.onTasksMode = open(ActivePanel::Kind::none);
    actions.onScheduleMode = open(ActivePanel::Kind::week);
    actions.onAnalyticsTap = open(ActivePanel::Kind::analytics);
    actions.onHistoryTap = open(ActivePanel::Kind::history);
    actions.onTodosTap = open(ActivePanel::Kind::todos);
    actions.onSettingsTap = open(ActivePanel::Kind::settings);
    // The editor needs more than a kind, so it comes from its own function; called without
    // arguments, it serves as the new-task editor.
    actions.onPlus = open(ActivePanel::taskEditor());
    layout->addWidget(makePlaceholderFooterBar(context, actions));
    return view;
}
