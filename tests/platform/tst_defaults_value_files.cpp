// The files of large values beside the settings file: which one is read when
// the settings file names one that is missing (a settings file brought back
// from a backup or a repository), and which ones may ever be deleted: only
// one this run read whole or wrote and then replaced with a newer one.

#include "platform/Defaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

QByteArray listOf(char c) { return QByteArray(100 * 1024, c); }

void writeFile(const QString& path, const QByteArray& bytes, const QDateTime& modified)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
    f.close();
    const timespec at { time_t(modified.toSecsSinceEpoch()), 0 };
    const timespec times[2] { at, at };
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A settings file naming `name` as the file of `big`, `size` bytes long.
QByteArray settingsNaming(const QString& name, qint64 size)
{
    return QStringLiteral(R"({"format": "quorent-defaults", "version": 1, "values": {)"
                          R"("big": {"type": "data", "file": "%1", "size": %2},)"
                          R"( "other": {"type": "integer", "value": 3}}})")
        .arg(name)
        .arg(size)
        .toUtf8();
}

} // namespace

class TestDefaultsValueFiles : public QObject {
    Q_OBJECT

private slots:
    // The file named is missing: the newest file of the same value is read
    // and said so; another value's files, however new, are not taken. Any
    // other damage (a file cut short) is no reason to read another file.
    void aMissingFileReadsTheNewestOfItsValue_data()
    {
        QTest::addColumn<QString>("named"); // "missing", "cut"
        QTest::addColumn<bool>("othersOfTheValue");
        QTest::addColumn<QByteArray>("read");
        QTest::newRow("missing, older files of the value there") << "missing" << true << listOf('B');
        QTest::newRow("missing, none of the value") << "missing" << false << QByteArray();
        QTest::newRow("cut short, newer files of the value there") << "cut" << true << QByteArray();
    }
    void aMissingFileReadsTheNewestOfItsValue()
    {
        QFETCH(QString, named);
        QFETCH(bool, othersOfTheValue);
        QFETCH(QByteArray, read);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("d.json"));
        const QString folder = dir.filePath(QStringLiteral("d.values"));
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const QString namedFile = folder + QStringLiteral("/big.0000000a.data");
        QFile settings(path);
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write(settingsNaming(QStringLiteral("big.0000000a.data"), listOf('N').size()));
        settings.close();
        if (named == QLatin1String("cut"))
            writeFile(namedFile, listOf('N').left(100), now.addSecs(-7200));
        if (othersOfTheValue) {
            writeFile(folder + QStringLiteral("/big.11111111.data"), listOf('A'), now.addSecs(-3600));
            writeFile(folder + QStringLiteral("/big.22222222.data"), listOf('B'), now.addSecs(-60));
        }
        // Newer still, but another value's, or no file of this store's naming.
        writeFile(folder + QStringLiteral("/bigger.33333333.data"), listOf('C'), now);
        writeFile(folder + QStringLiteral("/big%2eunreadable-20260301T100000Z.44444444.data"), listOf('D'), now);
        writeFile(folder + QStringLiteral("/big.55555555.data.bak"), listOf('E'), now);
        const QStringList before = QDir(folder).entryList(QDir::Files);

        {
            Defaults d(path);
            QCOMPARE(d.data(QStringLiteral("big")), read);
            const auto substitute = d.substitutedFile(QStringLiteral("big"));
            QCOMPARE(bool(substitute), !read.isEmpty());
            if (substitute) {
                QCOMPARE(substitute->missing, namedFile);
                QCOMPARE(substitute->used, folder + QStringLiteral("/big.22222222.data"));
                QCOMPARE(substitute->modified.toSecsSinceEpoch(), now.addSecs(-60).toSecsSinceEpoch());
                QVERIFY(!d.damagedFile(QStringLiteral("big")));
            } else {
                QVERIFY(d.isUnreadable(QStringLiteral("big")));
                QCOMPARE(d.damagedFile(QStringLiteral("big"))->missing, named == QLatin1String("missing"));
            }
            // Another setting written: nothing of the folder goes.
            d.set(QStringLiteral("other"), qint64(4));
            QVERIFY(d.flush());
            QCOMPARE(QDir(folder).entryList(QDir::Files), before);
            if (substitute)
                QVERIFY(readFile(path).contains("big.22222222.data"));
        }
        {
            // The value replaced: only a file this run read it from goes.
            Defaults d(path);
            QCOMPARE(d.data(QStringLiteral("big")), read);
            d.set(QStringLiteral("big"), listOf('F'));
            QVERIFY(d.flush());
        }
        QStringList after = QDir(folder).entryList(QDir::Files);
        QStringList expected = before;
        if (!read.isEmpty())
            expected.removeOne(QStringLiteral("big.22222222.data"));
        for (const QString& name : std::as_const(expected))
            QVERIFY2(after.removeOne(name), qPrintable(name));
        QCOMPARE(after.size(), 1);
        QCOMPARE(readFile(folder + u'/' + after.first()), listOf('F'));
        QCOMPARE(Defaults(path).data(QStringLiteral("big")), listOf('F'));
    }

    // Files the settings file does not name are never deleted, however often
    // the value is replaced; each file this run wrote goes once a newer one
    // is named instead.
    void unnamedFilesStay()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("d.json"));
        const QString folder = dir.filePath(QStringLiteral("d.values"));
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QFile settings(path);
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write(settingsNaming(QStringLiteral("big.0000000a.data"), listOf('N').size()));
        settings.close();
        writeFile(folder + QStringLiteral("/big.0000000a.data"), listOf('N'), now.addSecs(-60));
        // Left by a write stopped before its settings file, or by another machine.
        writeFile(folder + QStringLiteral("/big.99999999.data"), listOf('O'), now);
        {
            Defaults d(path);
            for (char c : { 'P', 'Q', 'R' }) {
                d.set(QStringLiteral("big"), listOf(c));
                QVERIFY(d.flush());
            }
        }
        QStringList left = QDir(folder).entryList(QDir::Files);
        QVERIFY(left.removeOne(QStringLiteral("big.99999999.data")));
        QCOMPARE(left.size(), 1);
        QCOMPARE(readFile(folder + u'/' + left.first()), listOf('R'));
        QCOMPARE(Defaults(path).data(QStringLiteral("big")), listOf('R'));
    }
};

QTEST_GUILESS_MAIN(TestDefaultsValueFiles)
#include "tst_defaults_value_files.moc"
