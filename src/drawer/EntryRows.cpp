/*
 * Builds and paints a card-shaped row for an event or a to-do. The two factories reduce their item
 * to a symbol, a colour and two strings, and the private constructor sets these out as a badge
 * beside two stacked labels. The row itself paints only the card behind them, so the layout
 * margins and the painted rectangle have to change together.
 */
#include "drawer/EntryRows.h"

#include "drawer/RowParts.h"
#include "model/Formatters.h"
#include "ui/DisplayText.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"
#include "ui/ThemeSurfaces.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Draws the ring and the symbol of the row's leading badge.
class RingBadge : public QWidget {
public:
    RingBadge(const QString& symbol, const QColor& color, QWidget* parent)
        : QWidget(parent)
        , m_symbol(symbol)
        , m_color(color)
    {
        setFixedSize(38, 38);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(m_color, 2);
        // Dash lengths count in pen widths: 3 at width 2 gives dashes and gaps of 6 units.
        pen.setDashPattern({ 3, 3 });
        p.setPen(pen);
        // The inset of 1 is half the pen width, which keeps the stroke inside the 38-unit widget.
        p.drawEllipse(QRectF(1, 1, 36, 36));
        // (38 - 19) / 2 = 9.5 centres the symbol; the null source rectangle stands for the whole
        // pixmap.
        p.drawPixmap(QRectF(9.5, 9.5, 19, 19), Symbols::pixmap(m_symbol, m_color, 19), QRectF());
    }

private:
    QString m_symbol;
    QColor m_color;
};

} // namespace

EntryRow::EntryRow(const QString& symbol, const QColor& color, const QString& title, const QString& subtitle,
    const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_color(color)
{
    auto* row = new QHBoxLayout(this);
    // The first number in each sum is the card's inset in paintEvent, the 16 is padding inside the
    // card. The card reaches the bottom edge, so there the padding stands alone.
    row->setContentsMargins(6 + 16, 4 + 16, 6 + 16, 16);
    row->setSpacing(14);
    row->addWidget(new RingBadge(symbol, color, this), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    // The title is capped before it reaches the label, which limits how tall wrapping can make the
    // row; title() reads the label and so returns the capped text.
    m_title = makeTextLabel(displaytext::capped(title, displaytext::maxWrappedCharacters),
        fonts::rounded(17, QFont::Bold), theme.foreground, this);
    m_title->setWordWrap(true);
    m_subtitle = makeTextLabel(subtitle, fonts::rounded(13, QFont::Medium), theme.secondary, this);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);
}

EntryRow* EntryRow::forEvent(const GoogleCalendarEvent& event, const AppTheme& theme, bool use24Hour, QWidget* parent)
{
    // Without a usable calendar colour the badge takes the theme's accent.
    const QColor color = colorFromHex(event.calendarColor).value_or(theme.accent);
    //: Title of a calendar event that has none.
    const QString title = event.summary.value_or(tr("(No title)"));
    const QString range = formatClockRange(event.start, event.end, use24Hour);
    return new EntryRow(QStringLiteral("calendar"), color, title, range, theme, parent);
}

EntryRow* EntryRow::forTodo(const NotionTodo& todo, const AppTheme& theme, bool use24Hour, QWidget* parent)
{
    //: Subtitle of a Notion to-do without a due date.
    const QString when = todo.dueDate ? formatClockTime(*todo.dueDate, use24Hour) : tr("No date");
    return new EntryRow(QStringLiteral("checklist"), theme.accent, todo.title, when, theme, parent);
}

QString EntryRow::title() const { return m_title->text(); }

QString EntryRow::subtitle() const { return m_subtitle->text(); }

void EntryRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintCardBackground(p, QRectF(rect()).adjusted(6, 4, -6, 0), 18, m_theme);
}
