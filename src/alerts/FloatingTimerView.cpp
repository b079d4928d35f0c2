/*
 * Draws the countdown card for the running block and keeps it current. m_now is the moment all
 * drawn values refer to: each tick renews it and asks for a repaint, and the getters then find the
 * block running at that moment and derive the time left, progress, colour and range from it. The
 * task itself is not stored, so edits in the store show at the next repaint. Button clicks and
 * double clicks leave through the two callbacks.
 */
#include "alerts/FloatingTimerView.h"

#include "alerts/AlertWidgets.h"
#include "model/BlockClock.h"
#include "model/DayIndex.h"
#include "model/Formatters.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "ui/DisplayText.h"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int horizontalInset = 14;
constexpr int progressHeight = 3;
constexpr int hoverButtonSize = 20;

// Digits in cells of one width, so the countdown does not jiggle as it changes.
void drawTabularText(QPainter& p, const QString& text, const QFont& font, qreal x, const QRectF& row)
{
    const QFontMetricsF metrics(font);
    qreal digitWidth = 0;
    // The widest of the ten digits sets the cell width, so a 1 takes as much room as an 8 in
    // whatever font is used.
    for (char c = '0'; c <= '9'; ++c)
        digitWidth = qMax(digitWidth, metrics.horizontalAdvance(QLatin1Char(c)));
    p.setFont(font);
    for (const QChar c : text) {
        const qreal cell = c.isDigit() ? digitWidth : metrics.horizontalAdvance(c);
        p.drawText(QRectF(x, row.top(), cell, row.height()), Qt::AlignCenter | Qt::TextSingleLine, QString(c));
        x += cell;
    }
}

// Has to follow the same cell rule as drawTabularText, because paintEvent places the dot after
// this width. With another rule the dot could overlap the digits or shift as they change.
qreal tabularWidth(const QString& text, const QFont& font)
{
    const QFontMetricsF metrics(font);
    qreal digitWidth = 0;
    for (char c = '0'; c <= '9'; ++c)
        digitWidth = qMax(digitWidth, metrics.horizontalAdvance(QLatin1Char(c)));
    qreal width = 0;
    for (const QChar c : text)
        width += c.isDigit() ? digitWidth : metrics.horizontalAdvance(c);
    return width;
}

} // namespace

FloatingTimerView::FloatingTimerView(TaskManager& store, const AppTheme& appTheme, std::function<void()> onOpen,
    std::function<void()> onDismiss, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_theme(appTheme)
    , m_onOpen(std::move(onOpen))
    , m_onDismiss(std::move(onDismiss))
    , m_now(store.clock().now())
{
    // Painting and button placement both compute from these constants, so the card must not be
    // resized.
    setFixedSize(cardWidth, cardHeight);
    setMouseTracking(true);
    //: Tooltip of the floating timer card
    setToolTip(tr("Drag to move · double-click to open Quorent"));

    // Starting it is left to setClockRunning.
    m_clock = new ClockTimer(store.clock(), this);
    connect(m_clock, &ClockTimer::timeout, this, &FloatingTimerView::clockTick);
    // Edits repaint at once instead of waiting for the next tick; m_now stays as it was.
    connect(&store, &TaskManager::tasksChanged, this, qOverload<>(&QWidget::update));
    connect(&store.defaults(), &Defaults::changed, this, [this](const QString& key) {
        if (key == settings::use24HourClock.key())
            update();
    });

    FaceButton::Face face;
    face.symbolSize = 10;
    face.foreground = m_theme.secondary;
    face.fill = withOpacity(m_theme.foreground, 0.08);
    face.corner = 6;
    face.insets = QMargins(5, 5, 5, 5);
    face.symbol = QStringLiteral("arrow.up.left.and.arrow.down.right");
    m_openButton = new FaceButton(face, this);
    //: Tooltip of the floating timer's button that opens the app
    m_openButton->setToolTip(tr("Open Quorent"));
    face.symbol = QStringLiteral("xmark");
    m_hideButton = new FaceButton(face, this);
    //: Tooltip of the floating timer's button that hides it for the rest of the block
    m_hideButton->setToolTip(tr("Hide Timer"));
    // Centred in the area above the progress bar: (58 - 3 - 20) / 2 gives 17 in whole pixels.
    const int y = (cardHeight - progressHeight - hoverButtonSize) / 2;
    m_hideButton->setGeometry(cardWidth - horizontalInset - hoverButtonSize, y, hoverButtonSize, hoverButtonSize);
    // Leaves two pixels between the buttons: the hide button starts at 286 - 14 - 20 = 252, this
    // one at 230, and it ends at 250.
    m_openButton->setGeometry(
        cardWidth - horizontalInset - 2 * hoverButtonSize - 2, y, hoverButtonSize, hoverButtonSize);
    connect(m_openButton, &FaceButton::clicked, this, [this] {
        if (m_onOpen)
            m_onOpen();
    });
    connect(m_hideButton, &FaceButton::clicked, this, [this] {
        if (m_onDismiss)
            m_onDismiss();
    });
    // Comes last because it touches both buttons, which start out hidden.
    setHovering(false);
}

void FloatingTimerView::setClockRunning(bool running)
{
    if (!running) {
        m_clock->stop();
        return;
    }
    // Without this, a card shown again would display the time at which its clock last stopped
    // until the first tick.
    m_now = m_store.clock().now();
    if (!m_clock->isActive())
        m_clock->start(1000);
    update();
}

bool FloatingTimerView::isClockRunning() const { return m_clock->isActive(); }

void FloatingTimerView::clockTick()
{
    m_now = m_store.clock().now();
    update();
}

std::optional<Task> FloatingTimerView::runningTask() const
{
    // Looks up m_now and not the store's present time, so the values of one repaint agree even if
    // a second passes meanwhile. The result is a copy, and is empty between blocks.
    if (const Task* task = DayIndex::of(m_store).runningTask(m_now))
        return *task;
    return std::nullopt;
}

qint64 FloatingTimerView::remainingSeconds() const
{
    const auto task = runningTask();
    if (!task)
        return 0;
    return blockclock::remainingSeconds(blockclock::instantMs(*task->endTime), blockclock::instantMs(m_now));
}

double FloatingTimerView::progress() const
{
    const auto task = runningTask();
    if (!task)
        return 0;
    // Dereferencing both times relies on the index reporting a task as running only when it has a
    // start and an end.
    return blockclock::elapsedFraction(
        blockclock::instantMs(*task->startTime), blockclock::instantMs(*task->endTime), blockclock::instantMs(m_now));
}

QColor FloatingTimerView::taskColor() const
{
    const auto task = runningTask();
    // The accent covers two cases: no running block, and a colour index for which the palette has
    // no colour.
    return task ? paletteColor(task->colorIndex).value_or(m_theme.accent) : m_theme.accent;
}

QString FloatingTimerView::formatRemaining(qint64 seconds) { return blockclock::countdownText(seconds); }

QString FloatingTimerView::remainingText() const { return formatRemaining(remainingSeconds()); }

QString FloatingTimerView::timeRangeText() const
{
    const auto task = runningTask();
    if (!task)
        return {};
    const DateFormat& formatter = timeFormatter(settings::use24HourClock.read(m_store.defaults()));
    return formatter.format(*task->startTime) + QStringLiteral(" \u2013 ") + formatter.format(*task->endTime);
}

void FloatingTimerView::setHovering(bool hovering)
{
    m_hovering = hovering;
    m_openButton->setVisible(hovering);
    m_hideButton->setVisible(hovering);
    // The title and range get less room while the buttons show, so the text must be laid out
    // again.
    update();
}

void FloatingTimerView::enterEvent(QEnterEvent*) { setHovering(true); }

void FloatingTimerView::leaveEvent(QEvent*) { setHovering(false); }

void FloatingTimerView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    event->accept();
    if (m_onOpen)
        m_onOpen();
}

