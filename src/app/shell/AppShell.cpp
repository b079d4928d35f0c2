/*
 * Lays out the drawer's content: a side panel that slides open beside the day view, or, for the
 * week panel in a detached window, a full-window schedule with a footer bar. Panel changes travel
 * one way: actions set the active panel in the drawer state, whose signal leads to the panel's
 * side effects, a rebuild of the content and an animated reveal. A change of presentation rebuilds
 * too, but without the side effects. The last panel and presentation handled are remembered, so a
 * repeated signal changes nothing.
 */
#include "app/shell/AppShell.h"

#include "app/LaunchServices.h"
#include "app/window/DrawerGeometry.h"
#include "app/window/DrawerScreens.h"
#include "app/window/DrawerWindow.h"
#include "model/TaskManager.h"
#include "model/TaskRecurrence.h"
#include "model/TemplateApplication.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "ui/ThemeSurfaces.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

// Starts and ends slowly, with the same curve mirrored in both halves.
QEasingCurve easeInEaseOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    return curve;
}

// Standard widgets inside the shell take the theme's colours.
QPalette themePalette(QPalette palette, const AppTheme& theme)
{
    palette.setColor(QPalette::Window, theme.background);
    palette.setColor(QPalette::Base, theme.card);
    palette.setColor(QPalette::AlternateBase, theme.card);
    palette.setColor(QPalette::Button, theme.card);
    palette.setColor(QPalette::WindowText, theme.foreground);
    palette.setColor(QPalette::Text, theme.foreground);
    palette.setColor(QPalette::ButtonText, theme.foreground);
    palette.setColor(QPalette::PlaceholderText, theme.secondary);
    palette.setColor(QPalette::Highlight, theme.accent);
    palette.setColor(QPalette::ToolTipBase, theme.card);
    palette.setColor(QPalette::ToolTipText, theme.foreground);
    return palette;
}

class Divider : public QWidget {
public:
    Divider(const QColor& color, QWidget* parent)
        : QWidget(parent)
        , m_color(color)
    {
        m_color.setAlphaF(0.13f);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), m_color); }

private:
    QColor m_color;
};

} // namespace

// Shows the side panel at its own width, anchored at the edge that touches
// the day view, through a window as wide as the revealed part.
class PanelClip : public QWidget {
public:
    using QWidget::QWidget;

    // Takes the panel in as a child and places it at once, since a new panel may need another
    // width while the clip's own size stays the same. Reparenting hides a widget, hence the
    // explicit show().
    void setPanel(QWidget* panel, int panelWidth)
    {
        m_panel = panel;
        m_panelWidth = panelWidth;
        if (panel) {
            panel->setParent(this);
            panel->show();
        }
        place();
    }

protected:
    void resizeEvent(QResizeEvent*) override { place(); }

private:
    void place()
    {
        // The right edges are kept together, so a narrow clip cuts off the panel's left part. With
        // a clip 100 wide and a panel 400 wide, x is -300 and the panel's last 100 pixels show; at
        // full width x is 0. The panel is never squeezed while it slides.
        if (m_panel)
            m_panel->setGeometry(width() - m_panelWidth, 0, m_panelWidth, height());
    }

    // The shell deletes the old panel before it hands over a new one; this pointer then clears
    // itself, so a resize in between finds nothing to place.
    QPointer<QWidget> m_panel;
    int m_panelWidth = 0;
};

// The state, window mode, defaults, clock, tasks and services must be given, as they are
// dereferenced unchecked. Views and screens may be null and then fall back to the shared ones.
AppShell::AppShell(const Dependencies& d, QWidget* parent)
    : QWidget(parent)
    , m_state(*d.state)
    , m_windowMode(*d.windowMode)
    , m_defaults(*d.defaults)
    , m_clock(*d.clock)
    , m_tasks(*d.tasks)
    , m_services(*d.services)
    , m_views(d.views ? *d.views : ShellViews::shared())
    , m_screens(d.screens ? *d.screens : DrawerScreens::system())
    , m_theme(d.theme)
    , m_revealMs(d.revealMs)
    , m_lastPanel(d.state->activePanel())
    , m_lastPresentation(d.windowMode->presentation())
{
    setObjectName(QStringLiteral("AppShell"));
    setPalette(themePalette(palette(), m_theme));
    m_context.theme = m_theme;
    m_context.state = &m_state;
    m_context.windowMode = &m_windowMode;
    m_context.defaults = &m_defaults;
    m_context.clock = &m_clock;
    m_context.tasks = &m_tasks;
    m_context.onNotes = d.onNotes;
    m_context.recordUsage = d.recordUsage;

    m_pages = new QStackedLayout(this);
    m_pages->setContentsMargins(0, 0, 0, 0);

    m_sideBySidePage = new QWidget(this);
    auto* row = new QHBoxLayout(m_sideBySidePage);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_panelClip = new PanelClip(m_sideBySidePage);
    m_panelClip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_divider = new Divider(m_theme.secondary, m_sideBySidePage);
    m_divider->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // The day view's notes requests do nothing without a notes callback.
    ShellContext dayContext = m_context;
    // Only the day view's copy of the context gets the empty callback; panels and the footer bar
    // still see that none was set.
    if (!dayContext.onNotes)
        dayContext.onNotes = [](const Task&) {};
    m_dayView = m_views.makeDayView(dayContext);
    m_dayView->setParent(m_sideBySidePage);
    row->addWidget(m_panelClip);
    row->addWidget(m_divider);
    row->addWidget(m_dayView);
    m_pages->addWidget(m_sideBySidePage);

    m_fullWindowPage = new QWidget(this);
    auto* column = new QVBoxLayout(m_fullWindowPage);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_pages->addWidget(m_fullWindowPage);

    // A panel already open when the shell is built is shown at once; only
    // later changes animate and set off their side effects.
    setRevealWidth(revealWidthFor(m_lastPanel));
    rebuildContent();

    connect(&m_state, &DrawerState::activePanelChanged, this, &AppShell::panelChanged);
    connect(&m_windowMode, &AppWindowMode::presentationChanged, this, &AppShell::presentationChanged);
}

