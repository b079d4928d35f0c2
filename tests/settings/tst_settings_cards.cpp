// The settings' own cards beside the appearance card: start at login over a
// temporary XDG config home, storage, clock and schedule, notifications,
// button hints and keyboard shortcuts. Each control is driven as a user
// would and checked against what it stored. Pictures go to artifacts/.

#include "hotkeys/HotKeyManager.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/GlobalHotKeys.h"
#include "platform/LoginItem.h"
#include "platform/SettingsCatalog.h"
#include "settings/AppearanceCardView.h"
#include "settings/IntegrationsCardView.h"
#include "settings/SettingsAutostartCard.h"
#include "settings/SettingsButtonHintsCard.h"
#include "settings/SettingsClockCard.h"
#include "settings/SettingsNotificationsCard.h"
#include "settings/SettingsShortcutsCard.h"
#include "settings/SettingsStorageCard.h"
#include "settings/SettingsView.h"
#include "settings/panel/SettingsPanelModel.h"
#include "support/Animations.h"
#include "ui/CardGroup.h"
#include "ui/FaceWidgets.h"
#include "ui/ToggleSwitch.h"

#include <QDir>
#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Builds one settings card at a time over a temporary Defaults, works its controls and compares
// the screen with the store. Fixture supplies the context and shows the card, and click() and
// press() stand for the user. Effects outside the store are kept local: hot keys end in
// FakeHotKeys, the login entry in a temporary folder, and cloud resyncs in a counter. Some effects
// are queued, so tests first check that nothing has happened yet and then wait with QTRY.
// Animations are moved by hand, which keeps the checks independent of real time.
const AppTheme kTheme = AppTheme::named(QStringLiteral("Dark"));

// Records what is registered; nothing reaches the desktop.
class FakeHotKeys : public GlobalHotKeyBackend {
public:
    // Maps a ShortcutAction, as an integer, to the keysym registered for it at the moment.
    // Registering an id again replaces its entry, so the size is the number of actions with a live
    // key.
    QHash<int, quint32> registered;
    bool isAvailable() const override { return true; }
    QString unavailableReason() const override { return {}; }
    // Reports success each time and drops the modifiers, so a test can check which key was
    // registered but not what was held with it.
    Result registerHotKey(int id, quint32 keysym, Qt::KeyboardModifiers) override
    {
        registered.insert(id, keysym);
        return { true, {} };
    }
    // Removing an id that is not there does nothing, so it may be called for an action without a
    // key.
    void unregisterHotKey(int id) override { registered.remove(id); }
};

// Counts the key presses that reach it.
class KeySink : public QLineEdit {
public:
    // Counts KeyPress events alone. The ShortcutOverride that press() sends first does not go
    // through keyPressEvent().
    int presses = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        ++presses;
        // The key still does its normal work in the line edit after it is counted.
        QLineEdit::keyPressEvent(event);
    }
};

// Holds the store and the panel model but no card, because each test builds its own type. Cards
// are declared after the fixture and so are destroyed before the objects that their context points
// to.
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<Defaults> defaults = std::make_unique<Defaults>(dir.filePath(QStringLiteral("defaults.json")));
    std::unique_ptr<SettingsPanelModel> panel = std::make_unique<SettingsPanelModel>(*defaults);

    // The context borrows defaults and panel, and may therefore not be used after the fixture is
    // gone.
    SettingsCardContext context(SettingsCard card)
    {
        SettingsCardContext c;
        c.card = card;
        c.theme = kTheme;
        c.defaults = defaults.get();
        c.panel = panel.get();
        c.size = SettingsView::cardSize;
        return c;
    }

    // Shows the card in its usual size on the theme's background. The unique_ptr keeps ownership
    // and the returned pointer is for convenience. Tests that ask isVisible() need this call,
    // since a child is visible only when its window is shown.
    template <typename Card> Card* show(std::unique_ptr<Card>& card)
    {
        QPalette palette = card->palette();
        palette.setColor(QPalette::Window, kTheme.background);
        card->setPalette(palette);
        card->setAutoFillBackground(true);
        card->resize(SettingsView::cardSize);
        card->show();
        return card.get();
    }
};

// The card as shown, on the theme's background; it stays where it is, so a
// recorder keeps recording.
void savePicture(QWidget& card, const QString& name)
{
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    // Delivers pending layout requests alone, so the picture has the new layout while this call
    // does not set off other queued work.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QDir().mkpath(QStringLiteral("artifacts"));
    QVERIFY(card.grab().save(QStringLiteral("artifacts/") + name));
}

// Calls click() on the button, so neither its position nor a mouse event matters. click() does
// nothing on a disabled button, hence the check: without it a test would run on as if the user had
// acted. A failure here returns from this helper only.
void click(QAbstractButton* button)
{
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    button->click();
}