void FloatingTimerView::mousePressEvent(QMouseEvent* event)
{
    // The window drags itself by its background.
    event->ignore();
}

void FloatingTimerView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the one-pixel border on whole pixels and keeps it from being cut
    // at the widget's edge.
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(bounds, 14, 14);
    p.setPen(Qt::NoPen);
    p.fillPath(shape, m_theme.background);
    p.save();
    // Keeps the square-ended progress bar inside the rounded corners. The clip is lifted by
    // restore before the border is drawn, or the border would lose its outer half.
    p.setClipPath(shape);

    const auto task = runningTask();
    // With 10 pixels free above and below, the row is 58 - 3 - 20 = 35 high and its centre lies at
    // y = 27.5.
    const QRectF row(horizontalInset, 10, cardWidth - 2 * horizontalInset, cardHeight - progressHeight - 20);

    // Remaining time, at its natural width.
    const QFont timeFont = alertFont(21, QFont::Bold);
    const QString remaining = remainingText();
    p.setPen(m_theme.foreground);
    drawTabularText(p, remaining, timeFont, row.left(), row);
    qreal x = row.left() + tabularWidth(remaining, timeFont) + 12;
    // Text normally ends at x = 272; while hovering it stops 12 pixels before the open button, at
    // 230 - 12 = 218.
    const qreal right = m_hovering ? m_openButton->x() - 12 : row.right();

    // Dot and title over the time range.
    const QFont titleFont = alertFont(12, QFont::DemiBold);
    const QFont rangeFont = alertFont(10, QFont::Medium);
    const QFontMetricsF titleMetrics(titleFont);
    const QFontMetricsF rangeMetrics(rangeFont);
    // Both lines and the two-pixel gap count as one stack, which is centred on the row whatever
    // the font heights are.
    const qreal stack = titleMetrics.height() + 2 + rangeMetrics.height();
    const qreal top = row.center().y() - stack / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(taskColor());
    // Subtracting 3.5, half the dot's size, centres it on the title line and not on the whole
    // stack.
    p.drawEllipse(QRectF(x, top + titleMetrics.height() / 2 - 3.5, 7, 7));
    const qreal titleX = x + 7 + 5;
    p.setFont(titleFont);
    p.setPen(m_theme.foreground);
    // A long countdown can push titleX past the right limit; the width then becomes 0 instead of
    // negative.
    p.drawText(QRectF(titleX, top, qMax<qreal>(0, right - titleX), titleMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        // Drawn every second: eliding takes time in the text's length.
        titleMetrics.elidedText(
            task ? displaytext::capped(task->title) : QString(), Qt::ElideRight, qMax<qreal>(0, right - titleX)));
    p.setFont(rangeFont);
    p.setPen(m_theme.secondary);
    p.drawText(QRectF(x, top + titleMetrics.height() + 2, qMax<qreal>(0, right - x), rangeMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        rangeMetrics.elidedText(timeRangeText(), Qt::ElideRight, qMax<qreal>(0, right - x)));

    // Progress along the bottom edge, square ends.
    const QRectF track(0, cardHeight - progressHeight, cardWidth, progressHeight);
    p.fillRect(track, withOpacity(m_theme.secondary, 0.18));
    // The fraction scales the full card width: 0.25 fills 71.5 of 286 pixels, and with no running
    // block nothing is filled.
    p.fillRect(QRectF(track.left(), track.top(), track.width() * progress(), track.height()), taskColor());
    p.restore();

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withOpacity(m_theme.secondary, 0.18), 1));
    p.drawPath(shape);
}
