/*
 * Checks two kinds of drawer state: which panel is active, and whether the drawer is shown as a
 * panel or as a window. Panels are compared in a table of pairs, DrawerState is watched through a
 * signal spy, and AppWindowMode runs on a Defaults store in a temporary directory, so the stored
 * text and the resulting mode can be checked against one another. Functions ending in _data supply
 * rows to the slot of the same name.
 */
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "ui/AppWindowMode.h"
#include "ui/DrawerState.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Registers the type with Qt's meta-type system, through which addColumn and QFETCH store and
// return the column values.
Q_DECLARE_METATYPE(ActivePanel)

namespace {
// Sets just the id and title, so two tasks made here with the same title differ in nothing but
// their id.
Task makeTask(const QUuid& id, const QString& title)
{
    Task task;
    task.id = id;
    task.title = title;
    return task;
}
} // namespace

class ShellStateTest : public QObject {
    Q_OBJECT

private slots:
    // Editor panels are equal when they refer to the same task id, or when both are for a new
    // task; the other task fields do not count.
    void panelEquality_data()
    {
        QTest::addColumn<ActivePanel>("a");
        QTest::addColumn<ActivePanel>("b");
        QTest::addColumn<bool>("equal");
        const QUuid idA = QUuid::createUuid();
        const QUuid idB = QUuid::createUuid();
        Task a = makeTask(idA, QStringLiteral("Write"));
        Task aEdited = makeTask(idA, QStringLiteral("Write more"));
        // With the title and start time both changed, the "same id" row passes if the comparison
        // looks at the id and not at the whole task.
        aEdited.startTime = QDateTime(QDate(2026, 3, 2), QTime(10, 0));
        const Task b = makeTask(idB, QStringLiteral("Write"));
        using K = ActivePanel::Kind;

        QTest::newRow("new task == new task") << ActivePanel::taskEditor() << ActivePanel::taskEditor() << true;
        QTest::newRow("payload-free taskEditor is the new-task editor")
            << ActivePanel(K::taskEditor) << ActivePanel::taskEditor() << true;
        QTest::newRow("new task != editing a task") << ActivePanel::taskEditor() << ActivePanel::taskEditor(a) << false;
        QTest::newRow("same id, other fields differ")
            << ActivePanel::taskEditor(a) << ActivePanel::taskEditor(aEdited) << true;
        QTest::newRow("other id, same fields") << ActivePanel::taskEditor(a) << ActivePanel::taskEditor(b) << false;
        QTest::newRow("none == none") << ActivePanel(K::none) << ActivePanel() << true;
        QTest::newRow("week != todos") << ActivePanel(K::week) << ActivePanel(K::todos) << false;
        QTest::newRow("editor != none") << ActivePanel::taskEditor() << ActivePanel(K::none) << false;
    }

    void panelEquality()
    {
        QFETCH(ActivePanel, a);
        QFETCH(ActivePanel, b);
        QFETCH(bool, equal);
        QCOMPARE(a == b, equal);
        // Repeated with the operands swapped, so an operator that treats its two sides differently
        // fails.
        QCOMPARE(b == a, equal);
    }

    void drawerStateStartsEmptyAndAlwaysAnnounces()
    {
        DrawerState state;
        QCOMPARE(state.activePanel().kind(), ActivePanel::Kind::none);
        QSignalSpy spy(&state, &DrawerState::activePanelChanged);
        state.setActivePanel(ActivePanel::Kind::week);
        // Setting the panel that is already active must emit again: two identical calls give a
        // count of 2, not 1.
        state.setActivePanel(ActivePanel::Kind::week);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(state.activePanel().kind(), ActivePanel::Kind::week);
    }

    // The stored text must match exactly, including case; anything else, such as "Window" or a
    // bool, falls back to panel.
    void windowModeFromSetting_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<DrawerPresentation>("expected");
        QTest::newRow("unset") << QVariant() << DrawerPresentation::panel;
        QTest::newRow("panel") << QVariant(QStringLiteral("panel")) << DrawerPresentation::panel;
        QTest::newRow("window") << QVariant(QStringLiteral("window")) << DrawerPresentation::window;
        QTest::newRow("other case") << QVariant(QStringLiteral("Window")) << DrawerPresentation::panel;
        QTest::newRow("not a string") << QVariant(true) << DrawerPresentation::panel;
    }

    void windowModeFromSetting()
    {
        QFETCH(QVariant, stored);
        QFETCH(DrawerPresentation, expected);
        QTemporaryDir dir;
        Defaults defaults(dir.filePath(QStringLiteral("d.json")));
        // The invalid variant of the "unset" row is not stored, so the key stays absent and
        // reading it at the end must again give an invalid value.
        if (stored.isValid())
            defaults.set(settings::drawerPresentation.key(), stored);
        AppWindowMode mode(defaults);
        QCOMPARE(mode.presentation(), expected);
        // Reading never writes back.
        QCOMPARE(defaults.value(settings::drawerPresentation.key()), stored);
    }

    // The store starts without the key, so the mode begins as panel and the first toggle goes to
    // window. Both steps must be written as raw text and announced.
    void toggleStoresRawValue()
    {
        QTemporaryDir dir;
        Defaults defaults(dir.filePath(QStringLiteral("d.json")));
        AppWindowMode mode(defaults);
        QSignalSpy spy(&mode, &AppWindowMode::presentationChanged);
        mode.toggle();
        QCOMPARE(mode.presentation(), DrawerPresentation::window);
        QCOMPARE(defaults.string(settings::drawerPresentation.key()), QStringLiteral("window"));
        mode.toggle();
        QCOMPARE(mode.presentation(), DrawerPresentation::panel);
        QCOMPARE(defaults.string(settings::drawerPresentation.key()), QStringLiteral("panel"));
        QCOMPARE(spy.count(), 2);
    }

    void settingSameValueAnnouncesWithoutWriting()
    {
        QTemporaryDir dir;
        Defaults defaults(dir.filePath(QStringLiteral("d.json")));
        AppWindowMode mode(defaults);
        QSignalSpy announced(&mode, &AppWindowMode::presentationChanged);
        QSignalSpy written(&defaults, &Defaults::changed);
        // Panel is already the mode in force by fallback. Setting it still announces once, but
        // writes nothing, so the key remains absent.
        mode.setPresentation(DrawerPresentation::panel);
        QCOMPARE(announced.count(), 1);
        QCOMPARE(written.count(), 0);
        QVERIFY(!defaults.contains(settings::drawerPresentation.key()));
    }

    void rawValues()
    {
        QCOMPARE(rawValue(DrawerPresentation::panel), QStringLiteral("panel"));
        QCOMPARE(rawValue(DrawerPresentation::window), QStringLiteral("window"));
        QCOMPARE(drawerPresentationFromRaw(QStringLiteral("window")), DrawerPresentation::window);
        // Parsing is case-sensitive and yields an empty result for unknown text; the fallback to
        // panel is therefore applied by the caller.
        QVERIFY(!drawerPresentationFromRaw(QStringLiteral("WINDOW")));
        QVERIFY(!drawerPresentationFromRaw(QString()));
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(ShellStateTest)
#include "tst_shell_state.moc"
