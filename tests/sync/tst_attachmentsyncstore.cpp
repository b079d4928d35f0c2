/*
 * Checks how attachments travel to and from cloud records by calling the sync store directly, with
 * no engine or server in between. Each test builds its own AttachmentFixture, so disk, settings,
 * clock and pending list start afresh, and helpers make records as another machine would send
 * them. Outgoing tests go through populate(), which needs a staged copy of the source file;
 * incoming ones go through apply() and removeRecord(), after which the manager's entries, the
 * files on disk, the save count and the log are compared. Small files are done within the call,
 * large ones on a worker, so tests with large files open their signal spy or log capture first,
 * make the call and then wait.
 */
#include "model/AttachmentFixture.h"
#include "support/LogCapture.h"
#include "support/Waits.h"

using Kind = CkPendingRecordZoneChange::Kind;

namespace {

// Gives a record with a type and an ID but no fields, so an empty allKeys() after a refused
// populate() proves that nothing was written into it.
CkRecord freshRecord(const QUuid& id)
{
    return CkRecord(QStringLiteral("Attachment"),
        CkRecordID { json::uuidText(id), CkRecordZoneID { QStringLiteral("QuorentZone") } });
}

// A file that cannot be opened reads the same as an empty one. Compare against content that is not
// empty, or a lost file goes unnoticed.
QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The "Attachment" cloud records: filling them from staged copies, the size
// limit, and taking in received records and deletions.
class TestAttachmentSyncStore : public QObject {
    Q_OBJECT

private:
    // A record as another machine would send it, with its file in root/incoming.
    static CkRecord receivedRecord(AttachmentFixture& f, const QUuid& id, const QUuid& taskID, const QString& fileName,
        const QByteArray& content = "received")
    {
        QDir().mkpath(f.root + QStringLiteral("/incoming"));
        // Counts across the whole run, so two records for the same attachment get separate asset
        // files. The second record of a test then cannot overwrite the file a copy of the first
        // may still be reading.
        static int received = 0;
        // The arg() calls bind to the literal before the root is put in front, so a percent sign
        // in the root path is never taken for a place marker.
        const QString asset = f.root + QStringLiteral("/incoming/%1-%2").arg(json::uuidText(id)).arg(++received);
        // Still open when the record is given its path, but the record needs only the path: the
        // destructor writes out and closes the file before the caller can use it.
        QFile file(asset);
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
        CkRecord record = freshRecord(id);
        // The ID stands both in the record's name and in this field. Tests that damage the field
        // leave the name valid, so they show that the name does not stand in for it.
        record.setString(QStringLiteral("id"), json::uuidText(id));
        record.setString(QStringLiteral("taskID"), json::uuidText(taskID));
        record.setString(QStringLiteral("filename"), fileName);
        // Differs from the date addedAtOfAReceivedRecord gives the entry already held (1 December
        // 2025), so that test can tell which of the two was kept.
        record.setDate(QStringLiteral("addedAt"), QDateTime(QDate(2026, 1, 5), QTime(8, 30), Qt::UTC));
        record.setAsset(QStringLiteral("file"), CkAsset { asset });
        return record;
    }

private slots:
    // Covers both answers of populate(): a known attachment fills every field and returns true, an
    // unknown ID returns false and leaves the record without fields.
    void populateFillsTheRecordFromAStagedCopy()
    {
        AttachmentFixture f;
        f.makeFile(QStringLiteral("plan.pdf"), "the plan");
        f.manager->add({ f.url(QStringLiteral("plan.pdf")) }, f.taskA);
        const TaskAttachment a = f.manager->attachments(f.taskA)[0];
        QCOMPARE(f.sync().recordType(), QStringLiteral("Attachment"));

        CkRecord record = freshRecord(a.id);
        QVERIFY(f.sync().populate(record, a.id));
        QCOMPARE(record.string(QStringLiteral("id")), json::uuidText(a.id));
        QCOMPARE(record.string(QStringLiteral("taskID")), json::uuidText(f.taskA));
        QCOMPARE(record.string(QStringLiteral("filename")), QStringLiteral("plan.pdf"));
        QCOMPARE(record.date(QStringLiteral("addedAt")), a.addedAt);
        const QString staged = f.uploadDir(a.id) + QStringLiteral("/plan.pdf");
        // The asset must point at the copy in the attachment's upload folder, not at the user's
        // own plan.pdf, which may change or go while an upload is under way.
        QCOMPARE(record.asset(QStringLiteral("file")), CkAsset { staged });
        QCOMPARE(contentOf(staged), QByteArray("the plan"));

        CkRecord other = freshRecord(QUuid::createUuid());
        QVERIFY(!f.sync().populate(other, QUuid::createUuid()));
        QVERIFY(other.allKeys().isEmpty());
    }

