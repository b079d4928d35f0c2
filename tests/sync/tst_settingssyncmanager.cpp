/*
 * Drives a settings mirror between a local defaults store and a key-value store, and checks which
 * side wins, what gets written and when. Each test that needs the mirror builds its own instance,
 * whose manual clock makes the one-second push delay exact. Local writes reach the key-value store
 * once that clock has been advanced far enough. Changes from elsewhere are applied to the defaults
 * when the event loop runs, so tests call settle() before looking. Signal spies on both sides
 * record what was pushed and what was announced.
 */
#include "platform/Clock.h"
#include "platform/CloudKeyValueStore.h"
#include "platform/Defaults.h"
#include "platform/Setting.h"
#include "sync/SettingsSyncManager.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <limits>

namespace {

using Kind = SettingsSyncManager::Kind;
using Change = SettingsSyncManager::ExternalChange;
using Reason = Change::Reason;

const QString theme = QStringLiteral("selectedTheme");
const QString opacity = QStringLiteral("appOpacity");
const QString clock24 = QStringLiteral("use24HourClock");
const QString dayStart = QStringLiteral("dayStartMinutes");

// One machine: its settings, its key-value store and the mirror between them.
struct Mirror {
    // Declared first because members are built in order: both stores take their file paths from
    // it. It is also destroyed last, so the directory outlives the stores that use it.
    QTemporaryDir dir;
    // A fixed start time, moved by the tests alone, so a delay of 999 ms and one of 1000 ms can be
    // told apart without sleeping.
    ManualClock clock { QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC) };
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    CloudKeyValueStore kv { dir.filePath(QStringLiteral("kv.json")), clock };
    SettingsSyncManager manager { defaults, kv, clock };
    // Listening from construction on, so writes a test makes to seed kv are recorded too. Tests
    // that seed kv and then check pushes call takePushed() once to drop them. Values brought in by
    // arrive() are not recorded here, as theSyncSwitch shows.
    QSignalSpy pushes { &kv, &CloudKeyValueStore::changedLocally };
    QSignalSpy applied { &manager, &SettingsSyncManager::didApplyRemoteChanges };