// A key press as the windowing system delivers it: the XKB key code of the
// physical key, Qt's key and the modifiers.
void press(QWidget* target, quint32 scanCode, int qtKey, Qt::KeyboardModifiers modifiers)
{
    // Qt asks with a ShortcutOverride before it delivers a key press, so both are sent in that
    // order. sendEvent() passes through the application's event filters before the target, which
    // calling the handler directly would not. The name is allowed because "override" is special
    // only after a function's declarator.
    QKeyEvent override(QEvent::ShortcutOverride, qtKey, modifiers, scanCode, 0, 0);
    QCoreApplication::sendEvent(target, &override);
    QKeyEvent event(QEvent::KeyPress, qtKey, modifiers, scanCode, 0, 0);
    QCoreApplication::sendEvent(target, &event);
}

// Reads the binding straight from the store, without asking the hot key manager or a card. When
// nothing readable is stored it returns key code 999, disabled, so a comparison fails cleanly.
// Zero would not do as the mark, because it is the code of the A key.
HotKeyBinding storedBinding(Defaults& defaults, ShortcutAction action)
{
    return HotKeyBinding::fromJson(defaults.data(shortcut::storageKey(action)))
        .value_or(HotKeyBinding { 999, 0, false });
}

} // namespace

// Needed for the HotKeyBinding column of the recorder's table. It stands outside the unnamed
// namespace because the macro specialises a template of the global one.
Q_DECLARE_METATYPE(HotKeyBinding)

class SettingsCardsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and each row, and redirects the standard paths for the whole process.
    void init() { QStandardPaths::setTestModeEnabled(true); }

    // --- Integrations overview ---

    // A row only turns on its card's flag; the overview's own flag stays on,
    // so closing that card comes back to the overview.
    void integrationsRowOpensItsCard_data()
    {
        // The card travels as an int and is cast back in the test, which spares a metatype
        // declaration for the enum. The keys are spelt out rather than taken from the settings, so
        // a changed key shows up here.
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("key");
        QTest::newRow("Calendar Sync") << int(SettingsCard::calendarSync) << QStringLiteral("showCalendarSyncCard");
        QTest::newRow("Code Review") << int(SettingsCard::codeReview) << QStringLiteral("showCodeReviewCard");
        QTest::newRow("Jira") << int(SettingsCard::jira) << QStringLiteral("showJiraCard");
        QTest::newRow("Asana") << int(SettingsCard::asana) << QStringLiteral("showAsanaCard");
        QTest::newRow("Trello") << int(SettingsCard::trello) << QStringLiteral("showTrelloCard");
        QTest::newRow("Todoist") << int(SettingsCard::todoist) << QStringLiteral("showTodoistCard");
        QTest::newRow("Slack") << int(SettingsCard::slack) << QStringLiteral("showSlackCard");
        QTest::newRow("Discord") << int(SettingsCard::discord) << QStringLiteral("showDiscordCard");
        QTest::newRow("Notion") << int(SettingsCard::notion) << QStringLiteral("showNotionCard");
    }
    // Checks the flags around one click. Two flags are on after it, the overview's and the chosen
    // card's, and shownCard() must prefer the chosen one.
    void integrationsRowOpensItsCard()
    {
        QFETCH(int, card);
        QFETCH(QString, key);
        const auto chosen = SettingsCard(card);
        Fixture f;
        settings::showIntegrationsCard.write(*f.defaults, true);
        // The filter lets a single card through, so first() is the row under test whatever its
        // place in the full list.
        auto overview = std::make_unique<IntegrationsCardView>(
            f.context(SettingsCard::integrations), [chosen](SettingsCard c) { return c == chosen; });
        f.show(overview);
        QCOMPARE(overview->rows().size(), 1);
        QCOMPARE(overview->rows().first().second, chosen);

        click(overview->rows().first().first);

        QCOMPARE(f.defaults->value(key), QVariant(true));
        QVERIFY(settings::showIntegrationsCard.read(*f.defaults));
        QCOMPARE(settingscards::shownCard(*f.defaults), std::optional<SettingsCard>(chosen));
        // Looks for side effects: apart from the chosen card and the overview, no flag in the list
        // may be on.
        for (const Setting<bool>* flag : settings::settingsCards) {
            if (flag->key() != key && flag != &settings::showIntegrationsCard)
                QVERIFY2(!flag->read(*f.defaults), qPrintable(flag->key()));
        }
        // Its card closing shows the overview again.
        f.panel->setShowing(chosen, false);
        // The overview's flag was left on, so it is next in line as soon as the chosen one goes
        // off.
        QCOMPARE(settingscards::shownCard(*f.defaults), std::optional<SettingsCard>(SettingsCard::integrations));
    }

    // Integrations this build has no card for are left out; the rest keep
    // their order and groups.
    void integrationsListsOnlyBuiltCards()
    {
        Fixture f;
        // A QSet has no order and the names are not given in display order, so the order checked
        // below can come only from the view.
        const QSet<SettingsCard> built { SettingsCard::asana, SettingsCard::calendarSync, SettingsCard::notion };
        // The filter refers to the set without copying it; the set is declared earlier and so
        // outlives the view.
        auto overview = std::make_unique<IntegrationsCardView>(
            f.context(SettingsCard::integrations), [&built](SettingsCard c) { return built.contains(c); });
        f.show(overview);
        QList<SettingsCard> listed;
        for (const auto& row : overview->rows())
            listed << row.second;
        QCOMPARE(
            listed, QList<SettingsCard>({ SettingsCard::calendarSync, SettingsCard::asana, SettingsCard::notion }));
        // Index 1 is Asana in the order just checked, so this ties the icon and the text to the
        // right row.
        QCOMPARE(overview->rows().at(1).first->content().icon, QStringLiteral("checklist"));
        QCOMPARE(overview->rows().at(1).first->content().text, QStringLiteral("Asana"));
        // Searches the whole tree of children, so a group left without rows would be counted too.
        QCOMPARE(overview->findChildren<CardGroup*>().size(), 3);
        savePicture(*overview, QStringLiteral("integrations-overview.png"));
    }

    // --- Start at login ---

    void autostartWritesAndRemovesTheEntry()
    {
        // Follows one full round, off to on to off, and compares three things at each end: the
        // file on disk, the switch and the setting.
        Fixture f;
        QTemporaryDir config;
        // The first argument takes the place of the user's config folder, so the real autostart
        // entries are not touched.
        const LoginItem item(config.path(), QStringLiteral("/opt/Quorent/quorent"));
        auto card = std::make_unique<AutostartCardView>(f.context(SettingsCard::autostart), item);
        f.show(card);
        QVERIFY(!card->startAtLoginSwitch()->isChecked());

        click(card->startAtLoginSwitch());
        QVERIFY(QFile::exists(config.filePath(QStringLiteral("autostart/quorent.desktop"))));
        // The item looks for itself, apart from the card, and must agree with the file and the
        // setting.
        QVERIFY(item.isRegistered());
        QCOMPARE(settings::autostartEnabled.read(*f.defaults), true);
        QVERIFY(card->errorLabel()->isHidden());
        savePicture(*card, QStringLiteral("autostart-on.png"));

        click(card->startAtLoginSwitch());
        // Turning it off removes the file; it is not kept in a disabled form.
        QVERIFY(!QFile::exists(config.filePath(QStringLiteral("autostart/quorent.desktop"))));
        QCOMPARE(settings::autostartEnabled.read(*f.defaults), false);
        QVERIFY(!card->startAtLoginSwitch()->isChecked());
    }

    // What is on disk wins over the setting. The cards here are only constructed, not shown, so
    // both the switch and the setting have to be right by the end of the constructor.
    void autostartShowsTheRealStateWhenItOpens()
    {
        Fixture f;
        QTemporaryDir config;
        const LoginItem item(config.path(), QStringLiteral("/opt/Quorent/quorent"));
        // Added outside the app while the setting says off.
        QVERIFY(item.setRegistered(true).ok);
        // Makes the setting contradict the entry just written, so that one of the two has to give
        // way.
        settings::autostartEnabled.write(*f.defaults, false);
        {
            // The block ends this card before the entry is removed, so the second card starts from
            // the new state instead of following a change.
            auto card = std::make_unique<AutostartCardView>(f.context(SettingsCard::autostart), item);
            QVERIFY(card->startAtLoginSwitch()->isChecked());
            QCOMPARE(settings::autostartEnabled.read(*f.defaults), true);
        }
        // Removed outside the app while the setting says on.
        QVERIFY(item.setRegistered(false).ok);
        auto card = std::make_unique<AutostartCardView>(f.context(SettingsCard::autostart), item);
        QVERIFY(!card->startAtLoginSwitch()->isChecked());
        QCOMPARE(settings::autostartEnabled.read(*f.defaults), false);
    }

    void autostartFailureTurnsTheSwitchBackAndSaysWhy()
    {
        Fixture f;
        QTemporaryDir config;
        // A file where the autostart folder belongs.
        QFile blocker(config.filePath(QStringLiteral("autostart")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        auto card = std::make_unique<AutostartCardView>(
            f.context(SettingsCard::autostart), LoginItem(config.path(), QStringLiteral("/opt/Quorent/quorent")));
        f.show(card);
        // Set before the click that causes the warning. Only its beginning is matched, so the rest
        // of the text is free to vary.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[LoginItem\\] Failed to register")));
        click(card->startAtLoginSwitch());
        // The click had turned the switch on. A failed attempt must take it back and store false,
        // so that neither claims an entry that does not exist.
        QVERIFY(!card->startAtLoginSwitch()->isChecked());
        QCOMPARE(settings::autostartEnabled.read(*f.defaults), false);
        QVERIFY(card->errorLabel()->isVisible());
        // The message has to name the path in the way, so the user can act on it.
        QVERIFY(card->errorLabel()->text().contains(config.filePath(QStringLiteral("autostart"))));
        savePicture(*card, QStringLiteral("autostart-failed.png"));
    }

    // --- Button hints and notifications ---

    void buttonHintsStoreBothSwitches()
    {
        Fixture f;
        auto card = std::make_unique<ButtonHintsCardView>(f.context(SettingsCard::buttonHints));
        f.show(card);
        QVERIFY(card->buttonHintsSwitch()->isChecked());
        QVERIFY(card->calendarEventHintsSwitch()->isChecked());

        click(card->buttonHintsSwitch());
        QCOMPARE(f.defaults->value(settings::showButtonHints.key()), QVariant(false));
        // Storing one switch must not store the other's default along with it.
        QVERIFY(!settings::showCalendarEventHints.isSet(*f.defaults));
        click(card->calendarEventHintsSwitch());
        QCOMPARE(f.defaults->value(settings::showCalendarEventHints.key()), QVariant(false));
        // A change from elsewhere shows at once.
        settings::showButtonHints.write(*f.defaults, true);
        // Checked without a turn of the event loop in between, so the card has to follow the write
        // directly.
        QVERIFY(card->buttonHintsSwitch()->isChecked());
        savePicture(*card, QStringLiteral("button-hints.png"));
    }

    // Starts from the defaults and changes each control in turn. The last part destroys the card
    // and reads the store again, which shows that nothing waits for the card to close before it is
    // saved.
    void notificationsStoreEachSettingOnItsOwn()
    {
        Fixture f;
        auto card = std::make_unique<NotificationsCardView>(f.context(SettingsCard::notifications));
        f.show(card);
        QVERIFY(card->notificationCenterSwitch()->isChecked());
        QVERIFY(!card->popupWindowSwitch()->isChecked());
        QVERIFY(!card->fullscreenAlertsSwitch()->isChecked());
        QCOMPARE(card->timerDisplayPicker()->value(), QStringLiteral("countdown"));

        click(card->popupWindowSwitch());
        click(card->fullscreenAlertsSwitch());
        QCOMPARE(f.defaults->value(settings::popupWindowEnabled.key()), QVariant(true));
        QCOMPARE(f.defaults->value(settings::fullscreenAlertsEnabled.key()), QVariant(true));
        QVERIFY(card->popupWindowSwitch()->isChecked()); // both alerts can be on
        click(card->notificationCenterSwitch());
        QCOMPARE(f.defaults->value(settings::notificationsCenterEnabled.key()), QVariant(false));
        click(card->timerDisplayPicker()->segment(QStringLiteral("stopwatch")));
        // Compared as the raw stored variant, so the text itself has to be in the store and not
        // merely be what read() returns.
        QCOMPARE(f.defaults->value(settings::timerDisplayMode.key()), QVariant(QStringLiteral("stopwatch")));
        savePicture(*card, QStringLiteral("notifications.png"));

        // Closing keeps every change.
        f.panel->setShowing(SettingsCard::notifications, true);
        // Destroys the card outright, which is harsher than hiding it.
        card.reset();
        QCOMPARE(settings::fullscreenAlertsEnabled.read(*f.defaults), true);
        QCOMPARE(settings::timerDisplayMode.read(*f.defaults), QStringLiteral("stopwatch"));
    }

    // --- Clock and schedule ---

    void clockCardStepsTheDayStart()
    {
        Fixture f;
        auto card = std::make_unique<ClockSettingsCardView>(f.context(SettingsCard::clockSettings));
        f.show(card);
        QVERIFY(!card->use24HourSwitch()->isChecked());
        QCOMPARE(card->dayStartLabel()->text(), QStringLiteral("12 AM"));
        // The secondary colour marks the untouched default; a changed value is drawn in the
        // foreground colour.
        QCOMPARE(card->dayStartLabel()->palette().color(QPalette::WindowText), kTheme.secondary);
        // Zero is the lower limit, so there is nothing to step down to.
        QVERIFY(!card->dayStartMinusButton()->isEnabled());
        QVERIFY(card->dayStartResetButton()->isHidden());
        QVERIFY(card->focusWindowBox()->isHidden());
        savePicture(*card, QStringLiteral("clock-defaults.png"));

        click(card->dayStartPlusButton());
        QCOMPARE(f.defaults->value(settings::dayStartMinutes.key()), QVariant(qint64(30)));
        // Minutes appear in the label only when they are not zero: 0 is "12 AM" and 30 is "12:30
        // AM".
        QCOMPARE(card->dayStartLabel()->text(), QStringLiteral("12:30 AM"));
        // The change eases in over 0.15 s: the label's colour and "Reset" fading in.
        const auto resetOpacity = [&] {
            // Fetches the effect anew on each call instead of keeping a pointer to it. Call it
            // only while the button carries an opacity effect, as the result of the cast is used
            // at once.
            return qobject_cast<QGraphicsOpacityEffect*>(card->dayStartResetButton()->graphicsEffect())->opacity();
        };
        QCOMPARE(animations::named(card.get(), QStringLiteral("dayStartChange"))->duration(), 150);
        // Puts the animation at its very start. The button is already visible there but fully
        // transparent, and the label still has its old colour.
        animations::stepTo(card.get(), 0);
        QCOMPARE(card->dayStartLabel()->palette().color(QPalette::WindowText), kTheme.secondary);
        QVERIFY(card->dayStartResetButton()->isVisible());
        QCOMPARE(resetOpacity(), 0.0);
        // Jumps to the end, so the final colour and opacity can be checked without waiting the 150
        // ms.
        animations::finish(card.get());
        QCOMPARE(card->dayStartLabel()->palette().color(QPalette::WindowText), kTheme.foreground);
        QVERIFY(card->dayStartResetButton()->isVisible());
        QCOMPARE(resetOpacity(), 1.0);

        click(card->use24HourSwitch());
        QCOMPARE(settings::use24HourClock.read(*f.defaults), true);
        // The same 30 minutes are written anew in the 24-hour form; the stored value does not
        // change.
        QCOMPARE(card->dayStartLabel()->text(), QStringLiteral("00:30"));

        // 1380 minutes are 23 hours, the last step allowed, so plus is disabled and minus leads to
        // 1380 - 30 = 1350.
        settings::dayStartMinutes.write(*f.defaults, 1380);
        QCOMPARE(card->dayStartLabel()->text(), QStringLiteral("23:00"));
        QVERIFY(!card->dayStartPlusButton()->isEnabled());
        click(card->dayStartMinusButton());
        QCOMPARE(settings::dayStartMinutes.read(*f.defaults), qint64(1350));

        click(card->dayStartResetButton());
        // The value is stored at once, while the fade that follows is only for show.
        QCOMPARE(settings::dayStartMinutes.read(*f.defaults), qint64(0));
        // "Reset" fades out before it goes.
        animations::stepTo(card.get(), 75);
        QVERIFY(card->dayStartResetButton()->isVisible());
        QVERIFY(resetOpacity() > 0.0 && resetOpacity() < 1.0);
        // The button is hidden only when the fade has ended; hidden at once, it would vanish
        // without one.
        animations::finish(card.get());
        QVERIFY(card->dayStartResetButton()->isHidden());
        QCOMPARE(card->dayStartLabel()->palette().color(QPalette::WindowText), kTheme.secondary);
    }

    // Works the two ends of the focus window and shows that they keep at least one step of 30
    // minutes between them.
    void clockCardKeepsTheFocusWindow()
    {
        Fixture f;
        auto card = std::make_unique<ClockSettingsCardView>(f.context(SettingsCard::clockSettings));
        f.show(card);
        click(card->focusHoursSwitch());
        QCOMPARE(settings::focusHoursEnabled.read(*f.defaults), true);
        QVERIFY(card->focusWindowBox()->isVisible());
        QCOMPARE(card->focusStartLabel()->text(), QStringLiteral("9 AM"));
        QCOMPARE(card->focusEndLabel()->text(), QStringLiteral("6 PM"));
        savePicture(*card, QStringLiteral("clock-focus-hours.png"));

        // 600 is 10:00 and 630 is 10:30, which is the narrowest window.
        settings::focusHoursStart.write(*f.defaults, 600);
        settings::focusHoursEnd.write(*f.defaults, 630);
        // Both clicks would close the window: start 600 + 30 meets the end at 630, and end 630 -
        // 30 meets the start at 600. The buttons are still enabled, as click() insists on that,
        // yet neither value moves.
        click(card->focusStartPlusButton());
        click(card->focusEndMinusButton());
        QCOMPARE(settings::focusHoursStart.read(*f.defaults), qint64(600));
        QCOMPARE(settings::focusHoursEnd.read(*f.defaults), qint64(630));
        // Widening is allowed: 630 + 30 = 660 minutes, which is 11 AM.
        click(card->focusEndPlusButton());
        QCOMPARE(settings::focusHoursEnd.read(*f.defaults), qint64(660));
        QCOMPARE(card->focusEndLabel()->text(), QStringLiteral("11 AM"));

        // Off keeps the window; on again shows it unchanged.
        click(card->focusHoursSwitch());
        QVERIFY(card->focusWindowBox()->isHidden());
        click(card->focusHoursSwitch());
        // The values are those from before the switch went off, not the first defaults of 9 AM and
        // 6 PM.
        QCOMPARE(card->focusStartLabel()->text(), QStringLiteral("10 AM"));
        QCOMPARE(card->focusEndLabel()->text(), QStringLiteral("11 AM"));
    }

    // --- Storage ---

    void storageCountsTasksAndResyncsOncePerChange()
    {
        Fixture f;
        Clock clock;
        // Shares its Defaults with the card, so both work on the same stored data.
        TaskManager tasks(*f.defaults, clock);
        int resyncs = 0;
        StorageCardView::Dependencies d;
        d.taskManager = &tasks;
        // Stands in for the sync status card. It is made without a parent; finding it below the
        // card later shows that it was taken in.
        auto* sync = new QLabel(QStringLiteral("sync status"));
        sync->setObjectName(QStringLiteral("SyncStatusStandIn"));
        d.syncStatusCard = sync;
        d.resyncAllToCloud = [&resyncs] { ++resyncs; };
        auto card = std::make_unique<StorageCardView>(f.context(SettingsCard::storage), d);
        f.show(card);
        // Gives a resync queued by opening a chance to run; without this turn the zero below would
        // prove little.
        QCoreApplication::processEvents();
        QCOMPARE(resyncs, 0); // opening is no change
        QVERIFY(card->findChild<QLabel*>(QStringLiteral("SyncStatusStandIn")));
        QVERIFY(card->icloudSwitch()->isChecked());
        QVERIFY(card->dataSection()->isVisible());
        QCOMPARE(card->recordCountLabel()->text(), QStringLiteral("0"));
        QCOMPARE(card->storageEstimateLabel()->text(), QStringLiteral("2 B"));

        Task task;
        task.title = QStringLiteral("Write the report");
        tasks.addTask(task);
        // The count follows the new task with no event turn between them.
        QCOMPARE(card->recordCountLabel()->text(), QStringLiteral("1"));
        // Only a difference is asked for, because the exact size depends on how a task is written
        // out.
        QVERIFY(card->storageEstimateLabel()->text() != QStringLiteral("2 B"));
        savePicture(*card, QStringLiteral("storage-on.png"));

        click(card->icloudSwitch());
        QCOMPARE(f.defaults->value(settings::icloudEnabled.key()), QVariant(false));
        QVERIFY(card->dataSection()->isHidden());
        QCOMPARE(resyncs, 0); // queued after the redraw
        // Runs the event loop until the queued resync has come. Together with the zero just
        // before, this shows that the click returns first and the sync follows.
        QTRY_COMPARE(resyncs, 1);
        QCOMPARE(tasks.tasks().size(), 1); // nothing deleted

        click(card->icloudSwitch());
        // Turning it on again is a change as well, so the count goes from 1 to 2, one resync for
        // each click.
        QTRY_COMPARE(resyncs, 2);
        QVERIFY(card->dataSection()->isVisible());
        QCOMPARE(card->recordCountLabel()->text(), QStringLiteral("1"));
    }

    // --- Keyboard shortcuts ---

    void shortcutsShowTheDefaults()
    {
        Fixture f;
        HotKeyManager hotKeys(*f.defaults, new FakeHotKeys);
        auto card = std::make_unique<ShortcutsCardView>(f.context(SettingsCard::shortcuts), hotKeys);
        f.show(card);
        for (ShortcutAction action : shortcut::allActions()) {
            // The switch is on even for an action without a default key. openAnalytics is one: its
            // binding is shown as a dash, yet its row counts as enabled.
            QCOMPARE(card->binding(action), shortcut::defaultBinding(action));
            QVERIFY(card->enabledSwitch(action)->isChecked());
        }
        QCOMPARE(card->findChildren<QWidget*>(QStringLiteral("ShortcutDivider")).size(), 10);
        QCOMPARE(card->binding(ShortcutAction::openAnalytics).displayString(), QStringLiteral("—"));
        QCOMPARE(card->peekLabel()->text(), QStringLiteral("5s"));
        savePicture(*card, QStringLiteral("shortcuts-defaults.png"));

        // Its header: a back button that closes the card, no close button,
        // and the title at 28 pt.
        auto* header = card->findChild<CardHeader*>();
        QVERIFY(header);
        QVERIFY(header->backButton()->isVisible());
        QVERIFY(!header->closeButton()->isVisible());
        auto* title = header->findChild<QLabel*>(QStringLiteral("CardTitle"));
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("Shortcuts"));
        // pixelSize() returns -1 for a font set in points, so this also shows that the size was
        // given in pixels.
        QCOMPARE(title->font().pixelSize(), 28);
        // The card was built without its flag being on. Turned on here, it gives the back button
        // something to clear; otherwise the last check would hold from the start.
        f.panel->setShowing(SettingsCard::shortcuts, true);
        click(header->backButton());
        QVERIFY(!f.panel->isShowing(SettingsCard::shortcuts));
    }

    // Gives the key as the windowing system reports it, then the binding to be stored and its
    // text. The stored code follows from scanCode alone: 56 gives 11, 38 gives 0 and 24 gives 12,
    // whatever qtKey says. Control is stored under commandBit and shown as "Ctrl".
    void recorderStoresThePhysicalKey_data()
    {
        QTest::addColumn<quint32>("scanCode");
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<HotKeyBinding>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("shift and B") << 56u << int(Qt::Key_B) << int(Qt::ShiftModifier)
                                     << HotKeyBinding { 11, HotKeyBinding::shiftBit, true } << "Shift+B";
        // Key code 0 is the A key, not "no key".
        QTest::newRow("ctrl alt A") << 38u << int(Qt::Key_A) << int(Qt::ControlModifier | Qt::AltModifier)
                                    << HotKeyBinding { 0, 2304, true } << "Ctrl+Alt+A";
        // On a French layout the key left of Z types A; its place is Q's.
        QTest::newRow("the place, not the letter") << 24u << int(Qt::Key_A) << int(Qt::ControlModifier)
                                                   << HotKeyBinding { 12, HotKeyBinding::commandBit, true } << "Ctrl+Q";
    }
    // Records on an action that has no default key, with the focus elsewhere in the app. It
    // follows the press through three stages: swallowed, applied on the next turn, then stored and
    // registered.
    void recorderStoresThePhysicalKey()
    {
        QFETCH(quint32, scanCode);
        QFETCH(int, qtKey);
        QFETCH(int, modifiers);
        QFETCH(HotKeyBinding, stored);
        QFETCH(QString, shown);
        Fixture f;
        auto* backend = new FakeHotKeys;
        HotKeyManager hotKeys(*f.defaults, backend);
        auto card = std::make_unique<ShortcutsCardView>(f.context(SettingsCard::shortcuts), hotKeys);
        f.show(card);
        // A separate window, so a press sent to it shows whether the recorder catches keys that
        // are not meant for the card.
        KeySink sink;
        sink.show();
        KeyRecorderButton* recorder = card->recorder(ShortcutAction::openAnalytics);

        click(recorder);
        QVERIFY(recorder->isRecording());
        // Hiding the card would end the recording, so this picture must be taken with the card
        // left in place.
        savePicture(*card, QStringLiteral("shortcuts-recording.png"));
        press(&sink, scanCode, qtKey, Qt::KeyboardModifiers::fromInt(modifiers));
        QCOMPARE(sink.presses, 0); // swallowed
        QVERIFY(recorder->isRecording()); // applied on the next turn
        QTRY_VERIFY(!recorder->isRecording());
        // Read back from the store, so the binding has also survived being written as JSON and
        // parsed again.
        QCOMPARE(storedBinding(*f.defaults, ShortcutAction::openAnalytics), stored);
        QCOMPARE(card->binding(ShortcutAction::openAnalytics).displayString(), shown);
        // The key has to work at once, without a restart or a second step.
        QVERIFY(backend->registered.contains(int(ShortcutAction::openAnalytics)));
        // Keys reach the app again.
        press(&sink, 56, Qt::Key_B, Qt::ShiftModifier);
        QCOMPARE(sink.presses, 1);
    }

    // Goes through the ways a recording can go on or end without a result. sink.presses runs
    // through the whole test: it rises when a key reaches the app and stands still when the
    // recorder takes it.
    void recorderPassesOnAndCancels()
    {
        Fixture f;
        HotKeyManager hotKeys(*f.defaults, new FakeHotKeys);
        auto card = std::make_unique<ShortcutsCardView>(f.context(SettingsCard::shortcuts), hotKeys);
        f.show(card);
        KeySink sink;
        sink.show();
        KeyRecorderButton* recorder = card->recorder(ShortcutAction::openTodos);

        click(recorder);
        // B alone goes on to the app, and recording goes on.
        press(&sink, 56, Qt::Key_B, Qt::NoModifier);
        // A key without modifiers is no shortcut here, so it must arrive as ordinary typing.
        QCOMPARE(sink.presses, 1);
        // Ending a recording is queued, so a turn is needed before its going on means something.
        QCoreApplication::processEvents();
        QVERIFY(recorder->isRecording());
        // Escape cancels, with or without modifiers.
        press(&sink, 9, Qt::Key_Escape, Qt::ControlModifier);
        // Still 1: the Escape that cancels is swallowed and does not reach the app as well.
        QCOMPARE(sink.presses, 1);
        QTRY_VERIFY(!recorder->isRecording());
        // Asks for the entry itself, because the shown binding would be the default in either
        // case.
        QVERIFY(!f.defaults->contains(shortcut::storageKey(ShortcutAction::openTodos)));

        // A second press on the recorder cancels too.
        click(recorder);
        click(recorder);
        // Checked without waiting, since a press on the recorder cancels at once and not on a
        // later turn.
        QVERIFY(!recorder->isRecording());
        press(&sink, 56, Qt::Key_B, Qt::ShiftModifier);
        QCOMPARE(sink.presses, 2);

        // Closing the card lets the keys go.
        click(recorder);
        // Hidden but not destroyed, so the recorder can still be asked afterwards.
        card->hide();
        QVERIFY(!recorder->isRecording());
        press(&sink, 56, Qt::Key_B, Qt::ShiftModifier);
        QCOMPARE(sink.presses, 3);
        // Lets through a result that might still be queued, so the last line would notice a late
        // change.
        QCoreApplication::processEvents();
        QCOMPARE(card->binding(ShortcutAction::openTodos), shortcut::defaultBinding(ShortcutAction::openTodos));
    }

    // One long course on a single store: turn an action off, record while it is off, turn it on,
    // give its keys to a second action, reopen the card and reset. Each step relies on what the
    // earlier ones stored, so the order matters.
    void switchesRecordingAndResetAll()
    {
        Fixture f;
        auto* backend = new FakeHotKeys;
        HotKeyManager hotKeys(*f.defaults, backend);
        auto card = std::make_unique<ShortcutsCardView>(f.context(SettingsCard::shortcuts), hotKeys);
        f.show(card);
        KeySink sink;
        sink.show();

        // Off: stored disabled and no longer registered.
        click(card->enabledSwitch(ShortcutAction::openWeek));
        // Only the last field changes. The key code and modifiers stay stored, so the shortcut can
        // come back when it is turned on again.
        QCOMPARE(storedBinding(*f.defaults, ShortcutAction::openWeek), (HotKeyBinding { 13, 2304, false }));
        QVERIFY(!backend->registered.contains(int(ShortcutAction::openWeek)));
        QCOMPARE(card->binding(ShortcutAction::openWeek).displayString(), QStringLiteral("—"));

        // Recording on a disabled row stores the keys and keeps it disabled.
        click(card->recorder(ShortcutAction::openWeek));
        // Scan code 45 is the K key, stored as 40. The press goes through the recorder as before,
        // but the enabled flag has to stay false.
        press(&sink, 45, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_VERIFY(!card->recorder(ShortcutAction::openWeek)->isRecording());
        QCOMPARE(storedBinding(*f.defaults, ShortcutAction::openWeek),
            (HotKeyBinding { 40, HotKeyBinding::commandBit | HotKeyBinding::shiftBit, false }));
        QCOMPARE(card->binding(ShortcutAction::openWeek).displayString(), QStringLiteral("—"));
        // Enough to bring the recorded keys to life; they need not be pressed again.
        click(card->enabledSwitch(ShortcutAction::openWeek));
        QCOMPARE(card->binding(ShortcutAction::openWeek).displayString(), QStringLiteral("Ctrl+Shift+K"));
        // The keysym is the lower-case letter although Shift belongs to the shortcut, because the
        // modifiers are passed to the backend separately.
        QCOMPARE(backend->registered.value(int(ShortcutAction::openWeek)), quint32('k'));

        // The same keys for two actions are both stored.
        click(card->recorder(ShortcutAction::openLogbook));
        press(&sink, 45, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_VERIFY(!card->recorder(ShortcutAction::openLogbook)->isRecording());
        // The second action gets its keys even though openWeek holds the same ones; a clash is not
        // refused.
        QCOMPARE(storedBinding(*f.defaults, ShortcutAction::openLogbook).keyCode, 40u);

        // A fresh card reads what was stored.
        settings::peekDurationSeconds.write(*f.defaults, 12);
        // Built while the first card still exists, on the same manager, so what it shows comes
        // from stored data and not from the first card's widgets.
        auto again = std::make_unique<ShortcutsCardView>(f.context(SettingsCard::shortcuts), hotKeys);
        f.show(again);
        QCOMPARE(again->binding(ShortcutAction::openWeek).displayString(), QStringLiteral("Ctrl+Shift+K"));

        click(again->resetButton());
        for (ShortcutAction action : shortcut::allActions()) {
            // The reset writes the defaults out. If it merely removed the entries, storedBinding()
            // would return its 999 mark and this would fail.
            QCOMPARE(storedBinding(*f.defaults, action), shortcut::defaultBinding(action));
            QVERIFY(again->enabledSwitch(action)->isChecked());
        }
        // Its default has no key, so there is nothing to register, although its switch is on.
        QVERIFY(!backend->registered.contains(int(ShortcutAction::openAnalytics)));
        QCOMPARE(backend->registered.size(), 10);
        // The reset covers the shortcuts alone and leaves the peek time as it was.
        QCOMPARE(settings::peekDurationSeconds.read(*f.defaults), qint64(12));
    }

    // The peek time moves in steps of one second between 1 and 60. Each part starts one step
    // before a limit, so a single click must reach it and disable the button that would go
    // further.
    void peekDurationStopsAtItsLimits()
    {
        Fixture f;
        HotKeyManager hotKeys(*f.defaults, new FakeHotKeys);
        auto card = std::make_unique<ShortcutsCardView>(f.context(SettingsCard::shortcuts), hotKeys);
        f.show(card);
        // Written to the store instead of clicked down from 5; the open card has to pick it up for
        // the next click to lead to 1.
        settings::peekDurationSeconds.write(*f.defaults, 2);
        click(card->peekMinusButton());
        QCOMPARE(settings::peekDurationSeconds.read(*f.defaults), qint64(1));
        QCOMPARE(card->peekLabel()->text(), QStringLiteral("1s"));
        QVERIFY(!card->peekMinusButton()->isEnabled());

        // Works the same way at the upper end: 59 + 1 = 60, and plus is then disabled.
        settings::peekDurationSeconds.write(*f.defaults, 59);
        click(card->peekPlusButton());
        QCOMPARE(settings::peekDurationSeconds.read(*f.defaults), qint64(60));
        QVERIFY(!card->peekPlusButton()->isEnabled());
    }
};

// Supplies main() and runs the slots above in the order of their declaration, each data row as a
// run of its own.
QTEST_MAIN(SettingsCardsTest)
#include "tst_settings_cards.moc"
