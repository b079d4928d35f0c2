// What the settings panel decides without widgets: which page the card flags
// select and how it changes, the list rows' clicks, the usage-data switch,
// the themes, the opacity text and where the colour dialog goes.

#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "settings/panel/AppearanceSettings.h"
#include "settings/panel/SettingsCard.h"
#include "settings/panel/SettingsListRows.h"
#include "settings/panel/SettingsPanelModel.h"

#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// Test columns, QFETCH and the QVariant arguments kept by QSignalSpy need these types known to
// Qt's meta-type system. The aliases Page and Cards below name the same types, so they are covered
// too.
Q_DECLARE_METATYPE(std::optional<SettingsCard>)
Q_DECLARE_METATYPE(SettingsCard)
Q_DECLARE_METATYPE(SettingsTheme)
Q_DECLARE_METATYPE(QList<SettingsCard>)

namespace {

using Page = std::optional<SettingsCard>;
using Cards = QList<SettingsCard>;

// Gives a test its own settings store in a temporary directory, so flags set by one test or row
// can't leak into the next.
struct Fixture {
    // Must stay declared before `defaults`: members are initialised in this order, and the store's
    // path comes from the directory. Destruction runs the other way, so the store goes before its
    // directory is removed.
    QTemporaryDir dir;
    std::unique_ptr<Defaults> defaults = std::make_unique<Defaults>(dir.filePath(QStringLiteral("defaults.json")));

    // Writes straight to the store, past any model, so a model that already exists sees these as
    // outside changes.
    void turnOn(const Cards& cards)
    {
        for (SettingsCard card : cards)
            settingscards::flag(card).write(*defaults, true);
    }
};

} // namespace

// Drives the panel's logic through a real settings store. Card flags in the store decide the page,
// SettingsPanelModel turns flag changes into pageChanged signals carrying the old page, the new
// page and whether to animate, and the list functions report through callbacks the tests supply.
// An empty Page stands for the list.
class SettingsPanelModelTest : public QObject {
    Q_OBJECT
private slots:
    // Several flags may be on at once, and a fixed order picks the page. The rows turn cards on in
    // an order that differs from that ranking, so neither the first nor the last flag written can
    // explain all the results.
    void theFirstFlagInTheOrderWins_data()
    {
        QTest::addColumn<Cards>("on");
        QTest::addColumn<Page>("shown");
        QTest::newRow("no flag: the list") << Cards {} << Page();
        QTest::newRow("an opened card comes before its overview")
            << Cards { SettingsCard::integrations, SettingsCard::jira } << Page(SettingsCard::jira);
        // The winner is third of four here, so a rule of "last one written" would fail this row.
        QTest::newRow("calendar sync before every integration card") << Cards { SettingsCard::notion,
            SettingsCard::slack, SettingsCard::calendarSync, SettingsCard::integrations }
                                                                     << Page(SettingsCard::calendarSync);
        QTest::newRow("notion before claude code")
            << Cards { SettingsCard::claudeCode, SettingsCard::notion } << Page(SettingsCard::notion);
        QTest::newRow("hidden items before integrations")
            << Cards { SettingsCard::integrations, SettingsCard::hiddenItems } << Page(SettingsCard::hiddenItems);
        QTest::newRow("appearance before notifications")
            << Cards { SettingsCard::notifications, SettingsCard::appearance } << Page(SettingsCard::appearance);
        QTest::newRow("notifications before updates")
            << Cards { SettingsCard::updates, SettingsCard::notifications } << Page(SettingsCard::notifications);
    }

    void theFirstFlagInTheOrderWins()
    {
        QFETCH(Cards, on);
        QFETCH(Page, shown);
        Fixture f;
        f.turnOn(on);
        // Asks the store directly first, then through a new model, so a failure shows whether the
        // ranking or the model's start-up is at fault.
        QCOMPARE(settingscards::shownCard(*f.defaults), shown);
        // A panel made now opens on that page.
        SettingsPanelModel model(*f.defaults);
        QCOMPARE(model.page(), shown);
    }