    // Keys written to the key-value store since the last call.
    QStringList takePushed()
    {
        // Duplicates are kept, so a key pushed twice shows up twice and fails a comparison with a
        // single entry. Sorting makes the result independent of push order, so expected lists must
        // be written in sorted order.
        QStringList keys;
        for (const auto& args : std::as_const(pushes))
            keys.append(args.at(0).toString());
        pushes.clear();
        keys.sort();
        return keys;
    }
    // A value as another machine wrote it, later than anything here.
    void arrive(const QString& key, const QVariant& value)
    {
        // One millisecond, which also counts towards a push that is already waiting.
        clock.advance(1);
        // The entry is stamped a minute ahead of the mirror's clock, so it is newer than a value
        // written here at the current time.
        kv.applyExternal({ { key, CloudKeyValueStore::Entry { value, clock.now().addSecs(60) } } });
    }
    // Lets the queued apply of a change from elsewhere run.
    void settle() { QCoreApplication::processEvents(); }
};

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row.
class TestSettingsSyncManager : public QObject {
    Q_OBJECT
private slots:
    void tokens_data()
    {
        QTest::addColumn<bool>("remote");
        // The kind travels as an int and is cast back in tokens().
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("expected"); // invalid: no token

        // Takes a typed Kind so the rows stay readable, and does the int conversion in one place.
        // Column order here must match the addColumn calls above.
        const auto row = [](const char* name, bool remote, Kind kind, const QVariant& stored, const QVariant& token) {
            QTest::newRow(name) << remote << int(kind) << stored << token;
        };
        row("bool true", false, Kind::boolean, true, QStringLiteral("1"));
        row("bool false", false, Kind::boolean, false, QStringLiteral("0"));
        row("whole double keeps .0", false, Kind::real, 64.0, QStringLiteral("64.0"));
        row("double", false, Kind::real, 0.85, QStringLiteral("0.85"));
        // The sum is not exactly 0.3 in binary floating point. Its shortest text that reads back
        // to the same double needs 17 significant digits, so "0.3" would be a different value.
        row("double shortest round trip", false, Kind::real, 0.1 + 0.2, QStringLiteral("0.30000000000000004"));
        row("negative double", false, Kind::real, -2.5, QStringLiteral("-2.5"));
        row("large double", false, Kind::real, 1e21, QStringLiteral("1e+21"));
        // -0.0 and 0.0 compare equal as numbers, so it is the text comparison that checks the
        // sign.
        row("negative zero", false, Kind::real, -0.0, QStringLiteral("-0.0"));
        row("integer", false, Kind::integer, qint64(1020), QStringLiteral("1020"));
        // Taken from numeric_limits because C++ has no negative literals: 9223372036854775808
        // would have to fit a signed 64-bit integer before being negated, and it does not.
        row("lowest integer", false, Kind::integer, std::numeric_limits<qint64>::min(),
            QStringLiteral("-9223372036854775808"));
        // The typed read decides, not the stored type.
        row("integer stored as bool", false, Kind::integer, true, QStringLiteral("1"));
        // The reverse of the row above: an integer 64 read as a real gets the same token as the
        // double 64.0, so the stored type alone does not make two sides look different.
        row("double stored as integer", false, Kind::real, qint64(64), QStringLiteral("64.0"));
        row("text", false, Kind::text, QStringLiteral("Dark"), QStringLiteral("Dark"));
        // A variant holding a null QString is still valid, so the key is set and a token is
        // expected. That separates empty text from the absent row.
        row("empty text", false, Kind::text, QString(), QString(""));
        row("number read as text here", false, Kind::text, qint64(5), QStringLiteral("5"));
        // An invalid stored value makes tokens() skip the write, and an invalid expected value
        // means that no token may come back.
        row("absent", false, Kind::text, QVariant(), QVariant());
        row("remote bool", true, Kind::boolean, true, QStringLiteral("1"));
        row("remote whole double", true, Kind::real, 64.0, QStringLiteral("64.0"));
        row("remote integer", true, Kind::integer, qint64(-90), QStringLiteral("-90"));
        row("remote text", true, Kind::text, QStringLiteral("Ocean"), QStringLiteral("Ocean"));
        // The two sides differ here: the local read turns the number 5 into the text "5", while
        // the remote read demands a string and yields no token.
        row("remote number is no text", true, Kind::text, qint64(5), QVariant());
        row("remote absent", true, Kind::boolean, QVariant(), QVariant());
    }
    void tokens()
    {
        QFETCH(bool, remote);
        QFETCH(int, kind);
        QFETCH(QVariant, stored);
        QFETCH(QVariant, expected);
        // The manager is not started, so the tokens come straight from reading the stores, with no
        // activation copying values between them.
        Mirror m;
        const QString key = QStringLiteral("someKey");
        if (stored.isValid())
            remote ? m.kv.set(key, stored) : m.defaults.set(key, stored);
        const auto token = remote ? m.manager.remoteToken(key, Kind(kind)) : m.manager.localToken(key, Kind(kind));
        // Presence is compared before the value, so the early return below leaves just those rows
        // where no token was expected.
        QCOMPARE(token.has_value(), expected.isValid());
        if (!token)
            return;
        // This comparison is exact, while QCOMPARE on two doubles accepts a tiny relative
        // difference.
        QCOMPARE(*token, expected.toString());
        // A double's token reads back as the same value on the other machine.
        if (Kind(kind) == Kind::real)
            QCOMPARE(token->toDouble(), stored.toDouble());
    }

    void theTableAgreesWithTheSettingsRegistry()
    {
        const auto& table = SettingsSyncManager::mirroredKeys();
        // Pins the size of the table, so adding or dropping a mirrored key has to be matched here.
        QCOMPARE(table.size(), 22);
        // A key the registry does not know is passed over; for the others the kind in the table
        // must equal the setting's own type, since the kind decides how a value is read into a
        // token.
        for (auto it = table.cbegin(); it != table.cend(); ++it)
            if (const SettingBase* setting = settings::find(it.key()))
                QVERIFY2(setting->type() == *it, qPrintable(it.key()));
        // These must stay out of the mirror. The first is the switch that turns the mirror itself
        // on and off, see theSyncSwitch.
        for (const char* kept : { "icloudEnabled", "localNetworkSyncEnabled", "syncFolderPath" })
            QVERIFY(!table.contains(QLatin1String(kept)));
    }

