/*
 * Supplies the shared pieces of the editor's details sections: a painted card with a ready column
 * layout, and small functions that create or update labels and date fields. The date field is
 * tuned for a scrolling column and for code that mirrors a model: the wheel passes through it
 * unless it has focus, and showDate writes to it silently.
 */
#include "editor/DetailsParts.h"

#include "ui/Fonts.h"
#include "ui/PlainWidgets.h"
#include "ui/Symbols.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QWheelEvent>

DetailsCard::DetailsCard(const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(12, 12, 12, 12);
    m_column->setSpacing(8);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void DetailsCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The opacity applies to the fill alone, so the background shows through the card while its
    // content stays opaque.
    p.setBrush(systemcolor::withOpacity(m_theme.card, fillOpacity));
    p.drawRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
}

namespace {

// The column scrolls under the pointer: a date field passes the wheel on
// unless the user is typing in it, so scrolling never changes a date.
class DateField : public QDateEdit {
public:
    using QDateEdit::QDateEdit;

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        if (!hasFocus()) {
            // An ignored wheel event is passed by Qt to the parent widget, which lets the
            // surrounding scroll area move.
            event->ignore();
            return;
        }
        QDateEdit::wheelEvent(event);
    }
};

} // namespace

namespace details {

QLabel* symbolLabel(const QString& name, const QColor& color, int size, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(Symbols::pixmap(name, color, size, label->devicePixelRatioF()));
    label->setFixedSize(size, size);
    // The symbol is requested at the screen's pixel ratio and then fitted to the fixed square, so
    // its size in the layout stays the same on any display.
    label->setScaledContents(true);
    // The symbol's name doubles as the object name, by which the label can be found among its
    // siblings.
    label->setObjectName(name);
    return label;
}

void setLabelColor(QLabel* label, const QColor& color)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
}

QLabel* textLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
{
    QLabel* label = plainwidgets::textLabel(text, font, color, parent);
    // Inside a button a label would otherwise take the button's text colour.
    label->setForegroundRole(QPalette::WindowText);
    return label;
}

QDateEdit* dateField(const AppTheme& theme, QWidget* parent)
{
    auto* field = new DateField(parent);
    // StrongFocus takes focus by click and Tab but not by wheel. With the wheel focus a spin box
    // has by default, scrolling over the field could focus it and defeat the check in wheelEvent.
    field->setFocusPolicy(Qt::StrongFocus);
    field->setCalendarPopup(true);
    field->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    field->setFont(fonts::rounded(13, QFont::Medium));
    QPalette pal = field->palette();
    pal.setColor(QPalette::Base, theme.card);
    pal.setColor(QPalette::Window, theme.card);
    pal.setColor(QPalette::Button, theme.card);
    pal.setColor(QPalette::Text, theme.foreground);
    pal.setColor(QPalette::WindowText, theme.foreground);
    pal.setColor(QPalette::ButtonText, theme.foreground);
    pal.setColor(QPalette::Highlight, theme.accent);
    pal.setColor(QPalette::HighlightedText, Qt::white);
    field->setPalette(pal);
    // Qt hands out a calendar only when the popup is enabled, so this has to come after
    // setCalendarPopup.
    if (QCalendarWidget* calendar = field->calendarWidget())
        calendar->setFirstDayOfWeek(QLocale().firstDayOfWeek());
    field->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return field;
}

void showDate(QDateEdit* field, QDate date)
{
    if (field->date() == date)
        return;
    // Blocks dateChanged so that showing a model's date is not taken for a user's edit and written
    // back.
    const QSignalBlocker block(field);
    field->setDate(date);
}

} // namespace details
