/*
 * Lays out the analytics panel once as a fixed frame of header, tab picker and scroll area, then
 * fills the scroll area with content that is thrown away and built again at each redraw.
 * refreshReport is the data path: it reads the settings, templates, tasks and clock, keeps the
 * resulting report and insights, hands snapshots on and ends in rebuildContent. The trends tab
 * draws from that kept report, while the month and year tabs compute their periods during the
 * redraw itself. Changes to tasks, templates or settings lead to a refresh only after the panel
 * has been shown once. The pickers on the trends tab write settings and leave the redraw to the
 * settings signal.
 */
#include "analytics/drawer/AnalyticsDrawerView.h"

#include "analytics/AnalyticsPeriods.h"
#include "analytics/AnalyticsStore.h"
#include "analytics/AnalyticsTexts.h"
#include "analytics/drawer/AnalyticsCharts.h"
#include "analytics/drawer/AnalyticsPieces.h"
#include "analytics/drawer/AnalyticsWidgets.h"
#include "model/DayIndex.h"
#include "model/TaskManager.h"
#include "model/TemplateManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "ui/ClearScrollArea.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"
#include "ui/ThemeSurfaces.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using analyticsboard::AnalyticsTab;
using analyticsui::plainLabel;
using analyticsui::symbolLabel;
using systemcolor::withOpacity;

