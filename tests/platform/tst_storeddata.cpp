// Damaged stored files: what decodes is read, what does not stays in the
// file byte for byte, a file this version does not know is never written
// over, failed writes are retried and reported once per streak, and every
// folder and file is the user's alone.

#include "platform/Clock.h"
#include "platform/CloudKeyValueStore.h"
#include "platform/Defaults.h"
#include "platform/StoredFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {

// Gives raw bytes, with no text mode, so comparisons are exact. A file that cannot be opened and
// an empty one both give an empty array; a test that needs the file to be there has to check for
// that itself.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Copies a fixture into `dir` under `name`; its path there.
QString placeFixture(const QTemporaryDir& dir, const QString& fixture, const QString& name)
{
    // QFile::copy does not overwrite, so `name` must still be free in `dir`.
    const QString path = dir.filePath(name);
    QFile::copy(QStringLiteral(QUORENT_FIXTURES) + QLatin1Char('/') + fixture, path);
    // The copy takes over the fixture's permissions, and a source tree may be read-only. Setting
    // owner read and write gives each test the same start.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

// Takes the list by value, so the caller's keeps its order. Both sides of a key comparison go
// through this, as the order of keys is not what is tested.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// The mask drops the file type and the set-id bits, leaving a value such as 0600. A path that
// cannot be looked up gives -1, which equals no expected mode, so a missing file fails the
// comparison.
int modeOf(const QString& path)
{
    struct stat st { };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 0777);
}

} // namespace

// Each test works in its own temporary folder and treats a scope holding a store as one launch of
// the app. Only the clock is shared between tests.
class TestStoredData : public QObject {
    Q_OBJECT
private slots:
    void defaultsKeepWhatTheyCannotRead_data();
    void defaultsKeepWhatTheyCannotRead();
    void unreadableSettingsFileIsCopiedOnce();
    void emptyFilesAreNoneAndGetNoCopy();
    void cloudCacheKeepsWhatItCannotRead_data();
    void cloudCacheKeepsWhatItCannotRead();
    void setAsideCopiesAValueOnce();
    void failedWritesAreReportedOncePerStreakAndRetried();
    void foldersAndFilesAreOwnerOnly();

private:
    // Several tests move this clock forward and none sets it back, so a test may rely on the time
    // it adds but not on the time it starts at.
    ManualClock m_clock { QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC) };
};

