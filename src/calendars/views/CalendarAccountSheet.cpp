/*
 * Gives the account sheets a fixed-size frame with one replaceable content widget, and the shared
 * faces of their buttons. A subclass calls renewContent() for each redraw and fills the column it
 * returns. makeBackButton() comes after that, because the button is made a child of the current
 * content and goes away with it. A click on it runs back(), which ends a waiting sign-in before
 * calling the callback.
 */
#include "calendars/views/CalendarAccountSheet.h"

#include "ui/Fonts.h"

#include <QVBoxLayout>

FaceButton::Face calendarsync::backFace(const QString& text, int size, const QColor& color, const QMargins& insets)
{
    FaceButton::Face face;
    face.symbol = QStringLiteral("chevron.left");
    face.symbolSize = size;
    face.text = text;
    face.font = fonts::system(size, QFont::Medium);
    face.foreground = color;
    face.fill = Qt::transparent;
    face.spacing = 4;
    face.insets = insets;
    return face;
}

CalendarAccountSheet::CalendarAccountSheet(
    const QString& name, const AppTheme& theme, std::function<void()> onBack, QWidget* parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_onBack(std::move(onBack))
{
    setObjectName(name);
    setFixedSize(410, 520);
    m_outer = new QVBoxLayout(this);
    m_outer->setContentsMargins(0, 0, 0, 0);
}

void CalendarAccountSheet::back()
{
    stopSignIn();
    // Without a callback the sign-in is still stopped, but the sheet stays.
    if (m_onBack)
        m_onBack();
}

QVBoxLayout* CalendarAccountSheet::renewContent(const QMargins& margins)
{
    if (m_content) {
        // Deletion waits for the event loop, so the old content is hidden now; otherwise it would
        // share the outer layout with the new one until then.
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = new QWidget(this);
    m_outer->addWidget(m_content);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(margins);
    column->setSpacing(18);
    return column;
}

FaceButton* CalendarAccountSheet::makeBackButton(
    const QString& text, int size, const QMargins& insets, const QString& name)
{
    auto* button = new FaceButton(calendarsync::backFace(text, size, m_theme.accent, insets), m_content);
    button->setObjectName(name);
    connect(button, &QAbstractButton::clicked, this, [this] { back(); });
    return button;
}

FaceButton::Face CalendarAccountSheet::solidFace(const QString& symbol, int symbolSize, const QString& text,
    const QFont& font, const QColor& fill, int corner, const QMargins& insets)
{
    FaceButton::Face face;
    face.symbol = symbol;
    face.symbolSize = symbolSize;
    face.text = text;
    face.font = font;
    face.foreground = Qt::white;
    face.fill = fill;
    face.corner = corner;
    face.insets = insets;
    return face;
}
