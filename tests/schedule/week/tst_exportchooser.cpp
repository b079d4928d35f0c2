// Where the schedule export's save dialog opens: never the working folder.

#include "schedule/week/ScheduleExportActions.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Checks the save chooser in two steps: picking a folder from three candidates, and proposing that
// folder with a file name to the dialog. The first runs on real folders in a temporary directory.
// The second points HOME at such a directory and puts a function in the dialog's place, which
// records each proposed path and returns a set answer.
class ExportChooserTest : public QObject {
    Q_OBJECT

private slots:
    void startFolder_data()
    {
        QTest::addColumn<bool>("lastExists");
        QTest::addColumn<bool>("documentsExist");
        QTest::addColumn<QString>("expected");
        QTest::newRow("last export's folder") << true << true << "last";
        QTest::newRow("last folder gone: documents") << false << true << "documents";
        // The home folder is not created for any row, so it is expected as the last resort even
        // when it does not exist.
        QTest::newRow("no documents folder: home") << false << false << "home";
        QTest::newRow("last folder without documents") << true << false << "last";
    }

    void startFolder()
    {
        QFETCH(bool, lastExists);
        QFETCH(bool, documentsExist);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QDir root(dir.path());
        if (lastExists)
            QVERIFY(root.mkdir(QStringLiteral("last")));
        if (documentsExist)
            QVERIFY(root.mkdir(QStringLiteral("documents")));
        QCOMPARE(FileDialogSaveChooser::startFolder(root.filePath(QStringLiteral("last")),
                     root.filePath(QStringLiteral("documents")), root.filePath(QStringLiteral("home"))),
            root.filePath(expected));
    }

    // The dialog proposes the documents folder, then wherever the last export went.
    void dialogOpensInDocumentsThenTheLastFolder()
    {
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        const QDir root(home.path());
        QVERIFY(root.mkdir(QStringLiteral("Documents")));
        QVERIFY(root.mkpath(QStringLiteral("exports/week")));
        QStringList proposed;
        // Captured by reference below, so changing it changes what the next dialog returns.
        QString answer = root.filePath(QStringLiteral("exports/week/mine.csv"));
        FileDialogSaveChooser chooser(nullptr, [&](QWidget*, const QString& path, const QString&) {
            proposed << path;
            return answer;
        });
        QCOMPARE(chooser.chooseSavePath(QStringLiteral("a.csv"), QStringLiteral("text/csv")), answer);
        answer.clear(); // cancelled: the last folder stays
        QCOMPARE(chooser.chooseSavePath(QStringLiteral("b.pdf"), QStringLiteral("application/pdf")), std::nullopt);
        // A second cancel shows that the first did not clear the remembered folder: c.pdf is still
        // proposed in exports/week.
        QCOMPARE(chooser.chooseSavePath(QStringLiteral("c.pdf"), QStringLiteral("application/pdf")), std::nullopt);
        // HOME is put back before the comparison, which leaves the method when it fails.
        qputenv("HOME", oldHome);
        QCOMPARE(proposed,
            (QStringList { root.filePath(QStringLiteral("Documents/a.csv")),
                root.filePath(QStringLiteral("exports/week/b.pdf")),
                root.filePath(QStringLiteral("exports/week/c.pdf")) }));
    }
};

QTEST_MAIN(ExportChooserTest)
#include "tst_exportchooser.moc"
