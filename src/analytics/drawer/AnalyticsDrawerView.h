#pragma once

#include "analytics/AnalyticsReport.h"
#include "analytics/board/AnalyticsBoard.h"
#include "model/Template.h"
#include "ui/AppTheme.h"

#include <QStringList>
#include <QWidget>
#include <functional>

class AnalyticsStore;
class Clock;
class Defaults;
class QVBoxLayout;
class TaskManager;
class TemplateManager;

// The Analytics panel: a Trends tab over the rolling report, and Month and
// Year tabs over the calendar periods. It owns the report, the insight
// sentences and the tab as view state; it rebuilds the report when it comes
// on screen and after each change of the tasks, the templates or the range,
// goal and day-start settings, and then hands the past days to the snapshot
// store. The range switch and the goal row write their settings.
class AnalyticsDrawerView : public QWidget {
    Q_OBJECT
public:
    using AnalyticsTab = analyticsboard::AnalyticsTab;

    struct Dependencies {
        TaskManager* tasks = nullptr;
        TemplateManager* templates = nullptr;
        // Past days' figures go here after each rebuild; none records nothing.
        AnalyticsStore* snapshots = nullptr;
        Defaults* defaults = nullptr;
        Clock* clock = nullptr;
        AppTheme theme;
        // The close button; nothing when empty.
        std::function<void()> onClose;
        // Inside the shell, which draws the drawer's background.
        bool embeddedInShell = false;
    };

    explicit AnalyticsDrawerView(const Dependencies& dependencies, QWidget* parent = nullptr);

    AnalyticsTab selectedTab() const { return m_tab; }
    void setSelectedTab(AnalyticsTab tab);
    const AnalyticsRangeReport& report() const { return m_report; }
    const QStringList& insights() const { return m_insights; }
    // Rebuilds the report and the insights, records the snapshots and redraws.
    void refreshReport();
    int reportBuilds() const { return m_builds; }
    // The shown tab's content, rebuilt on each redraw.
    QWidget* content() const { return m_content; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuildContent();
    void addTrends(QVBoxLayout* column);
    void addPeriod(QVBoxLayout* column, const analyticsboard::PeriodTab& tab);

    TaskManager& m_tasks;
    TemplateManager& m_templates;
    AnalyticsStore* m_snapshots;
    Defaults& m_defaults;
    Clock& m_clock;
    AppTheme m_theme;
    std::function<void()> m_onClose;
    bool m_embedded;

    AnalyticsTab m_tab = AnalyticsTab::trends;
    AnalyticsRangeReport m_report = AnalyticsRangeReport::empty();
    QStringList m_insights;
    QList<Template> m_seenTemplates;
    bool m_shown = false;
    int m_builds = 0;

    QWidget* m_tabPicker = nullptr;
    QVBoxLayout* m_scrollColumn = nullptr;
    QWidget* m_content = nullptr;
};
