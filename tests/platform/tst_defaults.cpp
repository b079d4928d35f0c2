#include "platform/Defaults.h"
#include "platform/StoredFile.h"
#include "support/Waits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <algorithm>

class TestDefaults : public QObject {
    Q_OBJECT
private slots:
    void typesSurviveARoundTrip_data();
    void typesSurviveARoundTrip();
    void absentIsNotFalse();
    void looseBoolReads_data();
    void looseBoolReads();
    void changedSignalsOnlyOnChange();
    void writesAreCoalesced();
    void unreadableFileIsKeptAside();
    void setAsideKeepsRawBytes();
    void unwritableLocationReportsFailure();
    void coalescedWriteLeavesTheOwnersThread();
    void largeBytesValue_data();
    void largeBytesValue();
    void largeBytesValueReadFromManyThreads();
    void settingWriteLeavesLargeValueAlone_data();
    void settingWriteLeavesLargeValueAlone();
    void stopBetweenWritesLosesNothing_data();
    void stopBetweenWritesLosesNothing();
    void damagedValueFileIsKept_data();
    void damagedValueFileIsKept();
    void releasedValueReadsBackWhole_data();
    void releasedValueReadsBackWhole();
};

namespace {

// A settings file holding `other` as an integer and `big` as a bytes value
// given as its stored text (Base64, or anything for a damaged one).
QByteArray fileWithBytesText(const QByteArray& text)
{
    return QByteArray(R"({"format": "quorent-defaults", "version": 1, "values": {)"
                      R"("big": {"type": "data", "value": ")")
        + text + R"("}, "other": {"type": "integer", "value": 3}}})";
}

QByteArray largeBytes()
{
    QByteArray bytes;
    for (int i = 0; bytes.size() < 200 * 1024; ++i)
        bytes += QByteArray::number(i * 7919) + ',';
    return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The files of large values beside the settings file `d.json`, by name.
QMap<QString, QByteArray> valueFiles(const QTemporaryDir& dir)
{
    QMap<QString, QByteArray> files;
    const QDir folder(dir.filePath(QStringLiteral("d.values")));
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
        files.insert(name, readFile(folder.filePath(name)));
    return files;
}

// Puts the files of a settings store back as they were in `files` (by path
// relative to `dir`), leaving files made since.
void restoreFiles(const QTemporaryDir& dir, const QMap<QString, QByteArray>& files)
{
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        writeFile(dir.filePath(it.key()), it.value());
}

QMap<QString, QByteArray> storeFiles(const QTemporaryDir& dir)
{
    QMap<QString, QByteArray> files;
    files.insert(QStringLiteral("d.json"), readFile(dir.filePath(QStringLiteral("d.json"))));
    const QMap<QString, QByteArray> values = valueFiles(dir);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        files.insert(QStringLiteral("d.values/") + it.key(), it.value());
    return files;
}

} // namespace

void TestDefaults::typesSurviveARoundTrip_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("type");
    QTest::newRow("bool") << QVariant(true) << int(QMetaType::Bool);
    QTest::newRow("integer") << QVariant(qint64(42)) << int(QMetaType::LongLong);
    QTest::newRow("int widened") << QVariant(int(-7)) << int(QMetaType::LongLong);
    QTest::newRow("big integer") << QVariant(qint64(9007199254740993LL)) << int(QMetaType::LongLong);
    QTest::newRow("double") << QVariant(2.5) << int(QMetaType::Double);
    QTest::newRow("string true") << QVariant(QStringLiteral("true")) << int(QMetaType::QString);
    QTest::newRow("bytes") << QVariant(QByteArray("\x00\x01\xff", 3)) << int(QMetaType::QByteArray);
    QTest::newRow("array") << QVariant(QVariantList { QStringLiteral("ko"), true }) << int(QMetaType::QVariantList);
    QTest::newRow("map") << QVariant(QVariantMap { { QStringLiteral("a"), 1.5 } }) << int(QMetaType::QVariantMap);
}

void TestDefaults::typesSurviveARoundTrip()
{
    QFETCH(QVariant, value);
    QFETCH(int, type);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("defaults.json"));
    {
        Defaults d(path);
        d.set(QStringLiteral("k"), value);
        QVERIFY(d.flush());
    }
    Defaults reloaded(path);
    const QVariant v = reloaded.value(QStringLiteral("k"));
    QCOMPARE(v.metaType().id(), type);
    if (type == QMetaType::LongLong)
        QCOMPARE(v.toLongLong(), value.toLongLong());
    else
        QCOMPARE(v, value);
}