    // Each card is shown by its own flag, under its own key; the appearance
    // flag's key differs from its name.
    void eachFlagShowsItsOwnCard()
    {
        // Two cards sharing a key or a view name would collapse into one set entry, and the size
        // checks after the loop would fail.
        QSet<QString> keys;
        QSet<QString> names;
        for (SettingsCard card : settingscards::order()) {
            // A new store per card leaves one flag on at a time; with a shared one, a
            // higher-ranked card would hide the later ones.
            Fixture f;
            f.turnOn({ card });
            QCOMPARE(settingscards::shownCard(*f.defaults), Page(card));
            keys.insert(settingscards::flag(card).key());
            names.insert(settingscards::viewName(card));
        }
        QCOMPARE(keys.size(), settingscards::order().size());
        QCOMPARE(names.size(), settingscards::order().size());
        QCOMPARE(settingscards::flag(SettingsCard::appearance).key(), QStringLiteral("settings_showAppearanceCard"));
        // A flag stored as something other than a bool that reads true still counts.
        Fixture f;
        // Writes by key, past the flag's own typed write, to get a string into the store.
        f.defaults->set(settings::showStorageCard.key(), QStringLiteral("YES"));
        QCOMPARE(settingscards::shownCard(*f.defaults), Page(SettingsCard::storage));
    }

    // In each row the closed card is the one on screen, so closing it must change the page. What
    // appears next is the best-ranked flag still on, or the list when none is left.
    void closingACardShowsWhatIsLeft_data()
    {
        QTest::addColumn<Cards>("on");
        QTest::addColumn<SettingsCard>("closed");
        QTest::addColumn<Page>("shown");
        QTest::newRow("jira over the overview") << Cards { SettingsCard::integrations, SettingsCard::jira }
                                                << SettingsCard::jira << Page(SettingsCard::integrations);
        QTest::newRow("calendar sync over the overview")
            << Cards { SettingsCard::integrations, SettingsCard::calendarSync } << SettingsCard::calendarSync
            << Page(SettingsCard::integrations);
        // With the overview's flag off there is nothing beneath the card, so closing it leads to
        // the list and not to the overview.
        QTest::newRow("calendar sync restored alone")
            << Cards { SettingsCard::calendarSync } << SettingsCard::calendarSync << Page();
        QTest::newRow("appearance over notifications")
            << Cards { SettingsCard::appearance, SettingsCard::notifications } << SettingsCard::appearance
            << Page(SettingsCard::notifications);
        QTest::newRow("the overview itself")
            << Cards { SettingsCard::integrations } << SettingsCard::integrations << Page();
    }

    void closingACardShowsWhatIsLeft()
    {
        QFETCH(Cards, on);
        QFETCH(SettingsCard, closed);
        QFETCH(Page, shown);
        Fixture f;
        f.turnOn(on);
        SettingsPanelModel model(*f.defaults);
        // Created after the model, so the spy counts what closing the card causes and nothing from
        // setting up.
        QSignalSpy changes(&model, &SettingsPanelModel::pageChanged);
        model.setShowing(closed, false);
        QCOMPARE(model.page(), shown);
        // Exactly one signal: a model that reported both its own call and the store's change would
        // give two.
        QCOMPARE(changes.size(), 1);
        // Argument 0 is the page being left, 1 the new page and 2 whether to animate. The spy
        // keeps them as QVariants, hence value<Page>().
        QCOMPARE(changes.at(0).at(0).value<Page>(), Page(closed));
        QCOMPARE(changes.at(0).at(2).toBool(), true);
        // Only the closed card's flag went off.
        for (SettingsCard card : on)
            QCOMPARE(model.isShowing(card), card != closed);
    }

    // Changes through the panel animate; a flag written elsewhere swaps the
    // page at once; a flag behind the shown card changes nothing on screen.
    void onlyPanelChangesAnimate()
    {
        // The signal count runs through the whole test: 1 after opening storage, 2 after the
        // outside close, 3 after opening appearance, 4 after the outside close that reveals
        // notifications. An added step shifts the later numbers.
        Fixture f;
        SettingsPanelModel model(*f.defaults);
        QSignalSpy changes(&model, &SettingsPanelModel::pageChanged);

        // No transition is passed, and the default one animates.
        model.setShowing(SettingsCard::storage, true);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.last().at(1).value<Page>(), Page(SettingsCard::storage));
        QVERIFY(changes.last().at(2).toBool());

