/*
 * Builds the parts the analytics panel is put together from: the two segment pickers, the goal
 * row, the painted stat card and the rows with share bars. The pickers turn a segment's index into
 * a tab or range by its position in a shared list and report the user's choice by signal. The goal
 * row keeps its own value, steps it within limits and signals each step, leaving storage to the
 * listener. The row functions return widgets without a parent, which the caller must put into a
 * layout. Bars are drawn against a maximum passed in by the caller, except in timer rows, which
 * scale to themselves.
 */
#include "analytics/drawer/AnalyticsPieces.h"

#include "analytics/AnalyticsTexts.h"
#include "analytics/drawer/AnalyticsCharts.h"
#include "analytics/drawer/AnalyticsWidgets.h"
#include "model/Formatters.h"
#include "ui/DisplayText.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using analyticsboard::Tint;
using analyticsui::plainLabel;
using analyticsui::symbolLabel;
using systemcolor::withOpacity;

namespace {

// Only what differs between the two pickers is a parameter; the colours and the font weight are
// common to both.
analyticsui::SegmentBar::Style segmentStyle(const AppTheme& theme, qreal size, qreal radius, int padding)
{
    analyticsui::SegmentBar::Style style;
    style.font = fonts::rounded(size, QFont::DemiBold);
    style.text = theme.secondary;
    style.selectedFill = theme.accent;
    style.segmentRadius = radius;
    style.verticalPadding = padding;
    return style;
}

// A segment bar on its faint track.
QWidget* onTrack(QWidget* bar, qreal radius, const AppTheme& theme, QWidget* parent)
{
    auto* track = new analyticsui::CardFrame(withOpacity(theme.foreground, 0.08), radius, parent);
    auto* layout = new QHBoxLayout(track);
    // The callers' track radius is the segment radius plus this inset: 10 + 3 = 13 for the tabs
    // and 9 + 3 = 12 for the ranges. Change them together, or the corners stop running parallel.
    layout->setContentsMargins(3, 3, 3, 3);
    // The track takes the bar over, so from here on the bar is deleted with the track and not with
    // the widget it was created under.
    bar->setParent(track);
    layout->addWidget(bar);
    return track;
}

QString oneDecimal(double value) { return fixedDecimals(value, 1); }

// The plural form is chosen by a number that translate takes as an int, hence the narrowing from
// 64 bits.
QString blocksText(qint64 count)
{
    //: Analytics row: number of blocks
    return QCoreApplication::translate("Analytics", "%n blocks", nullptr, int(count));
}

} // namespace

// --- Pickers ------------------------------------------------------------