namespace {

// The chrome every analytics card wears: 16 above and below, the rows 20 in
// from the card's edges, the card 16 in from the drawer's. Returns the card's
// inner column.
QVBoxLayout* addCard(QVBoxLayout* column, const AppTheme& theme, int spacing, const QString& name = QString())
{
    // The card starts without a parent. It gets one when its outer layout joins a column that
    // already sits on a widget, so the column passed in must be installed on one.
    auto* card = new analyticsui::CardFrame(theme.card, 18);
    card->setObjectName(name);
    auto* inner = new QVBoxLayout(card);
    inner->setContentsMargins(20, 16, 20, 16);
    inner->setSpacing(spacing);
    auto* outer = new QHBoxLayout;
    // The side gap belongs to this wrapper and not to the column, because the column also holds
    // rows that bring their own insets.
    outer->setContentsMargins(16, 0, 16, 0);
    outer->addWidget(card);
    column->addLayout(outer);
    return inner;
}

// A card title with, when given, a legend at the trailing edge: a short
// swatch standing for the chart's rule and its text.
QHBoxLayout* chartHeader(const QString& title, const QString& legend, const QColor& swatch, const AppTheme& theme)
{
    // The labels are made without a parent, and the caller must add the returned row to a card's
    // layout, which adopts them.
    auto* row = new QHBoxLayout;
    auto* titleLabel = plainLabel(title, fonts::rounded(15, QFont::DemiBold), theme.foreground, nullptr);
    titleLabel->setObjectName(QStringLiteral("cardTitle"));
    row->addWidget(titleLabel);
    row->addStretch(1);
    // An empty legend drops the swatch as well as the text, so no stray line is left beside the
    // title.
    if (!legend.isEmpty()) {
        auto* mark = new analyticsui::CardFrame(swatch, 1);
        mark->setFixedSize(16, 2);
        row->addWidget(mark, 0, Qt::AlignVCenter);
        row->addSpacing(4);
        auto* legendLabel = plainLabel(legend, fonts::rounded(11, QFont::Medium), theme.secondary, nullptr);
        legendLabel->setObjectName(QStringLiteral("legend"));
        row->addWidget(legendLabel);
    }
    return row;
}

// Lays the cards out two to a row in list order. An odd last card has its row to itself and takes
// the full width.
void addCardPair(QVBoxLayout* column, const QList<analyticsboard::StatCard>& cards, const AppTheme& theme)
{
    auto* grid = new QVBoxLayout;
    grid->setContentsMargins(20, 0, 20, 0);
    grid->setSpacing(12);
    for (qsizetype i = 0; i < cards.size(); i += 2) {
        auto* row = new QHBoxLayout;
        row->setSpacing(14);
        // The inner bound stops at the end of the list. With five cards, i runs 0, 2, 4 and the
        // rows hold cards 0–1, 2–3 and 4 alone; without the std::min the last row would read past
        // the end.
        for (qsizetype j = i; j < std::min(i + 2, cards.size()); ++j)
            row->addWidget(new ComparisonStatCard(cards.at(j), theme));
        grid->addLayout(row);
    }
    column->addLayout(grid);
}

void addTopTasks(QVBoxLayout* column, const QList<AnalyticsTopTask>& tasks, const QString& title, const AppTheme& theme)
{
    QVBoxLayout* card = addCard(column, theme, 12, QStringLiteral("topTasksCard"));
    auto* titleLabel = plainLabel(title, fonts::rounded(15, QFont::DemiBold), theme.foreground, nullptr);
    titleLabel->setObjectName(QStringLiteral("cardTitle"));
    card->addWidget(titleLabel);
    // The longest task sets the scale that all rows share, so tasks of 3 and 1.5 hours are both
    // measured against 3. Starting at 1 for an empty list keeps the scale above zero there.
    double maxHours = tasks.isEmpty() ? 1.0 : 0.0;
    for (const AnalyticsTopTask& task : tasks)
        maxHours = std::max(maxHours, task.hours);
    auto* rows = new QVBoxLayout;
    rows->setSpacing(10);
    for (const AnalyticsTopTask& task : tasks)
        rows->addWidget(makeTopTaskRow(task, maxHours, theme));
    card->addLayout(rows);
}

void addEmptyState(
    QVBoxLayout* column, const QString& symbol, const QString& title, const QString& message, const AppTheme& theme)
{
    // The state is one widget and not a bare layout, so it can carry an object name and own its
    // labels.
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("emptyState"));
    auto* stack = new QVBoxLayout(box);
    stack->setContentsMargins(0, 40, 0, 40);
    stack->setSpacing(14);
    stack->addWidget(symbolLabel(symbol, withOpacity(theme.secondary, 0.4), 36, box), 0, Qt::AlignHCenter);
    auto* titleLabel = plainLabel(title, fonts::rounded(16, QFont::DemiBold), theme.secondary, box);
    titleLabel->setObjectName(QStringLiteral("emptyTitle"));
    titleLabel->setAlignment(Qt::AlignCenter);
    stack->addWidget(titleLabel);
    // The period tabs pass no message, and then only the symbol and the title are stacked.
    if (!message.isEmpty()) {
        auto* messageLabel = plainLabel(message, fonts::system(13), withOpacity(theme.secondary, 0.7), box);
        messageLabel->setAlignment(Qt::AlignCenter);
        messageLabel->setWordWrap(true);
        // The width limit makes a long message wrap into a narrow block; the centred alignment
        // then keeps that block in the middle of a wider drawer.
        messageLabel->setMaximumWidth(260);
        stack->addWidget(messageLabel, 0, Qt::AlignHCenter);
    }
    column->addWidget(box);
}

} // namespace