// Each row names a damaged fixture and what must come of it. `why` is compared only in read-only
// rows; the others pass -1 to fill the column.
void TestStoredData::defaultsKeepWhatTheyCannotRead_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("readable");
    QTest::addColumn<QStringList>("unreadable");
    // Exact bytes of the original that must still be in the file after a save.
    QTest::addColumn<QByteArrayList>("kept");
    QTest::addColumn<bool>("readOnly");
    // Why a read-only file is left alone.
    QTest::addColumn<int>("why");

    const QStringList good { QStringLiteral("count"), QStringLiteral("name") };
    // The good keys and a few more, for fixtures where another key decodes as well.
    const auto plus = [&](std::initializer_list<const char*> more) {
        QStringList keys = good;
        for (const char* k : more)
            keys.append(QString::fromLatin1(k));
        return keys;
    };
    // The character @ is outside the Base64 alphabet. Qt's default decoding skips such characters,
    // so a lenient read would accept this value and lose its exact text.
    QTest::newRow("bad base64") << "defaults-bad-base64.json" << good << QStringList { "blob" }
                                << QByteArrayList { R"("blob":{"type":"data","value":"QUJD@@@="})" } << false << -1;
    QTest::newRow("unknown type tag") << "defaults-unknown-type.json" << good << QStringList { "tint" }
                                      << QByteArrayList { R"("tint":{"type":"color","value":"red"})" } << false << -1;
    QTest::newRow("not a number") << "defaults-nan-text.json" << good << QStringList { "n", "x" }
                                  << QByteArrayList { R"("n":{"type":"integer","value":"NaN"})",
                                         R"("x":{"type":"double","value":"abc"})" }
                                  << false << -1;
    // 1e300 is a valid JSON number but far above the largest 64-bit integer, about 9.2e18, so `n`
    // cannot be held, while its neighbour `m` still reads.
    QTest::newRow("integer out of range")
        << "defaults-out-of-range.json" << plus({ "m" }) << QStringList { "n" }
        << QByteArrayList { R"("n":{"type":"integer","value":1e300})" } << false << -1;
    // An ordinary literal, because the bytes need hex escapes. In UTF-8, e9 must be followed by
    // continuation bytes, and here a space follows; ff never occurs at all.
    QTest::newRow("invalid UTF-8") << "defaults-invalid-utf8.json" << good << QStringList { "s" }
                                   << QByteArrayList { "\"s\":{\"type\":\"string\",\"value\":\"caf\xe9 \xff\"}" }
                                   << false << -1;
    // The value alone would decode. The extra member makes the whole entry unreadable, since
    // reading it as a plain bool would drop `since` at the next save.
    QTest::newRow("unknown member") << "defaults-unknown-member.json" << good << QStringList { "u" }
                                    << QByteArrayList { R"("u":{"type":"bool","value":true,"since":2})" } << false
                                    << -1;
    // Damage inside a list does not cost the list: its key counts as readable and no key as
    // unreadable, yet the bytes of the bad element must still be saved.
    QTest::newRow("bad list element") << "defaults-bad-element.json" << plus({ "list" }) << QStringList {}
                                      << QByteArrayList { R"({"type":"nope","value":1})" } << false << -1;
    QTest::newRow("values not an object") << "defaults-values-not-object.json" << QStringList {} << QStringList {}
                                          << QByteArrayList {} << true << int(StoredFile::LeftAlone::unknownForm);
    // Being readable and being writable are separate: the good keys are read here and in the next
    // row, though the file must not be changed.
    QTest::newRow("unknown format") << "defaults-unknown-format.json" << good << QStringList {} << QByteArrayList {}
                                    << true << int(StoredFile::LeftAlone::unknownForm);
    QTest::newRow("newer version") << "defaults-newer-version.json" << good << QStringList {} << QByteArrayList {}
                                   << true << int(StoredFile::LeftAlone::newerVersion);
}

// Reads, changes and saves the fixture, then does it again in a second launch. The second round
// matters because it starts from a file that Defaults wrote itself, and the kept bytes must
// survive that too.
void TestStoredData::defaultsKeepWhatTheyCannotRead()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, readable);
    QFETCH(QStringList, unreadable);
    QFETCH(QByteArrayList, kept);
    QFETCH(bool, readOnly);
    QFETCH(int, why);

    QTemporaryDir dir;
    const QString path = placeFixture(dir, fixture, QStringLiteral("settings.json"));
    const QByteArray original = fileBytes(path);
    // A fixture that was not copied would read as empty, and a read-only row could then pass by
    // comparing nothing with nothing.
    QVERIFY(!original.isEmpty());
    {
        Defaults d(path);
        QCOMPARE(sorted(d.keys()), sorted(readable));
        QCOMPARE(sorted(d.unreadableKeys()), sorted(unreadable));
        QCOMPARE(d.file().isReadOnly(), readOnly);
        if (readOnly)
            QCOMPARE(int(d.file().leftAloneWhy()), why);
        // A change and a save.
        d.set(QStringLiteral("added"), QStringLiteral("new"));
        // In a read-only row the flush must report false, so a caller can tell that the change is
        // only in memory.
        QCOMPARE(d.flush(), !readOnly);
        // Changes stay in memory either way.
        QCOMPARE(d.string(QStringLiteral("added")), QStringLiteral("new"));
    }
    const QByteArray after = fileBytes(path);
    if (readOnly) {
        QCOMPARE(after, original);
    } else {
        // Searched for rather than compared as a whole, since the save has added a key to the
        // file.
        for (const QByteArray& bytes : kept)
            QVERIFY2(after.contains(bytes), bytes.constData());
    }

    // A second launch reads the same and adds no copy anywhere.
    const QStringList filesBefore = QDir(dir.path()).entryList(QDir::Files);
    {
        Defaults again(path);
        QCOMPARE(sorted(again.unreadableKeys()), sorted(unreadable));
        if (!readOnly) {
            QCOMPARE(again.string(QStringLiteral("added")), QStringLiteral("new"));
            // Only the presence of the good keys is checked after the save, not their values.
            for (const QString& key : readable)
                QVERIFY2(again.contains(key), qPrintable(key));
        }
        again.set(QStringLiteral("added"), QStringLiteral("newer"));
        again.flush();
    }
    // The list was taken after the first launch, so a copy made then is allowed, but the second
    // launch may not add one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), filesBefore);
    if (!readOnly)
        for (const QByteArray& bytes : kept)
            QVERIFY2(fileBytes(path).contains(bytes), bytes.constData());
}

