#pragma once

#include "ui/AppTheme.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>

class AppWindowMode;
class BarButton;
class Defaults;
class Pill;
class QToolButton;

// The bottom bar of the drawer and of the detached window's schedule: the
// product name (opens the web site), the Tasks / Schedule switch with the
// "More views" menu, and the icon buttons (list/grid and select where the
// host wants the task-list tools, detach/dock, new task, settings). It holds
// no panel state: every panel change is a callback into the host. It records
// the usage events of the two segments and of the window mode switch, each
// before the callback or switch that follows.
class FooterBarSection : public QWidget {
    Q_OBJECT
public:
    struct Callbacks {
        std::function<void()> onTasksMode;
        std::function<void()> onScheduleMode;
        std::function<void()> onAnalyticsTap;
        std::function<void()> onHistoryTap;
        std::function<void()> onTodosTap;
        std::function<void()> onSettingsTap;
        std::function<void()> onPlus;
        std::function<void()> onGridToggle;
        std::function<void()> onEditToggle;
    };
    struct State {
        bool isScheduleActive = false;
        bool isGridActive = false;
        bool isEditMode = false;
        bool showsTaskListTools = false;
    };
    using UsageRecorder = std::function<void(const QString& name, const QMap<QString, QString>& properties)>;
    using UrlOpener = std::function<void(const QUrl& url)>;

    // The product's web site and the name its button's hint shows.
    static QUrl webSiteUrl();
    static QString webSiteDomain();

    FooterBarSection(const AppTheme& theme, Defaults& defaults, AppWindowMode& windowMode, UsageRecorder recordUsage,
        Callbacks callbacks, const State& state, QWidget* parent = nullptr);

    // The host's flags; the bar redraws what depends on them.
    void setState(const State& state);
    const State& state() const { return m_state; }
    // Opens the web site; the desktop's browser unless a test sets its own.
    void setUrlOpener(UrlOpener opener) { m_openUrl = std::move(opener); }

    Pill* productButton() const { return m_product; }
    Pill* tasksSegment() const { return m_tasks; }
    Pill* scheduleSegment() const { return m_schedule; }
    QToolButton* moreViewsButton() const { return m_more; }
    // Present only with the task-list tools.
    BarButton* gridToggle() const { return m_grid; }
    BarButton* editToggle() const { return m_edit; }
    BarButton* detachButton() const { return m_detach; }
    BarButton* newTaskButton() const { return m_plus; }
    BarButton* settingsButton() const { return m_settings; }
    // The icon buttons shown, in order.
    QList<BarButton*> toolButtons() const;

    void openWebSite();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void toggleWindowMode();
    void record(const QString& name, const QMap<QString, QString>& properties);

    AppTheme m_theme;
    Defaults& m_defaults;
    QPointer<AppWindowMode> m_windowMode;
    UsageRecorder m_recordUsage;
    Callbacks m_callbacks;
    State m_state;
    UrlOpener m_openUrl;

    Pill* m_product = nullptr;
    Pill* m_tasks = nullptr;
    Pill* m_schedule = nullptr;
    QToolButton* m_more = nullptr;
    BarButton* m_grid = nullptr;
    BarButton* m_edit = nullptr;
    BarButton* m_detach = nullptr;
    BarButton* m_plus = nullptr;
    BarButton* m_settings = nullptr;
};