// The tasks, templates, defaults and clock pointers are dereferenced here and kept as references,
// so they must not be null and must outlive the view. The snapshot store and the close callback
// may be left empty, as both are tested before use.
AnalyticsDrawerView::AnalyticsDrawerView(const Dependencies& dependencies, QWidget* parent)
    : QWidget(parent)
    , m_tasks(*dependencies.tasks)
    , m_templates(*dependencies.templates)
    , m_snapshots(dependencies.snapshots)
    , m_defaults(*dependencies.defaults)
    , m_clock(*dependencies.clock)
    , m_theme(dependencies.theme)
    , m_onClose(dependencies.onClose)
    , m_embedded(dependencies.embeddedInShell)
{
    analyticsui::registerSymbols();
    setObjectName(QStringLiteral("AnalyticsDrawerView"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(24, 24, 24, 12);
    //: Title of the analytics panel
    header->addWidget(plainLabel(QCoreApplication::translate("Analytics", "Analytics"), fonts::rounded(28, QFont::Bold),
        m_theme.foreground, this));
    header->addStretch(1);
    FaceButton* close = analyticsui::closeButton(m_theme.foreground, withOpacity(m_theme.card, 0.6), this);
    //: Tooltip of the analytics panel's close button
    close->setToolTip(QCoreApplication::translate("Analytics", "Close Analytics"));
    // Calling an empty std::function throws, so the callback is tested at the click.
    connect(close, &QAbstractButton::clicked, this, [this] {
        if (m_onClose)
            m_onClose();
    });
    header->addWidget(close);
    root->addLayout(header);

    auto* picker = new AnalyticsTabPicker(m_tab, m_theme, this);
    // Kept as a plain QWidget pointer, which setSelectedTab casts back without a check. Only an
    // AnalyticsTabPicker may be stored here.
    m_tabPicker = picker;
    connect(picker, &AnalyticsTabPicker::selectionChanged, this, &AnalyticsDrawerView::setSelectedTab);
    root->addWidget(picker);
    root->addSpacing(12);

    auto* scrolled = new QWidget;
    // This column lives as long as the view and holds the current tab's content as its one item;
    // rebuildContent swaps that item.
    m_scrollColumn = new QVBoxLayout(scrolled);
    m_scrollColumn->setContentsMargins(0, 4, 0, 32);
    m_scrollColumn->setSpacing(0);
    root->addWidget(new ClearScrollArea(scrolled, this), 1);

    // Changes before the first show are skipped, since showEvent builds a full report anyway.
    connect(&m_tasks, &TaskManager::tasksChanged, this, [this] {
        if (m_shown)
            refreshReport();
    });
    // The signal's list is compared with the one the last report was built from, so a signal that
    // brings the same templates costs no rebuild.
    connect(&m_templates, &TemplateManager::templatesChanged, this, [this](const QList<Template>& templates) {
        if (m_shown && templates != m_seenTemplates)
            refreshReport();
    });
    // These are the three settings refreshReport reads; other keys pass by. The range picker and
    // the goal row also arrive here, as they only write their setting. A new setting that feeds
    // the report has to be added to this test.
    connect(&m_defaults, &Defaults::changed, this, [this](const QString& key) {
        if (m_shown
            && (key == settings::analyticsRangeDays.key() || key == settings::dailyHourGoal.key()
                || key == settings::dayStartMinutes.key()))
            refreshReport();
    });
    // Draws the still empty report, so content() is never null after construction, even before the
    // panel is shown.
    rebuildContent();
}

void AnalyticsDrawerView::setSelectedTab(AnalyticsTab tab)
{
    // Apart from saving a rebuild, this ends the round trip with the picker: m_tab is set before
    // the picker is told, so a selection signal coming back with the same tab stops here.
    if (tab == m_tab)
        return;
    m_tab = tab;
    static_cast<AnalyticsTabPicker*>(m_tabPicker)->setSelection(tab);
    // No new report is needed. The trends tab reuses the last one, and the other two tabs compute
    // their figures in rebuildContent.
    rebuildContent();
}

void AnalyticsDrawerView::refreshReport()
{
    // The setting holds a number of days, which is mapped to a range here and back to days when
    // the range picker writes it.
    const AnalyticsRange range = analyticsboard::rangeForDays(settings::analyticsRangeDays.read(m_defaults));
    const int dayStart = int(settings::dayStartMinutes.read(m_defaults));
    const double goal = settings::dailyHourGoal.read(m_defaults);
    // The list is remembered before the build, and the build uses that same copy. The template
    // listener therefore compares against exactly what the report has seen.
    m_seenTemplates = m_templates.templates();
    // The clock is read once, so the report and the snapshots taken from it agree on the day even
    // if midnight passes in between.
    const QDateTime now = m_clock.now();
    // The two ranges' tasks from the day index, not a walk over the store.
    m_report = AnalyticsRangeReport::build(DayIndex::of(m_tasks), range, dayStart, m_seenTemplates, now, goal);
    m_insights = m_report.insights();
    ++m_builds;
    // Without a store nothing is recorded, and an empty batch is not sent to it.
    if (m_snapshots) {
        const auto batch = analyticsboard::snapshotBatch(m_report, now);
        if (!batch.isEmpty())
            m_snapshots->record(batch);
    }
    // Runs last, because the trends tab reads m_report and m_insights while it is being built.
    rebuildContent();
}

// Refreshes at each show and not just the first, so a panel reopened on a later day counts its
// ranges from the new date.
void AnalyticsDrawerView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_shown = true;
    refreshReport();
}

void AnalyticsDrawerView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintDrawerBackground(p, QRectF(rect()), drawerBackgroundStyle(32, m_theme, m_embedded));
}

