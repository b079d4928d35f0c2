#pragma once

#include <QBoxLayout>
#include <QFontMetricsF>
#include <QLabel>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPaintEngineState>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTextItem>
#include <QTransform>
#include <QWidget>
#include <cmath>
#include <functional>
#include <utility>

// Catches the text a widget draws as it paints, with the place it goes, so
// a test can tell whether a widget had to cut a text short (an ellipsis it
// put in) or let it run past its edge (clipped), whatever widget class drew
// it. Everything else a widget paints is ignored.
class DrawnTextEngine final : public QPaintEngine {
public:
    struct Item {
        QString text;
        QRectF rect;
        // Where the text stands: the same for every run of one line, whatever its font.
        double baseline = 0;
        // How many shapes were drawn before it.
        qsizetype shapesBefore = 0;
    };

    DrawnTextEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }

    bool begin(QPaintDevice*) override
    {
        m_transform = QTransform();
        return true;
    }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyTransform)
            m_transform = state.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { }
    void drawPath(const QPainterPath& path) override { shapes.append(m_transform.mapRect(path.boundingRect())); }
    using QPaintEngine::drawPolygon;
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override
    {
        shapes.append(m_transform.mapRect(QPolygonF(QList<QPointF>(points, points + count)).boundingRect()));
    }
    void drawTextItem(const QPointF& position, const QTextItem& item) override
    {
        const QRectF local(position.x(), position.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        items.append({ item.text(), m_transform.mapRect(local), m_transform.map(position).y(), shapes.size() });
    }
    Type type() const override { return QPaintEngine::User; }

    QList<Item> items;
    // The bounds of every path and polygon drawn (fills, outlines, lines), in order.
    QList<QRectF> shapes;

private:
    QTransform m_transform;
};

class DrawnTextDevice final : public QPaintDevice {
public:
    DrawnTextDevice(const QSize& size, int dpiX, int dpiY)
        : m_size(size)
        , m_dpiX(dpiX)
        , m_dpiY(dpiY)
    {
    }

    QPaintEngine* paintEngine() const override { return &m_engine; }
    const QList<DrawnTextEngine::Item>& items() const { return m_engine.items; }
    const QList<QRectF>& shapes() const { return m_engine.shapes; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            return m_size.width() * 254 / (10 * m_dpiX);
        case PdmHeightMM:
            return m_size.height() * 254 / (10 * m_dpiY);
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return m_dpiX;
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return m_dpiY;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    mutable DrawnTextEngine m_engine;
    QSize m_size;
    int m_dpiX;
    int m_dpiY;
};

// The texts `widget` draws (not its children's), each with where it goes
// in the widget's coordinates, in the order drawn.
inline QList<DrawnTextEngine::Item> drawnTexts(QWidget* widget)
{
    DrawnTextDevice device(widget->size(), widget->logicalDpiX(), widget->logicalDpiY());
    widget->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
    return device.items();
}

// The texts `widget` draws wholly or partly outside `area` (cut off where a
// painter clips to it), one line each.
inline QStringList textsOutside(QWidget* widget, const QRectF& area)
{
    QStringList problems;
    for (const DrawnTextEngine::Item& item : drawnTexts(widget))
        if (!area.adjusted(-1, -1, 1, 1).contains(item.rect))
            problems << QStringLiteral("\"%1\" drawn at %2,%3 %4x%5, outside %6,%7 %8x%9")
                            .arg(item.text)
                            .arg(item.rect.x())
                            .arg(item.rect.y())
                            .arg(item.rect.width())
                            .arg(item.rect.height())
                            .arg(area.x())
                            .arg(area.y())
                            .arg(area.width())
                            .arg(area.height());
    return problems;
}

// How many lines of text `widget` draws: its texts' distinct baselines.
inline int drawnLineCount(QWidget* widget)
{
    QList<int> baselines;
    for (const DrawnTextEngine::Item& item : drawnTexts(widget))
        if (!baselines.contains(qRound(item.baseline)))
            baselines << qRound(item.baseline);
    return int(baselines.size());
}

// Every visible widget in `root` (itself included) that cut a text short or
// let one run past an edge (side, top or bottom), one line each. `fullTextOf` gives a widget's
// whole text where the widget class keeps it somewhere of its own; by
// default the "text" property. A drawn text with an ellipsis the whole text
// does not have is a cut one.
inline QStringList cutTexts(QWidget* root, const std::function<QString(const QWidget*)>& fullTextOf = {})
{
    constexpr QChar ellipsis(0x2026);
    QStringList problems;
    QList<QWidget*> widgets { root };
    widgets += root->findChildren<QWidget*>();
    for (QWidget* widget : std::as_const(widgets)) {
        if (!widget->isVisible() || widget->width() <= 0 || widget->height() <= 0)
            continue;
        const QList<DrawnTextEngine::Item> items = drawnTexts(widget);
        QString full = fullTextOf ? fullTextOf(widget) : QString();
        if (full.isEmpty())
            full = widget->property("text").toString();
        const QString who = QStringLiteral("%1 \"%2\"")
                                .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName());
        for (const DrawnTextEngine::Item& item : items) {
            if (item.text.contains(ellipsis) && !full.contains(ellipsis))
                problems << QStringLiteral("%1 cut \"%2\" to \"%3\"").arg(who, full, item.text);
            else if (item.rect.left() < -1 || item.rect.right() > widget->width() + 1)
                problems << QStringLiteral("%1 let \"%2\" run past its %3-pixel width (%4 to %5)")
                                .arg(who, item.text)
                                .arg(widget->width())
                                .arg(item.rect.left())
                                .arg(item.rect.right());
            else if (item.rect.top() < -2 || item.rect.bottom() > widget->height() + 2)
                problems << QStringLiteral("%1 let \"%2\" run past its %3-pixel height (%4 to %5)")
                                .arg(who, item.text)
                                .arg(widget->height())
                                .arg(item.rect.top())
                                .arg(item.rect.bottom());
        }
    }
    return problems;
}