void TestDefaults::absentIsNotFalse()
{
    QTemporaryDir dir;
    Defaults d(dir.filePath(QStringLiteral("d.json")));
    QVERIFY(!d.storedBool(QStringLiteral("flag")).has_value());
    QCOMPARE(d.boolValue(QStringLiteral("flag"), true), true);
    d.set(QStringLiteral("flag"), QStringLiteral("false"));
    // A string is no stored bool, however it reads.
    QVERIFY(!d.storedBool(QStringLiteral("flag")).has_value());
    d.set(QStringLiteral("flag"), false);
    QCOMPARE(d.storedBool(QStringLiteral("flag")), std::optional<bool>(false));
}

void TestDefaults::looseBoolReads_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("expected");
    QTest::newRow("YES") << QVariant(QStringLiteral("YES")) << true;
    QTest::newRow("true text") << QVariant(QStringLiteral("true")) << true;
    QTest::newRow("no") << QVariant(QStringLiteral("no")) << false;
    QTest::newRow("zero text") << QVariant(QStringLiteral("0")) << false;
    QTest::newRow("digit text") << QVariant(QStringLiteral("12")) << true;
    QTest::newRow("integer 0") << QVariant(qint64(0)) << false;
    QTest::newRow("integer 2") << QVariant(qint64(2)) << true;
}

void TestDefaults::looseBoolReads()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, expected);
    QTemporaryDir dir;
    Defaults d(dir.filePath(QStringLiteral("d.json")));
    d.set(QStringLiteral("k"), stored);
    QCOMPARE(d.boolValue(QStringLiteral("k")), expected);
}

void TestDefaults::changedSignalsOnlyOnChange()
{
    QTemporaryDir dir;
    Defaults d(dir.filePath(QStringLiteral("d.json")));
    QSignalSpy spy(&d, &Defaults::changed);
    d.set(QStringLiteral("a"), qint64(1));
    d.set(QStringLiteral("a"), qint64(1));
    // Same number, other type: a change.
    d.set(QStringLiteral("a"), 1.0);
    d.remove(QStringLiteral("a"));
    d.remove(QStringLiteral("a"));
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("a"));
}

void TestDefaults::writesAreCoalesced()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("d.json"));
    Defaults d(path);
    d.set(QStringLiteral("a"), qint64(1));
    d.set(QStringLiteral("b"), qint64(2));
    QVERIFY(!QFile::exists(path));
    QVERIFY(d.hasPendingWrite());
    QTRY_VERIFY(!d.hasPendingWrite());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QJsonObject values = QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("values")).toObject();
    QCOMPARE(values.size(), 2);
    QCOMPARE(f.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
}

void TestDefaults::unreadableFileIsKeptAside()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("d.json"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{not json");
    }
    Defaults d(path);
    QVERIFY(!d.contains(QStringLiteral("anything")));
    d.set(QStringLiteral("a"), true);
    QVERIFY(d.flush());
    const QStringList aside = QDir(dir.path()).entryList({ QStringLiteral("d.json.unreadable-*") });
    QCOMPARE(aside.size(), 1);
    QFile kept(dir.filePath(aside.first()));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("{not json"));
}

void TestDefaults::setAsideKeepsRawBytes()
{
    QTemporaryDir dir;
    Defaults d(dir.filePath(QStringLiteral("d.json")));
    d.set(QStringLiteral("LocalTasksStorage"), QByteArray("[{broken"));
    const QString sibling = d.setAside(QStringLiteral("LocalTasksStorage"), QStringLiteral("Test"));
    QVERIFY(sibling.startsWith(QStringLiteral("LocalTasksStorage.unreadable-")));
    d.set(QStringLiteral("LocalTasksStorage"), QByteArray("[]"));
    QCOMPARE(d.data(sibling), QByteArray("[{broken"));
    QVERIFY(d.setAside(QStringLiteral("absent"), QStringLiteral("Test")).isEmpty());
}

namespace {
// A settings path below a file where its folder should be: no write can succeed.
QString unwritablePath(const QTemporaryDir& dir)
{
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    if (!blocker.open(QIODevice::WriteOnly))
        return {};
    return dir.filePath(QStringLiteral("blocker/d.json"));
}
} // namespace

void TestDefaults::unwritableLocationReportsFailure()
{
    QTemporaryDir dir;
    const QString path = unwritablePath(dir);
    QVERIFY(!path.isEmpty());
    Defaults d(path);
    d.set(QStringLiteral("a"), true);
    QVERIFY(!d.flush());
    QVERIFY(!d.lastError().isEmpty());
    QVERIFY(d.hasPendingWrite());
}