AnalyticsTabPicker::AnalyticsTabPicker(analyticsboard::AnalyticsTab selection, const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
{
    // Titles are added in allTabs() order, so a segment's index is also the tab's place in that
    // list. The lookups below and in selection() and setSelection() rest on this.
    QStringList titles;
    for (auto tab : analyticsboard::allTabs())
        titles << analyticsboard::title(tab);
    m_bar = new analyticsui::SegmentBar(titles, segmentStyle(theme, 13, 10, 7), this);
    m_bar->setObjectName(QStringLiteral("tabSegments"));
    m_bar->setSelectedIndex(int(analyticsboard::allTabs().indexOf(selection)));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->addWidget(onTrack(m_bar, 13, theme, this));
    // value() gives a default tab for an index outside the list, where at() would assert or read
    // out of bounds.
    connect(m_bar, &analyticsui::SegmentBar::selected, this,
        [this](int index) { emit selectionChanged(analyticsboard::allTabs().value(index)); });
}

analyticsboard::AnalyticsTab AnalyticsTabPicker::selection() const
{
    return analyticsboard::allTabs().value(m_bar->selectedIndex());
}

// Lets the drawer keep the picker in step when the tab is changed by code and not by a click.
void AnalyticsTabPicker::setSelection(analyticsboard::AnalyticsTab tab)
{
    m_bar->setSelectedIndex(int(analyticsboard::allTabs().indexOf(tab)));
}

AnalyticsRangePicker::AnalyticsRangePicker(AnalyticsRange selection, const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
{
    // Titles and tooltips are filled in the same loop, so entry i of both belongs to range i of
    // allAnalyticsRanges().
    QStringList titles;
    QStringList tips;
    for (AnalyticsRange range : allAnalyticsRanges()) {
        titles << analyticsRangeTitle(range);
        //: Tooltip of a range option; %1 is 7, 30 or 90
        tips << QCoreApplication::translate("Analytics", "Show the last %1 days").arg(int(range));
    }
    m_bar = new analyticsui::SegmentBar(titles, segmentStyle(theme, 12, 9, 6), this);
    m_bar->setObjectName(QStringLiteral("rangeSegments"));
    m_bar->setToolTips(tips);
    m_bar->setSelectedIndex(int(allAnalyticsRanges().indexOf(selection)));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 0, 20, 0);
    layout->setSpacing(10);
    //: Label before the 7 / 30 / 90 days switch
    layout->addWidget(plainLabel(
        QCoreApplication::translate("Analytics", "Range"), fonts::rounded(12, QFont::DemiBold), theme.secondary, this));
    // The stretch gives the switch all the width the label leaves.
    layout->addWidget(onTrack(m_bar, 12, theme, this), 1);
    connect(m_bar, &analyticsui::SegmentBar::selected, this,
        [this](int index) { emit selectionChanged(allAnalyticsRanges().value(index)); });
}

// Translates the index back by the list order used to fill the bar, with a default range if the
// index is outside it.
AnalyticsRange AnalyticsRangePicker::selection() const { return allAnalyticsRanges().value(m_bar->selectedIndex()); }

// --- Goal row -----------------------------------------------------------

GoalSettingRow::GoalSettingRow(double goal, const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_goal(goal)
{
    auto* outer = new QHBoxLayout(this);
    // The 16 is the gap outside the card, which paintEvent leaves unpainted; the 18 is the padding
    // inside it. The first number has to match the inset in paintEvent.
    outer->setContentsMargins(16 + 18, 14, 16 + 18, 14);
    outer->setSpacing(0);

    // A 36 by 36 square with a corner radius of 18 makes a full circle behind the symbol.
    auto* icon = new analyticsui::CardFrame(withOpacity(theme.accent, 0.12), 18, this);
    icon->setFixedSize(36, 36);
    auto* iconLayout = new QHBoxLayout(icon);
    iconLayout->setContentsMargins(0, 0, 0, 0);
    iconLayout->addWidget(symbolLabel(QStringLiteral("target"), theme.accent, 16, icon), 0, Qt::AlignCenter);
    outer->addWidget(icon);
    outer->addSpacing(8);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    //: Analytics goal row title
    texts->addWidget(plainLabel(QCoreApplication::translate("Analytics", "Daily Goal"),
        fonts::rounded(15, QFont::DemiBold), theme.foreground, this));
    //: Analytics goal row explanation
    texts->addWidget(plainLabel(QCoreApplication::translate("Analytics", "Hours to time-block each day"),
        fonts::system(11), theme.secondary, this));
    outer->addLayout(texts);
    outer->addStretch(1);

    // One face is filled in once and used for both buttons with only the symbol changed. Its
    // foreground is left unset here, as refresh() chooses it from the current goal.
    FaceButton::Face face;
    face.symbolSize = 22;
    face.fill = Qt::transparent;
    face.disabledOpacity = 1; // the dimmed colour shows it
    face.symbol = QStringLiteral("minus.circle.fill");
    m_minus = new FaceButton(face, this);
    m_minus->setObjectName(QStringLiteral("goalMinus"));
    face.symbol = QStringLiteral("plus.circle.fill");
    m_plus = new FaceButton(face, this);
    m_plus->setObjectName(QStringLiteral("goalPlus"));
    // Starts without text; refresh() writes it at the end of the constructor.
    m_text = plainLabel(QString(), fonts::rounded(18, QFont::Bold), theme.foreground, this);
    m_text->setObjectName(QStringLiteral("goalText"));
    // The minimum width keeps the two buttons from shifting as short goal texts change length.
    m_text->setMinimumWidth(44);
    m_text->setAlignment(Qt::AlignCenter);
    outer->addWidget(m_minus);
    outer->addSpacing(12);
    outer->addWidget(m_text);
    outer->addSpacing(12);
    outer->addWidget(m_plus);
    // The limit is tested again at the click, so the goal cannot step past it even if the button's
    // enabled state were out of date. The row shows the new value before it signals, because a
    // listener may rebuild the panel and retire this row.
    connect(m_minus, &QAbstractButton::clicked, this, [this] {
        if (analyticsboard::canStepDown(m_goal)) {
            setGoal(analyticsboard::goalStepDown(m_goal));
            emit goalChanged(m_goal);
        }
    });
    connect(m_plus, &QAbstractButton::clicked, this, [this] {
        if (analyticsboard::canStepUp(m_goal)) {
            setGoal(analyticsboard::goalStepUp(m_goal));
            emit goalChanged(m_goal);
        }
    });
    // Has to come last: refresh() uses both buttons and the label, which must exist by then.
    refresh();
}

// Sets and shows the value without emitting goalChanged, so a change made by code is not reported
// as the user's. The value is taken as given, with no check against the step limits.
void GoalSettingRow::setGoal(double goal)
{
    m_goal = goal;
    refresh();
}

QString GoalSettingRow::goalText() const { return m_text->text(); }

// Brings the text, the colours and the enabled states in line with m_goal. Each button's face is
// fetched, given its new foreground and set again, so symbol and size stay as the constructor
// chose them.
void GoalSettingRow::refresh()
{
    m_text->setText(hoursText(m_goal));
    const QColor dim = withOpacity(m_theme.secondary, 0.3);
    FaceButton::Face minus = m_minus->face();
    // Colour and enabled state follow the same test. At the lower limit the minus is dim and
    // disabled while the plus can keep its accent colour; the disabled opacity of 1 stops it from
    // being faded twice.
    minus.foreground = analyticsboard::canStepDown(m_goal) ? m_theme.accent : dim;
    m_minus->setFace(minus);
    m_minus->setEnabled(analyticsboard::canStepDown(m_goal));
    FaceButton::Face plus = m_plus->face();
    plus.foreground = analyticsboard::canStepUp(m_goal) ? m_theme.accent : dim;
    m_plus->setFace(plus);
    m_plus->setEnabled(analyticsboard::canStepUp(m_goal));
}

void GoalSettingRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_theme.card);
    // Paints the card behind the child widgets, inset by 16 at each side: a row 400 wide gets a
    // card 368 wide.
    p.drawRoundedRect(QRectF(rect()).adjusted(16, 0, -16, 0), 18, 18);
}