// The texts `widget` draws that stray from the block they were drawn for:
// a block owns the texts drawn after its own shape (a fill or an outline
// within a couple of points of it) and before the next block's. A text may
// run on below its block's shape, but must stay within its block's sides
// and the widget, below its block's top, clear of every block drawn after
// it, and, outside its own block, clear of those drawn before it too. Texts
// drawn before the first block are not looked at. Blocks in the order
// drawn; one line each.
inline QStringList textsOverOtherBlocks(QWidget* widget, const QList<QRectF>& blocks)
{
    DrawnTextDevice device(widget->size(), widget->logicalDpiX(), widget->logicalDpiY());
    widget->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
    const auto where = [](const QRectF& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    const auto near = [](const QRectF& a, const QRectF& b) {
        return std::abs(a.left() - b.left()) <= 2.5 && std::abs(a.top() - b.top()) <= 2.5
            && std::abs(a.right() - b.right()) <= 2.5 && std::abs(a.bottom() - b.bottom()) <= 2.5;
    };
    const QRectF all(QPointF(0, 0), QSizeF(widget->size()));
    QStringList problems;
    for (const DrawnTextEngine::Item& item : device.items()) {
        if (item.text.trimmed().isEmpty())
            continue;
        qsizetype owner = -1;
        for (qsizetype s = item.shapesBefore - 1; s >= 0 && owner < 0; --s)
            for (qsizetype i = blocks.size() - 1; i >= 0; --i)
                if (near(device.shapes().at(s), blocks.at(i))) {
                    owner = i;
                    break;
                }
        // Drawn before any block: the grid's own (an hour label).
        if (owner < 0)
            continue;
        const QRectF text = item.rect.adjusted(0.5, 0.5, -0.5, -0.5);
        const QRectF& own = blocks.at(owner);
        if (text.left() < own.left() || text.right() > own.right() || text.top() < own.top() || !all.contains(text))
            problems << QStringLiteral("\"%1\" at %2 runs out of its block at %3 or the grid")
                            .arg(item.text, where(item.rect), where(own));
        for (qsizetype j = 0; j < blocks.size(); ++j) {
            if (j == owner || !blocks.at(j).intersects(text))
                continue;
            // Beneath its own block, a text lies on that block's shape.
            if (j < owner && own.contains(blocks.at(j).intersected(text)))
                continue;
            problems << QStringLiteral("\"%1\" at %2 of the block at %3 runs %4 the block at %5")
                            .arg(item.text, where(item.rect), where(own),
                                j < owner ? QStringLiteral("over") : QStringLiteral("under"), where(blocks.at(j)));
        }
    }
    return problems;
}

// The wrapping labels in `root` (itself included) drawn on more lines than
// their text needs in the room they have: their row's room up to the next
// widget in it, or to the row's end; one line each.
inline QStringList wrapsWithRoomToSpare(QWidget* root)
{
    // The box layout that holds `widget` as one of its items, and where.
    const std::function<std::pair<QBoxLayout*, int>(QLayout*, QWidget*)> holder
        = [&holder](QLayout* layout, QWidget* widget) -> std::pair<QBoxLayout*, int> {
        if (!layout)
            return { nullptr, -1 };
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem* item = layout->itemAt(i);
            if (item->widget() == widget)
                return { qobject_cast<QBoxLayout*>(layout), i };
            if (item->layout())
                if (const auto found = holder(item->layout(), widget); found.first)
                    return found;
        }
        return { nullptr, -1 };
    };
    QStringList problems;
    QList<QLabel*> labels = root->findChildren<QLabel*>();
    if (auto* self = qobject_cast<QLabel*>(root))
        labels.prepend(self);
    for (QLabel* label : std::as_const(labels)) {
        if (!label->isVisible() || !label->wordWrap() || label->text().isEmpty() || !label->parentWidget())
            continue;
        const int lines = drawnLineCount(label);
        if (lines <= 1)
            continue;
        const auto [box, index] = holder(label->parentWidget()->layout(), label);
        int right = label->geometry().right() + 1;
        if (box) {
            right = std::max(right, box->contentsRect().right() + 1);
            if (box->direction() == QBoxLayout::LeftToRight)
                for (int i = index + 1; i < box->count(); ++i)
                    if (QWidget* next = box->itemAt(i)->widget(); next && next->isVisible()) {
                        right = next->geometry().left() - box->spacing();
                        break;
                    }
            right = std::min(
                right, std::max(label->geometry().right() + 1, label->geometry().left() + label->maximumWidth()));
        }
        const QMargins margins = label->contentsMargins();
        const int room = right - label->geometry().left() - margins.left() - margins.right() - 2 * label->margin();
        const QFontMetricsF metrics(label->font(), label);
        double needed = 0;
        for (const QString& line : label->text().split(QLatin1Char('\n')))
            needed = std::max(needed, metrics.horizontalAdvance(line));
        if (needed + 2 <= room)
            problems << QStringLiteral("%1 \"%2\": \"%3\" (%4 px) on %5 lines with %6 px of room")
                            .arg(QString::fromLatin1(label->metaObject()->className()), label->objectName(),
                                label->text())
                            .arg(needed)
                            .arg(lines)
                            .arg(room);
    }
    return problems;
}
