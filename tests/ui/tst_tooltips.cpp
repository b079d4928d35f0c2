#include "ui/WrappingToolTips.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QToolTip>

class ToolTipsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void tipStaysOnScreen_data();
    void tipStaysOnScreen();
    void suppressedTipStaysAway();

private:
    WrappingToolTips* m_filter = nullptr;
};

namespace {
QLabel* shownTip()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            return qobject_cast<QLabel*>(w);
    return nullptr;
}

// Asks a widget for its tooltip as the pointer resting at `local` would.
void hover(QWidget& widget, QPoint local)
{
    QHelpEvent help(QEvent::ToolTip, local, widget.mapToGlobal(local));
    QApplication::sendEvent(&widget, &help);
}

QString longText()
{
    QString text;
    while (text.size() < 300)
        text += QStringLiteral("Calendar refresh failed: the server answered with an error. ");
    return text.left(300);
}

class Swallower : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};
}

void ToolTipsTest::initTestCase()
{
    m_filter = new WrappingToolTips(qApp);
    qApp->installEventFilter(m_filter);
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().width(), 640);
}

void ToolTipsTest::cleanup()
{
    QToolTip::hideText();
    QTRY_VERIFY_WITH_TIMEOUT(!shownTip(), 10000);
}

void ToolTipsTest::tipStaysOnScreen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("corner");
    QTest::addColumn<bool>("wraps");
    QTest::newRow("long, at the right edge") << longText() << QPoint(600, 100) << true;
    QTest::newRow("long, at the bottom right corner") << longText() << QPoint(600, 440) << true;
    QTest::newRow("long with a line break") << QStringLiteral("First line\n") + longText() << QPoint(600, 100) << true;
    QTest::newRow("short stays on one line") << QStringLiteral("Open settings") << QPoint(600, 100) << false;
}

void ToolTipsTest::tipStaysOnScreen()
{
    QFETCH(QString, text);
    QFETCH(QPoint, corner);
    QFETCH(bool, wraps);
    QWidget window;
    window.setGeometry(QRect(corner, QSize(36, 36)));
    window.setToolTip(text);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    hover(window, QPoint(30, 30));
    QLabel* tip = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((tip = shownTip()) != nullptr, 10000);
    QCOMPARE(tip->text(), text);
    const QRect area = window.screen()->availableGeometry();
    QVERIFY2(area.contains(tip->geometry()),
        qPrintable(QStringLiteral("%1,%2 %3x%4").arg(tip->x()).arg(tip->y()).arg(tip->width()).arg(tip->height())));
    const int oneLine = tip->fontMetrics().lineSpacing();
    if (wraps) {
        QVERIFY(tip->height() > 2 * oneLine);
        QVERIFY(tip->width() <= WrappingToolTips::wrapWidth(*tip));
    } else {
        QVERIFY(tip->height() < 2 * oneLine);
    }
}

// A widget that keeps its tooltip away (as a hint bubble does) still does.
void ToolTipsTest::suppressedTipStaysAway()
{
    QWidget window;
    window.setGeometry(100, 100, 36, 36);
    window.setToolTip(longText());
    Swallower swallower;
    window.installEventFilter(&swallower);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    hover(window, QPoint(10, 10));
    QCoreApplication::processEvents();
    QVERIFY(!shownTip());
}

QTEST_MAIN(ToolTipsTest)
#include "tst_tooltips.moc"