void AnalyticsDrawerView::rebuildContent()
{
    // The old content may be the sender of the signal now being handled: a click on the goal row
    // can lead through the settings back to here. It is therefore detached and hidden at once but
    // deleted only when control returns to the event loop; a direct delete could destroy a widget
    // still on the call stack.
    if (m_content) {
        m_scrollColumn->removeWidget(m_content);
        m_content->hide();
        m_content->setParent(nullptr);
        m_content->deleteLater();
    }
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("tabContent"));
    auto* column = new QVBoxLayout(m_content);
    // No side margins, as the cards and rows inset themselves by 16 or 20.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    switch (m_tab) {
    case AnalyticsTab::trends:
        addTrends(column);
        break;
    case AnalyticsTab::month:
    case AnalyticsTab::year: {
        // Both periods come from the day index, the current time and the saved goal, not from
        // m_report. These tabs therefore do not depend on the selected range.
        const AnalyticsPeriods periods = AnalyticsPeriods::ofTwoYears(
            DayIndex::of(m_tasks), m_clock.now(), settings::dailyHourGoal.read(m_defaults));
        addPeriod(column,
            m_tab == AnalyticsTab::month ? analyticsboard::monthTab(periods) : analyticsboard::yearTab(periods));
        break;
    }
    }
    // Takes up spare height, so a short tab stays at the top and its cards are not pulled apart.
    column->addStretch(1);
    m_scrollColumn->addWidget(m_content);
}

