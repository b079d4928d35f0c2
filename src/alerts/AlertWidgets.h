#pragma once

// Small painted widgets shared by the alert cards, the slot picker and the
// floating timer: flat buttons with a rounded face, plain-text labels with a
// line limit, the round emoji badge and a divider.

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QMargins>
#include <QPointF>
#include <QString>
#include <QWidget>

class QPainter;

// The app font at a pixel size and weight (sizes are given in device-independent pixels).
QFont alertFont(qreal pixelSize, QFont::Weight weight);

// A soft drop shadow behind a rounded rectangle, drawn as fading rings.
void paintSoftShadow(QPainter& painter, const QRectF& rect, qreal cornerRadius, const QColor& color, qreal blur,
    const QPointF& offset);

// A flat button: an optional symbol, a text, and optionally a trailing symbol
// after a flexible space, on a rounded rectangle. No hover effect of its own.
class AlertFaceButton : public QAbstractButton {
    Q_OBJECT
public:
    struct Face {
        QString symbol;
        qreal symbolSize = 0;
        QString text;
        QFont font;
        QColor foreground;
        QColor symbolColor; // foreground when invalid
        QColor fill;
        qreal corner = 0;
        QMargins insets;
        int spacing = 6;
        // Fills the width it is given, the trailing symbol at the far end.
        bool expands = false;
        QString trailingSymbol;
        qreal trailingSymbolSize = 0;
        QColor trailingColor;
        // A circle instead of a rounded rectangle.
        bool circle = false;
        qreal disabledOpacity = 0.4;
        QColor shadowColor; // none when invalid
        qreal shadowBlur = 0;
        QPointF shadowOffset;
    };

    explicit AlertFaceButton(const Face& face, QWidget* parent = nullptr);

    const Face& face() const { return m_face; }
    void setFace(const Face& face);
    void setLabel(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QMargins shadowMargins() const;
    Face m_face;
};

// Plain text (never rich text) in one colour, wrapped up to a line limit and
// elided at the end of the last line.
class AlertTextLabel : public QWidget {
    Q_OBJECT
public:
    AlertTextLabel(const QString& text, const QFont& font, const QColor& color, int maxLines = 1,
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    void setColor(const QColor& color);
    QColor color() const { return m_color; }

    bool hasHeightForWidth() const override { return m_maxLines != 1; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList linesFor(int width) const;

    QString m_text;
    QFont m_font;
    QColor m_color;
    int m_maxLines;
    Qt::Alignment m_alignment;
};

// A circle tinted with a colour and an emoji centred on it.
class AlertEmojiBadge : public QWidget {
    Q_OBJECT
public:
    AlertEmojiBadge(int diameter, const QColor& tint, const QString& emoji, qreal emojiSize, QWidget* parent = nullptr);
    QColor tint() const { return m_tint; }
    QString emoji() const { return m_emoji; }
    QSize sizeHint() const override { return { m_diameter, m_diameter }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_diameter;
    QColor m_tint;
    QString m_emoji;
    qreal m_emojiSize;
};

// A one-pixel horizontal line.
class AlertDivider : public QWidget {
    Q_OBJECT
public:
    explicit AlertDivider(const QColor& color, QWidget* parent = nullptr);
    QSize sizeHint() const override { return { 1, 1 }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};

// A colour with its alpha scaled by `opacity`.
QColor withOpacity(QColor color, qreal opacity);