// A file that is not JSON at all is copied aside and then written over, unlike one in an unknown
// form, which stays read-only. The same bytes met three times must leave one copy.
void TestStoredData::unreadableSettingsFileIsCopiedOnce()
{
    QTemporaryDir dir;
    const QString path = placeFixture(dir, QStringLiteral("defaults-not-json.json"), QStringLiteral("settings.json"));
    const QByteArray original = fileBytes(path);
    for (int launch = 0; launch < 3; ++launch) {
        Defaults d(path);
        d.setClock(&m_clock);
        // Time moves between launches so that a repeated copy, if named by the time, could not
        // hide by landing on the first one's name.
        m_clock.advanceSecs(5);
        QVERIFY(d.keys().isEmpty());
        d.set(QStringLiteral("k"), true);
        QVERIFY(d.flush());
        // Put the damaged file back, as if it came again from elsewhere.
        QFile::remove(path);
        // Declared after `d`, so this file is closed before `d` goes. The flush above left `d` no
        // change to save over the damaged bytes, and the next launch meets them again.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(original);
    }
    const QStringList copies
        = QDir(dir.path()).entryList({ QStringLiteral("settings.json.unreadable-*") }, QDir::Files);
    QCOMPARE(copies.size(), 1);
    QCOMPARE(fileBytes(dir.filePath(copies.first())), original);
}

void TestStoredData::emptyFilesAreNoneAndGetNoCopy()
{
    // What a full disk used to leave: an empty settings file and cache. There
    // is nothing of the user's in them, and a copy would pass for one kept.
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("settings.json"));
    const QString cache = dir.filePath(QStringLiteral("cloud-kv.json"));
    for (const QString& path : { settings, cache }) {
        // Opening for writing creates the file with no bytes; it is closed at the end of each
        // pass.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Must come before the stores are made. Qt Test also fails a test when an announced message
    // never arrives, so these two lines check that both warnings are given.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("settings file was empty")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cache was empty")));
    {
        Defaults d(settings);
        CloudKeyValueStore c(cache, m_clock);
        QVERIFY(d.keys().isEmpty());
        QVERIFY(!d.file().isReadOnly());
        QVERIFY(!c.file().isReadOnly());
        d.set(QStringLiteral("k"), true);
        QVERIFY(d.flush());
        c.set(QStringLiteral("k"), true);
        QVERIFY(c.synchronize());
    }
    QCOMPARE(QDir(dir.path()).entryList({ QStringLiteral("*.unreadable-*") }, QDir::Files), QStringList());
    // New objects read the files again; asking `d` or `c` would only show what was in memory.
    QCOMPARE(Defaults(settings).value(QStringLiteral("k")), QVariant(true));
    QCOMPARE(CloudKeyValueStore(cache, m_clock).value(QStringLiteral("k")), QVariant(true));
}

void TestStoredData::cloudCacheKeepsWhatItCannotRead_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("unreadable");
    QTest::addColumn<QByteArray>("kept");
    QTest::addColumn<bool>("readOnly");
    // Why a read-only file is left alone.
    QTest::addColumn<int>("why");
    QTest::newRow("bad base64") << "cloud-bad-base64.json" << QStringList { "blob" }
                                << QByteArray(
                                       R"("blob":{"modified":1700000000000,"value":{"type":"data","value":"!!"}})")
                                << false << -1;
    // The value is a plain true; its `modified` time alone is far beyond a 64-bit count, and that
    // makes the whole entry unreadable.
    QTest::newRow("date out of range") << "cloud-date-out-of-range.json" << QStringList { "far" }
                                       << QByteArray(R"("far":{"modified":1e300,"value":{"type":"bool","value":true}})")
                                       << false << -1;
    QTest::newRow("unknown member")
        << "cloud-unknown-member.json" << QStringList { "u" }
        << QByteArray(R"("u":{"modified":1700000000000,"value":{"type":"bool","value":true},"origin":"mac"})") << false
        << -1;
    QTest::newRow("newer version") << "cloud-newer-version.json" << QStringList {} << QByteArray() << true
                                   << int(StoredFile::LeftAlone::newerVersion);
    QTest::newRow("entries not an object") << "cloud-entries-not-object.json" << QStringList {} << QByteArray() << true
                                           << int(StoredFile::LeftAlone::unknownForm);
}

