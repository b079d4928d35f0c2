// The pictures the tests leave (support/Pictures.h) read back as they were
// drawn, opaque or translucent, and a picture that cannot be written says so.
#include "support/Pictures.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void readBackAsDrawn_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QColor>("fill");
        QTest::newRow("opaque") << int(QImage::Format_RGB32) << QColor(12, 200, 90);
        QTest::newRow("premultiplied, translucent")
            << int(QImage::Format_ARGB32_Premultiplied) << QColor(200, 40, 10, 120);
        QTest::newRow("transparent") << int(QImage::Format_ARGB32) << QColor(0, 0, 0, 0);
    }

    void readBackAsDrawn()
    {
        QFETCH(int, format);
        QFETCH(QColor, fill);
        // Odd sizes, a gradient and text: every byte of a row differs from its neighbours.
        QImage drawn(333, 77, QImage::Format(format));
        drawn.fill(fill);
        {
            QPainter p(&drawn);
            QLinearGradient gradient(0, 0, drawn.width(), 0);
            gradient.setColorAt(0, QColor(255, 0, 0, 200));
            gradient.setColorAt(1, QColor(0, 0, 255, 30));
            p.fillRect(10, 10, 300, 30, gradient);
            p.drawText(20, 65, QStringLiteral("Überfällig 18:30"));
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("picture.png"));
        // As the tests save them: a widget's grab, a pixmap.
        const QImage shown = QPixmap::fromImage(drawn).toImage();
        QVERIFY(pictures::save(QPixmap::fromImage(shown), path));
        const QImage read(path);
        QCOMPARE(read.size(), shown.size());
        QCOMPARE(read.hasAlphaChannel(), shown.hasAlphaChannel());
        QCOMPARE(read.convertToFormat(QImage::Format_RGBA8888), shown.convertToFormat(QImage::Format_RGBA8888));
        // And an image saved as it is.
        QVERIFY(pictures::save(drawn, path));
        QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGBA8888), drawn.convertToFormat(QImage::Format_RGBA8888));
    }

    void unwritablePathFails()
    {
        QTemporaryDir dir;
        QImage drawn(10, 10, QImage::Format_RGB32);
        drawn.fill(Qt::red);
        QVERIFY(!pictures::save(drawn, dir.filePath(QStringLiteral("missing/picture.png"))));
        QVERIFY(!pictures::save(QImage(), dir.filePath(QStringLiteral("null.png"))));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("null.png"))));
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
