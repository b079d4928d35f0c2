#pragma once

// Small painted widgets the alert cards, the free-slot picker, the floating
// timer and the task editor share: flat buttons with a rounded face,
// plain-text labels with a line limit and a hairline divider.

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QMargins>
#include <QPointF>
#include <QString>
#include <QWidget>

class QPainter;

// A soft drop shadow behind a rounded rectangle, drawn as fading rings.
void paintSoftShadow(
    QPainter& painter, const QRectF& rect, qreal cornerRadius, const QColor& color, qreal blur, const QPointF& offset);

// A flat button: an optional symbol, a text, and optionally a trailing symbol
// after a flexible space, on a rounded rectangle. No hover effect of its own.
class FaceButton : public QAbstractButton {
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

    explicit FaceButton(const Face& face, QWidget* parent = nullptr);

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
class ClampedTextLabel : public QWidget {
    Q_OBJECT
public:
    ClampedTextLabel(const QString& text, const QFont& font, const QColor& color, int maxLines = 1,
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

// A one-pixel horizontal line.
class HairlineDivider : public QWidget {
    Q_OBJECT
public:
    explicit HairlineDivider(const QColor& color, QWidget* parent = nullptr);
    QSize sizeHint() const override { return { 1, 1 }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};