    void atActivationTheKeyValueStoreWins()
    {
        Mirror m;
        m.kv.set(theme, QStringLiteral("Dark")); // in both, different
        m.defaults.set(theme, QStringLiteral("Light"));
        m.kv.set(clock24, true); // only remote
        m.defaults.set(opacity, 0.85); // only local
        m.defaults.set(dayStart, qint64(120)); // only local
        // Drops the seeding writes to kv, so the next call returns what the activation pushed.
        m.takePushed();

        m.manager.start();
        QVERIFY(m.manager.isActive());
        QCOMPARE(m.defaults.value(theme), QVariant(QStringLiteral("Dark")));
        QCOMPARE(m.defaults.value(clock24), QVariant(true));
        // Both keys were only local, and they go out during start() itself, without the clock
        // moving. The theme is missing from the list because the remote "Dark" replaced the local
        // "Light".
        QCOMPARE(m.takePushed(), (QStringList { opacity, dayStart }));
        // Each kind keeps its type on the other side.
        QCOMPARE(m.kv.value(opacity).metaType().id(), QMetaType::Double);
        QCOMPARE(m.kv.value(dayStart).metaType().id(), QMetaType::LongLong);
        QCOMPARE(m.kv.string(theme), QStringLiteral("Dark"));
        // Neither store has it: left alone.
        QVERIFY(!m.defaults.contains(QStringLiteral("disableAutoClose")));
        QVERIFY(!m.kv.value(QStringLiteral("disableAutoClose")).isValid());
        // The pull of the activation is not announced, and pushes nothing later.
        m.settle();
        QCOMPARE(m.applied.count(), 0);
        // Longer than the one-second delay, so a push scheduled by the activation's own writes to
        // the defaults would have run by now.
        m.clock.advanceSecs(2);
        QCOMPARE(m.takePushed(), QStringList());
    }

    void aRemoteValueIsAppliedAndNotEchoed()
    {
        Mirror m;
        m.manager.start();
        m.arrive(theme, QStringLiteral("Ocean"));
        QCOMPARE(m.defaults.value(theme), QVariant()); // applied on a later turn
        m.settle();
        QCOMPARE(m.defaults.value(theme), QVariant(QStringLiteral("Ocean")));
        QCOMPARE(m.applied.count(), 1);
        // The signal's first argument is the list of keys that were applied.
        QCOMPARE(m.applied.at(0).at(0).toStringList(), QStringList { theme });
        // Our own write scheduled a push; it finds the value it pulled.
        QVERIFY(m.manager.isPushPending());
        m.clock.advanceSecs(2);
        QCOMPARE(m.takePushed(), QStringList());
        // The last synced token follows a pulled value as well as a pushed one.
        QCOMPARE(m.manager.lastSyncedTokens().value(theme), QStringLiteral("Ocean"));
    }

    void aBurstOfChangesIsPushedOnceASecondAfterTheLast()
    {
        Mirror m;
        m.manager.start();
        // Writes fall at 0, 300, 600, 900 and 1200 ms, with values from 0.5 to 0.9. Each one
        // restarts the delay, so the push is due at 2200 ms.
        for (int i = 0; i < 5; ++i) {
            if (i > 0)
                m.clock.advance(300);
            m.defaults.set(opacity, 0.5 + 0.1 * i);
        }
        // Now at 2199 ms, one short of the deadline. A delay counted from the first write would
        // have fired at 1000 ms.
        m.clock.advance(999);
        QCOMPARE(m.takePushed(), QStringList());
        m.clock.advance(1);
        QCOMPARE(m.takePushed(), QStringList { opacity });
        QCOMPARE(m.kv.doubleValue(opacity), 0.5 + 0.1 * 4);
        // The finished push must not leave another one scheduled behind it.
        m.clock.advanceSecs(5);
        QCOMPARE(m.takePushed(), QStringList());
    }

