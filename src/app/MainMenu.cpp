#include "app/MainMenu.h"

#include "ui/AppWindowMode.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

QString product() { return QString::fromLatin1(MainMenu::productName); }

QString withoutMnemonics(QString title)
{
    // "&&" stands for a literal ampersand.
    title.replace(QLatin1String("&&"), QChar(0xFFFF));
    title.remove(QLatin1Char('&'));
    title.replace(QChar(0xFFFF), QLatin1Char('&'));
    return title;
}

// What a text field can do now, for the Edit items.
struct EditAbilities {
    bool undo = false;
    bool redo = false;
    bool cut = false;
    bool copy = false;
    bool paste = false;
    bool selectAll = false;

    bool allows(const QString& command) const
    {
        if (command == QLatin1String("undo"))
            return undo;
        if (command == QLatin1String("redo"))
            return redo;
        if (command == QLatin1String("cut"))
            return cut;
        if (command == QLatin1String("copy"))
            return copy;
        if (command == QLatin1String("paste"))
            return paste;
        return command == QLatin1String("selectAll") && selectAll;
    }
};

EditAbilities abilitiesOf(const QWidget* widget)
{
    EditAbilities a;
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
        // A password field gives nothing away to the clipboard.
        const bool revealing = line->echoMode() == QLineEdit::Normal;
        a.undo = line->isUndoAvailable();
        a.redo = line->isRedoAvailable();
        a.copy = line->hasSelectedText() && revealing;
        a.cut = a.copy && !line->isReadOnly();
        a.paste = !line->isReadOnly();
        a.selectAll = !line->text().isEmpty();
        return a;
    }
    const auto fill = [&a](const auto* edit) {
        a.undo = edit->document()->isUndoAvailable() && !edit->isReadOnly();
        a.redo = edit->document()->isRedoAvailable() && !edit->isReadOnly();
        a.copy = edit->textCursor().hasSelection();
        a.cut = a.copy && !edit->isReadOnly();
        a.paste = !edit->isReadOnly();
        a.selectAll = !edit->document()->isEmpty();
    };
    if (const auto* text = qobject_cast<const QTextEdit*>(widget))
        fill(text);
    else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        fill(plain);
    return a;
}

template <typename Edit> void runEdit(Edit* edit, const QString& command)
{
    if (command == QLatin1String("undo"))
        edit->undo();
    else if (command == QLatin1String("redo"))
        edit->redo();
    else if (command == QLatin1String("cut"))
        edit->cut();
    else if (command == QLatin1String("copy"))
        edit->copy();
    else if (command == QLatin1String("paste"))
        edit->paste();
    else if (command == QLatin1String("selectAll"))
        edit->selectAll();
}

// Windows the Window menu lists: the app's visible, titled windows.
bool isListedWindow(const QWidget* widget)
{
    if (!widget->isWindow() || !widget->isVisible() || widget->windowTitle().isEmpty())
        return false;
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

} // namespace

