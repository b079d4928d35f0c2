/*
 * Renders symbols to pixmaps and inspects the pixels: how much is inked, in which colour, and what
 * happens when a symbol is added at run time. A 24-unit symbol is expected to fill a 48 by 48
 * pixel image, hence the limits based on 48 * 48.
 */
#include "ui/Symbols.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {
// Counts device pixels that are not fully transparent, so faint antialiased edges count as ink
// too.
int inkedPixels(const QPixmap& pm)
{
    const QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += qAlpha(img.pixel(x, y)) > 0;
    return n;
}
} // namespace

class TestSymbols : public QObject {
    Q_OBJECT
private slots:
    void everySymbolDrawsInItsColour();
    void addedSymbolsReplaceTheMissingMark();
    void contactSheet();
};

void TestSymbols::everySymbolDrawsInItsColour()
{
    for (const QString& name : Symbols::names()) {
        const QPixmap pm = Symbols::pixmap(name, QColor(255, 0, 0), 24);
        QCOMPARE(pm.deviceIndependentSize(), QSizeF(24, 24));
        const int ink = inkedPixels(pm);
        // Catches blank drawings; the upper limit below is 2304 * 0.9 = 2073.6 pixels.
        QVERIFY2(ink > 20, qPrintable(name));
        // Nothing spills over the whole box.
        QVERIFY2(ink < 48 * 48 * 0.9, qPrintable(name));
        const QImage img = pm.toImage();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb px = img.pixel(x, y);
                // Opaque pixels are the symbol colour itself, never black.
                if (qAlpha(px) == 255)
                    QVERIFY2(qRed(px) == 255 && qGreen(px) == 0 && qBlue(px) == 0, qPrintable(name));
            }
    }
}

// Keep this slot after everySymbolDrawsInItsColour: slots run in declaration order, and the full
// square added here inks 2304 pixels, over that test's limit, should names() list it.
void TestSymbols::addedSymbolsReplaceTheMissingMark()
{
    const QString name = QStringLiteral("test.only.square");
    QVERIFY(!Symbols::has(name));
    const int missing = inkedPixels(Symbols::pixmap(name, Qt::black, 24));
    QVERIFY(missing > 0);
    // The requested colour reaches the drawing function through the painter's pen.
    Symbols::add(name, [](QPainter& p) { p.fillRect(QRectF(0, 0, 24, 24), p.pen().color()); });
    QVERIFY(Symbols::has(name));
    QCOMPARE(inkedPixels(Symbols::pixmap(name, Qt::black, 24)), 48 * 48);
}

void TestSymbols::contactSheet()
{
    // For a look, not asserted: every symbol at 24 px.
    QStringList names = Symbols::names();
    names.sort();
    const int cols = 8;
    // Rows are rounded up: 9 symbols give (9 + 7) / 8 = 2 rows, so 80 pixels.
    QImage sheet(cols * 40, ((names.size() + cols - 1) / cols) * 40, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    for (int i = 0; i < names.size(); ++i)
        p.drawPixmap(
            QPointF((i % cols) * 40 + 8, (i / cols) * 40 + 8), Symbols::pixmap(names[i], QColor(40, 40, 40), 24));
    // Painting must end before the image is saved.
    p.end();
    QDir().mkpath(QStringLiteral("artifacts"));
    QVERIFY(sheet.save(QStringLiteral("artifacts/symbols.png")));
}

QTEST_MAIN(TestSymbols)
#include "tst_symbols.moc"
