// The reference for the process benchmarks: a tray icon and nothing else.
//
//   bench_bare_tray static        draws its icon once
//   bench_bare_tray every-second  draws and sets its icon again each second,
//                                 as an app showing a countdown must
#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTime>
#include <QTimer>

namespace {

QIcon drawIcon(const QString& text)
{
    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(QColor(40, 120, 220));
    painter.drawEllipse(QRectF(1.5, 1.5, 19, 19));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, text);
    painter.end();
    return QIcon(pixmap);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const bool everySecond = argc > 1 && qstrcmp(argv[1], "every-second") == 0;

    QSystemTrayIcon tray;
    tray.setIcon(drawIcon(QStringLiteral("25")));
    tray.show();

    QTimer timer;
    if (everySecond) {
        QObject::connect(&timer, &QTimer::timeout, &tray,
            [&tray] { tray.setIcon(drawIcon(QString::number(QTime::currentTime().second()))); });
        timer.start(1000);
    }
    return app.exec();
}
