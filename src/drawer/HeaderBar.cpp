/*
 * Shows the running block's countdown, the day's progress and two action buttons in one bar.
 * HeaderBarSection takes the time from the shared ticker while it is visible, works out the day's
 * numbers from the task index and pushes them into the two cards, which repaint only when a value
 * changed. Task changes and a new day start trigger the same refresh. The buttons start a calendar
 * refresh and open the quick-task dial, whose popover, shown flag and change signal have to stay
 * in step however the dial is closed.
 */
#include "drawer/HeaderBar.h"

#include "calendars/CalendarRefresh.h"
#include "calendars/google/GoogleOAuthManager.h"
#include "drawer/BarButton.h"
#include "drawer/EventViewModel.h"
#include "drawer/HeaderModel.h"
#include "drawer/QuickTaskDial.h"
#include "model/DayIndex.h"
#include "model/TaskManager.h"
#include "platform/Defaults.h"
#include "platform/LogicalDay.h"
#include "platform/SettingsCatalog.h"
#include "ui/Fonts.h"
#include "ui/Popover.h"
#include "ui/SecondTicker.h"
#include "ui/ThemeSurfaces.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// The card's height is fixed and only its width follows the text. sizeHint and paintEvent share
// these values and the two fonts below, so the measured width matches what is drawn.
constexpr int countdownHeight = 44;
constexpr QMargins countdownPadding(14, 10, 14, 10);
constexpr int countdownSpacing = 3;

QFont countdownFont() { return fonts::monospaced(22, QFont::Bold); }

QFont leftFont() { return fonts::rounded(11, QFont::DemiBold); }

// Scales the colour's own opacity instead of replacing it: a colour at 0.5 with opacity 0.4 ends
// at 0.2.
QColor alpha(QColor color, qreal opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

// The progress card's texts: 10 points of padding on each side of a row of
// the label, 5 points and the percentage.
constexpr qreal progressPadding = 10;
constexpr qreal progressSpacing = 5;

// Result of the fitting below; cardWidth uses the width and paintEvent the fonts, so both have to
// pass the same texts and room.
struct ProgressTexts {
    QFont label;
    QFont percent;
    // The row's width at these sizes.
    qreal width = 0;
};

// The sizes the texts are drawn at: 14 points, stepped down a little where
// the desktop's fonts run wider than the card was drawn for, but never below
// 11.5 points; the card grows instead.
ProgressTexts progressTexts(const QString& label, const QString& percent, qreal room)
{
    ProgressTexts t;
    // Tries 14, 13.5 and so on down to 11.5. The test on size ends the loop even if the texts
    // never fit, and the width returned may then exceed room.
    for (qreal size = 14;; size -= 0.5) {
        t.label = fonts::rounded(size, QFont::DemiBold);
        t.percent = fonts::rounded(size, QFont::Bold);
        t.width = QFontMetricsF(t.label).horizontalAdvance(label) + progressSpacing
            + QFontMetricsF(t.percent).horizontalAdvance(percent);
        if (t.width <= room || size <= 11.5)
            return t;
    }
}

} // namespace

// --- CountdownCard -------------------------------------------------------

CountdownCard::CountdownCard(const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_countdown(headerbar::countdownText(0))
{
    // Clicks pass through to the widget underneath, as the card only displays.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString CountdownCard::leftText() const
{
    //: Countdown suffix in the drawer header: the time shown is what is left of the running block.
    return tr("left");
}

void CountdownCard::set(const QString& countdown, bool running)
{
    if (countdown == m_countdown && running == m_running)
        return;
    // The font is monospaced, so new digits at the same length keep the width and a repaint is
    // enough. A longer text, or the suffix coming or going, changes the size hint and the layout
    // has to be told.
    const bool resize = countdown.size() != m_countdown.size() || running != m_running;
    m_countdown = countdown;
    m_running = running;
    if (resize)
        updateGeometry();
    update();
}

QSize CountdownCard::sizeHint() const
{
    int width = QFontMetrics(countdownFont()).horizontalAdvance(m_countdown);
    if (m_running)
        width += countdownSpacing + QFontMetrics(leftFont()).horizontalAdvance(leftText());
    return { width + countdownPadding.left() + countdownPadding.right(), countdownHeight };
}

void CountdownCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintCardBackground(p, QRectF(rect()), 13, m_theme);
    // The baseline below centres the line's ascent and descent in the card: with height 44, ascent
    // 22 and descent 6 it is (44 + 22 - 6) / 2 = 30, so the line spans 8 to 36.
    const QFontMetrics big(countdownFont());
    // Both texts sit on the countdown's baseline.
    const int baseline = (height() + big.ascent() - big.descent()) / 2;
    int x = countdownPadding.left();
    p.setFont(countdownFont());
    // With no block running the countdown is dimmed and the suffix is left out, as in sizeHint.
    p.setPen(m_running ? m_theme.foreground : alpha(m_theme.secondary, 0.4));
    p.drawText(QPoint(x, baseline), m_countdown);
    if (m_running) {
        x += big.horizontalAdvance(m_countdown) + countdownSpacing;
        p.setFont(leftFont());
        p.setPen(m_theme.secondary);
        p.drawText(QPoint(x, baseline), leftText());
    }
}

// --- ProgressCardButton --------------------------------------------------

ProgressCardButton::ProgressCardButton(const AppTheme& theme, QWidget* parent)
    : QAbstractButton(parent)
    , m_theme(theme)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(sizeHint());
}

