// The main menu: its menus, items and shortcuts, which operation each item
// calls, the Edit and Window commands on a real field and window, adding
// "Detach Window" to a bar that exists, and the delegate giving the menu to
// the drawer's windows.

#include "DelegateFixture.h"
#include "QuietOffscreen.h"
#include "app/AppDelegate.h"
#include "app/AppDrawer.h"
#include "app/MainMenu.h"
#include "app/MainMenuController.h"
#include "app/shell/AppShell.h"
#include "app/window/DrawerWindow.h"
#include "app/window/DrawerWindowController.h"
#include "platform/SettingsCatalog.h"
#include "settings/AppearanceCardView.h"
#include "settings/SettingsListPage.h"
#include "settings/SettingsView.h"
#include "settings/UpdatesSection.h"
#include "ui/CardGroup.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

Q_DECLARE_METATYPE(DrawerPresentation)

namespace {

const QString kSeparator = QStringLiteral("—");

QStringList itemTitles(const QMenu* menu)
{
    QStringList titles;
    for (const QAction* item : menu->actions())
        titles << (item->isSeparator() ? kSeparator : item->text());
    return titles;
}

QStringList menuTitles(const QMenuBar* bar)
{
    QStringList titles;
    for (const QAction* item : bar->actions())
        titles << item->text();
    return titles;
}

struct RecordingTarget {
    QStringList calls;
    MainMenuTarget target()
    {
        MainMenuTarget t;
        t.showAbout = [this] { calls << QStringLiteral("showAbout"); };
        t.openSettings = [this] { calls << QStringLiteral("openSettings"); };
        t.hide = [this] { calls << QStringLiteral("hide"); };
        t.quit = [this] { calls << QStringLiteral("quit"); };
        t.toggleWindowMode = [this] { calls << QStringLiteral("toggleWindowMode"); };
        return t;
    }
};

QMenuBar* barOf(QWidget* window)
{
    return window && window->layout() ? qobject_cast<QMenuBar*>(window->layout()->menuBar()) : nullptr;
}

// A delegate over its own stores, with real drawer windows.
struct DelegateFixture : LaunchedDelegate {
    using LaunchedDelegate::LaunchedDelegate;

    // Queued work (the menu, the window in window mode, mode changes) runs.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
};

} // namespace

class MainMenuTest : public QObject {
    Q_OBJECT

private slots:
    void init() { quietOffscreenPlatform(); }
    void cleanup() { QApplication::setActiveWindow(nullptr); }

    // --- What the menu holds ---

    void menusAndItems()
    {
        RecordingTarget r;
        MainMenu menu(r.target());
        QStringList titles;
        for (const QMenu* m : menu.menus())
            titles << m->title();
        QCOMPARE(titles, (QStringList { "Quorent", "Edit", "View", "Window" }));
        QCOMPARE(itemTitles(menu.menus().at(0)),
            (QStringList { "About Quorent", kSeparator, "Settings…", kSeparator, "Hide", kSeparator, "Quit Quorent" }));
        QCOMPARE(itemTitles(menu.menus().at(1)),
            (QStringList { "Undo", "Redo", kSeparator, "Cut", "Copy", "Paste", "Select All" }));
        QCOMPARE(itemTitles(menu.menus().at(2)), (QStringList { "Detach Window", kSeparator, "Enter Full Screen" }));
        QCOMPARE(itemTitles(menu.menus().at(3)), (QStringList { "Minimize", "Maximize", kSeparator, "Close" }));
        QCOMPARE(menu.windowMenu(), menu.menus().at(3));
    }

