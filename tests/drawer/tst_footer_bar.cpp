// The drawer's bottom bar: what it shows for its host, the usage events it
// records before each callback, the window mode switch and the web site.

#include "drawer/BarButton.h"
#include "drawer/FooterBar.h"
#include "drawer/RowParts.h"
#include "platform/Defaults.h"
#include "ui/AppWindowMode.h"

#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Tests the footer bar by clicking its buttons and reading back what reached the host. Bar holds
// the settings file, the window mode and the FooterBarSection built over them. Its make() wires
// the host callbacks and the usage recorder to one shared log, so a comparison of that list checks
// the order of events and callbacks as well as their content. The tests start from a fresh Bar,
// call make() for the host they imitate, then click or change the state and compare the log and
// the button looks.
struct Bar {
    // Member order matters: the settings file path needs the folder, and the mode needs the
    // settings. The bar is declared last, so it is destroyed first, while the things it was given
    // still exist.
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    AppWindowMode mode { defaults };
    // Usage events and callbacks in the order they happened.
    QStringList log;
    // Kept apart from the log, so a test can check that a site was opened and that nothing was
    // recorded.
    QList<QUrl> opened;
    std::unique_ptr<FooterBarSection> bar;

    // A second call replaces the earlier bar and leaves references to it dangling. The lambdas
    // capture `this`, so a Bar must stay where it was created.
    FooterBarSection& make(bool taskListTools, FooterBarSection::State state = {})
    {
        // Two steps: call("onPlus") runs nothing yet but returns a function that appends "onPlus"
        // to the log when the bar calls it. The name is captured by copy because the argument is
        // gone by then.
        const auto call = [this](const QString& name) { return [this, name] { log << name; }; };
        FooterBarSection::Callbacks c { call(QStringLiteral("onTasksMode")), call(QStringLiteral("onScheduleMode")),
            call(QStringLiteral("onAnalyticsTap")), call(QStringLiteral("onHistoryTap")),
            call(QStringLiteral("onTodosTap")), call(QStringLiteral("onSettingsTap")), call(QStringLiteral("onPlus")),
            call(QStringLiteral("onGridToggle")), call(QStringLiteral("onEditToggle")) };
        // Overrides the flag in the given state, so the parameter decides even when a test passes
        // a full state.
        state.showsTaskListTools = taskListTools;
        bar = std::make_unique<FooterBarSection>(
            AppTheme::named(QStringLiteral("Dark")), defaults, mode,
            [this](const QString& name, const QMap<QString, QString>& properties) {
                // Flattens an event to one line: view_opened with view set to schedule becomes
                // "view_opened view=schedule". QMap iterates in key order, so the text is the same
                // however the properties were inserted.
                QStringList parts { name };
                for (auto it = properties.cbegin(); it != properties.cend(); ++it)
                    parts << it.key() + QLatin1Char('=') + it.value();
                log << parts.join(QLatin1Char(' '));
            },
            c, state);
        // Stands in for the browser, so a click on the product button opens nothing on the machine
        // running the test.
        bar->setUrlOpener([this](const QUrl& url) { opened << url; });
        return *bar;
    }
};

// The order is that of toolButtons(), so comparing the result checks the placement of the tools
// and not just their presence.
QStringList symbols(const FooterBarSection& bar)
{
    QStringList out;
    for (BarButton* b : bar.toolButtons())
        out << b->look().symbol;
    return out;
}

} // namespace

class FooterBarTest : public QObject {
    Q_OBJECT
private slots:
    void toolsByHost_data();
    void toolsByHost();
    void segmentsRecordBeforeTheirCallback();
    void menuItemsRecordNothing();
    void detachAndDock();
    void gridAndEditLooks();
    void productButtonOpensTheSite();
    void hintsOnlyWithSettingAndHover();
};

void FooterBarTest::toolsByHost_data()
{
    // The column names must match the variable names in the QFETCH lines of toolsByHost().
    QTest::addColumn<bool>("taskListTools");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("main drawer") << true
                                 << QStringList { "list.bullet", "checkmark.circle", "macwindow", "square.and.pencil",
                                        "gearshape" };
    QTest::newRow("root shell") << false << QStringList { "macwindow", "square.and.pencil", "gearshape" };
}