void AnalyticsDrawerView::addTrends(QVBoxLayout* column)
{
    const AnalyticsRangeReport& report = m_report;
    // The selection comes from the saved setting and not from the report, so it is right even
    // while the report is still the empty one.
    auto* range = new AnalyticsRangePicker(
        analyticsboard::rangeForDays(settings::analyticsRangeDays.read(m_defaults)), m_theme);
    connect(range, &AnalyticsRangePicker::selectionChanged, this, [this](AnalyticsRange selected) {
        // Writing the setting is all this does. The redraw follows from the settings listener,
        // which replaces this picker along with the rest of the content.
        settings::analyticsRangeDays.write(m_defaults, analyticsboard::daysForRange(selected));
    });
    column->addWidget(range);
    auto* goal = new GoalSettingRow(settings::dailyHourGoal.read(m_defaults), m_theme);
    connect(goal, &GoalSettingRow::goalChanged, this,
        [this](double value) { settings::dailyHourGoal.write(m_defaults, value); });
    column->addWidget(goal);
    addCardPair(column, analyticsboard::trendsStatCards(report), m_theme);

    // Time blocked, with the goal line.
    {
        QVBoxLayout* card = addCard(column, m_theme, 10, QStringLiteral("timeBlockedCard"));
        // The swatch repeats the goal line's meaning in the title row; without a goal legend text
        // it is left out.
        card->addLayout(chartHeader(analyticsboard::timeBlockedTitle(report), analyticsboard::goalLegend(report),
            withOpacity(systemcolor::green(), 0.7), m_theme));
        card->addWidget(new BarChartView(analyticsboard::timeBlockedChart(report), m_theme));
    }

    if (!m_insights.isEmpty()) {
        QVBoxLayout* card = addCard(column, m_theme, 12, QStringLiteral("insightsCard"));
        auto* header = new QHBoxLayout;
        header->setSpacing(6);
        header->addWidget(symbolLabel(QStringLiteral("lightbulb.fill"), systemcolor::yellow(), 14, nullptr));
        //: Title of the analytics card of sentences about the range
        header->addWidget(plainLabel(QCoreApplication::translate("Analytics", "Insights"),
            fonts::rounded(15, QFont::DemiBold), m_theme.foreground, nullptr));
        header->addStretch(1);
        card->addLayout(header);
        for (const QString& sentence : m_insights) {
            auto* row = new QHBoxLayout;
            row->setSpacing(10);
            // Half of 5 as the corner radius turns the square into a round dot. Top alignment
            // keeps it by the first line when the sentence wraps.
            auto* dot = new analyticsui::CardFrame(withOpacity(m_theme.accent, 0.5), 2.5);
            dot->setFixedSize(5, 5);
            row->addWidget(dot, 0, Qt::AlignTop);
            auto* label = plainLabel(
                sentence, fonts::rounded(13, QFont::Medium), withOpacity(m_theme.foreground, 0.85), nullptr);
            label->setWordWrap(true);
            label->setObjectName(QStringLiteral("insight"));
            row->addWidget(label, 1);
            card->addLayout(row);
        }
    }

    // The period breakdown, newest first.
    {
        QVBoxLayout* card = addCard(column, m_theme, 12, QStringLiteral("periodBreakdownCard"));
        auto* title = plainLabel(analyticsboard::periodBreakdownTitle(report), fonts::rounded(15, QFont::DemiBold),
            m_theme.foreground, nullptr);
        title->setObjectName(QStringLiteral("cardTitle"));
        card->addWidget(title);
        // One scale serves all rows of the card, so their bars can be compared with each other.
        const double scale = analyticsboard::periodBreakdownScale(report);
        auto* rows = new QVBoxLayout;
        rows->setSpacing(10);
        // chartStats runs from oldest to newest, so it is walked backwards. The index is signed:
        // an empty list starts at -1 and the loop does not run, where an unsigned index would wrap
        // round.
        for (qsizetype i = report.chartStats.size() - 1; i >= 0; --i) {
            const AnalyticsDayStat& stat = report.chartStats.at(i);
            // A row may stand for several days, so its goal grows with them: a daily goal of 4
            // hours over a 7-day row is 28.
            rows->addWidget(makeDailyBreakdownRow(stat, scale, report.dailyGoal * stat.dayCount, m_theme));
        }
        card->addLayout(rows);
    }

    if (!report.topTasks.isEmpty())
        //: Trends card of the most time-blocked tasks; %1 is 7, 30 or 90
        addTopTasks(column, report.topTasks,
            QCoreApplication::translate("Analytics", "Top Tasks · Last %1 Days").arg(analyticsboard::rangeDays(report)),
            m_theme);

    for (const AnalyticsBreakdown& breakdown : report.breakdowns) {
        if (!analyticsboard::showsBreakdown(breakdown))
            continue;
        QVBoxLayout* card = addCard(column, m_theme, 10, QStringLiteral("breakdownCard"));
        auto* head = new QVBoxLayout;
        head->setSpacing(2);
        auto* title = plainLabel(breakdown.title, fonts::rounded(15, QFont::DemiBold), m_theme.foreground, nullptr);
        title->setObjectName(QStringLiteral("cardTitle"));
        head->addWidget(title);
        // The match is on the breakdown's key and not on its title, which is display text.
        if (breakdown.key == QLatin1String("timeOfDay"))
            //: Legend of the time-of-day breakdown: the hours of each part of the day
            head->addWidget(plainLabel(QCoreApplication::translate("Analytics",
                                           "Morning 5a–12p · Afternoon 12–5p · Evening 5–9p · Night 9p–5a"),
                fonts::rounded(10, QFont::Medium), m_theme.secondary, nullptr));
        card->addLayout(head);
        if (breakdown.presentation == AnalyticsBreakdownSpec::Presentation::bars) {
            card->addWidget(new BarChartView(analyticsboard::breakdownChart(breakdown), m_theme));
        } else {
            // Each breakdown finds its own longest bucket, so bars compare within a card but not
            // between cards. The start value of 1 covers a breakdown without buckets.
            double maxHours = breakdown.buckets.isEmpty() ? 1.0 : 0.0;
            for (const AnalyticsBucket& bucket : breakdown.buckets)
                maxHours = std::max(maxHours, bucket.hours);
            auto* rows = new QVBoxLayout;
            rows->setSpacing(10);
            for (const AnalyticsBucket& bucket : breakdown.buckets)
                rows->addWidget(makeBucketRow(bucket, maxHours, m_theme));
            card->addLayout(rows);
        }
    }

    if (!report.timerInsights.isEmpty()) {
        QVBoxLayout* card = addCard(column, m_theme, 12, QStringLiteral("timerAccuracyCard"));
        auto* header = new QHBoxLayout;
        //: Title of the card comparing timer blocks' planned and real lengths
        header->addWidget(plainLabel(QCoreApplication::translate("Analytics", "Timer Accuracy"),
            fonts::rounded(15, QFont::DemiBold), m_theme.foreground, nullptr));
        header->addStretch(1);
        // The badge is optional; without one the header holds just the title.
        if (const auto badge = analyticsboard::timerAccuracyBadge(report)) {
            FaceButton::Face face;
            face.text = badge->text;
            face.font = fonts::rounded(12, QFont::Medium);
            face.foreground = tintColor(badge->tint, m_theme);
            face.fill = withOpacity(face.foreground, 0.12);
            face.insets = QMargins(10, 4, 10, 4);
            face.corner = 10;
            auto* view = new FaceButton(face);
            view->setObjectName(QStringLiteral("accuracyBadge"));
            // A button serves as a plain badge here, so mouse events pass through it and it does
            // not react to hovering or clicks.
            view->setAttribute(Qt::WA_TransparentForMouseEvents);
            header->addWidget(view);
        }
        card->addLayout(header);
        for (const AnalyticsTimerInsight& insight : report.timerInsights)
            card->addWidget(makeTimerInsightRow(insight, m_theme));
    }

    // Judged by the current range's planned blocks alone. The message is added below the cards and
    // does not replace them, so the range and goal rows stay within reach.
    if (report.current.plannedBlocks <= 0)
        addEmptyState(column, QStringLiteral("chart.bar.xaxis"),
            //: Trends tab without blocks; %1 is 7, 30 or 90
            QCoreApplication::translate("Analytics", "No blocks in the last %1 days")
                .arg(analyticsboard::rangeDays(report)),
            //: Trends tab without blocks, under the title
            QCoreApplication::translate(
                "Analytics", "Start time-blocking to see your progress, follow-through and goal tracking here."),
            m_theme);
}

