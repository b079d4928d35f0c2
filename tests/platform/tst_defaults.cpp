#include "platform/Defaults.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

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
};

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

QTEST_GUILESS_MAIN(TestDefaults)
#include "tst_defaults.moc"