void FooterBarTest::toolsByHost()
{
    QFETCH(bool, taskListTools);
    QFETCH(QStringList, expected);
    Bar b;
    FooterBarSection& bar = b.make(taskListTools);
    QCOMPARE(symbols(bar), expected);
    QStringList hints;
    for (BarButton* button : bar.toolButtons())
        hints << button->toolTip();
    // The last three tools are common to both hosts. With five tools this starts at index 2, with
    // three at index 0.
    QCOMPARE(hints.mid(hints.size() - 3), (QStringList { "Detach Window", "New Task", "Settings" }));
    QTest::mouseClick(bar.newTaskButton(), Qt::LeftButton);
    QTest::mouseClick(bar.settingsButton(), Qt::LeftButton);
    // An exact match, so it also shows that these two buttons record no usage event.
    QCOMPARE(b.log, (QStringList { "onPlus", "onSettingsTap" }));
}

void FooterBarTest::segmentsRecordBeforeTheirCallback()
{
    Bar b;
    FooterBarSection& bar = b.make(true);
    QTest::mouseClick(bar.scheduleSegment(), Qt::LeftButton);
    QTest::mouseClick(bar.tasksSegment(), Qt::LeftButton);
    // The selected segment records and calls again.
    QTest::mouseClick(bar.tasksSegment(), Qt::LeftButton);
    // Three clicks give six entries, the event first in each pair. An event recorded after its
    // callback would swap the two and fail here.
    QCOMPARE(b.log,
        (QStringList { "view_opened view=schedule", "onScheduleMode", "view_opened view=tasks", "onTasksMode",
            "view_opened view=tasks", "onTasksMode" }));
    // The selection follows the host's flag, not the clicks.
    QCOMPARE(bar.tasksSegment()->look().fill, AppTheme::named(QStringLiteral("Dark")).accent);
    // An unselected segment has an invalid fill colour. The callbacks here only write to the log,
    // so the schedule click has not moved the highlight; the setState() call below does.
    QVERIFY(!bar.scheduleSegment()->look().fill.isValid());
    bar.setState({ true, false, false, true });
    QVERIFY(!bar.tasksSegment()->look().fill.isValid());
    QCOMPARE(bar.scheduleSegment()->look().textColor, QColor(Qt::white));
}

void FooterBarTest::menuItemsRecordNothing()
{
    Bar b;
    FooterBarSection& bar = b.make(true);
    QCOMPARE(bar.moreViewsButton()->toolTip(), QStringLiteral("More views"));
    QStringList titles;
    for (QAction* item : bar.moreViewsButton()->menu()->actions()) {
        titles << item->text();
        // Triggering the action directly runs its handler without opening the menu, which would
        // otherwise wait for input.
        item->trigger();
    }
    QCOMPARE(titles, (QStringList { "Analytics", "History", "Todos" }));
    // No "view_opened" entries here, unlike the two segments, which record one on each click.
    QCOMPARE(b.log, (QStringList { "onAnalyticsTap", "onHistoryTap", "onTodosTap" }));
    QVERIFY(!bar.state().isScheduleActive);
}

void FooterBarTest::detachAndDock()
{
    Bar b;
    FooterBarSection& bar = b.make(false);
    // Symbol and hint describe what a click will do, not the present mode: docked, the button
    // offers to detach, and detached, it offers to dock.
    QCOMPARE(bar.detachButton()->look().symbol, QStringLiteral("macwindow"));
    QCOMPARE(bar.detachButton()->hint(), QStringLiteral("Detach Window"));
    bool modeAtEvent = true;
    // The event is recorded while the old mode still holds.
    QObject::connect(&b.mode, &AppWindowMode::presentationChanged, &b.mode, [&] { modeAtEvent = b.log.size() == 1; });
    // The click logs its event and then switches the mode. When presentationChanged arrives, the
    // log must therefore already hold exactly one entry; recording after the switch would leave it
    // empty at that moment.
    QTest::mouseClick(bar.detachButton(), Qt::LeftButton);
    QCOMPARE(b.log, QStringList { "window_mode_toggled to=window" });
    QVERIFY(modeAtEvent);
    QCOMPARE(b.mode.presentation(), DrawerPresentation::window);
    QCOMPARE(bar.detachButton()->look().symbol, QStringLiteral("menubar.arrow.up.rectangle"));
    QCOMPARE(bar.detachButton()->hint(), QStringLiteral("Dock to Tray"));

    QTest::mouseClick(bar.detachButton(), Qt::LeftButton);
    // The event names the mode being switched to, so the way back reads "to=panel".
    QCOMPARE(b.log.last(), QStringLiteral("window_mode_toggled to=panel"));
    QCOMPARE(b.mode.presentation(), DrawerPresentation::panel);

    // A change from elsewhere (the menu, a hot key) redraws the button.
    b.mode.setPresentation(DrawerPresentation::window);
    QCOMPARE(bar.detachButton()->hint(), QStringLiteral("Dock to Tray"));
}