AppShell::~AppShell() = default;

int AppShell::cornerRadius() const
{
    return m_windowMode.presentation() == DrawerPresentation::panel ? drawergeometry::dockedCornerRadius : 0;
}

// A closed panel takes its divider with it, so the day view then starts at the very edge.
int AppShell::dividerWidth() const { return m_revealWidth > 0 ? drawergeometry::dividerWidth : 0; }

void AppShell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawerBackgroundStyle style = drawerBackgroundStyle(cornerRadius(), m_theme, false);
    if (const auto* drawer = qobject_cast<const DrawerWindow*>(window()); drawer && drawer->usesGlass())
        style = frostedGlass(style);
    paintDrawerBackground(painter, rect(), style);
}

void AppShell::panelChanged(const ActivePanel& panel)
{
    // The same panel reported again is not rebuilt, which would throw away what the user has in
    // it.
    if (panel == m_lastPanel)
        return;
    m_lastPanel = panel;
    // Side effects run before the rebuild, so the new panel is made after they were started and,
    // for the settings, after the cards' values were written.
    enteredPanel(panel);
    rebuildContent();
    // The content is swapped at once and only the width is animated from here.
    animateReveal(revealWidthFor(panel));
}

// The width the panel is laid out at, as opposed to revealWidthFor(), which says how much of it
// ends up uncovered. Both take the screen into account only while docked and with a known screen
// area.
int AppShell::panelWidth(const ActivePanel& panel) const
{
    const std::optional<QRect> area = m_screens.dockedArea();
    if (m_windowMode.presentation() != DrawerPresentation::panel || !area)
        return drawergeometry::sidePanelWidth(panel);
    return drawergeometry::fittedSidePanelWidth(panel, *area);
}

int AppShell::revealWidthFor(const ActivePanel& panel) const
{
    const std::optional<QRect> area = m_screens.dockedArea();
    if (m_windowMode.presentation() != DrawerPresentation::panel || !area)
        return drawergeometry::sidePanelWidth(panel);
    return drawergeometry::revealedSidePanelWidth(panel, *area);
}

void AppShell::enteredPanel(const ActivePanel& panel)
{
    switch (panel.kind()) {
    case ActivePanel::Kind::week:
        // The schedule shows the coming week: fetch what other machines
        // changed, then put that week's routines and repeats in place.
        m_services.syncCloudNow();
        m_services.applyUpcomingRoutines();
        m_services.materializeRecurrences(TaskRecurrence::materializeDayCount);
        break;
    case ActivePanel::Kind::settings:
        // Each change to the settings panel, also on the way back from calendar sync, starts with
        // these stored values false.
        for (const Setting<bool>* card : settings::settingsCards)
            card->write(m_defaults, false);
        break;
    default:
        break;
    }
}

void AppShell::presentationChanged()
{
    // Only a real change goes on, as a rebuild starts the open panel's state over.
    if (m_windowMode.presentation() == m_lastPresentation)
        return;
    m_lastPresentation = m_windowMode.presentation();
    rebuildContent();
    // Docked on a narrow screen the panel is fitted; detached it is not.
    if (!m_revealAnimation)
        setRevealWidth(revealWidthFor(m_lastPanel));
    // The background's corner radius depends on the presentation, so it has to be painted again.
    update();
}

// Changes the state alone; the shell follows when activePanelChanged reaches panelChanged().
void AppShell::setPanel(const ActivePanel& panel) { m_state.setActivePanel(panel); }