    void windowModeItemFollowsTheMode()
    {
        QTemporaryDir dir;
        Defaults defaults(dir.filePath(QStringLiteral("d.json")));
        AppWindowMode mode(defaults);
        mode.setPresentation(DrawerPresentation::panel);
        RecordingTarget r;
        MainMenuTarget target = r.target();
        target.windowMode = &mode;
        MainMenu menu(target);
        QAction* item = menu.action(QStringLiteral("toggleWindowMode"));
        QCOMPARE(item->text(), QStringLiteral("Detach Window"));
        mode.setPresentation(DrawerPresentation::window);
        QCOMPARE(item->text(), QStringLiteral("Dock to Tray"));
        mode.setPresentation(DrawerPresentation::panel);
        QCOMPARE(item->text(), QStringLiteral("Detach Window"));

        // Built while detached, it offers to dock from the start.
        mode.setPresentation(DrawerPresentation::window);
        MainMenu detached(target);
        QCOMPARE(detached.action(QStringLiteral("toggleWindowMode"))->text(), QStringLiteral("Dock to Tray"));
    }

    void maximizeItemSaysWhatItWillDo()
    {
        RecordingTarget r;
        MainMenu menu(r.target());
        QWidget window;
        window.setWindowTitle(QStringLiteral("Quorent"));
        window.show();
        menu.setActiveWindowProvider([&] { return &window; });
        QAction* item = menu.action(QStringLiteral("zoom"));
        emit menu.windowMenu()->aboutToShow();
        QCOMPARE(item->text(), QStringLiteral("Maximize"));
        item->trigger();
        QVERIFY(window.isMaximized());
        emit menu.windowMenu()->aboutToShow();
        QCOMPARE(item->text(), QStringLiteral("Restore"));
        item->trigger();
        QVERIFY(!window.isMaximized());
    }