// Month and year share this layout. The texts, cards, chart and flags come ready in the tab value,
// so nothing here asks which of the two it is.
void AnalyticsDrawerView::addPeriod(QVBoxLayout* column, const analyticsboard::PeriodTab& tab)
{
    auto* header = new QVBoxLayout;
    header->setContentsMargins(20, 0, 20, 0);
    header->setSpacing(3);
    auto* title = plainLabel(tab.title, fonts::rounded(20, QFont::Bold), m_theme.foreground, nullptr);
    title->setObjectName(QStringLiteral("periodTitle"));
    header->addWidget(title);
    auto* subtitle = plainLabel(tab.subtitle, fonts::rounded(12, QFont::Medium), m_theme.secondary, nullptr);
    subtitle->setObjectName(QStringLiteral("periodSubtitle"));
    header->addWidget(subtitle);
    column->addLayout(header);

    addCardPair(column, tab.cards, m_theme);

    if (tab.showsChart) {
        QVBoxLayout* card = addCard(column, m_theme, 10, QStringLiteral("periodChartCard"));
        // A chart without a rule gets an empty legend, which makes chartHeader leave out the
        // swatch too.
        card->addLayout(chartHeader(tab.chartTitle, tab.chart.rule ? tab.chartLegend : QString(),
            withOpacity(m_theme.secondary, 0.55), m_theme));
        card->addWidget(new BarChartView(tab.chart, m_theme));
    }
    if (!tab.topTasks.isEmpty())
        addTopTasks(column, tab.topTasks, tab.topTasksTitle, m_theme);
    // The empty message makes addEmptyState show only the symbol and the title.
    if (tab.isEmpty)
        addEmptyState(column, tab.emptySymbol, tab.emptyTitle, QString(), m_theme);
}
