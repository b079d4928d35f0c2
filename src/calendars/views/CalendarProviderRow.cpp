#include "calendars/views/CalendarProviderRow.h"

#include "calendars/views/CalendarListRows.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/PlainWidgets.h"
#include "ui/Symbols.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// A one-line label that elides what does not fit.
class ElidedLabel : public QLabel {
public:
    ElidedLabel(const QString& text, QWidget* parent)
        : QLabel(parent)
        , m_full(text)
    {
        setTextFormat(Qt::PlainText);
        setMinimumWidth(20);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setToolTip(text);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        setText(fontMetrics().elidedText(m_full, Qt::ElideRight, width()));
    }

private:
    QString m_full;
};

void setColor(QWidget* w, const QColor& color)
{
    QPalette palette = w->palette();
    palette.setColor(QPalette::WindowText, color);
    w->setPalette(palette);
}

} // namespace

CalendarProviderRow::CalendarProviderRow(
    const Fields& fields, const AppTheme& theme, std::function<void()> action, QWidget* parent)
    : QWidget(parent)
    , m_fields(fields)
{
    setObjectName(QStringLiteral("CalendarProviderRow"));
    qCDebug(lcCalendarViews).noquote() << QStringLiteral("[CalendarProviderRow] %1: \"%2\", dot %3, button \"%4\"")
                                              .arg(fields.title, fields.subtitle, fields.statusColor.name(),
                                                  fields.buttonLabel);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 14, 20, 14);
    row->setSpacing(14);

    auto* tile = new QLabel(this);
    tile->setFixedSize(36, 36);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(Symbols::pixmap(fields.icon, fields.iconColor, 22, devicePixelRatioF()));
    const QColor tint = systemcolor::withOpacity(fields.iconColor, 0.12);
    tile->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;").arg(tint.name(QColor::HexArgb)));
    row->addWidget(tile);

    auto* text = new QVBoxLayout;
    text->setSpacing(3);
    auto* title = new QLabel(fields.title, this);
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    title->setFont(fonts::rounded(15, QFont::DemiBold));
    setColor(title, theme.foreground);
    text->addWidget(title);
    auto* status = new QHBoxLayout;
    status->setSpacing(5);
    status->addWidget(plainwidgets::dot(fields.statusColor, 7, this));
    auto* subtitle = new ElidedLabel(fields.subtitle, this);
    subtitle->setObjectName(QStringLiteral("ProviderSubtitle"));
    subtitle->setFont(fonts::system(12));
    setColor(subtitle, theme.secondary);
    status->addWidget(subtitle, 1);
    text->addLayout(status);
    row->addLayout(text, 1);

    FaceButton::Face face;
    face.text = fields.buttonLabel;
    face.font = fonts::system(13, QFont::DemiBold);
    face.foreground = Qt::white;
    face.fill = theme.accent;
    face.corner = 10;
    face.insets = QMargins(14, 7, 14, 7);
    auto* button = new FaceButton(face, this);
    button->setObjectName(QStringLiteral("ProviderButton"));
    button->setCursor(Qt::PointingHandCursor);
    button->setAccessibleName(fields.buttonLabel);
    connect(button, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
    m_button = button;
    row->addWidget(button);
}