void ProgressCardButton::set(const QString& totalTimeLabel, double progressFraction)
{
    // Called on every tick, so unchanged values must return before the costlier measuring below.
    if (totalTimeLabel == m_label && progressFraction == m_fraction)
        return;
    m_label = totalTimeLabel;
    m_fraction = progressFraction;
    setAccessibleName(shownLabel() + QLatin1Char(' ') + percentText());
    // The size is fixed, so the layout can't widen the card by itself; a longer label needs the
    // new size set here, after both members are stored.
    if (size() != sizeHint())
        setFixedSize(sizeHint());
    update();
}

int ProgressCardButton::cardWidth() const
{
    // Texts that fit at some font size keep the minimum width. If they are still 5.2 too wide at
    // the smallest size, the card becomes 5.2 + 1 wider, rounded up to 7 above the minimum.
    const qreal room = minimumCardWidth - 2 * progressPadding;
    const qreal needed = progressTexts(shownLabel(), percentText(), room).width;
    // A hair more than measured: the painter lays the texts out to the fraction.
    return std::max(minimumCardWidth, int(std::ceil(needed + 2 * progressPadding + 1)));
}

QString ProgressCardButton::shownLabel() const
{
    if (!m_label.isEmpty())
        return m_label;
    //: Header progress: shown when nothing is scheduled yet. Abbreviated zero minutes.
    return tr("0m");
}

QString ProgressCardButton::percentText() const
{
    //: Header progress percentage. Placeholder is a whole number.
    return tr("%1%").arg(headerbar::percent(m_fraction));
}

void ProgressCardButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    m_hovering = true;
    update();
}

void ProgressCardButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    m_hovering = false;
    update();
}

void ProgressCardButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The card is centred in the widget, which may be larger than the card.
    const QRectF card(
        QPointF((width() - cardWidth()) / 2.0, (height() - cardHeight) / 2.0), QSizeF(cardWidth(), cardHeight));
    if (m_hovering) {
        // A little larger about its centre while the pointer is over it.
        p.translate(card.center());
        // Moving the centre to the origin, scaling and moving back keeps the centre in place. All
        // that follows is drawn under this transform, so texts and bar grow with the card.
        p.scale(1.03, 1.03);
        p.translate(-card.center());
    }
    paintCardBackground(p, card, 13, m_theme);
    if (m_hovering) {
        p.setPen(QPen(alpha(m_theme.accent, 0.45), 1.5));
        p.setBrush(Qt::NoBrush);
        // The inset is half the 1.5 pen width, so the outline stays within the card's edge.
        p.drawRoundedRect(card.adjusted(0.75, 0.75, -0.75, -0.75), 13, 13);
    }
    const QRectF content = card.adjusted(progressPadding, progressPadding, -progressPadding, -progressPadding);
    const QString percent = percentText();
    const ProgressTexts texts = progressTexts(shownLabel(), percent, minimumCardWidth - 2 * progressPadding);
    const qreal percentWidth = QFontMetricsF(texts.percent).horizontalAdvance(percent);
    // The baseline comes from the 14-point font even when smaller fonts were chosen, so the texts
    // don't shift vertically as the label changes length.
    const qreal baseline = content.top() + QFontMetricsF(fonts::rounded(14, QFont::DemiBold)).ascent();
    p.setFont(texts.percent);
    p.setPen(m_theme.accent);
    p.drawText(QPointF(content.right() - percentWidth, baseline), percent);
    // The card is as wide as the label needs: it is never cut.
    p.setFont(texts.label);
    p.setPen(m_theme.foreground);
    p.drawText(QPointF(content.left(), baseline), shownLabel());

    // The bar, a little flatter than a standard one.
    const qreal barHeight = 4 * 0.8;
    // The bar is 3.2 high and ends 2 above the content's bottom edge, which is 12 above the
    // card's.
    const QRectF track(content.left(), content.bottom() - barHeight - 2, content.width(), barHeight);
    p.setPen(Qt::NoPen);
    p.setBrush(alpha(m_theme.secondary, 0.2));
    p.drawRoundedRect(track, barHeight / 2, barHeight / 2);
    if (m_fraction > 0) {
        QRectF done = track;
        // Clamping keeps the filled part within the track when the fraction exceeds 1; at 1.2 the
        // bar is simply full.
        done.setWidth(track.width() * std::clamp(m_fraction, 0.0, 1.0));
        p.setBrush(m_theme.accent);
        p.drawRoundedRect(done, barHeight / 2, barHeight / 2);
    }
}

