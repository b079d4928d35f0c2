#include "calendars/views/CalendarEventTaskRow.h"

#include "calendars/CalendarProvider.h"
#include "calendars/hidden/EventRowText.h"
#include "calendars/hidden/HiddenEventsStore.h"
#include "calendars/views/HideButton.h"
#include "model/Formatters.h"
#include "platform/SettingsCatalog.h"
#include "ui/Fonts.h"
#include "ui/PlainWidgets.h"
#include "ui/Symbols.h"
#include "ui/ThemeSurfaces.h"

#include <QEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

// Outside text, shown as it is.
QLabel* symbolLabel(const QString& name, const QColor& color, int size, QWidget* parent)
{
    auto* label = new QLabel(parent);
    QPixmap pixmap = Symbols::pixmap(name, color, size);
    label->setPixmap(pixmap);
    label->setFixedSize(size, size);
    label->setScaledContents(true);
    return label;
}

constexpr int detailsOffset = 54;
// Between the row's card and a details card above it.
constexpr int detailsGap = 4;

// Its text's width up to `limit`, where a long text wraps.
QLabel* limitedLabel(const QString& text, const QFont& font, int limit, QWidget* parent)
{
    QLabel* label = plainwidgets::wrappedLabel(text, font, Qt::white, parent);
    label->setMinimumWidth(std::min(label->sizeHint().width(), limit));
    label->setMaximumWidth(limit);
    return label;
}

} // namespace

// --- Details card ---

EventDetailsCard::EventDetailsCard(const QString& email, const QString& calendarName, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EventDetailsCard"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* column = new QVBoxLayout(this);
    // Room for the shadow around the card's own padding.
    column->setContentsMargins(17 + 7, 14 + 7, 17 + 7, 14 + 7);
    column->setSpacing(7);

    auto* first = new QHBoxLayout;
    first->setSpacing(6);
    first->addWidget(symbolLabel(QStringLiteral("envelope"), Qt::white, 14, this), 0, Qt::AlignVCenter);
    m_email = limitedLabel(email, fonts::system(14, QFont::Bold), 260 - 20, this);
    first->addWidget(m_email, 1);
    column->addLayout(first);

    auto* second = new QHBoxLayout;
    second->setSpacing(6);
    QColor dim(Qt::white);
    dim.setAlphaF(0.88F);
    auto* glyph = symbolLabel(QStringLiteral("calendar"), dim, 13, this);
    second->addWidget(glyph, 0, Qt::AlignTop);
    m_calendar = limitedLabel(calendarName, fonts::system(14, QFont::DemiBold), 260 - 19, this);
    second->addWidget(m_calendar, 1);
    column->addLayout(second);
    adjustSize();
}

QString EventDetailsCard::email() const { return m_email->text(); }

QString EventDetailsCard::calendarName() const { return m_calendar->text(); }

void EventDetailsCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(7, 7, -7, -7);
    // A soft shadow: a few widening, fading outlines.
    for (int i = 7; i > 0; --i) {
        QColor shadow(0, 0, 0, int(0.33 * 255 / 7.0 * (8 - i) / 2));
        p.setPen(Qt::NoPen);
        p.setBrush(shadow);
        p.drawRoundedRect(card.adjusted(-i, -i, i, i), 13 + i, 13 + i);
    }
    p.setBrush(QColor(0, 0, 0, int(0.88 * 255)));
    p.drawRoundedRect(card, 13, 13);
}

// --- Row ---