namespace {
QAtomicPointer<QThread> g_failedWriteThread;
QtMessageHandler g_previousHandler = nullptr;
void noteFailedWriteThread(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("could not write")))
        g_failedWriteThread.storeRelease(QThread::currentThread());
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}
} // namespace

// A write waits for the disk, which a busy machine can hold for a second or
// more: the coalesced write is made off the thread that draws the interface.
// Its failure, logged by the thread that made it, tells which one that was.
void TestDefaults::coalescedWriteLeavesTheOwnersThread()
{
    QTemporaryDir dir;
    const QString path = unwritablePath(dir);
    QVERIFY(!path.isEmpty());
    Defaults d(path);
    QSignalSpy problem(&d.file(), &StoredFile::writeProblemChanged);
    g_failedWriteThread.storeRelease(nullptr);
    g_previousHandler = qInstallMessageHandler(&noteFailedWriteThread);
    d.set(QStringLiteral("a"), true);
    // The failure still reaches the owner's thread as a signal.
    QTRY_COMPARE(problem.size(), 1);
    qInstallMessageHandler(g_previousHandler);
    QVERIFY(g_failedWriteThread.loadAcquire() != nullptr);
    QVERIFY(g_failedWriteThread.loadAcquire() != QThread::currentThread());
    QVERIFY(d.hasPendingWrite());
}

// The task list is kept as its file text until first read: what is read,
// what a write of another key keeps and what a damaged list turns into must
// be as if it had been decoded at once.
void TestDefaults::largeBytesValue_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<bool>("readFirst");
    QTest::newRow("read, then another key written") << largeBytes().toBase64() << true << true;
    QTest::newRow("another key written before any read") << largeBytes().toBase64() << true << false;
    QByteArray damaged = largeBytes().toBase64();
    damaged[1000] = '!';
    QTest::newRow("damaged, read first") << damaged << false << true;
    QTest::newRow("damaged, never read") << damaged << false << false;
}

void TestDefaults::largeBytesValue()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, readable);
    QFETCH(bool, readFirst);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("d.json"));
    writeFile(path, fileWithBytesText(text));
    {
        Defaults d(path);
        QVERIFY(d.contains(QStringLiteral("big")));
        if (readFirst) {
            QCOMPARE(d.data(QStringLiteral("big")), readable ? largeBytes() : QByteArray());
            QCOMPARE(d.isUnreadable(QStringLiteral("big")), !readable);
            QCOMPARE(d.contains(QStringLiteral("big")), readable);
        }
        QCOMPARE(d.unreadableKeys().contains(QStringLiteral("big")), !readable);
        d.set(QStringLiteral("other"), qint64(4));
        QVERIFY(d.flush());
    }
    // The list comes back as it was, damaged or not, beside the new value: a
    // readable one moved to a file of its own, a damaged one as found.
    const QByteArray written = readFile(path);
    QCOMPARE(written.contains("\"" + text + "\""), !readable);
    QCOMPARE(valueFiles(dir).values(), readable ? QList<QByteArray> { largeBytes() } : QList<QByteArray>());
    Defaults reloaded(path);
    QCOMPARE(reloaded.integer(QStringLiteral("other")), 4);
    QCOMPARE(reloaded.data(QStringLiteral("big")), readable ? largeBytes() : QByteArray());
    QCOMPARE(reloaded.isUnreadable(QStringLiteral("big")), !readable);

    // A new list replaces the stored one, read or not.
    reloaded.set(QStringLiteral("big"), QByteArray("[]"));
    QVERIFY(reloaded.flush());
    QVERIFY(!readFile(path).contains(text));
    QCOMPARE(Defaults(path).data(QStringLiteral("big")), QByteArray("[]"));
}

void TestDefaults::largeBytesValueReadFromManyThreads()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("d.json"));
    writeFile(path, fileWithBytesText(largeBytes().toBase64()));
    Defaults d(path);
    QList<QByteArray> seen(4);
    QList<QThread*> threads;
    for (qsizetype i = 0; i < seen.size(); ++i)
        threads << QThread::create([&d, &seen, i] { seen[i] = d.data(QStringLiteral("big")); });
    for (QThread* t : threads)
        t->start();
    // The main thread keeps reading other settings meanwhile.
    QCOMPARE(d.integer(QStringLiteral("other")), 3);
    for (QThread* t : threads) {
        QVERIFY(t->wait(quorent_test::waitDeadlineMs));
        delete t;
    }
    for (const QByteArray& bytes : std::as_const(seen))
        QCOMPARE(bytes, largeBytes());
}

