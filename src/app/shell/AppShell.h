#pragma once

#include "app/shell/ShellViews.h"
#include "ui/AppTheme.h"
#include "ui/AppWindowMode.h"
#include "ui/DrawerState.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class DrawerScreens;
class LaunchServices;
class PanelClip;
class QStackedLayout;
class QVariantAnimation;

// The drawer window's root view: the day view with the open side panel
// beside it, or, in the detached window with the schedule open, the
// schedule alone above the bottom bar. It paints the drawer's background,
// slides panels in and out, runs what entering the schedule and the
// settings sets off, and turns every panel's callbacks into changes of the
// shared drawer state.
class AppShell : public QWidget {
    Q_OBJECT
public:
    static constexpr int revealDurationMs = 280;

    struct Dependencies {
        DrawerState* state = nullptr;
        AppWindowMode* windowMode = nullptr;
        Defaults* defaults = nullptr;
        Clock* clock = nullptr;
        TaskManager* tasks = nullptr;
        // Entering the schedule syncs, applies routines and creates occurrences through these.
        LaunchServices* services = nullptr;
        const ShellViews* views = nullptr;
        std::function<void(const QString&, const QMap<QString, QString>&)> recordUsage;
        // Standard widgets inside take a palette made from it, which stands
        // in for the forced light or dark appearance.
        AppTheme theme;
        // May be empty: the day view's notes requests then do nothing.
        std::function<void(const Task&)> onNotes;
        int revealMs = revealDurationMs;
        // Where the docked drawer lives, to fit its panel on a narrow
        // screen; the system's screens when absent.
        const DrawerScreens* screens = nullptr;
    };

    enum class Layout { sideBySide, fullWindowSchedule };

    explicit AppShell(const Dependencies& dependencies, QWidget* parent = nullptr);
    ~AppShell() override;

    Layout currentLayout() const { return m_layout; }
    const AppTheme& theme() const { return m_theme; }
    int cornerRadius() const;
    // The width currently revealed for the side panel.
    int panelRevealWidth() const { return m_revealWidth; }
    int dividerWidth() const;
    QWidget* dayView() const { return m_dayView; }
    // The open panel's view; null for `none`.
    QWidget* panelView() const { return m_panelView; }
    // The bottom bar of the full-window schedule; null in the other layout.
    QWidget* footerBar() const { return m_footerBar; }
    const ShellContext& context() const { return m_context; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void panelChanged(const ActivePanel& panel);
    void presentationChanged();
    void enteredPanel(const ActivePanel& panel);
    void rebuildContent();
    void applyMainViewWidth();
    void setRevealWidth(int width);
    void animateReveal(int width);
    void setPanel(const ActivePanel& panel);
    // The panel's layout width, and how much of it is revealed: its own
    // width, but a docked drawer on a narrow screen fits it to the screen.
    int panelWidth(const ActivePanel& panel) const;
    int revealWidthFor(const ActivePanel& panel) const;
    PanelActions panelActions();
    FooterBarActions fullWindowFooterActions();

    DrawerState& m_state;
    AppWindowMode& m_windowMode;
    Defaults& m_defaults;
    Clock& m_clock;
    TaskManager& m_tasks;
    LaunchServices& m_services;
    const ShellViews& m_views;
    const DrawerScreens& m_screens;
    AppTheme m_theme;
    int m_revealMs;
    ShellContext m_context;

    ActivePanel m_lastPanel;
    DrawerPresentation m_lastPresentation;
    Layout m_layout = Layout::sideBySide;
    int m_revealWidth = 0;

    QStackedLayout* m_pages = nullptr;
    QWidget* m_sideBySidePage = nullptr;
    QWidget* m_fullWindowPage = nullptr;
    PanelClip* m_panelClip = nullptr;
    QWidget* m_divider = nullptr;
    QPointer<QWidget> m_dayView;
    QPointer<QWidget> m_panelView;
    QPointer<QWidget> m_footerBar;
    QPointer<QVariantAnimation> m_revealAnimation;
};
