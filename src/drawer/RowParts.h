#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QMargins>
#include <QString>
#include <QWidget>

// Small painted pieces the timeline views are built from.

// How a Pill looks: an optional leading symbol or text (an emoji), a text,
// an optional trailing symbol, on a filled rounded shape.
struct PillLook {
    QString symbol;
    qreal symbolSize = 0; // 0: the text's pixel size
    QColor symbolColor; // invalid: the text colour
    QString leadingText;
    QFont leadingFont;
    QString text;
    QFont font;
    QColor textColor;
    QString trailingSymbol;
    qreal trailingSize = 0;
    QColor trailingColor;
    QColor fill; // invalid: none
    QColor hoverFill; // invalid: no hover look
    qreal radius = -1; // negative: a capsule
    QMargins padding;
    int spacing = 4;
    // Leading: content at the left, the pill as wide as it is given.
    bool leading = false;
    // Leaves room between the text and the trailing symbol.
    int minTrailingGap = 0;
    // A fixed frame, content centred; empty: sized to the content.
    QSize fixedSize;
};

// A borderless button or, made transparent for the pointer, a badge.
class Pill : public QAbstractButton {
    Q_OBJECT
public:
    explicit Pill(const PillLook& look, QWidget* parent = nullptr);
    static Pill* badge(const PillLook& look, QWidget* parent = nullptr);

    void setLook(const PillLook& look);
    const PillLook& look() const { return m_look; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    PillLook m_look;
    bool m_hovered = false;
};

// A 28 × 28 plain button with a symbol face (or a face widget of its own),
// which reports the pointer entering and leaving it.
class IconButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit IconButton(QWidget* parent = nullptr);

    void setSymbol(const QString& symbol, const QColor& color, qreal size);
    QString symbol() const { return m_symbol; }
    QColor symbolColor() const { return m_color; }
    // Takes ownership; null returns to the symbol face.
    void setFace(QWidget* face);
    bool isHovered() const { return m_hovered; }
    QSize sizeHint() const override { return { 28, 28 }; }

signals:
    void hoverChanged(bool hovered);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_symbol;
    QColor m_color;
    qreal m_size = 16;
    QWidget* m_face = nullptr;
    bool m_hovered = false;
};

// A filled circle with an emoji on it.
class EmojiDisc : public QWidget {
    Q_OBJECT
public:
    EmojiDisc(int diameter, qreal emojiSize, QWidget* parent = nullptr);
    void set(const QString& emoji, const QColor& fill, const QColor& textColor);
    QString emoji() const { return m_emoji; }
    QColor fill() const { return m_fill; }
    QSize sizeHint() const override { return { m_diameter, m_diameter }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_diameter;
    qreal m_emojiSize;
    QString m_emoji;
    QColor m_fill;
    QColor m_text;
};

// The edit-mode selection circle: an outline, with a dot when selected.
// `progress` runs from 0 (not selected) to 1 (selected) while it animates.
class SelectionIndicator : public QWidget {
    Q_OBJECT
public:
    explicit SelectionIndicator(QWidget* parent = nullptr);
    void set(qreal progress, const QColor& accent, const QColor& secondary);
    bool isSelected() const { return m_progress >= 0.5; }
    QSize sizeHint() const override { return { 22, 30 }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_progress = 0;
    QColor m_accent;
    QColor m_secondary;
};

// A thin horizontal separator.
class Divider : public QWidget {
    Q_OBJECT
public:
    explicit Divider(const QColor& color, QWidget* parent = nullptr);
    QSize sizeHint() const override { return { 1, 1 }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};

// One line of plain text, cut with an ellipsis when it does not fit.
class ElidedLabel : public QWidget {
    Q_OBJECT
public:
    ElidedLabel(const QFont& font, const QColor& color, QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const { return m_text; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QColor m_color;
};

// A label that shows text as written, never as markup.
QLabel* makeTextLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent = nullptr);
void setLabelColor(QLabel* label, const QColor& color);
QColor withAlpha(QColor color, qreal opacity);