// A write of a small setting neither writes nor re-encodes a large value,
// however that value came to be in memory.
void TestDefaults::settingWriteLeavesLargeValueAlone_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("loaded, never read") << QStringLiteral("loaded");
    QTest::newRow("loaded and read") << QStringLiteral("read");
    QTest::newRow("set in this session") << QStringLiteral("set");
    QTest::newRow("set to the same bytes again") << QStringLiteral("same");
}

void TestDefaults::settingWriteLeavesLargeValueAlone()
{
    QFETCH(QString, how);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("d.json"));
    const QByteArray big = largeBytes().repeated(10);
    {
        Defaults seed(path);
        seed.set(QStringLiteral("big"), big);
        QVERIFY(seed.flush());
    }
    const QMap<QString, QByteArray> before = valueFiles(dir);
    QCOMPARE(before.values(), QList<QByteArray> { big });

    Defaults d(path);
    if (how == QLatin1String("read")) {
        QCOMPARE(d.data(QStringLiteral("big")), big);
    } else if (how == QLatin1String("set")) {
        d.set(QStringLiteral("big"), largeBytes());
        QVERIFY(d.flush());
    } else if (how == QLatin1String("same")) {
        d.set(QStringLiteral("big"), QByteArray(big.constData(), big.size()));
    }
    const QMap<QString, QByteArray> files = valueFiles(dir);
    QCOMPARE(files.size(), 1);
    const QString mainBefore = QString::fromUtf8(readFile(path));

    for (qint64 n = 1; n <= 3; ++n) {
        d.set(QStringLiteral("mode"), n);
        QVERIFY(d.flush());
        // The write is the small settings file alone; the value's file is the same file, untouched.
        QVERIFY2(QFileInfo(path).size() < 1024, qPrintable(QString::number(QFileInfo(path).size())));
        QCOMPARE(valueFiles(dir), files);
    }
    QVERIFY(readFile(path).contains(files.firstKey().toUtf8()));
    QVERIFY(mainBefore.contains(files.firstKey()));
    QCOMPARE(Defaults(path).data(QStringLiteral("big")), how == QLatin1String("set") ? largeBytes() : big);
}

// The value's file is written before the settings file that names it; a
// stop between the two leaves the settings as they were before the write,
// whole. The file the stopped write left is named by no settings file: it
// is left as it is, never deleted on a guess.
void TestDefaults::stopBetweenWritesLosesNothing_data()
{
    QTest::addColumn<bool>("oldFormat");
    QTest::newRow("a file of the earlier format, moving out") << true;
    QTest::newRow("a value replaced by a newer one") << false;
}

void TestDefaults::stopBetweenWritesLosesNothing()
{
    QFETCH(bool, oldFormat);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("d.json"));
    const QByteArray older = largeBytes();
    const QByteArray newer = largeBytes().repeated(2);
    if (oldFormat) {
        writeFile(path, fileWithBytesText(older.toBase64()));
    } else {
        Defaults seed(path);
        seed.set(QStringLiteral("big"), older);
        seed.set(QStringLiteral("other"), qint64(3));
        QVERIFY(seed.flush());
    }
    const QMap<QString, QByteArray> asBefore = storeFiles(dir);
    {
        Defaults d(path);
        if (oldFormat)
            d.set(QStringLiteral("other"), qint64(9));
        else
            d.set(QStringLiteral("big"), newer);
        QVERIFY(d.flush());
    }
    // The value's new file is there; the settings file and what it names are as before.
    QCOMPARE(valueFiles(dir).size(), 1);
    restoreFiles(dir, asBefore);
    QCOMPARE(valueFiles(dir).size(), oldFormat ? 1 : 2);

    Defaults reloaded(path);
    QCOMPARE(reloaded.data(QStringLiteral("big")), older);
    QCOMPARE(reloaded.integer(QStringLiteral("other")), 3);
    reloaded.set(QStringLiteral("other"), qint64(5));
    QVERIFY(reloaded.flush());
    QList<QByteArray> kept = valueFiles(dir).values();
    std::sort(kept.begin(), kept.end());
    QList<QByteArray> expected { older, oldFormat ? older : newer };
    std::sort(expected.begin(), expected.end());
    QCOMPARE(kept, expected);
    QCOMPARE(Defaults(path).data(QStringLiteral("big")), older);
}

// A value's file that is missing or cut short reads as absent; the settings
// file keeps naming it and the file is never deleted, so putting it back
// brings the value back.
void TestDefaults::damagedValueFileIsKept_data()
{
    QTest::addColumn<bool>("cut");
    QTest::newRow("missing") << false;
    QTest::newRow("cut short") << true;
}