// --- Stat card ----------------------------------------------------------

ComparisonStatCard::ComparisonStatCard(const analyticsboard::StatCard& card, const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
    , m_card(card)
    , m_theme(theme)
{
    // The card has no layout to give it a height, so this minimum together with the fixed vertical
    // policy sets it. Horizontally it expands, which lets two cards share a row.
    setMinimumHeight(86);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The painted title may be cut with an ellipsis, so the tooltip carries it in full.
    setToolTip(card.title);
}

// A card without a tint of its own shows its value in the normal text colour.
QColor ComparisonStatCard::valueColor() const
{
    return m_card.valueTint ? tintColor(*m_card.valueTint, m_theme) : m_theme.foreground;
}

void ComparisonStatCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The face is smaller than the widget to leave room for the shadow, which would be clipped at
    // the widget's edge. There is more room below because the shadow is moved down by 2. At the
    // minimum height of 86 the face is 80 high and the inner area 56.
    const QRectF face = QRectF(rect()).adjusted(2, 1, -2, -5);
    paintSoftShadow(p, face, 16, withOpacity(m_theme.accent, 0.06), 6, QPointF(0, 2));
    p.setPen(Qt::NoPen);
    p.setBrush(m_theme.card);
    p.drawRoundedRect(face, 16, 16);

    const QRectF inner = face.adjusted(14, 12, -14, -12);
    // One line each; a long text shrinks to 80 % before it is cut.
    const auto fitted = [](QFont font, const QString& text, qreal width) {
        // A font sized in points reports a pixel size of -1, so the size is read and reduced in
        // whichever unit the font uses. An 11-pixel font becomes int(8.8) = 8 pixels. The font
        // shrinks one step at most; what still does not fit is left to the elided text.
        const qreal full = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
        if (QFontMetricsF(font).horizontalAdvance(text) > width) {
            if (font.pixelSize() > 0)
                font.setPixelSize(qMax(1, int(full * 0.8)));
            else
                font.setPointSizeF(full * 0.8);
        }
        return font;
    };
    // y is the top of the next line. It moves down by each line's height plus a gap of 5, so a
    // shrunken title pulls the lines below it up.
    qreal y = inner.top();
    QFont titleFont = fitted(fonts::rounded(11, QFont::DemiBold), m_card.title, inner.width());
    p.setFont(titleFont);
    p.setPen(m_theme.secondary);
    const QFontMetricsF titleMetrics(titleFont);
    p.drawText(QRectF(inner.left(), y, inner.width(), titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        titleMetrics.elidedText(m_card.title, Qt::ElideRight, inner.width()));
    y += titleMetrics.height() + 5;

    const QFont valueFont = fonts::rounded(24, QFont::Bold);
    const QFontMetricsF valueMetrics(valueFont);
    p.setFont(valueFont);
    p.setPen(valueColor());
    // The value and its smaller unit are drawn at a point, which Qt takes as the baseline, so the
    // 24 and 11 sizes stand on one line. Drawn into rectangles, they would be placed by their
    // boxes.
    const qreal baseline = y + valueMetrics.ascent();
    p.drawText(QPointF(inner.left(), baseline), m_card.value);
    if (!m_card.unit.isEmpty()) {
        const QFont unitFont = fonts::rounded(11, QFont::Medium);
        p.setFont(unitFont);
        p.setPen(m_theme.secondary);
        // The offset is measured with the value's metrics, since the painter already has the
        // unit's font; the 4 is the gap between them.
        p.drawText(QPointF(inner.left() + valueMetrics.horizontalAdvance(m_card.value) + 4, baseline), m_card.unit);
    }
    y += valueMetrics.height() + 5;

    if (m_card.showsComparison()) {
        // positive is dereferenced without a test of its own, so showsComparison() must hold only
        // when it has a value. It decides both the colour and the arrow's direction.
        const QColor tint = *m_card.positive ? systemcolor::green() : systemcolor::orange();
        const QString text = analyticsboard::comparisonText(m_card);
        // The 12 is the arrow's width of 9 plus a gap of 3. It is taken off the width both here
        // and when the text is cut and drawn, so the three have to agree.
        const QFont font = fitted(fonts::rounded(11, QFont::Medium), text, inner.width() - 12);
        const QFontMetricsF metrics(font);
        const QString arrow = *m_card.positive ? QStringLiteral("arrow.up") : QStringLiteral("arrow.down");
        p.drawPixmap(
            QRectF(inner.left(), y + (metrics.height() - 9) / 2, 9, 9), Symbols::pixmap(arrow, tint, 9), QRectF());
        p.setFont(font);
        p.setPen(tint);
        p.drawText(QRectF(inner.left() + 12, y, inner.width() - 12, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
            metrics.elidedText(text, Qt::ElideRight, inner.width() - 12));
    }
}

// --- Rows ---------------------------------------------------------------

QWidget* makeDailyBreakdownRow(const AnalyticsDayStat& stat, double maxHours, double goal, const AppTheme& theme)
{
    // The row is returned without a parent, and the layout it is added to takes it over. Both
    // maxHours and goal must cover the same span as stat: for a row of several days, the goal of
    // all of them.
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("dailyRow"));
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* line = new QHBoxLayout;
    auto* label = plainLabel(stat.label, fonts::rounded(13, QFont::Bold), theme.foreground, row);
    // The fixed width makes the block counts start at the same place in each row, whatever the
    // label's length.
    label->setFixedWidth(52);
    line->addWidget(label);
    line->addWidget(plainLabel(blocksText(stat.count), fonts::system(12, QFont::Medium), theme.secondary, row));
    if (stat.completed >= 1)
        //: Analytics daily row: how many of the day's blocks were completed
        line->addWidget(plainLabel(QCoreApplication::translate("Analytics", "· %n done", nullptr, int(stat.completed)),
            fonts::system(12, QFont::Medium), withOpacity(theme.secondary, 0.8), row));
    line->addStretch(1);
    // Reaching the goal exactly counts as met: 4 hours against a goal of 4 passes.
    const bool met = goal <= stat.hours;
    // The test on hours keeps the tick off a row with nothing planned, which would otherwise pass
    // when the goal is 0.
    if (stat.hours > 0 && met)
        line->addWidget(symbolLabel(QStringLiteral("checkmark.circle.fill"), systemcolor::green(), 13, row));
    //: Analytics daily row: planned hours with one decimal (3.5 hrs)
    line->addWidget(plainLabel(QCoreApplication::translate("Analytics", "%1 hrs").arg(oneDecimal(stat.hours)),
        fonts::rounded(13, QFont::DemiBold), met ? systemcolor::green() : theme.accent, row));
    column->addLayout(line);
    auto* bar = new ShareBar(10, 4, row);
    // The first layer is the faint track over the full width, the second the row's hours measured
    // against maxHours.
    bar->setLayers({ { 1.0, withOpacity(theme.secondary, 0.15) },
        { analyticsboard::barRatio(stat.hours, maxHours),
            met ? withOpacity(systemcolor::green(), 0.8) : theme.accent } });
    // The marker uses the same scale as the hours, so the filled part can be read against the goal
    // directly.
    bar->setMarker(analyticsboard::barRatio(goal, maxHours), withOpacity(systemcolor::green(), 0.35));
    column->addWidget(bar);
    return row;
}

namespace {

// Shared by the bucket and top-task rows, which differ only in the emoji and the object name.
QWidget* bucketLikeRow(
    const QString& emoji, const QString& title, double hours, qint64 count, double maxHours, const AppTheme& theme)
{
    auto* row = new QWidget;
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 2, 0, 2);
    column->setSpacing(5);
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    // Only a null string leaves the label out. makeBucketRow passes one and gets a row that starts
    // with its title, while makeTopTaskRow replaces a null emoji so that its rows keep the label.
    if (!emoji.isNull())
        line->addWidget(plainLabel(emoji, fonts::system(16), theme.foreground, row));
    // The title is capped and then held to one line, so a very long one cannot make the row
    // taller. Its stretch pushes the hours and the count to the trailing edge.
    line->addWidget(
        new ClampedTextLabel(displaytext::capped(title), fonts::rounded(13, QFont::DemiBold), theme.foreground, 1), 1);
    //: Analytics row: hours with one decimal (2.0h)
    line->addWidget(plainLabel(QCoreApplication::translate("Analytics", "%1h").arg(oneDecimal(hours)),
        fonts::rounded(13, QFont::Bold), theme.accent, row));
    //: Analytics row: number of blocks after the hours
    line->addWidget(plainLabel(QCoreApplication::translate("Analytics", "· %n blocks", nullptr, int(count)),
        fonts::system(12), theme.secondary, row));
    column->addLayout(line);
    auto* bar = new ShareBar(5, 3, row);
    // The same faint track and share as in the daily row, but without a goal marker, as buckets
    // and tasks have no goal.
    bar->setLayers({ { 1.0, withOpacity(theme.secondary, 0.15) },
        { analyticsboard::barRatio(hours, maxHours), withOpacity(theme.accent, 0.75) } });
    column->addWidget(bar);
    return row;
}

} // namespace