// --- HeaderBarSection ----------------------------------------------------

HeaderBarSection::HeaderBarSection(TaskManager& tasks, Defaults& defaults, SecondTicker& ticker,
    EventViewModel& eventsVM, const AppTheme& theme, Callbacks callbacks, QWidget* parent)
    : QWidget(parent)
    , m_tasks(tasks)
    , m_defaults(defaults)
    , m_ticker(ticker)
    , m_eventsVM(eventsVM)
    , m_theme(theme)
    , m_callbacks(std::move(callbacks))
    , m_now(ticker.clock().now())
{
    setObjectName(QStringLiteral("HeaderBarSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 10);
    column->setSpacing(0);
    // Three layers over one another: the countdown at the leading edge, the
    // progress card centred, the buttons at the trailing edge.
    auto* layers = new QGridLayout;
    // All three layers go into cell 0, 0. Side by side in a row, the progress card would move off
    // centre whenever the countdown's width changed.
    layers->setContentsMargins(0, 0, 0, 0);
    column->addLayout(layers);

    m_countdown = new CountdownCard(theme, this);
    layers->addWidget(m_countdown, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);

    m_progress = new ProgressCardButton(theme, this);
    connect(m_progress, &QAbstractButton::clicked, this, [this] {
        if (m_callbacks.onProgressTap)
            m_callbacks.onProgressTap();
    });
    layers->addWidget(m_progress, 0, 0, Qt::AlignCenter);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(8);
    const auto look = [&theme](const QString& symbol, qreal size) {
        BarButton::Look l;
        l.symbol = symbol;
        l.symbolSize = size;
        l.color = theme.accent;
        l.side = 38;
        l.radius = 11;
        l.hoverFill = alpha(theme.foreground, 0.10);
        l.idleFill = alpha(theme.foreground, 0.06);
        return l;
    };
    //: Drawer header button that fetches today's calendar events again
    m_refresh
        = new BarButton(look(QStringLiteral("calendar"), 18), tr("Refresh Calendar"), HintEdge::bottom, defaults, this);
    connect(m_refresh, &QAbstractButton::clicked, this, &HeaderBarSection::refreshCalendar);
    // The calendar hot key's round shows on the button that stands for it.
    const auto showRefreshStatus = [this] {
        // A non-empty status replaces the button's hint; once it is empty again the standard hint
        // returns, and it is set only if it differs.
        const QString status = CalendarRefresh::shared().statusText();
        if (!status.isEmpty())
            m_refresh->setHint(status);
        else if (m_refresh->hint() != tr("Refresh Calendar"))
            m_refresh->setHint(tr("Refresh Calendar"));
    };
    // A round may already be under way when this header is built, so the status is read once
    // before waiting for signals.
    showRefreshStatus();
    connect(&CalendarRefresh::shared(), &CalendarRefresh::stateChanged, m_refresh, showRefreshStatus);
    //: Drawer header button that opens the quick-task dial
    m_quick = new BarButton(look(QStringLiteral("bolt.fill"), 16), tr("Quick Task"), HintEdge::bottom, defaults, this);
    connect(m_quick, &QAbstractButton::clicked, this, [this] { setQuickTaskDialShown(true); });
    buttons->addWidget(m_refresh);
    buttons->addWidget(m_quick);
    layers->addLayout(buttons, 0, 0, Qt::AlignRight | Qt::AlignVCenter);

    connect(&m_tasks, &TaskManager::tasksChanged, this, &HeaderBarSection::refresh);
    // Of all settings only the start of the day affects the numbers shown here, as it decides
    // which tasks belong to the day.
    connect(&m_defaults, &Defaults::changed, this, [this](const QString& key) {
        if (key == settings::dayStartMinutes.key())
            refresh();
    });
    refresh();
}

HeaderBarSection::~HeaderBarSection()
{
    // The dial's callback holds a pointer to this header, so the popover is dismissed while the
    // members it uses still exist.
    if (m_popover)
        m_popover->dismiss();
}

int HeaderBarSection::dayStartMinutes() const { return logicalday::dayStartMinutes(m_defaults); }

namespace {
// The day's numbers, worked out once from the store's index.
DayProgress dayAt(TaskManager& tasks, const QDateTime& now, int dayStartMinutes)
{
    // All the getters below and refresh() go through here, so they share one definition of the
    // day.
    return DayIndex::of(tasks).dayProgress(now, dayStartMinutes);
}
} // namespace

std::optional<Task> HeaderBarSection::currentTask() const
{
    // Uses m_now, the time of the last tick or show, and not the present moment. While the header
    // is hidden that time stands still, and so do the answers of the getters below.
    return dayAt(m_tasks, m_now, dayStartMinutes()).runningTask;
}

qint64 HeaderBarSection::remainingSeconds() const
{
    return dayAt(m_tasks, m_now, dayStartMinutes()).runningRemainingSeconds;
}

qint64 HeaderBarSection::plannedSeconds() const { return dayAt(m_tasks, m_now, dayStartMinutes()).plannedSeconds; }

qint64 HeaderBarSection::completedSeconds() const { return dayAt(m_tasks, m_now, dayStartMinutes()).doneSeconds(); }

QString HeaderBarSection::plannedTimeLabel() const { return headerbar::plannedTimeLabel(plannedSeconds()); }

double HeaderBarSection::progressFraction() const
{
    return headerbar::progressFraction(completedSeconds(), plannedSeconds());
}

void HeaderBarSection::refresh()
{
    // One result feeds both cards, so countdown and progress describe the same moment; the single
    // getters would each work the day out again.
    const DayProgress day = dayAt(m_tasks, m_now, dayStartMinutes());
    m_countdown->set(headerbar::countdownText(day.runningRemainingSeconds), day.runningTask.has_value());
    m_progress->set(headerbar::plannedTimeLabel(day.plannedSeconds),
        headerbar::progressFraction(day.doneSeconds(), day.plannedSeconds));
}

void HeaderBarSection::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // No ticks arrive while hidden, so the stored time may be long past. Taking the clock's time
    // first avoids showing old numbers until the next tick.
    m_now = m_ticker.clock().now();
    refresh();
    // The subscription is keyed by this object, and hideEvent ends it with the same key.
    m_ticker.subscribe(this, [this](const QDateTime& now) {
        m_now = now;
        refresh();
    });
}

void HeaderBarSection::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_ticker.unsubscribe(this);
}

