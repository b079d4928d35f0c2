// Questions the docked drawer opens, on a private X server with a window
// manager (Xvfb + openbox): the drawer stays on top of other windows, so a
// dialog that is not its own would open under it, out of sight. The local
// calendar's access question, asked once a folder is picked in the real
// folder dialog, opens over the drawer and is what the screen shows there.
// The screen is saved to <build>/tests/app/artifacts for a look.

#include "app/shell/CalendarAccessWiring.h"
#include "app/window/DrawerWindow.h"
#include "calendars/ics/AppleCalendarManager.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "support/TestSupport.h"
#include "support/Waits.h"
#include "support/X11Desktop.h"
#include "support/XvfbServer.h"
#include "ui/AppTheme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {

bool g_xvfbRunning = false;
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 960;

QString artifactDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(dir);
    return dir;
}

// The client windows as the window manager stacks them, lowest first.
QList<WId> stacking(const X11Desktop& desktop)
{
    const QString text = QString::fromLatin1(desktop.output(
        QStringLiteral("xprop"), { QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING") }));
    QList<WId> ids;
    for (const QString& part : text.section(QLatin1Char('#'), 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const WId id = part.trimmed().toULongLong(&ok, 16);
        if (ok)
            ids << id;
    }
    return ids;
}

// The share of `window`'s pixels that the screen shows where it stands.
double shownShare(const QImage& screen, QWidget* window)
{
    const QImage own = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint at = window->mapToGlobal(QPoint(0, 0));
    int same = 0;
    int all = 0;
    for (int y = 0; y < own.height(); y += 2)
        for (int x = 0; x < own.width(); x += 2) {
            const QPoint p = at + QPoint(x, y);
            if (!screen.rect().contains(p))
                continue;
            const QRgb a = own.pixel(x, y);
            const QRgb b = screen.pixel(p);
            ++all;
            same += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) <= 30 ? 1 : 0;
        }
    return all ? double(same) / all : 0.0;
}

QMessageBox* shownQuestion(const QString& title)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible() && box->windowTitle() == title)
            return box;
    return nullptr;
}

} // namespace

class DialogsAboveDrawerX11Test : public QObject {
    Q_OBJECT

    X11Desktop m_desktop;
    QTemporaryDir m_dir;
    std::unique_ptr<Defaults> m_defaults;
    KeychainStore m_keychain { std::make_unique<MemoryKeychainBackend>() };

private slots:
    void initTestCase()
    {
        QUORENT_REQUIRE_TOOL("Xvfb");
        QUORENT_REQUIRE_TOOL("openbox");
        QUORENT_REQUIRE_TOOL("xprop");
        QVERIFY2(g_xvfbRunning, "Xvfb is installed but did not start");
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        m_desktop.useServerOfThisProcess();
        m_desktop.startWindowManager(quorent_test::waitDeadlineMs);
        m_defaults = std::make_unique<Defaults>(m_dir.filePath(QStringLiteral("defaults.json")));
        Defaults::setStandard(m_defaults.get());
        KeychainStore::setShared(&m_keychain);
    }
    void cleanupTestCase() { m_desktop.stop(); }

    void calendarAccessQuestionOverTheDrawer()
    {
        const QString folder = m_dir.filePath(QStringLiteral("calendars"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(!AppleCalendarManager::shared().isAuthorized());

        // Docked at the right edge, as tall as the screen, on top of others.
        DrawerWindow drawer(DrawerPresentation::panel, *m_defaults);
        auto* layout = new QVBoxLayout(&drawer);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(makeCalendarSyncPage(AppTheme::named(QStringLiteral("Light")), m_defaults.get(), [] {}));
        drawer.setGeometry(kScreenWidth - 430, 0, 430, kScreenHeight);
        drawer.makeKeyAndOrderFront();
        QVERIFY(QTest::qWaitForWindowExposed(&drawer, quorent_test::waitDeadlineMs));
        auto* choose = drawer.findChild<QAbstractButton*>(QStringLiteral("ChooseCalendarFolder"));
        QVERIFY(choose);

        // The folder dialog answered as a user does: the folder, then Choose.
        bool picked = false;
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // Once it has the focus, as while the user picks a folder.
            if (!dialog || !dialog->isActiveWindow() || picked)
                return;
            picked = true;
            dialog->setDirectory(folder);
            dialog->selectFile(folder);
            // Choose: QFileDialog::accept through the base, where it is public.
            static_cast<QDialog*>(dialog)->accept();
        });
        answer.start(100);
        choose->click();
        answer.stop();
        QVERIFY(picked);

        QMessageBox* question = nullptr;
        QTRY_VERIFY((question = shownQuestion(QStringLiteral("Calendar Access"))));
        // The drawer's own dialog: the window manager keeps it over the drawer.
        QVERIFY(question->windowHandle());
        QCOMPARE(question->windowHandle()->transientParent(), drawer.windowHandle());
        QVERIFY(X11Desktop::eventually(
            [&] {
                const QList<WId> order = stacking(m_desktop);
                return order.contains(drawer.winId())
                    && order.indexOf(question->winId()) > order.indexOf(drawer.winId());
            },
            quorent_test::waitDeadlineMs));
        // And the screen shows it where it stands, over the drawer. Its place
        // arrives from the window manager after the stacking does.
        QVERIFY2(X11Desktop::eventually([&] { return question->frameGeometry().intersects(drawer.frameGeometry()); },
                     quorent_test::waitDeadlineMs),
            qPrintable(QStringLiteral("question at %1,%2 %3x%4")
                           .arg(question->frameGeometry().x())
                           .arg(question->frameGeometry().y())
                           .arg(question->frameGeometry().width())
                           .arg(question->frameGeometry().height())));
        QImage screen;
        const bool shown = X11Desktop::eventually(
            [&] {
                screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
                return shownShare(screen, question) > 0.95;
            },
            quorent_test::waitDeadlineMs);
        screen.save(artifactDir() + QStringLiteral("/calendar-access-over-drawer.png"));
        QVERIFY2(shown, qPrintable(QStringLiteral("%1 of the question shows").arg(shownShare(screen, question))));

        // Answered, the folder is read.
        QPushButton* allow = nullptr;
        for (QAbstractButton* button : question->buttons())
            if (question->buttonRole(button) == QMessageBox::AcceptRole)
                allow = qobject_cast<QPushButton*>(button);
        QVERIFY(allow);
        allow->click();
        QTRY_VERIFY(AppleCalendarManager::shared().isAuthorized());
    }
};

int main(int argc, char** argv)
{
    const QByteArray screen = QByteArray::number(kScreenWidth) + 'x' + QByteArray::number(kScreenHeight) + "x24";
    XvfbServer xvfb(screen.constData());
    g_xvfbRunning = xvfb.isRunning();
    qputenv("QT_QPA_PLATFORM", g_xvfbRunning ? "xcb" : "offscreen");
    // Qt's own dialogs, which the test answers; no desktop's native ones.
    qunsetenv("QT_QPA_PLATFORMTHEME");
    qunsetenv("XDG_CURRENT_DESKTOP");
    QApplication app(argc, argv);
    DialogsAboveDrawerX11Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dialogs_above_drawer_x11.moc"