    void keysOutsideTheTableAreNeverPushed()
    {
        Mirror m;
        // These two are present before start() and test the activation; the three written after it
        // test the delayed push.
        m.defaults.set(QStringLiteral("localNetworkSyncEnabled"), true);
        m.defaults.set(QStringLiteral("LocalTasksStorage"), QByteArray("[]"));
        m.manager.start();
        m.defaults.set(QStringLiteral("syncFolderPath"), QStringLiteral("/srv/sync"));
        m.defaults.set(QStringLiteral("customTheme_version"), qint64(3));
        m.defaults.set(QStringLiteral("icloudEnabled"), true);
        m.clock.advanceSecs(2);
        QCOMPARE(m.takePushed(), QStringList());
        // Looks at the store's contents too, not just at its change signal.
        QCOMPARE(m.kv.keys(), QStringList());
    }

    // Writes of other data do not put a pending push back.
    void otherWritesDoNotDelayThePush()
    {
        Mirror m;
        m.manager.start();
        m.defaults.set(theme, QStringLiteral("Dark"));
        m.clock.advance(800);
        // At 800 ms. The theme's push stays due at 1000 ms; if this write restarted the delay, it
        // would move to 1800 ms.
        m.defaults.set(QStringLiteral("LocalTasksStorage"), QByteArray("[]"));
        m.clock.advance(200);
        QCOMPARE(m.takePushed(), QStringList { theme });
    }

    void externalChanges_data()
    {
        // A reason of -1 is none; `named` only counts with `namesKeys`.
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("namesKeys");
        QTest::addColumn<QStringList>("named");
        QTest::addColumn<QStringList>("pulled");

        const QStringList both { theme, clock24 }; // in sorted order
        const auto row
            = [](const char* name, int reason, bool namesKeys, const QStringList& named, const QStringList& pulled) {
                  QTest::newRow(name) << reason << namesKeys << named << pulled;
              };
        row("server change names one", int(Reason::serverChange), true, { theme, QStringLiteral("other") }, { theme });
        row("only keys outside the table", int(Reason::serverChange), true, { QStringLiteral("quorent_snap_v1_x") },
            {});
        // externalChanges() puts 60 in both stores for this key, so naming it leads to no write
        // and no announcement.
        row("names a key that is equal here", int(Reason::serverChange), true, { dayStart }, {});
        row("quota violation takes the named keys", int(Reason::quotaViolation), true, { clock24 }, { clock24 });
        row("no reason takes the named keys", -1, true, { theme }, { theme });
        // For this reason the named keys do not narrow the read: "other" is outside the table, yet
        // both differing keys are pulled.
        row("initial sync reads every key", int(Reason::initialSync), true, { QStringLiteral("other") }, both);
        row("account change reads every key", int(Reason::accountChange), true, {}, both);
        row("no reason, no keys", -1, false, {}, both);
        // Without a key list there is nothing to narrow the read to, so even a server change reads
        // the whole table.
        row("server change without keys", int(Reason::serverChange), false, {}, both);
    }
    void externalChanges()
    {
        QFETCH(int, reason);
        QFETCH(bool, namesKeys);
        QFETCH(QStringList, named);
        QFETCH(QStringList, pulled);
        Change change;
        if (reason >= 0)
            change.reason = Reason(reason);
        // An empty list and no list are different inputs, hence the separate flag.
        if (namesKeys)
            change.changedKeys = named;
        Mirror m;
        // Set before start(), so the activation pushes it and both sides already agree on 60.
        m.defaults.set(dayStart, qint64(60));
        m.manager.start();
        // Values the key-value store got without telling (as after a
        // change while the mirror did not look).
        m.kv.set(theme, QStringLiteral("Dark"));
        m.kv.set(clock24, true);
        m.kv.set(dayStart, qint64(60));
        m.manager.ubiquitousStoreChangedExternally(change);
        m.settle();
        QStringList changed;
        // Visits the keys in the same order as the expected lists, so the result needs no sorting.
        for (const QString& key : { theme, clock24 })
            if (m.defaults.contains(key))
                changed.append(key);
        QCOMPARE(changed, pulled);
        // However many keys are pulled, there is one announcement, and none at all when nothing
        // was pulled.
        QCOMPARE(m.applied.count(), pulled.isEmpty() ? 0 : 1);
        if (!pulled.isEmpty()) {
            QStringList announced = m.applied.at(0).at(0).toStringList();
            announced.sort();
            QCOMPARE(announced, pulled);
        }
        if (named.contains(dayStart))
            QCOMPARE(m.manager.lastSyncedTokens().value(dayStart), QStringLiteral("60"));
    }

