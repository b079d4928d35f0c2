#include "grid/TimelineExpandCap.h"

#include "platform/SettingsCatalog.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {

QColor withAlpha(QColor color, qreal opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

} // namespace

// --- CapChevronButton ----------------------------------------------------------

CapChevronButton::CapChevronButton(const QString& symbol, const AppTheme& theme, QWidget* parent)
    : QAbstractButton(parent)
    , m_symbol(symbol)
    , m_theme(theme)
{
    setFixedSize(20, 18);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

QColor CapChevronButton::symbolColor() const
{
    return isEnabled() ? m_theme.accent : withAlpha(m_theme.secondary, 0.3);
}

void CapChevronButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    constexpr int size = 10;
    const QRectF box((width() - size) / 2.0, (height() - size) / 2.0, size, size);
    QColor color = symbolColor();
    if (isDown())
        color = withAlpha(color, 0.6);
    p.drawPixmap(box, Symbols::pixmap(m_symbol, color, size, devicePixelRatioF()), QRectF());
}

void CapChevronButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QAbstractButton::changeEvent(event);
}

// --- TimelineExpandCap ---------------------------------------------------------

TimelineExpandCap::TimelineExpandCap(Edge edge, const AppTheme& appTheme, QWidget* parent)
    : QWidget(parent)
    , m_edge(edge)
    , m_theme(appTheme)
{
    setObjectName(edge == Edge::top ? QStringLiteral("TopExpandCap") : QStringLiteral("BottomExpandCap"));
    setAttribute(Qt::WA_TranslucentBackground);
    const bool top = edge == Edge::top;
    // The plus chevron points outwards, the minus chevron inwards.
    m_plus = new CapChevronButton(top ? QStringLiteral("chevron.up") : QStringLiteral("chevron.down"), m_theme, this);
    m_minus = new CapChevronButton(top ? QStringLiteral("chevron.down") : QStringLiteral("chevron.up"), m_theme, this);

    m_caption = new QLabel(this);
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setMinimumWidth(40);
    m_caption->setFont(fonts::rounded(10, QFont::DemiBold));
    QPalette palette = m_caption->palette();
    palette.setColor(QPalette::WindowText, m_theme.secondary);
    m_caption->setPalette(palette);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8 + shadowRoom, 4 + shadowRoom, 8 + shadowRoom, 4 + shadowRoom);
    row->setSpacing(6);
    row->addWidget(m_plus, 0, Qt::AlignVCenter);
    row->addWidget(m_caption, 0, Qt::AlignVCenter);
    row->addWidget(m_minus, 0, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    connect(m_plus, &QAbstractButton::clicked, this, &TimelineExpandCap::expand);
    connect(m_minus, &QAbstractButton::clicked, this, &TimelineExpandCap::shrink);
    refresh();
}

void TimelineExpandCap::setHours(const Hours& hours)
{
    if (hours == m_hours)
        return;
    m_hours = hours;
    refresh();
}

void TimelineExpandCap::setUse24Hour(bool use24Hour)
{
    if (use24Hour == m_use24Hour)
        return;
    m_use24Hour = use24Hour;
    refresh();
}

bool TimelineExpandCap::canExpand() const { return expandcap::canExpand(m_edge, m_hours); }

void TimelineExpandCap::expand()
{
    const Hours next = expandcap::expanded(m_edge, m_hours);
    if (next != m_hours)
        emit hoursRequested(next);
}

void TimelineExpandCap::shrink()
{
    const Hours next = expandcap::shrunk(m_edge, m_hours);
    if (next != m_hours)
        emit hoursRequested(next);
}

QString TimelineExpandCap::hourText(int hour, bool use24Hour) { return expandcap::hourText(hour, use24Hour); }

QString TimelineExpandCap::caption() const { return m_caption->text(); }

void TimelineExpandCap::refresh()
{
    m_caption->setText(hourText(expandcap::shownHour(m_edge, m_hours), m_use24Hour));
    m_plus->setEnabled(canExpand());
    m_minus->setEnabled(expandcap::canShrink(m_hours));
    adjustSize();
}

void TimelineExpandCap::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule = QRectF(rect()).adjusted(shadowRoom, shadowRoom, -shadowRoom, -shadowRoom);
    const double radius = capsule.height() / 2.0;
    // A soft shadow one point below.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, int(255 * 0.06)));
    p.drawRoundedRect(capsule.translated(0, 1).adjusted(-1, -1, 1, 1), radius + 1, radius + 1);
    p.setBrush(QColor(0, 0, 0, int(255 * 0.06)));
    p.drawRoundedRect(capsule.translated(0, 1), radius, radius);
    p.setBrush(withAlpha(m_theme.card, 0.92));
    p.setPen(QPen(withAlpha(m_theme.secondary, 0.15), 1));
    p.drawRoundedRect(capsule.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

ExpandCapPair::ExpandCapPair(const AppTheme& theme, Defaults& defaults, const GridSettings& settings, QWidget* parent)
    : m_defaults(defaults)
    , m_top(new TimelineExpandCap(TimelineExpandCap::Edge::top, theme, parent))
    , m_bottom(new TimelineExpandCap(TimelineExpandCap::Edge::bottom, theme, parent))
{
    for (TimelineExpandCap* cap : { m_top, m_bottom }) {
        QObject::connect(cap, &TimelineExpandCap::hoursRequested, cap,
            [this](const expandcap::Hours& hours) { store(hours.startHour, hours.endHour); });
        cap->raise();
    }
    show(settings);
}

void ExpandCapPair::show(const GridSettings& settings)
{
    for (TimelineExpandCap* cap : { m_top, m_bottom }) {
        cap->setHours({ settings.startHour, settings.endHour });
        cap->setUse24Hour(settings.use24HourClock);
    }
}

void ExpandCapPair::place(const QSize& size, int inset)
{
    for (TimelineExpandCap* cap : { m_top, m_bottom }) {
        cap->adjustSize();
        const int x = (size.width() - cap->width()) / 2;
        const int edge = inset - TimelineExpandCap::shadowRoom;
        const int y = cap == m_top ? edge : size.height() - edge - cap->height();
        cap->move(x, y);
    }
}

void ExpandCapPair::store(int startHour, int endHour)
{
    // Both, so hours that were stored out of order are replaced whole.
    m_storing = true;
    if (settings::timelineStartHour.read(m_defaults) != startHour)
        settings::timelineStartHour.write(m_defaults, startHour);
    if (settings::timelineEndHour.read(m_defaults) != endHour)
        settings::timelineEndHour.write(m_defaults, endHour);
    m_storing = false;
}