        // Goes to the store instead of the model, as another part of the app would. The count is
        // checked right after, with no event loop run, so the model has to react during the write.
        settings::showStorageCard.write(*f.defaults, false);
        QCOMPARE(changes.size(), 2);
        QCOMPARE(model.page(), Page());
        QVERIFY(!changes.last().at(2).toBool());

        // Opening a card that is open already leaves no animation pending
        // for the next outside change.
        model.setShowing(SettingsCard::appearance, true, SettingsPanelModel::Transition::immediate);
        // The same call as a panel change, but Transition::immediate turns the animation off.
        QVERIFY(!changes.last().at(2).toBool());
        // The flag is already on, so no page change follows and the count stays at 3. A model that
        // marked the next change as animated here would still hold that mark when appearance
        // closes below.
        model.setShowing(SettingsCard::appearance, true);
        QCOMPARE(changes.size(), 3);
        // Notifications ranks behind appearance, so its flag goes on without changing the page.
        settings::showNotificationsCard.write(*f.defaults, true);
        QCOMPARE(changes.size(), 3);
        settings::showAppearanceCard.write(*f.defaults, false);
        QCOMPARE(changes.size(), 4);
        QCOMPARE(model.page(), Page(SettingsCard::notifications));
        // This is where a mark left over from the repeated open would show, as an animation on an
        // outside change.
        QVERIFY(!changes.last().at(2).toBool());