// The counterpart for the cloud cache, whose entries hold a `modified` time beside the value. The
// first store's scope ends before the file is read, because synchronize may return with the write
// still pending and the store finishes it when it goes.
void TestStoredData::cloudCacheKeepsWhatItCannotRead()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, unreadable);
    QFETCH(QByteArray, kept);
    QFETCH(bool, readOnly);
    QFETCH(int, why);

    QTemporaryDir dir;
    const QString path = placeFixture(dir, fixture, QStringLiteral("cloud.json"));
    const QByteArray original = fileBytes(path);
    {
        CloudKeyValueStore store(path, m_clock);
        QCOMPARE(sorted(store.unreadableKeys()), sorted(unreadable));
        QCOMPARE(store.file().isReadOnly(), readOnly);
        if (readOnly)
            QCOMPARE(int(store.file().leftAloneWhy()), why);
        // Each writable fixture holds this good entry next to the damaged one, which shows that
        // the damage stays confined to its own key.
        if (!readOnly)
            QCOMPARE(store.string(QStringLiteral("theme")), std::optional<QString>(QStringLiteral("Dark")));
        store.set(QStringLiteral("added"), true);
        QCOMPARE(store.synchronize(), !readOnly);
        QCOMPARE(store.storedBool(QStringLiteral("added")), std::optional<bool>(true));
    }
    if (readOnly) {
        QCOMPARE(fileBytes(path), original);
        return;
    }
    QVERIFY(fileBytes(path).contains(kept));
    const QStringList filesBefore = QDir(dir.path()).entryList(QDir::Files);
    CloudKeyValueStore again(path, m_clock);
    QCOMPARE(sorted(again.unreadableKeys()), sorted(unreadable));
    QCOMPARE(again.storedBool(QStringLiteral("added")), std::optional<bool>(true));
    again.set(QStringLiteral("added"), false);
    // This store is still alive when the file is read next, so it needs flush, which returns with
    // the change in the file, rather than synchronize.
    QVERIFY(again.flush());
    QVERIFY(fileBytes(path).contains(kept));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), filesBefore);
}

// Setting the same value aside in four launches, a minute apart, must leave one sibling key. Each
// call still returns a sibling's name, also when the copy was made earlier.
void TestStoredData::setAsideCopiesAValueOnce()
{
    QTemporaryDir dir;
    const QString path = placeFixture(dir, QStringLiteral("defaults-bad-base64.json"), QStringLiteral("settings.json"));
    for (int launch = 0; launch < 4; ++launch) {
        Defaults d(path);
        d.setClock(&m_clock);
        m_clock.advanceSecs(60);
        const QString sibling = d.setAside(QStringLiteral("blob"), QStringLiteral("Test"));
        QVERIFY(sibling.startsWith(QStringLiteral("blob.unreadable-")));
        QVERIFY(d.flush());
    }
    Defaults d(path);
    QStringList copies;
    // The sibling holds the same undecodable value, so it is listed among the unreadable keys and
    // not by keys().
    for (const QString& key : d.unreadableKeys())
        if (key.startsWith(QStringLiteral("blob.unreadable-")))
            copies.append(key);
    QCOMPARE(copies.size(), 1);
    // The text searched for leaves out the key, so it matches the value under either name.
    QVERIFY(fileBytes(path).contains(R"("value":"QUJD@@@="})"));
}