QWidget* makeBucketRow(const AnalyticsBucket& bucket, double maxHours, const AppTheme& theme)
{
    return bucketLikeRow(QString(), bucket.label, bucket.hours, bucket.count, maxHours, theme);
}

QWidget* makeTopTaskRow(const AnalyticsTopTask& task, double maxHours, const AppTheme& theme)
{
    // A null emoji is swapped for a literal that is not null, since bucketLikeRow tests for null.
    // Passing it on unchanged would drop the label from this row alone.
    QWidget* row = bucketLikeRow(task.emoji.isNull() ? QStringLiteral("") : task.emoji, task.title, task.hours,
        task.blockCount, maxHours, theme);
    row->setObjectName(QStringLiteral("topTaskRow"));
    return row;
}

QWidget* makeTimerInsightRow(const AnalyticsTimerInsight& insight, const AppTheme& theme)
{
    const analyticsboard::Badge badge = analyticsboard::timerRowBadge(insight);
    // One tint colours the badge's text, its faint fill and the bar of the actual time, so the
    // three always show the same verdict.
    const QColor tint = tintColor(badge.tint, theme);
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("timerRow"));
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(6);
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    line->addWidget(plainLabel(insight.emoji, fonts::system(18), theme.foreground, row));
    line->addWidget(new ClampedTextLabel(
                        displaytext::capped(insight.title), fonts::rounded(14, QFont::DemiBold), theme.foreground, 1),
        1);
    FaceButton::Face face;
    face.text = badge.text;
    face.font = fonts::rounded(12, QFont::Bold);
    face.foreground = tint;
    face.fill = withOpacity(tint, 0.12);
    face.insets = QMargins(8, 3, 8, 3);
    face.corner = 9;
    auto* badgeView = new FaceButton(face, row);
    badgeView->setObjectName(QStringLiteral("timerBadge"));
    // The badge is for reading only, so clicks go through it to whatever lies below.
    badgeView->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(badgeView);
    column->addLayout(line);
    // The longer of the two times fills the bar. With 30 planned and 45 actual the scale is 45:
    // the plan covers two thirds and the actual time the full width. Rows therefore scale
    // separately, and their bars do not compare with each other.
    const double scale = std::max(insight.planned, insight.actual);
    auto* bar = new ShareBar(6, 4, row);
    bar->setLayers({ { 1.0, withOpacity(theme.secondary, 0.15) },
        { analyticsboard::barRatio(insight.planned, scale), withOpacity(theme.accent, 0.3) },
        { analyticsboard::barRatio(insight.actual, scale), tint } });
    column->addWidget(bar);
    auto* times = new QHBoxLayout;
    //: Timer row: the planned length (30m)
    times->addWidget(
        plainLabel(QCoreApplication::translate("Analytics", "Planned %1").arg(formatDurationShort(insight.planned)),
            fonts::system(11), theme.secondary, row));
    // The stretch sets the planned time at the leading edge and the actual time at the trailing
    // one.
    times->addStretch(1);
    //: Timer row: the length it really took (45m)
    times->addWidget(
        plainLabel(QCoreApplication::translate("Analytics", "Actual %1").arg(formatDurationShort(insight.actual)),
            fonts::system(11, QFont::Medium), withOpacity(theme.foreground, 0.7), row));
    column->addLayout(times);
    return row;
}