void FooterBarTest::gridAndEditLooks()
{
    Bar b;
    const AppTheme dark = AppTheme::named(QStringLiteral("Dark"));
    FooterBarSection& bar = b.make(true, { false, true, true, true });
    // The symbol shows the layout in use, while the hint names the one a click leads to: in the
    // grid the hint is "List View", in the list it is "Grid View".
    QCOMPARE(bar.gridToggle()->look().symbol, QStringLiteral("rectangle.split.2x1"));
    QCOMPARE(bar.gridToggle()->hint(), QStringLiteral("List View"));
    QCOMPARE(bar.gridToggle()->look().color, dark.accent);
    QCOMPARE(bar.editToggle()->look().symbol, QStringLiteral("checkmark.circle.fill"));
    QCOMPARE(bar.editToggle()->hint(), QStringLiteral("Done"));
    // Looks follow the state the host sets, so the same bar changes its symbols, hints and colours
    // without being built again.
    bar.setState({ false, false, false, true });
    QCOMPARE(bar.gridToggle()->look().symbol, QStringLiteral("list.bullet"));
    QCOMPARE(bar.gridToggle()->hint(), QStringLiteral("Grid View"));
    QCOMPARE(bar.editToggle()->hint(), QStringLiteral("Select Tasks"));
    QVERIFY(bar.editToggle()->look().color != dark.accent);
    QTest::mouseClick(bar.gridToggle(), Qt::LeftButton);
    QTest::mouseClick(bar.editToggle(), Qt::LeftButton);
    // Both toggles only call the host and record no usage event.
    QCOMPARE(b.log, (QStringList { "onGridToggle", "onEditToggle" }));
}

void FooterBarTest::productButtonOpensTheSite()
{
    Bar b;
    FooterBarSection& bar = b.make(true);
    QCOMPARE(bar.productButton()->look().text, QStringLiteral("Quorent"));
    // The expected text is built from webSiteDomain(), so the test does not repeat the domain.
    QCOMPARE(bar.productButton()->toolTip(), QStringLiteral("Open ") + FooterBarSection::webSiteDomain());
    QTest::mouseClick(bar.productButton(), Qt::LeftButton);
    QCOMPARE(b.opened, QList<QUrl> { FooterBarSection::webSiteUrl() });
    QCOMPARE(FooterBarSection::webSiteUrl().scheme(), QStringLiteral("https"));
    // The log takes both usage events and callbacks, so an empty one means the click caused
    // neither.
    QVERIFY(b.log.isEmpty());
}

void FooterBarTest::hintsOnlyWithSettingAndHover()
{
    Bar b;
    FooterBarSection& bar = b.make(true);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    BarButton* gear = bar.settingsButton();
    QVERIFY(!gear->showsHint());
    // Sets the hover state directly, so the test does not depend on where the real mouse pointer
    // is.
    gear->setHovered(true);
    QVERIFY(gear->showsHint());
    QCOMPARE(gear->tooltip()->edge(), HintEdge::top);
    // The button is still hovered, so the hint has to go as soon as the setting changes, not at
    // the next hover. The settings file starts out empty, so the check above also shows that hints
    // are on by default.
    b.defaults.set(QStringLiteral("showButtonHints"), false);
    QVERIFY(!gear->showsHint());
    // The plain Qt tooltip does not depend on the setting, so the button still has a description
    // with hints off.
    QCOMPARE(gear->toolTip(), QStringLiteral("Settings"));
}

QTEST_MAIN(FooterBarTest)
#include "tst_footer_bar.moc"