// Follows the signal count through two streaks: 1 when writes begin to fail, 2 when one succeeds,
// 3 when they fail again. An empty text marks the end of a streak.
void TestStoredData::failedWritesAreReportedOncePerStreakAndRetried()
{
    QTemporaryDir dir;
    // A file where the folder should be: every write fails, even for root.
    const QString blocker = dir.filePath(QStringLiteral("config"));
    {
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QString path = blocker + QStringLiteral("/settings.json");
    Defaults d(path);
    d.setClock(&m_clock);
    QSignalSpy problems(&d.file(), &StoredFile::writeProblemChanged);

    d.set(QStringLiteral("a"), 1);
    QVERIFY(!d.flush());
    d.set(QStringLiteral("b"), 2);
    QVERIFY(!d.flush());
    // Waits with the event loop running, as the signal may come after flush has returned. Two
    // flushes have failed by now, but only one message is due.
    QTRY_COMPARE(problems.size(), 1);
    QVERIFY(!problems.first().first().toString().isEmpty());
    QVERIFY(d.file().isRetryPending());

    // Retries back off and keep failing without another message.
    m_clock.advance(StoredFile::firstRetryMs);
    QCoreApplication::processEvents();
    // Twice the first step, because the wait grows after a failed retry.
    m_clock.advance(2 * StoredFile::firstRetryMs);
    QCoreApplication::processEvents();
    QCOMPARE(problems.size(), 1);
    QCOMPARE(d.integer(QStringLiteral("a")), 1);

    // The folder can be made again: the next retry writes and ends the streak.
    QVERIFY(QFile::remove(blocker));
    // The longest wait reaches the next retry however far the waits have grown.
    m_clock.advance(StoredFile::longestRetryMs);
    QTRY_COMPARE(problems.size(), 2);
    QVERIFY(problems.last().first().toString().isEmpty());
    QVERIFY(!d.file().isRetryPending());
    Defaults reloaded(path);
    QCOMPARE(reloaded.integer(QStringLiteral("a")), 1);
    // Both changes made during the streak arrive with the one successful write.
    QCOMPARE(reloaded.integer(QStringLiteral("b")), 2);

    // A new failure starts a new streak with its own message.
    QVERIFY(QFile::remove(path));
    // rmdir removes only an empty folder, so the settings file had to go first. A plain file then
    // takes the folder's name and blocks writes again.
    QVERIFY(QDir().rmdir(blocker));
    QFile again(blocker);
    QVERIFY(again.open(QIODevice::WriteOnly));
    again.close();
    d.set(QStringLiteral("c"), 3);
    QVERIFY(!d.flush());
    QTRY_COMPARE(problems.size(), 3);
}

void TestStoredData::foldersAndFilesAreOwnerOnly()
{
    // With this mask, default creation would give 0755 folders and 0644 files, so the modes
    // checked below can come only from the code under test. The mask belongs to the whole process,
    // hence the saved value.
    const mode_t oldMask = ::umask(022);
    QTemporaryDir dir;
    // Two folder levels are missing here, and both have to be made private, not just the inner
    // one.
    const QString settings = dir.filePath(QStringLiteral("config/Quorent/settings.json"));
    const QString cache = dir.filePath(QStringLiteral("share/Quorent/cloud.json"));
    {
        Defaults d(settings);
        d.set(QStringLiteral("k"), true);
        QVERIFY(d.flush());
        CloudKeyValueStore store(cache, m_clock);
        store.set(QStringLiteral("k"), true);
        QVERIFY(store.synchronize());
    }
    // A folder made before by someone else with the umask's mode is narrowed.
    const QString loose = dir.filePath(QStringLiteral("loose"));
    QVERIFY(QDir().mkdir(loose));
    // mkdir has just made this folder 0755; makeFolder must succeed on an existing folder and take
    // it down to 0700.
    QVERIFY(privatefiles::makeFolder(loose));
    ::umask(oldMask);

    QCOMPARE(modeOf(dir.filePath(QStringLiteral("config"))), 0700);
    QCOMPARE(modeOf(dir.filePath(QStringLiteral("config/Quorent"))), 0700);
    QCOMPARE(modeOf(dir.filePath(QStringLiteral("share/Quorent"))), 0700);
    QCOMPARE(modeOf(settings), 0600);
    QCOMPARE(modeOf(cache), 0600);
    QCOMPARE(modeOf(loose), 0700);
}

// Runs the tests under a QCoreApplication: the retries and waits need an event loop, but no
// display.
QTEST_GUILESS_MAIN(TestStoredData)
#include "tst_storeddata.moc"