    // The staged copy is made again only when its source changed.
    void stagedCopyIsRenewedWhenTheSourceChanges()
    {
        AttachmentFixture f;
        const QString source = f.makeFile(QStringLiteral("notes.txt"), "version 1");
        f.manager->add({ f.url(QStringLiteral("notes.txt")) }, f.taskA);
        const TaskAttachment a = f.manager->attachments(f.taskA)[0];
        const QString staged = *f.manager->stageForUpload(a);
        // The path is the same whether or not the copy is made again, so the inode is remembered:
        // a copy put in place as a new file would show another one.
        const auto firstCopy = FileReference::make(staged);

        QCOMPARE(f.manager->stageForUpload(a), staged);
        QCOMPARE(FileReference::make(staged)->inode, firstCopy->inode);

        // WriteOnly truncates and rewrites the source in place, so its path stays as it was and
        // only content and time change.
        QFile edit(source);
        QVERIFY(edit.open(QIODevice::WriteOnly));
        edit.write("version 2");
        // Written out first: a buffered write landing at close() would set the time back to now.
        edit.flush();
        // Both versions are 9 bytes long, so the size cannot give the change away. Moving the time
        // 60 seconds ahead makes the difference certain even when both writes fall within one tick
        // of the file system's clock.
        edit.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
        edit.close();
        QCOMPARE(f.manager->stageForUpload(a), staged);
        QCOMPARE(contentOf(staged), QByteArray("version 2"));
    }

    void sizeLimit_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("uploaded");
        // 40 × 1024 × 1024 = 41943040, so the limit itself still passes and 41943041 is the first
        // size refused.
        QTest::newRow("exactly 40 MiB") << qint64(41943040) << true;
        QTest::newRow("one byte more") << qint64(41943041) << false;
    }
    void sizeLimit()
    {
        QFETCH(qint64, size);
        QFETCH(bool, uploaded);
        AttachmentFixture f;
        f.makeSparseFile(QStringLiteral("big.bin"), size);
        f.manager->add({ f.url(QStringLiteral("big.bin")) }, f.taskA);
        const QUuid id = f.ids(f.taskA)[0];
        // Adding the file queues a save of its own. With that settled and cleared, the one
        // SaveRecord expected further down can only come from the finished staging.
        f.settle();
        // As the engine does with a record no store filled.
        f.clearPending();
        // Must exist before populate() is called, as that call starts the copy whose end is
        // counted.
        QSignalSpy staged(f.manager.get(), &AttachmentManager::stagingFinished);
        LogCapture log;

        CkRecord record = freshRecord(id);
        // Both rows get false here, for different reasons: one byte over is refused for good,
        // while at the limit the staged copy is not there yet. The log and hasFileWork() tell the
        // two apart.
        QVERIFY(!f.sync().populate(record, id));
        const QStringList limitLines = log.linesStartingWith(QStringLiteral("[Attachments] Skipping"));
        if (!uploaded) {
            // One byte over the limit still rounds to 40.0 MB in the message.
            QCOMPARE(limitLines,
                QStringList { QStringLiteral("[Attachments] Skipping iCloud sync of \"big.bin\" — 40.0 MB exceeds the "
                                             "40 MB CKAsset limit; it stays on this Mac only.") });
            QVERIFY(!f.manager->hasFileWork());
            QVERIFY(f.dataFiles().isEmpty());
            return;
        }
        // A large copy runs on the worker; the record is asked for again when it is there.
        QVERIFY(limitLines.isEmpty());
        QVERIFY(f.manager->hasFileWork());
        QVERIFY(!f.sync().populate(record, id)); // no second copy while the first runs
        // The wait keeps the event loop running, so the worker's result can be delivered to this
        // thread.
        QTRY_COMPARE_WITH_TIMEOUT(staged.count(), 1, 30000);
        QCOMPARE(staged.first(), (QVariantList { QVariant::fromValue(id), true }));
        f.settle();
        // Finishing the copy queues the record once more; without that, a record turned down
        // earlier would not be sent.
        QCOMPARE(f.pending(), (QList<CkPendingRecordZoneChange> { f.change(Kind::SaveRecord, id) }));
        QVERIFY(f.sync().populate(record, id));
        QCOMPARE(QFileInfo(record.asset(QStringLiteral("file"))->filePath).size(), size);
        // The second populate() used the copy already there, so no further staging was reported.
        QCOMPARE(staged.count(), 1);
    }