CalendarEventTaskRow::CalendarEventTaskRow(const GoogleCalendarEvent& event, const AppTheme& theme,
    HiddenEventsStore& store, const QList<const CalendarProvider*>& providers, QWidget* parent)
    : HoverCardRow(theme, QStringLiteral("eventRowHover"), parent)
    , m_event(event)
    , m_store(&store)
{
    setObjectName(QStringLiteral("CalendarEventTaskRow"));
    for (const CalendarProvider* provider : providers)
        m_providers << provider;
    // A colour that does not parse falls back to the theme's accent.
    m_color = colorFromHex(event.calendarColor).value_or(theme.accent);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(outerX + 16, outerTop + 16, outerX + 16, 16);
    row->setSpacing(14);
    QWidget* ring = plainwidgets::dashedRing(QStringLiteral("calendar"), m_color, m_color, 19, this);
    ring->setObjectName(QStringLiteral("EventRing"));
    row->addWidget(ring, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    //: Title of a calendar event that has none
    m_title = plainwidgets::textLabel(
        event.summary.value_or(tr("(No title)")), fonts::rounded(17, QFont::Bold), theme.foreground, this);
    m_title->setObjectName(QStringLiteral("EventTitle"));
    m_title->setWordWrap(true);
    m_time = plainwidgets::textLabel(eventrow::timeRange(event, settings::use24HourClock.read(store.defaults())),
        fonts::rounded(13, QFont::Medium), theme.secondary, this);
    m_time->setObjectName(QStringLiteral("EventTime"));
    texts->addWidget(m_title);
    texts->addWidget(m_time);
    row->addLayout(texts, 1);

    row->addWidget(m_hide, 0, Qt::AlignVCenter);
    connect(m_hide, &HideButton::clicked, this, [this] {
        if (m_store)
            m_store->hide(eventrow::hiddenItem(m_event));
    });
}

CalendarEventTaskRow::~CalendarEventTaskRow() { dropDetails(); }

// Later, never at once: the window may be taking its children down right now.
void CalendarEventTaskRow::dropDetails()
{
    for (QPointer<EventDetailsCard>* card : { &m_details, &m_leavingDetails }) {
        if (!*card)
            continue;
        (*card)->hide();
        (*card)->deleteLater();
        *card = nullptr;
    }
}

void CalendarEventTaskRow::applyHover(qreal progress)
{
    HoverCardRow::applyHover(progress);
    for (EventDetailsCard* card : { m_details.data(), m_leavingDetails.data() })
        if (card)
            if (auto* fade = qobject_cast<QGraphicsOpacityEffect*>(card->graphicsEffect()))
                fade->setOpacity(progress);
}

QString CalendarEventTaskRow::title() const { return m_title->text(); }

QString CalendarEventTaskRow::timeText() const { return m_time->text(); }

QString CalendarEventTaskRow::accountEmail() const
{
    for (const QPointer<const CalendarProvider>& provider : m_providers)
        if (provider)
            if (const std::optional<QString> account = provider->accountOf(m_event))
                return *account;
    //: Details card of a calendar event: no connected account is known to have sent it
    return tr("Unknown");
}

// The details card comes and goes with the Hide button.
void CalendarEventTaskRow::hoverChanged(bool hovering)
{
    if (hovering) {
        if (m_leavingDetails) {
            m_details = m_leavingDetails;
            m_leavingDetails = nullptr;
        } else {
            //: Details card of a calendar event whose calendar has no name
            const QString calendar = m_event.calendarName.value_or(tr("Unknown Calendar"));
            m_details = new EventDetailsCard(accountEmail(), calendar, window());
            m_details->setGraphicsEffect(new QGraphicsOpacityEffect(m_details));
            placeDetails();
            m_details->show();
            m_details->raise();
        }
    } else {
        if (m_details)
            m_leavingDetails = m_details;
        m_details = nullptr;
    }
}

void CalendarEventTaskRow::hoverGone() { dropDetails(); }

void CalendarEventTaskRow::placeDetails()
{
    for (EventDetailsCard* card : { m_details.data(), m_leavingDetails.data() }) {
        if (!card)
            continue;
        QWidget* over = card->parentWidget();
        // What the row's list shows: the widgets around the row clip it to
        // their own rectangles. What lies outside (the bottom bar under the
        // list) is no place for the card.
        QRect shown = over->rect();
        for (const QWidget* w = parentWidget(); w && w != over; w = w->parentWidget())
            shown &= QRect(w->mapTo(over, QPoint(0, 0)), w->size());
        // The shadow margin sits outside the card's own rectangle.
        const QPoint below = mapTo(over, QPoint(outerX - 7, detailsOffset - 7));
        const QPoint above = mapTo(over, QPoint(outerX - 7, outerTop - detailsGap + 7 - card->height()));
        const int roomBelow = shown.bottom() - (below.y() + card->height() - 7);
        const int roomAbove = (above.y() + 7) - shown.top();
        // Below its title, unless that runs past the list's end: then above the
        // row, where there is room for it (or more room than below).
        card->move(roomBelow >= 0 || roomBelow >= roomAbove ? below : above);
    }
}