void TestDefaults::damagedValueFileIsKept()
{
    QFETCH(bool, cut);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("d.json"));
    {
        Defaults seed(path);
        seed.set(QStringLiteral("big"), largeBytes());
        seed.set(QStringLiteral("other"), qint64(3));
        QVERIFY(seed.flush());
    }
    const QString file = dir.filePath(QStringLiteral("d.values/") + valueFiles(dir).firstKey());
    if (cut)
        writeFile(file, largeBytes().left(100));
    else
        QVERIFY(QFile::remove(file));
    {
        Defaults d(path);
        QVERIFY(d.contains(QStringLiteral("big")));
        QCOMPARE(d.data(QStringLiteral("big")), QByteArray());
        QVERIFY(d.isUnreadable(QStringLiteral("big")));
        d.set(QStringLiteral("other"), qint64(4));
        QVERIFY(d.flush());
    }
    QCOMPARE(QFileInfo::exists(file), cut);
    writeFile(file, largeBytes());
    Defaults reloaded(path);
    QCOMPARE(reloaded.data(QStringLiteral("big")), largeBytes());
    QCOMPARE(reloaded.integer(QStringLiteral("other")), 4);
}

// A large value let go of is read again from its file; one whose file does
// not hold it yet (set and not written, or found in the settings file itself)
// stays held, and nothing is lost on the way.
void TestDefaults::releasedValueReadsBackWhole_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("held");
    QTest::newRow("loaded from its file") << QStringLiteral("loaded") << false;
    QTest::newRow("set and written") << QStringLiteral("written") << false;
    QTest::newRow("set, not written yet") << QStringLiteral("unwritten") << true;
    QTest::newRow("set again after its write") << QStringLiteral("replaced") << true;
    QTest::newRow("written the old way, inline") << QStringLiteral("inline") << true;
}

void TestDefaults::releasedValueReadsBackWhole()
{
    QFETCH(QString, how);
    QFETCH(bool, held);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("d.json"));
    const QString key = QStringLiteral("big");
    const QByteArray first = largeBytes();
    const QByteArray second = largeBytes().repeated(2);
    if (how == QLatin1String("inline")) {
        writeFile(path, fileWithBytesText(first.toBase64()));
    } else {
        Defaults seed(path);
        seed.set(key, first);
        QVERIFY(seed.flush());
    }
    QByteArray expected = first;
    {
        Defaults d(path);
        if (how == QLatin1String("loaded") || how == QLatin1String("inline")) {
            QCOMPARE(d.data(key), first);
        } else if (how == QLatin1String("written")) {
            d.set(key, second);
            QVERIFY(d.flush());
            expected = second;
        } else if (how == QLatin1String("unwritten")) {
            d.set(key, second);
            expected = second;
        } else {
            d.set(key, second);
            QVERIFY(d.flush());
            d.set(key, first);
        }
        // Reads `key` with same-sized stand-ins in the value files (a value
        // let go of is read from them), then puts the files back.
        const auto readWithStandIns = [&] {
            const QMap<QString, QByteArray> files = valueFiles(dir);
            for (auto it = files.cbegin(); it != files.cend(); ++it)
                writeFile(dir.filePath(QStringLiteral("d.values/") + it.key()), QByteArray(it->size(), 'x'));
            const QByteArray read = d.data(key);
            for (auto it = files.cbegin(); it != files.cend(); ++it)
                writeFile(dir.filePath(QStringLiteral("d.values/") + it.key()), it.value());
            // Not to be held: what was read is not the value.
            d.release(key);
            return read;
        };
        d.release(key);
        QCOMPARE(readWithStandIns(), held ? expected : QByteArray(expected.size(), 'x'));
        QCOMPARE(d.data(key), expected);
        // Let go of once it is written to its file.
        d.release(key);
        d.set(QStringLiteral("other"), qint64(9));
        QVERIFY(d.flush());
        QCOMPARE(readWithStandIns(), QByteArray(expected.size(), 'x'));
        QCOMPARE(d.data(key), expected);
        // A value set after a release is held again.
        d.set(key, first + second);
        QVERIFY(d.flush());
        QCOMPARE(readWithStandIns(), first + second);
        expected = first + second;
    }
    Defaults reloaded(path);
    QCOMPARE(reloaded.data(key), expected);
    QCOMPARE(reloaded.integer(QStringLiteral("other")), 9);
}

QTEST_GUILESS_MAIN(TestDefaults)
#include "tst_defaults.moc"