    // The source goes after it was added, so the entry still exists and only the file behind it is
    // lost.
    void fileThatIsGoneIsNotUploaded()
    {
        AttachmentFixture f;
        f.makeFile(QStringLiteral("draft.txt"));
        f.manager->add({ f.url(QStringLiteral("draft.txt")) }, f.taskA);
        const QUuid id = f.ids(f.taskA)[0];
        QVERIFY(QFile::remove(f.file(QStringLiteral("draft.txt"))));
        LogCapture log;

        CkRecord record = freshRecord(id);
        QVERIFY(!f.sync().populate(record, id));
        // The refusal is not remembered: a second call looks again and logs again, hence two equal
        // lines.
        QVERIFY(!f.sync().populate(record, id));
        const QString line = QStringLiteral(
            "[Attachments] Skipping iCloud sync of \"draft.txt\" — the file is no longer readable on this Mac.");
        QCOMPARE(log.linesStartingWith(QStringLiteral("[Attachments]")), (QStringList { line, line }));
        QVERIFY(record.allKeys().isEmpty());
    }

    // A received name is outside input: the copy gets one plain name inside
    // the attachment's folder, while the shown name stays as sent.
    void receivedFileNamesStayInsideTheirFolder_data()
    {
        QTest::addColumn<QString>("fileName");
        // The rows follow one rule: the part after the last slash counts, NUL characters are
        // dropped, and if that leaves nothing, "." or "..", the ID's text is used. So "../../x"
        // gives "x", and "reports/" gives the ID.
        QTest::addColumn<QString>("onDisk"); // empty: the id's text
        QTest::newRow("plain") << "q1.pdf"
                               << "q1.pdf";
        QTest::newRow("with folders") << "reports/q1.pdf"
                                      << "q1.pdf";
        QTest::newRow("climbing out") << "../../x"
                                      << "x";
        QTest::newRow("absolute") << "/etc/passwd"
                                  << "passwd";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("dot") << "."
                             << "";
        QTest::newRow("dot dot") << ".."
                                 << "";
        QTest::newRow("ends in a slash") << "reports/"
                                         << "";
        // Goes in through arg() because a plain C string would end at the NUL, and the row would
        // only test "a".
        QTest::newRow("NUL inside") << QStringLiteral("a%1b.txt").arg(QChar(0)) << "ab.txt";
    }
    void receivedFileNamesStayInsideTheirFolder()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, onDisk);
        AttachmentFixture f;
        const QUuid id = QUuid::createUuid();
        // The ID is random for each run, so the table cannot spell it out and leaves the name
        // empty instead.
        if (onDisk.isEmpty())
            onDisk = json::uuidText(id);

        f.sync().apply(receivedRecord(f, id, f.taskA, fileName, "payload"));
        const QList<TaskAttachment> list = f.manager->attachments(f.taskA);
        QCOMPARE(list.size(), 1);
        QCOMPARE(list[0].fileName, fileName);
        QCOMPARE(list[0].syncedFileName, std::optional<QString>(onDisk));
        // Lists all data files, not just the expected one, so a copy written elsewhere in the data
        // folder would fail here too.
        QCOMPARE(
            f.dataFiles(), QStringList { QStringLiteral("SyncedAttachments/%1/%2").arg(json::uuidText(id), onDisk) });

        // Sent on from here, it is staged inside its own folder too.
        CkRecord record = freshRecord(id);
        QVERIFY(f.sync().populate(record, id));
        // The record carries the name as it was sent, while the asset's path uses the reduced one.
        // The shown name therefore survives being passed on.
        QCOMPARE(record.string(QStringLiteral("filename")), fileName);
        QCOMPARE(record.asset(QStringLiteral("file"))->filePath, f.uploadDir(id) + QLatin1Char('/') + onDisk);
        QCOMPARE(contentOf(record.asset(QStringLiteral("file"))->filePath), QByteArray("payload"));
        // One received copy and one staged for upload.
        QCOMPARE(f.dataFiles().size(), 2);
        QVERIFY(!QFileInfo::exists(f.root + QStringLiteral("/x")));
        // From SyncedAttachments/<id>, the name "../../x" would lead to exactly this path.
        QVERIFY(!QFileInfo::exists(f.data() + QStringLiteral("/x")));
    }

    void incompleteRecordsAreIgnored_data()
    {
        // Holds either the name of a field to clear or a marker such as "id-text", which puts a
        // value of the wrong kind into the field. A cleared addedAt is not among the rows because
        // it has a fallback, tested in addedAtOfAReceivedRecord.
        QTest::addColumn<QString>("damage");
        QTest::newRow("no id") << "id";
        QTest::newRow("id not a UUID") << "id-text";
        QTest::newRow("no task id") << "taskID";
        QTest::newRow("no file name") << "filename";
        QTest::newRow("file name not text") << "filename-number";
        QTest::newRow("no file") << "file";
        QTest::newRow("file not an asset") << "file-text";
    }
    void incompleteRecordsAreIgnored()
    {
        QFETCH(QString, damage);
        AttachmentFixture f;
        // Starts from a complete record and spoils one thing, so that one thing must be the reason
        // it is ignored.
        CkRecord record = receivedRecord(f, QUuid::createUuid(), f.taskA, QStringLiteral("a.pdf"));
        if (damage == QLatin1String("id-text"))
            record.setString(QStringLiteral("id"), QStringLiteral("not-a-uuid"));
        else if (damage == QLatin1String("filename-number"))
            record.setInt64(QStringLiteral("filename"), 7);
        else if (damage == QLatin1String("file-text"))
            record.setString(QStringLiteral("file"), QStringLiteral("/tmp/a.pdf"));
        else
            record.clear(damage);
        LogCapture log;

        f.sync().apply(record);
        QVERIFY(f.manager->byTask().isEmpty());
        QCOMPARE(f.saves->count(), 0);
        // A malformed record is dropped without a log line, unlike a complete one whose file
        // cannot be copied.
        QVERIFY(log.linesStartingWith(QStringLiteral("[Attachments]")).isEmpty());
    }

    void failedCopyLeavesTheStoreUnchanged()
    {
        AttachmentFixture f;
        const QUuid id = QUuid::createUuid();
        CkRecord record = receivedRecord(f, id, f.taskA, QStringLiteral("q1.pdf"));
        // The record stays complete and only its file goes, which takes apply() past the field
        // checks and into the copy.
        QVERIFY(QFile::remove(record.asset(QStringLiteral("file"))->filePath));
        LogCapture log;

        f.sync().apply(record);
        QVERIFY(f.manager->byTask().isEmpty());
        QCOMPARE(f.saves->count(), 0);
        const QStringList lines = log.linesStartingWith(QStringLiteral("[Attachments]"));
        // Also guards the indexing below, since a failed QCOMPARE leaves the test. The cause is
        // logged first, then the attachment it concerns.
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith(QStringLiteral("[Attachments] Failed to save synced file \"q1.pdf\": ")),
            qPrintable(lines[0]));
        QCOMPARE(lines[1],
            QStringLiteral("[Attachments] Could not materialize synced attachment %1 (q1.pdf)")
                .arg(json::uuidText(id)));
    }

    // A received file that is a link (to a key, say) is never read: nothing
    // of what it points to reaches the app's data, small or large.
    void receivedFileThatIsALinkIsNotRead_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("small, copied at once") << 16;
        // 8 MiB is 8388608 bytes, enough for the copy to go to the worker, so the link has to be
        // refused on that path as well.
        QTest::newRow("large, copied on the worker") << 8 * 1024 * 1024;
    }
    void receivedFileThatIsALinkIsNotRead()
    {
        QFETCH(int, size);
        AttachmentFixture f;
        const QString secret = f.root + QStringLiteral("/id_rsa");
        {
            // Closed at the end of this block, so the bytes are on disk before anything can follow
            // the link to them.
            QFile file(secret);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(size, 'k'));
        }
        const QUuid id = QUuid::createUuid();
        CkRecord record = receivedRecord(f, id, f.taskA, QStringLiteral("key.pdf"));
        const QString asset = record.asset(QStringLiteral("file"))->filePath;
        // The ordinary file has to go first, as QFile::link() does not replace an existing one.
        QVERIFY(QFile::remove(asset));
        QVERIFY(QFile::link(secret, asset));
        LogCapture log;

        f.sync().apply(record);
        // The small row has logged by now and passes at once; the large one logs only after the
        // worker has answered.
        QVERIFY(QTest::qWaitFor(
            [&] { return log.contains(QStringLiteral("Could not materialize")); }, quorent_test::waitDeadlineMs));
        QVERIFY(f.manager->byTask().isEmpty());
        QCOMPARE(f.saves->count(), 0);
        QVERIFY2(log.contains(QStringLiteral("a symbolic link, never followed")), qPrintable(log.lines().join(u'\n')));
        // An empty file may remain, but no file in the data folder may hold a byte.
        const QStringList files = f.dataFiles();
        for (const QString& name : files)
            QVERIFY2(QFileInfo(f.data() + u'/' + name).size() == 0, qPrintable(name));
    }

    void addedAtOfAReceivedRecord_data()
    {
        QTest::addColumn<bool>("recordHasDate");
        QTest::addColumn<bool>("alreadyHeld");
        QTest::addColumn<QString>("expected");
        QTest::newRow("from the record") << true << true << "record";
        QTest::newRow("kept from the one held") << false << true << "held";
        QTest::newRow("now for a new one") << false << false << "now";
    }
    // The date is taken from the record if it has one, else from the entry already held, else from
    // the clock.
    void addedAtOfAReceivedRecord()
    {
        QFETCH(bool, recordHasDate);
        QFETCH(bool, alreadyHeld);
        QFETCH(QString, expected);
        AttachmentFixture f;
        const QUuid id = QUuid::createUuid();
        const QDateTime heldDate = QDateTime(QDate(2025, 12, 1), QTime(7, 0), Qt::UTC);
        if (alreadyHeld) {
            CkRecord first = receivedRecord(f, id, f.taskA, QStringLiteral("a.pdf"));
            first.setDate(QStringLiteral("addedAt"), heldDate);
            f.sync().apply(first);
        }
        // Puts an hour between the two records, so the time of receipt is no longer the time the
        // fixture started with.
        f.clock->advanceSecs(3600);
        CkRecord record = receivedRecord(f, id, f.taskA, QStringLiteral("a.pdf"));
        if (!recordHasDate)
            record.clear(QStringLiteral("addedAt"));
        f.sync().apply(record);

        // With no entry, value(0) gives a default one, and the test fails on the date rather than
        // on an index out of range.
        const QDateTime got = f.manager->attachments(f.taskA).value(0).addedAt;
        if (expected == QLatin1String("record"))
            QCOMPARE(got, *record.date(QStringLiteral("addedAt")));
        else if (expected == QLatin1String("held"))
            QCOMPARE(got, heldDate);
        else
            QCOMPARE(got, f.clock->now());
    }

    void receivedRecordMovesTheAttachmentToItsTask()
    {
        AttachmentFixture f;
        const QUuid id = QUuid::createUuid();
        f.sync().apply(receivedRecord(f, id, f.taskA, QStringLiteral("a.pdf")));
        QCOMPARE(f.ids(f.taskA), QList<QUuid> { id });

        f.sync().apply(receivedRecord(f, id, f.taskB, QStringLiteral("a.pdf")));
        // The old task's key must go with its last attachment, not stay behind with an empty list.
        QVERIFY(!f.manager->byTask().contains(f.taskA));
        QCOMPARE(f.ids(f.taskB), QList<QUuid> { id });
        // Received copies are kept by attachment ID and not by task, so after the move the file is
        // found at the same path.
        QVERIFY(QFileInfo::exists(f.syncedDir(id) + QStringLiteral("/a.pdf")));
    }

    // This machine's own attachment comes back from the cloud: the entry
    // becomes a received one, in place, and opens from its copy.
    void ownAttachmentReceivedBackOpensFromItsCopy()
    {
        AttachmentFixture f;
        f.makeFile(QStringLiteral("a.pdf"), "original");
        f.makeFile(QStringLiteral("b.pdf"));
        // Two attachments, so that "in place" can be seen: the first is replaced, and the order of
        // IDs must not change.
        f.manager->add({ f.url(QStringLiteral("a.pdf")), f.url(QStringLiteral("b.pdf")) }, f.taskA);
        f.settle();
        f.clearPending();
        const QList<QUuid> before = f.ids(f.taskA);
        f.saves->clear();

        f.sync().apply(receivedRecord(f, before[0], f.taskA, QStringLiteral("a.pdf"), "from the cloud"));
        f.settle();
        QCOMPARE(f.ids(f.taskA), before);
        const TaskAttachment a = f.manager->attachments(f.taskA)[0];
        // An entry has a bookmark while it refers to the user's own file and a synced name once it
        // is a received copy. The merge has to drop the one as it sets the other.
        QVERIFY(!a.bookmarkData);
        QCOMPARE(a.syncedFileName, std::optional<QString>(QStringLiteral("a.pdf")));
        QCOMPARE(f.saves->count(), 1);
        QVERIFY(f.pending().isEmpty()); // merged without being sent back
        QCOMPARE(f.nudges->count(), 0);

        QByteArray opened;
        // The original a.pdf still exists with other content, so the bytes read show which of the
        // two files was opened. They are read inside the callback, while access is granted.
        QVERIFY(f.manager->resolveURL(a, [&](const QUrl& u) { opened = contentOf(u.toLocalFile()); }));
        QCOMPARE(opened, QByteArray("from the cloud"));
    }

    void remoteDeletion()
    {
        AttachmentFixture f;
        const QUuid id = QUuid::createUuid();
        f.sync().apply(receivedRecord(f, id, f.taskA, QStringLiteral("a.pdf")));
        // Without an upload folder at this point, the check below that it is gone would prove
        // nothing.
        QVERIFY(f.manager->uploadFolder(id));
        f.saves->clear();

        // Deleting an unknown ID changes nothing and must not cause a save either.
        f.sync().removeRecord(QUuid::createUuid());
        QCOMPARE(f.saves->count(), 0);
        QCOMPARE(f.ids(f.taskA), QList<QUuid> { id });

        f.sync().removeRecord(id);
        f.settle();
        QVERIFY(f.manager->byTask().isEmpty());
        QVERIFY(!QFileInfo::exists(f.syncedDir(id)));
        QVERIFY(!QFileInfo::exists(f.uploadDir(id)));
        QCOMPARE(f.saves->count(), 1);
        // The deletion came from the cloud, so it must not be queued to be sent there again.
        QVERIFY(f.pending().isEmpty());
    }

    // A large received file is copied on the worker; a deletion that arrives
    // meanwhile wins, and the copy leaves nothing behind.
    // A large received file is copied on the worker. A deletion that arrives
    // meanwhile wins, and the copy leaves nothing behind; a newer record of
    // the same attachment lands after it, never under it.
    void largeReceivedFileIsCopiedOffTheMainThread_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("nothing") << "";
        QTest::newRow("deleted") << "deleted";
        QTest::newRow("newer record") << "newer";
    }
    void largeReceivedFileIsCopiedOffTheMainThread()
    {
        QFETCH(QString, meanwhile);
        AttachmentFixture f;
        const QUuid id = QUuid::createUuid();
        CkRecord record = receivedRecord(f, id, f.taskA, QStringLiteral("video.mp4"));
        QFile asset(record.asset(QStringLiteral("file"))->filePath);
        // ReadWrite keeps the 8 bytes already written; the resize then extends the file with zeros
        // to 8 MiB, large enough for the worker.
        QVERIFY(asset.open(QIODevice::ReadWrite));
        QVERIFY(asset.resize(8 * 1024 * 1024));
        asset.close();
        QSignalSpy finished(f.manager.get(), &AttachmentManager::syncedCopyFinished);

        f.sync().apply(record);
        QVERIFY(f.manager->byTask().isEmpty()); // not yet: the copy runs
        if (meanwhile == QLatin1String("deleted"))
            f.sync().removeRecord(id);
        else if (meanwhile == QLatin1String("newer"))
            f.sync().apply(receivedRecord(f, id, f.taskB, QStringLiteral("video.mp4"), "edited"));
        // Each record taken in reports its end once, also when its copy was overtaken. The newer
        // file is small, yet it is counted here as well because it waits behind the older copy.
        const int copies = meanwhile == QLatin1String("newer") ? 2 : 1;
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), copies, 30000);
        QVERIFY(!f.manager->hasFileWork());

        const QString copy = f.syncedDir(id) + QStringLiteral("/video.mp4");
        if (meanwhile == QLatin1String("deleted")) {
            QCOMPARE(finished.first().at(1).toBool(), false);
            QVERIFY(f.manager->byTask().isEmpty());
            // Neither a finished nor a partial copy may stay on disk once the deletion has won.
            QCOMPARE(f.dataFiles(), QStringList {});
        } else if (meanwhile == QLatin1String("newer")) {
            // The order matters: the older copy ends first and reports failure, then the newer one
            // reports success. Were they swapped, the older bytes could end up over "edited" at
            // the same path.
            QCOMPARE(finished.at(0).at(1).toBool(), false);
            QCOMPARE(finished.at(1).at(1).toBool(), true);
            // The older record named task A, so a key for it here would mean the overtaken copy
            // still made an entry.
            QCOMPARE(f.manager->byTask().keys(), QList<QUuid> { f.taskB });
            QCOMPARE(contentOf(copy), QByteArray("edited"));
        } else {
            QCOMPARE(finished.first().at(1).toBool(), true);
            QCOMPARE(f.ids(f.taskA), QList<QUuid> { id });
            QCOMPARE(QFileInfo(copy).size(), 8 * 1024 * 1024);
        }
    }

    // An attachment listed under two tasks comes back twice, as the IDs are gathered entry by
    // entry and not made unique.
    void allRecordIDsListsEveryEntry()
    {
        AttachmentFixture f;
        const QUuid shared = QUuid::createUuid();
        const QUuid other = QUuid::createUuid();
        const auto entry = [](const QUuid& id) {
            return QJsonObject { { QStringLiteral("id"), json::uuidText(id) },
                { QStringLiteral("fileName"), QStringLiteral("f") }, { QStringLiteral("addedAt"), 1.0 } };
        };
        const QJsonObject map { { json::uuidText(f.taskA), QJsonArray { entry(shared), entry(other) } },
            { json::uuidText(f.taskB), QJsonArray { entry(shared) } } };
        // The map is written straight into the settings in its stored form, and reopening then
        // makes the manager load it from there.
        f.defaults->set(QString::fromLatin1(AttachmentManager::storageKey), QJsonDocument(map).toJson());
        f.reopen();
        QCOMPARE(f.sync().allRecordIDs(), (QList<QUuid> { shared, other, shared }));
    }
};

// Runs on a QCoreApplication: the waits above get their event loop, and no display is needed.
QTEST_GUILESS_MAIN(TestAttachmentSyncStore)
#include "tst_attachmentsyncstore.moc"