PanelActions AppShell::panelActions()
{
    // The actions are handed out and may be called later, so each checks this guarded pointer and
    // does nothing once the shell is gone.
    QPointer<AppShell> self(this);
    const auto to = [self](ActivePanel panel) {
        return [self, panel] {
            if (self)
                self->setPanel(panel);
        };
    };
    PanelActions actions;
    actions.close = to(ActivePanel::Kind::none);
    actions.openCalendarSync = to(ActivePanel::Kind::calendarSync);
    actions.backToSettings = to(ActivePanel::Kind::settings);
    actions.openTask = [self](const Task& task) {
        if (self)
            self->setPanel(ActivePanel::taskEditor(task));
    };
    actions.applyTemplate = [self](const Template& item, int dayOffset, bool skipConflicts) {
        if (!self)
            return;
        const QDateTime now = self->m_clock.now();
        // An offset of 1 gives the same time tomorrow. An offset too large for a date gives an
        // invalid one, and the current day is used instead.
        QDateTime day = now.addDays(dayOffset);
        if (!day.isValid())
            day = now;
        applyTemplate(self->m_tasks, item, day, skipConflicts);
        self->setPanel(ActivePanel::Kind::none);
    };
    return actions;
}

FooterBarActions AppShell::fullWindowFooterActions()
{
    QPointer<AppShell> self(this);
    const auto to = [self](ActivePanel panel) {
        return [self, panel] {
            if (self)
                self->setPanel(panel);
        };
    };
    FooterBarActions actions;
    // Leaving the week panel also leaves the full-window layout, so this brings the day view back.
    actions.onTasksMode = to(ActivePanel::Kind::none);
    actions.onScheduleMode = to(ActivePanel::Kind::week);
    actions.onAnalyticsTap = to(ActivePanel::Kind::analytics);
    actions.onHistoryTap = to(ActivePanel::Kind::history);
    actions.onTodosTap = to(ActivePanel::Kind::todos);
    actions.onSettingsTap = to(ActivePanel::Kind::settings);
    actions.onPlus = to(ActivePanel::taskEditor());
    actions.onGridToggle = [] {};
    actions.onEditToggle = [] {};
    // This bar is made only while the week panel fills the window, so the schedule is the active
    // mode throughout.
    actions.isScheduleActive = true;
    return actions;
}

void AppShell::rebuildContent()
{
    const bool detached = m_windowMode.presentation() == DrawerPresentation::window;
    // Both conditions are needed: a docked week panel, or another panel in a detached window,
    // stays beside the day view.
    m_layout
        = detached && m_lastPanel.kind() == ActivePanel::Kind::week ? Layout::fullWindowSchedule : Layout::sideBySide;
    // The panel is built afresh for every panel and every layout: its own
    // state starts over each time it opens.
    delete m_panelView;
    delete m_footerBar;
    ShellContext panelContext = m_context;
    panelContext.embeddedInShell = m_layout == Layout::sideBySide;
    m_panelView = m_views.makePanel(panelContext, m_lastPanel, panelActions());

    if (m_layout == Layout::sideBySide) {
        m_panelClip->setPanel(m_panelView, panelWidth(m_lastPanel));
        m_pages->setCurrentWidget(m_sideBySidePage);
    } else {
        // The cast relies on the constructor having given this page a QVBoxLayout.
        auto* column = static_cast<QVBoxLayout*>(m_fullWindowPage->layout());
        m_panelView->setParent(m_fullWindowPage);
        m_panelView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // The stretch of 1 gives the panel the height that the footer bar below it leaves over.
        column->addWidget(m_panelView, 1);
        m_footerBar = m_views.makeFooterBar(m_context, fullWindowFooterActions());
        m_footerBar->setParent(m_fullWindowPage);
        column->addWidget(m_footerBar);
        m_pages->setCurrentWidget(m_fullWindowPage);
    }
    applyMainViewWidth();
}

void AppShell::applyMainViewWidth()
{
    if (!m_dayView)
        return;
    if (m_windowMode.presentation() == DrawerPresentation::panel) {
        // Equal limits fix the day view's width while docked; detached, it has only a lower limit
        // and grows with the window.
        m_dayView->setMinimumWidth(drawergeometry::mainWidth);
        m_dayView->setMaximumWidth(drawergeometry::mainWidth);
    } else {
        m_dayView->setMinimumWidth(drawergeometry::detachedMainMinWidth);
        m_dayView->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

void AppShell::setRevealWidth(int width)
{
    // Stored first, because dividerWidth() below reads it to decide whether the divider shows.
    // Changing the width through here keeps clip, divider and stored value in step.
    m_revealWidth = width;
    m_panelClip->setFixedWidth(width);
    m_divider->setFixedWidth(dividerWidth());
}

void AppShell::animateReveal(int width)
{
    // A running animation is stopped first, or both would set the width in turn.
    if (m_revealAnimation)
        m_revealAnimation->stop();
    // A reveal time of zero or less turns the animation off.
    if (m_revealMs <= 0 || width == m_revealWidth) {
        setRevealWidth(width);
        return;
    }
    auto* animation = new QVariantAnimation(this);
    animation->setDuration(m_revealMs);
    animation->setEasingCurve(easeInEaseOut());
    // Starts from the width reached so far, so a change midway does not jump: a panel closed when
    // 150 of its 400 pixels are out slides from 150 back to 0.
    animation->setStartValue(m_revealWidth);
    animation->setEndValue(width);
    connect(animation, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { setRevealWidth(value.toInt()); });
    m_revealAnimation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}