MainMenu::MainMenu(MainMenuTarget target, QObject* parent)
    : QObject(parent)
    , m_target(std::move(target))
    , m_focusWidget([] { return QApplication::focusWidget(); })
    , m_activeWindow([] { return QApplication::activeWindow(); })
{
    const auto call = [](const std::function<void()>& op) {
        return [op] {
            if (op)
                op();
        };
    };

    // The application menu carries the product's name, where a desktop with
    // a global menu would show it.
    auto* app = new QMenu(product());
    app->setObjectName(QStringLiteral("applicationMenu"));
    //: Application menu item. Placeholder is the product name.
    addItem(app, QStringLiteral("about"), tr("About %1").arg(product()), call(m_target.showAbout));
    app->addSeparator();
    //: Application menu item that opens the settings panel
    addItem(app, QStringLiteral("settings"), tr("Settings…"), call(m_target.openSettings))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    app->addSeparator();
    //: Application menu item that hides the app's windows; the app stays in the tray.
    addItem(app, QStringLiteral("hide"), tr("Hide"), call(m_target.hide))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    app->addSeparator();
    //: Application menu item. Placeholder is the product name.
    QAction* quit = addItem(app, QStringLiteral("quit"), tr("Quit %1").arg(product()), call(m_target.quit));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setMenuRole(QAction::QuitRole);
    m_menus.append(app);

    //: Title of the Edit menu
    auto* edit = new QMenu(tr("Edit"));
    edit->setObjectName(QStringLiteral("editMenu"));
    const auto editItem = [this, edit](const QString& command, const QString& title, const QKeySequence& keys) {
        addItem(edit, command, title, [this, command] { performEdit(command); })->setShortcut(keys);
    };
    //: Edit menu item
    editItem(QStringLiteral("undo"), tr("Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    //: Edit menu item
    editItem(QStringLiteral("redo"), tr("Redo"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    edit->addSeparator();
    //: Edit menu item
    editItem(QStringLiteral("cut"), tr("Cut"), QKeySequence(Qt::CTRL | Qt::Key_X));
    //: Edit menu item
    editItem(QStringLiteral("copy"), tr("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    //: Edit menu item
    editItem(QStringLiteral("paste"), tr("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
    //: Edit menu item
    editItem(QStringLiteral("selectAll"), tr("Select All"), QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(edit, &QMenu::aboutToShow, this, &MainMenu::updateEditItems);
    m_menus.append(edit);

    //: Title of the View menu
    auto* view = new QMenu(tr("View"));
    view->setObjectName(QStringLiteral("viewMenu"));
    addItem(view, QStringLiteral("toggleWindowMode"), QString(), call(m_target.toggleWindowMode))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    view->addSeparator();
    //: View menu item that shows the window full screen
    QAction* fullScreen = addItem(view, QStringLiteral("toggleFullScreen"), tr("Enter Full Screen"),
        [this] { performWindowCommand(QStringLiteral("toggleFullScreen")); });
    // F11 is the desktop's full-screen key; Ctrl+Meta+F is the one the
    // app's users know from elsewhere.
    fullScreen->setShortcuts({ QKeySequence(Qt::Key_F11), QKeySequence(Qt::CTRL | Qt::META | Qt::Key_F) });
    connect(view, &QMenu::aboutToShow, this, &MainMenu::updateViewItems);
    m_menus.append(view);

    //: Title of the Window menu
    m_windowMenu = new QMenu(tr("Window"));
    m_windowMenu->setObjectName(QStringLiteral("windowMenu"));
    const auto windowItem = [this](const QString& command, const QString& title) {
        return addItem(m_windowMenu, command, title, [this, command] { performWindowCommand(command); });
    };
    //: Window menu item
    windowItem(QStringLiteral("minimize"), tr("Minimize"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    //: Window menu item that maximizes the window
    windowItem(QStringLiteral("zoom"), tr("Maximize"));
    m_windowMenu->addSeparator();
    //: Window menu item
    windowItem(QStringLiteral("close"), tr("Close"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    connect(m_windowMenu, &QMenu::aboutToShow, this, &MainMenu::updateWindowItems);
    connect(m_windowMenu, &QMenu::aboutToShow, this, &MainMenu::listWindows);
    m_menus.append(m_windowMenu);

    updateWindowModeItem();
    if (m_target.windowMode)
        connect(m_target.windowMode, &AppWindowMode::presentationChanged, this, &MainMenu::updateWindowModeItem);
}

MainMenu::~MainMenu()
{
    // The menus have no parent widget: a bar only borrows them.
    qDeleteAll(m_menus);
}

QAction* MainMenu::addItem(QMenu* menu, const QString& command, const QString& title, std::function<void()> run)
{
    QAction* action = menu->addAction(title);
    action->setObjectName(command);
    connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    return action;
}

QAction* MainMenu::action(const QString& command) const
{
    for (QMenu* menu : m_menus)
        for (QAction* item : menu->actions())
            if (item->objectName() == command)
                return item;
    return nullptr;
}

// --- Installing ---

void MainMenu::installMenuBar(QWidget& window)
{
    m_menuWindow = &window;
    QLayout* layout = window.layout();
    if (!layout)
        layout = new QVBoxLayout(&window);
    if (auto* existing = qobject_cast<QMenuBar*>(layout->menuBar())) {
        addWindowModeItem(*existing);
        return;
    }
    auto* bar = new QMenuBar(&window);
    bar->setObjectName(QStringLiteral("MainMenuBar"));
    // Our own bar in the window, even where the desktop could take menus.
    bar->setNativeMenuBar(false);
    for (QMenu* menu : std::as_const(m_menus))
        bar->addMenu(menu);
    layout->setMenuBar(bar);
}

void MainMenu::installShortcuts(QWidget& window)
{
    m_menuWindow = &window;
    for (const char* command : { "settings", "hide", "quit", "toggleWindowMode" })
        window.addAction(action(QString::fromLatin1(command)));
}

void MainMenu::addWindowModeItem(QMenuBar& bar)
{
    const QList<QAction*> top = bar.actions();
    for (QAction* item : top) {
        if (!item->menu())
            continue;
        for (QAction* sub : item->menu()->actions())
            if (sub->objectName() == QLatin1String("toggleWindowMode"))
                return;
    }
    QMenu* view = nullptr;
    for (QAction* item : top) {
        if (item->menu() && withoutMnemonics(item->menu()->title()) == tr("View")) {
            view = item->menu();
            break;
        }
    }
    if (view) {
        view->addSeparator();
    } else {
        view = new QMenu(tr("View"), &bar);
        if (top.size() > 2)
            bar.insertMenu(top.at(2), view);
        else
            bar.addMenu(view);
    }
    view->addAction(action(QStringLiteral("toggleWindowMode")));
}

// --- Commands that go to the focus and the active window ---

void MainMenu::performEdit(const QString& command)
{
    QWidget* focus = m_focusWidget ? m_focusWidget() : nullptr;
    if (!abilitiesOf(focus).allows(command))
        return;
    if (auto* line = qobject_cast<QLineEdit*>(focus))
        runEdit(line, command);
    else if (auto* text = qobject_cast<QTextEdit*>(focus))
        runEdit(text, command);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus))
        runEdit(plain, command);
}

QWidget* MainMenu::targetWindow() const
{
    QWidget* active = m_activeWindow ? m_activeWindow() : nullptr;
    return active ? active->window() : m_menuWindow.data();
}

void MainMenu::performWindowCommand(const QString& command)
{
    QWidget* window = targetWindow();
    if (!window)
        return;
    if (command == QLatin1String("minimize")) {
        window->showMinimized();
    } else if (command == QLatin1String("zoom")) {
        if (window->isMaximized())
            window->showNormal();
        else
            window->showMaximized();
    } else if (command == QLatin1String("close")) {
        window->close();
    } else if (command == QLatin1String("toggleFullScreen")) {
        // Leaving full screen returns to a maximized window when it was one.
        window->setWindowState(window->windowState() ^ Qt::WindowFullScreen);
        window->show();
    }
}

void MainMenu::updateEditItems()
{
    const EditAbilities abilities = abilitiesOf(m_focusWidget ? m_focusWidget() : nullptr);
    for (const char* command : { "undo", "redo", "cut", "copy", "paste", "selectAll" }) {
        const QString name = QString::fromLatin1(command);
        action(name)->setEnabled(abilities.allows(name));
    }
}

void MainMenu::updateViewItems()
{
    const QWidget* window = targetWindow();
    action(QStringLiteral("toggleFullScreen"))
        ->setText(window && window->isFullScreen()
                //: View menu item that leaves full screen
                ? tr("Exit Full Screen")
                //: View menu item that shows the window full screen
                : tr("Enter Full Screen"));
}

void MainMenu::updateWindowModeItem()
{
    const bool detached = m_target.windowMode && m_target.windowMode->presentation() == DrawerPresentation::window;
    action(QStringLiteral("toggleWindowMode"))
        ->setText(detached
                //: View menu item that puts the detached window back as the drawer at the screen edge, opened from the
                //: tray
                ? tr("Dock to Tray")
                //: View menu item that turns the drawer into an ordinary window
                : tr("Detach Window"));
}

void MainMenu::updateWindowItems()
{
    // The item maximizes a window, or gives a maximized one its size back.
    const QWidget* window = targetWindow();
    action(QStringLiteral("zoom"))
        ->setText(window && window->isMaximized()
                //: Window menu item that gives a maximized window its earlier size back
                ? tr("Restore")
                //: Window menu item that maximizes the window
                : tr("Maximize"));
}

void MainMenu::listWindows()
{
    for (QAction* item : std::as_const(m_windowListItems)) {
        m_windowMenu->removeAction(item);
        item->deleteLater();
    }
    m_windowListItems.clear();

    QList<QWidget*> windows;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (isListedWindow(top))
            windows.append(top);
    if (windows.isEmpty())
        return;
    const QWidget* active = m_activeWindow ? m_activeWindow() : nullptr;
    m_windowListItems.append(m_windowMenu->addSeparator());
    for (QWidget* window : std::as_const(windows)) {
        QAction* item = m_windowMenu->addAction(window->windowTitle());
        item->setCheckable(true);
        item->setChecked(active && active->window() == window);
        const QPointer<QWidget> target = window;
        connect(item, &QAction::triggered, this, [target] {
            if (!target)
                return;
            target->show();
            target->raise();
            target->activateWindow();
        });
        m_windowListItems.append(item);
    }
}