        // Other settings are no page change.
        settings::selectedTheme.write(*f.defaults, QStringLiteral("Dark"));
        QCOMPARE(changes.size(), 4);
    }

    // Clicks every list row in turn and checks the order of effects: the card's flag is on by the
    // time the recorder is called.
    void rowClicksOpenTheirCardThenRecord()
    {
        Fixture f;
        SettingsPanelModel model(*f.defaults);
        QStringList recorded;
        QList<SettingsListRow> rows;
        // The groups are joined in list order, which is also the order the expected events follow.
        for (const QList<SettingsListRow>& group : settingslist::groups())
            rows += group;
        for (const SettingsListRow& row : std::as_const(rows)) {
            // Captures by reference, including the loop's row, so it must not outlive this pass. A
            // failed check inside returns from the lambda alone: the test is marked as failed, the
            // event is not added, and the loop goes on.
            const settingslist::UsageRecorder record
                = [&](const QString& name, const QMap<QString, QString>& properties) {
                      // The flag is written before the event is recorded.
                      QVERIFY(model.isShowing(row.card));
                      QCOMPARE(properties.keys(), QStringList { QStringLiteral("section") });
                      recorded << name + QLatin1Char(' ') + properties.value(QStringLiteral("section"));
                  };
            settingslist::open(model, row, record);
            // Repeated outside the recorder because a row that sends no event would otherwise go
            // unchecked.
            QVERIFY(model.isShowing(row.card));
            // Closes the card again so the next row starts with no card left open by this one.
            settingscards::flag(row.card).write(*f.defaults, false);
        }
        const QStringList expected { "settings_opened clock", "settings_opened notifications",
            "settings_opened shortcuts", "settings_opened autostart", "settings_opened appearance",
            "settings_opened storage", "settings_opened button_hints", "settings_opened ai_delegation",
            "settings_opened claude_code", "settings_opened chatgpt", "settings_opened integrations",
            "settings_opened updates" };
        // Hidden Items opens its card without an event.
        QCOMPARE(recorded, expected);
        // Twelve events from thirteen rows: the one extra is Hidden Items. A new row needs its
        // event in the list above, or a change to this sum if it sends none.
        QCOMPARE(rows.size(), expected.size() + 1);
    }

    void privacySwitchStoresBeforeRecording_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QStringList>("calls");
        // The trailing 0 is the number of properties sent with the event.
        QTest::newRow("on: opt-in stored, then one event")
            << true << QStringList { "setOptIn true", "analytics_opted_in 0" };
        QTest::newRow("off: opt-out stored, no event") << false << QStringList { "setOptIn false" };
    }

    void privacySwitchStoresBeforeRecording()
    {
        QFETCH(bool, on);
        QFETCH(QStringList, calls);
        QStringList log;
        // Both callbacks append to one log, so comparing it checks the order of the calls as well
        // as the calls themselves. With the switch off, the recorder must not run at all.
        settingslist::changeOptIn(
            on, [&](bool value) { log << QStringLiteral("setOptIn ") + (value ? "true" : "false"); },
            [&](const QString& name, const QMap<QString, QString>& properties) {
                log << name + QLatin1Char(' ') + QString::number(properties.size());
            });
        QCOMPARE(log, calls);
    }

    void helpPagesAreOnTheProductSite()
    {
        for (const char* path : { "/how-to-use", "/faq", "/feedback" }) {
            // The path must come through unchanged, leading slash included, in an https address.
            const QUrl url = settingslist::helpPage(QString::fromLatin1(path));
            QVERIFY(url.isValid());
            QCOMPARE(url.scheme(), QStringLiteral("https"));
            QCOMPARE(url.path(), QString::fromLatin1(path));
        }
    }

    // Matching is exact in case and spacing. `known` is whether the text parses, `marked` the
    // theme the list shows, so text that doesn't parse has both a false and a fallback.
    void themeRawValues_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("known");
        QTest::addColumn<SettingsTheme>("marked");
        QTest::newRow("System") << "System" << true << SettingsTheme::system;
        QTest::newRow("Solarized Dark") << "Solarized Dark" << true << SettingsTheme::solarizedDark;
        QTest::newRow("Custom") << "Custom" << true << SettingsTheme::custom;
        // The rest of the app draws Dark for these; the list marks System.
        QTest::newRow("lower-case dark") << "dark" << false << SettingsTheme::system;
        QTest::newRow("trailing space") << "Nord " << false << SettingsTheme::system;
        QTest::newRow("unknown") << "Neon" << false << SettingsTheme::system;
    }

    void themeRawValues()
    {
        QFETCH(QString, stored);
        QFETCH(bool, known);
        QFETCH(SettingsTheme, marked);
        // Parsing reports unknown text as an empty optional; the fallback to System happens in
        // selected(), checked below. Keeping them apart lets a caller tell a stored System from an
        // unreadable value.
        QCOMPARE(settingstheme::fromRawValue(stored).has_value(), known);
        Fixture f;
        settings::selectedTheme.write(*f.defaults, stored);
        QCOMPARE(settingstheme::selected(*f.defaults), marked);
        // Every case survives a round trip through its stored text.
        for (SettingsTheme theme : settingstheme::allCases()) {
            // Each pass overwrites the value before it, starting with the row's own text, even
            // when that was unknown. A case whose stored text didn't parse back would come out as
            // System and fail.
            settingstheme::select(*f.defaults, theme);
            QCOMPARE(settingstheme::selected(*f.defaults), theme);
        }
    }

    // The percentage is cut to a whole number, so 0.576 gives 57 and not 58, yet slider steps that
    // land just below a whole number in binary must keep their own value.
    void opacityPercent_data()
    {
        QTest::addColumn<double>("opacity");
        QTest::addColumn<QString>("text");
        QTest::newRow("opaque") << 1.0 << "100%";
        QTest::newRow("cut, not rounded") << 0.576 << "57%";
        QTest::newRow("the lowest step") << 0.4 << "40%";
        // 0.58 × 100 is 57.999… in binary; the step still reads as itself.
        QTest::newRow("a step a hair short in binary") << 0.58 << "58%";
        // Multiplying this back by 100 also lands slightly under 57, so a bare cut would show 56%.
        QTest::newRow("slider step 0.57") << 57 / 100.0 << "57%";
        // Bounds any allowance for binary error: 99.9 must still read 99%, so it has to stay under
        // a tenth of a percent.
        QTest::newRow("just under one") << 0.999 << "99%";
    }

    void opacityPercent()
    {
        QFETCH(double, opacity);
        QFETCH(QString, text);
        QCOMPARE(appearance::opacityPercentText(opacity), text);
    }

    // The dialog goes 10 to the right of the window if it fits, else 10 to the left, else on the
    // roomier side pushed back into the work area. Its middle lines up with the window's, then is
    // kept inside the area too.
    void colorPanelPlacement_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QSize>("panel");
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<QPoint>("origin");
        const QRect full(0, 0, 1920, 1080);
        // x is 100 + 400 + 10 = 510 and y is 200 + (600 - 400) / 2 = 300. The edge is x plus
        // width; QRect::right() is one less and would give 509.
        QTest::newRow("room on the right") << QRect(100, 200, 400, 600) << QSize(300, 400) << full << QPoint(510, 300);
        // The window ends at 1920, leaving nothing to the right, so x is 1520 - 10 - 300 = 1210.
        QTest::newRow("window at the right edge: left of it")
            << QRect(1520, 200, 400, 600) << QSize(300, 400) << full << QPoint(1210, 300);
        // 1280 wide, the default right-docked drawer: the panel had 53 of its 531 points on screen.
        QTest::newRow("right-docked drawer on a small screen")
            << QRect(560, 0, 720, 550) << QSize(531, 420) << QRect(0, 0, 1280, 800) << QPoint(19, 65);
        // The left has 99 free and the right none, both too little for 531. The left wins, and 99
        // - 10 - 531 = -442 is pushed to 0.
        QTest::newRow("no room on either side: over the window, inside the area")
            << QRect(99, 0, 1181, 550) << QSize(531, 420) << QRect(0, 0, 1280, 800) << QPoint(0, 65);
        // The right has 380 free and the left none, so x starts at 910 and is pulled back to 1280
        // - 531 = 749.
        QTest::newRow("more room on the right, not enough")
            << QRect(0, 0, 900, 550) << QSize(531, 420) << QRect(0, 0, 1280, 800) << QPoint(749, 65);
        QTest::newRow("middle above half the panel: top edge")
            << QRect(100, 0, 400, 300) << QSize(300, 400) << full << QPoint(510, 0);
        // Centring gives 28 + (300 - 400) / 2 = -22; the limit is the area's own top, 28, not 0.
        QTest::newRow("below a top panel")
            << QRect(100, 28, 400, 300) << QSize(300, 400) << QRect(0, 28, 1920, 1052) << QPoint(510, 28);
        // Centring gives 900 + (180 - 400) / 2 = 790, which would end at 1190, so y is pulled up
        // to 1080 - 400 = 680.
        QTest::newRow("low window: bottom edge")
            << QRect(100, 900, 400, 180) << QSize(300, 400) << full << QPoint(510, 680);
        // The window ends at -400, so the spot to its right, -390, is itself off the area. Fitting
        // before the right edge is not enough; x must also be held at the left edge.
        QTest::newRow("window off the left of the screen")
            << QRect(-900, 100, 500, 400) << QSize(300, 200) << full << QPoint(0, 200);
        // Negative coordinates are normal here. The area ends at 0, so the right side fails at -10
        // + 300 = 290, and the left gives -1300 - 10 - 300 = -1610.
        QTest::newRow("second screen on the left")
            << QRect(-1300, 0, 1280, 550) << QSize(300, 200) << QRect(-1920, 0, 1920, 1080) << QPoint(-1610, 175);
        // The dialog can't fit, and holding its bottom at 800 would put its top at -100. The top
        // edge takes priority, so y is 0.
        QTest::newRow("panel taller than the area")
            << QRect(100, 0, 400, 300) << QSize(300, 900) << QRect(0, 0, 1280, 800) << QPoint(510, 0);
    }

    void colorPanelPlacement()
    {
        QFETCH(QRect, window);
        QFETCH(QSize, panel);
        QFETCH(QRect, workArea);
        QFETCH(QPoint, origin);
        // Window, dialog size and work area are all passed in, so multi-screen layouts are tested
        // without any screen.
        QCOMPARE(appearance::colorPanelPosition(window, panel, workArea), origin);
    }
};

// A QCoreApplication is enough, since the model, the store and the geometry code are used here
// without widgets.
QTEST_GUILESS_MAIN(SettingsPanelModelTest)
#include "tst_settings_panel_model.moc"