    void anAccountChangeOfTheStoreReadsEveryKey()
    {
        Mirror m;
        m.manager.start();
        m.kv.set(theme, QStringLiteral("Dark")); // already in the cache, so no change is named
        // No entries are passed, so the reason alone has to trigger the full read.
        m.kv.applyExternal({}, CloudKeyValueStore::ChangeReason::accountChange);
        m.settle();
        QCOMPARE(m.defaults.value(theme), QVariant(QStringLiteral("Dark")));
    }

    void theSyncSwitch()
    {
        Mirror m;
        m.defaults.set(QStringLiteral("icloudEnabled"), false);
        m.kv.set(theme, QStringLiteral("Dark"));
        m.defaults.set(opacity, 0.7);
        m.takePushed();
        m.manager.start();
        // Started but not active: the manager still watches the switch, which is how turning it on
        // later takes effect.
        QVERIFY(m.manager.hasStarted() && !m.manager.isActive());
        // Off: nothing pulled, pushed or announced.
        m.defaults.set(opacity, 0.8);
        m.arrive(clock24, true);
        m.settle();
        m.clock.advanceSecs(2);
        QCOMPARE(m.takePushed(), QStringList());
        QVERIFY(!m.defaults.contains(theme) && !m.defaults.contains(clock24));
        QCOMPARE(m.applied.count(), 0);

        // Turned on: activation at once, the key-value store winning.
        m.defaults.set(QStringLiteral("icloudEnabled"), true);
        // Checked without settle() or a clock step, so the activation has to finish inside the
        // write of the switch.
        QVERIFY(m.manager.isActive());
        QCOMPARE(m.defaults.value(theme), QVariant(QStringLiteral("Dark")));
        QCOMPARE(m.defaults.value(clock24), QVariant(true));
        // Opacity was missing from kv and goes out at once with 0.8; the other two keys were
        // pulled instead.
        QCOMPARE(m.takePushed(), QStringList { opacity });

        // Off again: a push already waiting does nothing when it runs.
        m.defaults.set(opacity, 0.9);
        // Written while the push for 0.9 is still waiting. The push must check the switch when it
        // runs, not just when it is scheduled.
        m.defaults.set(QStringLiteral("icloudEnabled"), false);
        m.clock.advanceSecs(2);
        QCOMPARE(m.takePushed(), QStringList());
        // On again: what changed meanwhile goes out a second later.
        m.defaults.set(QStringLiteral("icloudEnabled"), true);
        // The second is counted from switching on again. The local 0.9 is not overwritten by the
        // 0.8 in kv, unlike the first activation, where the key-value store won.
        m.clock.advance(999);
        QCOMPARE(m.takePushed(), QStringList());
        m.clock.advance(1);
        QCOMPARE(m.takePushed(), QStringList { opacity });
        QCOMPARE(m.kv.doubleValue(opacity), 0.9);
    }

    void aSecondStartInstallsNothingMore()
    {
        Mirror m;
        m.manager.start();
        m.manager.start();
        m.arrive(theme, QStringLiteral("Dark"));
        m.settle();
        // One arrival, one announcement: handlers connected twice could report it twice.
        QCOMPARE(m.applied.count(), 1);
    }

    void aKeyRemovedHereStaysThereAndComesBack()
    {
        Mirror m;
        m.defaults.set(theme, QStringLiteral("Dark"));
        m.manager.start();
        // A missing local value is not treated as a deletion to pass on. The key stays in kv, and
        // the next change naming it brings "Dark" back.
        m.defaults.remove(theme);
        m.clock.advanceSecs(2);
        QCOMPARE(m.kv.string(theme), QStringLiteral("Dark"));
        m.manager.ubiquitousStoreChangedExternally({ Reason::serverChange, QStringList { theme } });
        m.settle();
        QCOMPARE(m.defaults.value(theme), QVariant(QStringLiteral("Dark")));
    }
};

// Runs the tests under a QCoreApplication without a GUI, which settle() needs for its event
// processing. The moc include below is required because the Q_OBJECT class is defined in a source
// file.
QTEST_GUILESS_MAIN(TestSettingsSyncManager)
#include "tst_settingssyncmanager.moc"
