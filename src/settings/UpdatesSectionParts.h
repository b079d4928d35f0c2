#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QMargins>
#include <QWidget>

class QTimer;

// The widgets the updates section is drawn with.

// A rounded rectangle filled with a colour, behind its layout's content.
class UpdatesCard : public QWidget {
    Q_OBJECT
public:
    UpdatesCard(const QColor& fill, qreal radius, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
    qreal m_radius;
};

// A borderless text button on a filled capsule.
class UpdatesCapsuleButton : public QAbstractButton {
    Q_OBJECT
public:
    UpdatesCapsuleButton(const QFont& font, const QMargins& padding, QWidget* parent = nullptr);
    void setFill(const QColor& fill);
    QColor fill() const { return m_fill; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont m_font;
    QMargins m_padding;
    QColor m_fill;
};

// The header's symbol on a faint disc of its own colour.
class UpdatesIconBadge : public QWidget {
    Q_OBJECT
public:
    explicit UpdatesIconBadge(QWidget* parent = nullptr);
    void set(const QString& symbol, const QColor& color);
    QString symbol() const { return m_symbol; }
    QColor color() const { return m_color; }
    QSize sizeHint() const override { return { 40, 40 }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    QColor m_color;
};

// An indeterminate circular progress indicator: spokes fading round a
// circle. It turns only while shown.
class UpdatesSpinner : public QWidget {
    Q_OBJECT
public:
    UpdatesSpinner(const QColor& color, qreal diameter, QWidget* parent = nullptr);
    bool isTurning() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QColor m_color;
    qreal m_diameter;
    int m_step = 0;
    QTimer* m_timer = nullptr;
};