void HeaderBarSection::refreshCalendar()
{
    // A host that supplies its own refresh replaces the shared round entirely; the code below runs
    // only without one.
    if (m_callbacks.refreshCalendars) {
        m_callbacks.refreshCalendars();
        return;
    }
    CalendarRefresh::Providers providers;
    // The provider is borrowed from the view model, which itself only holds a reference to it.
    providers.google = &m_eventsVM.oauthManager();
    CalendarRefresh::shared().refreshAll(providers);
}

QuickTaskDial* HeaderBarSection::quickTaskDial() const
{
    // Null while no dial is open.
    return m_popover ? qobject_cast<QuickTaskDial*>(m_popover->content()) : nullptr;
}

// Opens or dismisses the dial and reports the change. The flag is set before any popover work, so
// a repeated call with the same value returns at once.
void HeaderBarSection::setQuickTaskDialShown(bool shown)
{
    if (shown == m_dialShown)
        return;
    m_dialShown = shown;
    if (shown) {
        auto* popover = new Popover(m_quick, m_theme);
        // Each opening builds a new dial, so no choice is carried over from the last one.
        popover->setContent(new QuickTaskDial(m_theme, [this](int hours, int minutes) {
            if (m_callbacks.quickTaskAction)
                m_callbacks.quickTaskAction(hours, minutes);
        }));
        m_popover = popover;
        connect(popover, &Popover::closed, this, [this, popover] {
            // A popover that is no longer the current one must not reset the state: it was either
            // dismissed below or replaced by a newer one.
            if (m_popover != popover)
                return;
            m_popover = nullptr;
            // Reached when the popover closes by itself, without a call to
            // setQuickTaskDialShown(false), so the flag and the signal are brought up to date
            // here.
            if (m_dialShown) {
                m_dialShown = false;
                emit quickTaskDialShownChanged(false);
            }
        });
        popover->open();
    } else if (m_popover) {
        Popover* popover = m_popover;
        // Cleared before dismiss(), so the closed handler sees a different pointer and returns.
        // Otherwise it could act on a closing already under way; the signal for this path comes
        // from the last line.
        m_popover = nullptr;
        popover->dismiss();
    }
    emit quickTaskDialShownChanged(shown);
}