    void shortcutsAndOperations_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("keys");
        // What a trigger reaches of the delegate; empty for the commands that
        // go to the focused field or the active window.
        QTest::addColumn<QString>("call");
        QTest::newRow("about") << "about"
                               << ""
                               << "showAbout";
        QTest::newRow("settings") << "settings"
                                  << "Ctrl+,"
                                  << "openSettings";
        QTest::newRow("hide") << "hide"
                              << "Ctrl+H"
                              << "hide";
        QTest::newRow("quit") << "quit"
                              << "Ctrl+Q"
                              << "quit";
        QTest::newRow("undo") << "undo"
                              << "Ctrl+Z"
                              << "";
        QTest::newRow("redo") << "redo"
                              << "Ctrl+Shift+Z"
                              << "";
        QTest::newRow("cut") << "cut"
                             << "Ctrl+X"
                             << "";
        QTest::newRow("copy") << "copy"
                              << "Ctrl+C"
                              << "";
        QTest::newRow("paste") << "paste"
                               << "Ctrl+V"
                               << "";
        QTest::newRow("select all") << "selectAll"
                                    << "Ctrl+A"
                                    << "";
        QTest::newRow("detach window") << "toggleWindowMode"
                                       << "Ctrl+Shift+D"
                                       << "toggleWindowMode";
        QTest::newRow("full screen") << "toggleFullScreen"
                                     << "F11, Meta+Ctrl+F"
                                     << "";
        QTest::newRow("minimize") << "minimize"
                                  << "Ctrl+M"
                                  << "";
        QTest::newRow("zoom") << "zoom"
                              << ""
                              << "";
        QTest::newRow("close") << "close"
                               << "Ctrl+W"
                               << "";
    }
    void shortcutsAndOperations()
    {
        QFETCH(QString, command);
        QFETCH(QString, keys);
        QFETCH(QString, call);
        RecordingTarget r;
        MainMenu menu(r.target());
        // Nothing focused, no window: the first-responder commands find nobody.
        menu.setFocusWidgetProvider([] { return nullptr; });
        menu.setActiveWindowProvider([] { return nullptr; });
        QAction* item = menu.action(command);
        QVERIFY(item);
        QStringList shortcuts;
        for (const QKeySequence& k : item->shortcuts())
            shortcuts << k.toString(QKeySequence::PortableText);
        QCOMPARE(shortcuts.join(QStringLiteral(", ")), keys);
        item->trigger();
        QCOMPARE(r.calls, call.isEmpty() ? QStringList() : QStringList { call });
    }

    // --- Commands that go to the focus and the active window ---

    void editCommandsReachTheFocusedField()
    {
        RecordingTarget r;
        MainMenu menu(r.target());
        QLineEdit field(QStringLiteral("morning plan"));
        field.end(false);
        menu.setFocusWidgetProvider([&] { return &field; });
        QApplication::clipboard()->setText(QStringLiteral("!"));

        menu.action(QStringLiteral("paste"))->trigger();
        QCOMPARE(field.text(), QStringLiteral("morning plan!"));
        menu.action(QStringLiteral("undo"))->trigger();
        QCOMPARE(field.text(), QStringLiteral("morning plan"));
        menu.action(QStringLiteral("redo"))->trigger();
        QCOMPARE(field.text(), QStringLiteral("morning plan!"));
        menu.action(QStringLiteral("selectAll"))->trigger();
        QCOMPARE(field.selectedText(), QStringLiteral("morning plan!"));
        menu.action(QStringLiteral("copy"))->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("morning plan!"));
        menu.action(QStringLiteral("cut"))->trigger();
        QCOMPARE(field.text(), QString());
        menu.action(QStringLiteral("paste"))->trigger();
        QCOMPARE(field.text(), QStringLiteral("morning plan!"));
        QVERIFY(r.calls.isEmpty());

        QPlainTextEdit notes(QStringLiteral("line one"));
        menu.setFocusWidgetProvider([&] { return &notes; });
        menu.action(QStringLiteral("selectAll"))->trigger();
        menu.action(QStringLiteral("cut"))->trigger();
        QCOMPARE(notes.toPlainText(), QString());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("line one"));
    }

    void editItemsFollowWhatTheFieldAllows_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("enabled");
        QTest::newRow("nothing focused") << "none" << QStringList();
        QTest::newRow("field with a selection") << "selected" << QStringList { "cut", "copy", "paste", "selectAll" };
        QTest::newRow("read-only field with a selection") << "readOnly" << QStringList { "copy", "selectAll" };
        // A password never reaches the clipboard.
        QTest::newRow("password with a selection") << "password" << QStringList { "paste", "selectAll" };
    }
    void editItemsFollowWhatTheFieldAllows()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, enabled);
        RecordingTarget r;
        MainMenu menu(r.target());
        QLineEdit field(QStringLiteral("secret"));
        field.selectAll();
        field.setReadOnly(kind == QLatin1String("readOnly"));
        if (kind == QLatin1String("password"))
            field.setEchoMode(QLineEdit::Password);
        menu.setFocusWidgetProvider([&]() -> QWidget* { return kind == QLatin1String("none") ? nullptr : &field; });
        emit menu.menus().at(1)->aboutToShow();
        QStringList actual;
        for (const char* command : { "undo", "redo", "cut", "copy", "paste", "selectAll" })
            if (menu.action(QString::fromLatin1(command))->isEnabled())
                actual << QString::fromLatin1(command);
        QCOMPARE(actual, enabled);

        QApplication::clipboard()->setText(QStringLiteral("before"));
        menu.action(QStringLiteral("copy"))->trigger();
        QCOMPARE(QApplication::clipboard()->text(),
            enabled.contains(QStringLiteral("copy")) ? QStringLiteral("secret") : QStringLiteral("before"));
    }

    void windowCommandsReachTheActiveWindow()
    {
        RecordingTarget r;
        MainMenu menu(r.target());
        QWidget window;
        window.setWindowTitle(QStringLiteral("Quorent"));
        window.resize(640, 480);
        window.show();
        menu.setActiveWindowProvider([&] { return &window; });

        menu.action(QStringLiteral("zoom"))->trigger();
        QVERIFY(window.isMaximized());
        menu.action(QStringLiteral("toggleFullScreen"))->trigger();
        QVERIFY(window.isFullScreen());
        emit menu.menus().at(2)->aboutToShow();
        QCOMPARE(menu.action(QStringLiteral("toggleFullScreen"))->text(), QStringLiteral("Exit Full Screen"));
        menu.action(QStringLiteral("toggleFullScreen"))->trigger();
        QVERIFY(!window.isFullScreen());
        // Leaving full screen gives back the maximized window.
        QVERIFY(window.isMaximized());
        emit menu.menus().at(2)->aboutToShow();
        QCOMPARE(menu.action(QStringLiteral("toggleFullScreen"))->text(), QStringLiteral("Enter Full Screen"));
        menu.action(QStringLiteral("zoom"))->trigger();
        QVERIFY(!window.isMaximized());
        menu.action(QStringLiteral("minimize"))->trigger();
        QVERIFY(window.isMinimized());
        window.showNormal();
        menu.action(QStringLiteral("close"))->trigger();
        QVERIFY(!window.isVisible());
        QVERIFY(r.calls.isEmpty());
    }

    void windowMenuListsTheOpenWindows()
    {
        RecordingTarget r;
        MainMenu menu(r.target());
        QWidget drawer;
        drawer.setWindowTitle(QStringLiteral("Quorent"));
        drawer.show();
        QWidget notes;
        notes.setWindowTitle(QStringLiteral("Notes — Standup"));
        notes.show();
        QWidget hidden;
        hidden.setWindowTitle(QStringLiteral("Hidden"));
        menu.setActiveWindowProvider([&] { return &notes; });

        QMenu* windows = menu.windowMenu();
        // Twice: the list is rebuilt, not appended to.
        emit windows->aboutToShow();
        emit windows->aboutToShow();
        const QStringList titles = itemTitles(windows);
        QCOMPARE(titles.mid(0, 5), (QStringList { "Minimize", "Maximize", kSeparator, "Close", kSeparator }));
        QStringList listed = titles.mid(5);
        listed.sort();
        QCOMPARE(listed, (QStringList { "Notes — Standup", "Quorent" }));
        for (QAction* item : windows->actions())
            if (item->text() == QLatin1String("Notes — Standup"))
                QVERIFY(item->isChecked());
            else if (item->text() == QLatin1String("Quorent"))
                QVERIFY(!item->isChecked());

        notes.hide();
        drawer.hide();
        emit windows->aboutToShow();
        QCOMPARE(itemTitles(windows), (QStringList { "Minimize", "Maximize", kSeparator, "Close" }));
    }

    // --- A bar that exists already ---

    void detachWindowJoinsAnExistingBar_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        // The menu whose items are checked afterwards, and its items.
        QTest::addColumn<QString>("viewMenu");
        QTest::addColumn<QStringList>("viewItems");
        QTest::newRow("has a View menu") << QStringList { "File", "Edit", "View", "Help" }
                                         << QStringList { "File", "Edit", "View", "Help" } << "View"
                                         << QStringList { "Zoom In", kSeparator, "Detach Window" };
        QTest::newRow("View with a mnemonic") << QStringList { "&File", "&View" } << QStringList { "&File", "&View" }
                                              << "&View" << QStringList { "Zoom In", kSeparator, "Detach Window" };
        QTest::newRow("one menu, no View")
            << QStringList { "File" } << QStringList { "File", "View" } << "View" << QStringList { "Detach Window" };
        QTest::newRow("three menus, no View")
            << QStringList { "File", "Edit", "Help" } << QStringList { "File", "Edit", "View", "Help" } << "View"
            << QStringList { "Detach Window" };
    }
    void detachWindowJoinsAnExistingBar()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(QString, viewMenu);
        QFETCH(QStringList, viewItems);
        RecordingTarget r;
        MainMenu menu(r.target());
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* bar = new QMenuBar(&window);
        bar->setNativeMenuBar(false);
        for (const QString& title : before)
            bar->addMenu(title)->addAction(title == QLatin1String("View") || title == QLatin1String("&View")
                    ? QStringLiteral("Zoom In")
                    : QStringLiteral("Item"));
        layout->setMenuBar(bar);

        menu.installMenuBar(window);
        // A second call adds nothing.
        menu.installMenuBar(window);
        QCOMPARE(barOf(&window), bar);
        QCOMPARE(menuTitles(bar), after);
        const QMenu* view = nullptr;
        for (const QAction* item : bar->actions())
            if (item->text() == viewMenu)
                view = item->menu();
        QVERIFY(view);
        QCOMPARE(itemTitles(view), viewItems);
        view->actions().constLast()->trigger();
        QCOMPARE(r.calls, QStringList { "toggleWindowMode" });
    }

    void barWithTheCommandElsewhereIsLeftAlone()
    {
        RecordingTarget r;
        MainMenu menu(r.target());
        QMenuBar bar;
        QMenu* window = bar.addMenu(QStringLiteral("Window"));
        window->addAction(menu.action(QStringLiteral("toggleWindowMode")));
        menu.addWindowModeItem(bar);
        QCOMPARE(menuTitles(&bar), QStringList { "Window" });
        QCOMPARE(itemTitles(window), QStringList { "Detach Window" });
    }

    void windowGetsTheBarAtTheTop()
    {
        RecordingTarget r;
        MainMenu menu(r.target());
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QLineEdit(&window));
        menu.installMenuBar(window);
        QMenuBar* bar = barOf(&window);
        QVERIFY(bar);
        QVERIFY(!bar->isNativeMenuBar());
        QCOMPARE(menuTitles(bar), (QStringList { "Quorent", "Edit", "View", "Window" }));
    }

    // --- The delegate ---

    void detachedWindowCarriesTheMenu()
    {
        DelegateFixture f(DrawerPresentation::window);
        AppDelegate& d = *f.delegate;
        // Built on the next turn of the event loop, not during the launch.
        QVERIFY(!d.menu().menu());
        f.settle();
        QVERIFY(d.menu().menu());
        QVERIFY(d.drawer().isVisible());
        QMenuBar* bar = barOf(f.window());
        QVERIFY(bar);
        QCOMPARE(menuTitles(bar), (QStringList { "Quorent", "Edit", "View", "Window" }));
        QCOMPARE(d.menu().menu()->action(QStringLiteral("toggleWindowMode"))->text(), QStringLiteral("Dock to Tray"));
        QDir().mkpath(QStringLiteral("artifacts"));
        f.window()->grab().save(QStringLiteral("artifacts/main-menu-detached.png"));

        // "Detach Window" switches the mode; the docked drawer has no bar but
        // keeps the app's shortcuts.
        d.menu().menu()->action(QStringLiteral("toggleWindowMode"))->trigger();
        QCOMPARE(f.windowMode.presentation(), DrawerPresentation::panel);
        f.settle();
        QCOMPARE(f.window()->presentation(), DrawerPresentation::panel);
        QVERIFY(!barOf(f.window()));
        QStringList shortcuts;
        for (const QAction* item : f.window()->actions())
            shortcuts << item->objectName();
        QCOMPARE(shortcuts, (QStringList { "settings", "hide", "quit", "toggleWindowMode" }));
        QCOMPARE(d.menu().menu()->action(QStringLiteral("toggleWindowMode"))->text(), QStringLiteral("Detach Window"));

        d.menu().menu()->action(QStringLiteral("toggleWindowMode"))->trigger();
        f.settle();
        QCOMPARE(f.window()->presentation(), DrawerPresentation::window);
        QVERIFY(barOf(f.window()));
    }

    void shortcutSwitchesTheWindowMode()
    {
        DelegateFixture f(DrawerPresentation::window);
        f.settle();
        DrawerWindow* window = f.window();
        QVERIFY(window);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.windowMode.presentation(), DrawerPresentation::panel);
    }

    void settingsOpensTheUpdatesSection_data()
    {
        QTest::addColumn<DrawerPresentation>("presentation");
        QTest::newRow("docked, drawer hidden") << DrawerPresentation::panel;
        QTest::newRow("detached") << DrawerPresentation::window;
    }
    void settingsOpensTheUpdatesSection()
    {
        QFETCH(DrawerPresentation, presentation);
        DelegateFixture f(presentation);
        f.settle();
        AppDelegate& d = *f.delegate;
        d.menu().menu()->action(QStringLiteral("settings"))->trigger();
        f.settle();
        QVERIFY(d.drawer().isVisible());
        QCOMPARE(d.drawer().state().activePanel().kind(), ActivePanel::Kind::settings);
        auto* panel = f.window()->findChild<SettingsView*>();
        QVERIFY(panel);
        if (presentation == DrawerPresentation::window) {
            QDir().mkpath(QStringLiteral("artifacts"));
            f.window()->grab().save(QStringLiteral("artifacts/main-menu-settings-panel.png"));
        }
        // The updates section is a card of the list.
        auto* list = qobject_cast<SettingsListPage*>(panel->currentPage());
        QVERIFY(list);
        list->row(SettingsCard::updates)->click();
        QTRY_VERIFY(f.window()->findChild<UpdatesSection*>());
        panel = f.window()->findChild<SettingsView*>();
        QVERIFY(panel);
        auto* back = panel->currentPage()->findChild<QAbstractButton*>(QStringLiteral("CardBackButton"));
        QVERIFY(back);
        back->click();
        QTRY_VERIFY(!f.window()->findChild<UpdatesSection*>());

        // Its close control goes back to the day view alone.
        auto* close = panel->findChild<QAbstractButton*>(QStringLiteral("SettingsCloseButton"));
        QVERIFY(close);
        close->click();
        QCOMPARE(d.drawer().state().activePanel().kind(), ActivePanel::Kind::none);
    }

    // A theme picked in the appearance card reaches the open drawer, which is
    // rebuilt with it on the same card; the opacity slider reaches its window.
    void appearanceCardReachesTheDrawer()
    {
        DelegateFixture f(DrawerPresentation::window);
        f.settle();
        AppDelegate& d = *f.delegate;
        d.menu().menu()->action(QStringLiteral("settings"))->trigger();
        f.settle();
        auto* panel = f.window()->findChild<SettingsView*>();
        QVERIFY(panel);
        auto* list = qobject_cast<SettingsListPage*>(panel->currentPage());
        QVERIFY(list);
        list->row(SettingsCard::appearance)->click();
        auto* card = f.window()->findChild<AppearanceCardView*>();
        QVERIFY(card);
        QPointer<AppShell> before = f.window()->findChild<AppShell*>();
        QVERIFY(before);

        QTest::mouseClick(card->themeButton(SettingsTheme::dracula), Qt::LeftButton);
        QTRY_VERIFY(before.isNull());
        auto* shell = f.window()->findChild<AppShell*>();
        QVERIFY(shell);
        QCOMPARE(shell->theme(), AppTheme::named(QStringLiteral("Dracula"), f.defaults));
        card = f.window()->findChild<AppearanceCardView*>();
        QVERIFY(card);
        QVERIFY(card->themeButton(SettingsTheme::dracula)->isChecked());

        card->opacitySlider()->setValue(70);
        QVERIFY(qAbs(f.window()->windowOpacity() - 0.7) < 0.01);
    }

    void hideClosesTheDrawer_data()
    {
        QTest::addColumn<DrawerPresentation>("presentation");
        QTest::newRow("docked") << DrawerPresentation::panel;
        QTest::newRow("detached") << DrawerPresentation::window;
    }
    void hideClosesTheDrawer()
    {
        QFETCH(DrawerPresentation, presentation);
        DelegateFixture f(presentation);
        f.settle();
        AppDelegate& d = *f.delegate;
        d.drawer().show();
        QVERIFY(d.drawer().isVisible());
        d.menu().menu()->action(QStringLiteral("hide"))->trigger();
        QTRY_VERIFY(!d.drawer().isVisible());
        // It comes back as before.
        d.drawer().toggle();
        QVERIFY(d.drawer().isVisible());
    }

    void aboutShowsOnePanel()
    {
        DelegateFixture f(DrawerPresentation::panel);
        f.settle();
        AppDelegate& d = *f.delegate;
        d.menu().menu()->action(QStringLiteral("about"))->trigger();
        QWidget* about = d.menu().aboutPanel();
        QVERIFY(about);
        QVERIFY(about->isVisible());
        QCOMPARE(about->windowTitle(), QStringLiteral("About Quorent"));
        d.menu().menu()->action(QStringLiteral("about"))->trigger();
        QCOMPARE(d.menu().aboutPanel(), about);
        about->close();
        QTRY_VERIFY(!d.menu().aboutPanel());
    }
};

QTEST_MAIN(MainMenuTest)
#include "tst_main_menu.moc"
