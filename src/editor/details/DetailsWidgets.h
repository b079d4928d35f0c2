#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QMargins>
#include <QString>
#include <QWidget>

struct AppTheme;

class QLineEdit;
class QPainter;

// Small painted pieces the checklist, due-date and notes views share.

// One symbol, centred in a square box.
class SymbolView : public QWidget {
    Q_OBJECT
public:
    SymbolView(const QString& symbol, const QColor& color, qreal size, QWidget* parent = nullptr);
    void setSymbol(const QString& symbol, const QColor& color);
    QString symbol() const { return m_symbol; }
    QColor color() const { return m_color; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    QColor m_color;
    qreal m_size;
};

// A borderless button showing one symbol; the hit area is its whole box.
class SymbolButton : public QAbstractButton {
    Q_OBJECT
public:
    SymbolButton(const QString& symbol, const QColor& color, qreal size, QWidget* parent = nullptr);
    void setSymbol(const QString& symbol, const QColor& color);
    QString symbol() const { return m_symbol; }
    QColor color() const { return m_color; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    QColor m_color;
    qreal m_size;
};

// How a symbol badge looks: a symbol and a text side by side in one colour,
// optionally on a filled capsule.
struct SymbolBadgeLook {
    QString symbol;
    qreal symbolSize = 10;
    QString text;
    QFont font;
    QColor tint;
    QColor capsule; // invalid: no capsule
    QMargins padding;
    int spacing = 3;
    friend bool operator==(const SymbolBadgeLook&, const SymbolBadgeLook&) = default;
};

// A badge's ideal size, and the badge drawn at that size centred in `frame`;
// also for views that paint their badges themselves (the hour grid's blocks).
QSize symbolBadgeSize(const SymbolBadgeLook& look);
void paintSymbolBadge(QPainter& p, const QRectF& frame, const SymbolBadgeLook& look);

// A badge at its ideal size, never compressed or cut short by its layout.
// Clicks pass through to what lies beneath; its tooltip still shows.
class SymbolBadge : public QWidget {
    Q_OBJECT
public:
    explicit SymbolBadge(QWidget* parent = nullptr);
    void setLook(const SymbolBadgeLook& look);
    const SymbolBadgeLook& look() const { return m_look; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SymbolBadgeLook m_look;
};

// A rounded rectangle filled with one colour behind whatever is laid out in it.
class FilledPanel : public QWidget {
    Q_OBJECT
public:
    FilledPanel(qreal cornerRadius, const QColor& fill, QWidget* parent = nullptr);
    void setFill(const QColor& fill);
    QColor fill() const { return m_fill; }
    qreal cornerRadius() const { return m_radius; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_radius;
    QColor m_fill;
};

namespace details {

// `color` with its alpha multiplied by `opacity`.
QColor faded(QColor color, qreal opacity);

// A plain text field: no frame, no background of its own, the given text
// and placeholder colours and the accent as selection colour.
void stylePlainField(
    QLineEdit* field, const QFont& font, const QColor& text, const QColor& placeholder, const QColor& accent);

// Fills `panel` with the row that adds a step: an accent `symbol`, then a
// plain field with `placeholder`. Returns the field.
QLineEdit* fillNewStepRow(QWidget* panel, const AppTheme& theme, const QString& symbol, qreal symbolSize, int fontSize,
    const QMargins& margins, int spacing, const QString& placeholder);

} // namespace details
