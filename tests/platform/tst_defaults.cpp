#include "platform/Defaults.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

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
    void largeBytesValue_data();
    void largeBytesValue();
    void largeBytesValueReadFromManyThreads();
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

void TestDefaults::unwritableLocationReportsFailure()
{
    QTemporaryDir dir;
    // A file where the folder should be: the write cannot succeed.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Defaults d(dir.filePath(QStringLiteral("blocker/d.json")));
    d.set(QStringLiteral("a"), true);
    QVERIFY(!d.flush());
    QVERIFY(!d.lastError().isEmpty());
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
    // The list comes back as it was, damaged or not, beside the new value.
    const QByteArray written = readFile(path);
    QVERIFY(written.contains("\"" + text + "\""));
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
        QVERIFY(t->wait(10000));
        delete t;
    }
    for (const QByteArray& bytes : std::as_const(seen))
        QCOMPARE(bytes, largeBytes());
}

QTEST_GUILESS_MAIN(TestDefaults)
#include "tst_defaults.moc"
