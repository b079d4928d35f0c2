#include "AttachmentFixture.h"
#include "model/Workspace.h"
#include "platform/ICloudSetting.h"
#include "platform/SettingsCatalog.h"

#include <QJsonArray>

using Kind = CkPendingRecordZoneChange::Kind;

// The attachment store: adding and removing files, what is saved and handed
// to the sync engine, the folders, and finding a file again.
class TestAttachmentManager : public QObject {
    Q_OBJECT

private slots:
    void addSkipsFilesThatCannotBeReferenced_data()
    {
        QTest::addColumn<QString>("bad");
        QTest::newRow("missing file") << "missing";
        QTest::newRow("folder") << "folder";
        QTest::newRow("web link") << "web";
    }
    void addSkipsFilesThatCannotBeReferenced()
    {
        QFETCH(QString, bad);
        AttachmentFixture f;
        f.makeFile(QStringLiteral("a.pdf"));
        f.makeFile(QStringLiteral("b.png"));
        QDir().mkpath(f.file(QStringLiteral("folder")));
        QUrl badUrl = bad == QLatin1String("missing") ? f.url(QStringLiteral("c.txt"))
            : bad == QLatin1String("folder")          ? f.url(QStringLiteral("folder"))
                                                      : QUrl(QStringLiteral("https://example.com/c.txt"));
        QSignalSpy changed(f.manager.get(), &AttachmentManager::byTaskChanged);

        f.manager->add({ f.url(QStringLiteral("a.pdf")), badUrl, f.url(QStringLiteral("b.png")) }, f.taskA);

        const QList<TaskAttachment> list = f.manager->attachments(f.taskA);
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0].fileName, QStringLiteral("a.pdf"));
        QCOMPARE(list[1].fileName, QStringLiteral("b.png"));
        for (const TaskAttachment& a : list) {
            QVERIFY(a.bookmarkData.has_value());
            QVERIFY(!a.syncedFileName.has_value());
            QCOMPARE(a.addedAt, f.clock->now());
        }
        QCOMPARE(f.saves->count(), 1);
        QCOMPARE(changed.count(), 1);

        // The uploads are handed over on a later turn, one per file, in order.
        QVERIFY(f.pending().isEmpty());
        f.settle();
        QCOMPARE(f.pending(),
            (QList<CkPendingRecordZoneChange> {
                f.change(Kind::SaveRecord, list[0].id), f.change(Kind::SaveRecord, list[1].id) }));
        QCOMPARE(f.nudges->count(), 2);
    }

    void addingNothingChangesNothing_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::newRow("empty list") << QStringList {};
        QTest::newRow("only missing files") << QStringList { QStringLiteral("gone.txt") };
    }
    void addingNothingChangesNothing()
    {
        QFETCH(QStringList, names);
        AttachmentFixture f;
        QList<QUrl> urls;
        for (const QString& name : names)
            urls.append(f.url(name));
        f.manager->add(urls, f.taskA);
        f.settle();
        QVERIFY(f.manager->byTask().isEmpty());
        QCOMPARE(f.saves->count(), 0);
        QVERIFY(!f.defaults->contains(QString::fromLatin1(AttachmentManager::storageKey)));
        QVERIFY(f.pending().isEmpty());
    }

    void queueingFollowsTheSyncSetting_data()
    {
        QTest::addColumn<QVariant>("setting");
        QTest::addColumn<bool>("queued");
        QTest::newRow("absent") << QVariant() << true;
        QTest::newRow("true") << QVariant(true) << true;
        QTest::newRow("false") << QVariant(false) << false;
        QTest::newRow("the text false") << QVariant(QStringLiteral("false")) << true;
    }
    void queueingFollowsTheSyncSetting()
    {
        QFETCH(QVariant, setting);
        QFETCH(bool, queued);
        AttachmentFixture f;
        if (setting.isValid())
            f.defaults->set(settings::icloudEnabled.key(), setting);
        f.makeFile(QStringLiteral("a.pdf"));
        f.manager->add({ f.url(QStringLiteral("a.pdf")) }, f.taskA);
        const QUuid id = f.ids(f.taskA).value(0);
        f.manager->remove(id, f.taskA);
        f.settle();

        QCOMPARE(f.saves->count(), 2); // saved either way
        // The delete replaced the save before the hand-off: one record, one nudge.
        QCOMPARE(f.pending().size(), queued ? 1 : 0);
        QCOMPARE(f.nudges->count(), queued ? 1 : 0);
        if (queued)
            QCOMPARE(f.pending().first(), f.change(Kind::DeleteRecord, id));
    }

    // The engine starts asynchronously after launch; a change made before
    // that reaches it once it runs, unless sync was switched off meanwhile.
    void changesWaitForTheEngine_data()
    {
        QTest::addColumn<bool>("switchedOff");
        QTest::newRow("engine starts") << false;
        QTest::newRow("sync switched off first") << true;
    }
    void changesWaitForTheEngine()
    {
        QFETCH(bool, switchedOff);
        AttachmentFixture f(false);
        f.makeFile(QStringLiteral("a.pdf"));
        f.manager->add({ f.url(QStringLiteral("a.pdf")) }, f.taskA);
        f.settle();
        QCOMPARE(f.nudges->count(), 0);

        if (switchedOff) {
            f.defaults->set(settings::icloudEnabled.key(), false);
            f.cloud->applySyncSetting();
            f.defaults->set(settings::icloudEnabled.key(), true);
        }
        f.cloud->attachEngine(std::make_unique<CkSyncEngine>());
        if (switchedOff) {
            QVERIFY(f.pending().isEmpty());
            QCOMPARE(f.nudges->count(), 0);
        } else {
            QCOMPARE(f.pending(), (QList<CkPendingRecordZoneChange> { f.change(Kind::SaveRecord, f.ids(f.taskA)[0]) }));
            QCOMPARE(f.nudges->count(), 1);
        }
    }

    void removingTheLastAttachmentRemovesTheTask()
    {
        AttachmentFixture f;
        f.makeFile(QStringLiteral("a.pdf"));
        f.manager->add({ f.url(QStringLiteral("a.pdf")) }, f.taskA);
        const QUuid id = f.ids(f.taskA)[0];
        f.manager->remove(id, f.taskA);
        QVERIFY(!f.manager->byTask().contains(f.taskA));
        QVERIFY(f.storedJson().isEmpty());
    }

    void removingAnIdTheTaskDoesNotHoldStillCleansUp()
    {
        AttachmentFixture f;
        f.makeFile(QStringLiteral("a.pdf"));
        f.manager->add({ f.url(QStringLiteral("a.pdf")) }, f.taskA);
        f.settle();
        const QUuid stray = QUuid::createUuid();
        QVERIFY(f.manager->syncedFolder(stray));
        QVERIFY(f.manager->uploadFolder(stray));
        f.saves->clear();

        f.manager->remove(stray, f.taskA);
        f.settle();
        QCOMPARE(f.ids(f.taskA).size(), 1);
        QVERIFY(!QFileInfo::exists(f.syncedDir(stray)));
        QVERIFY(!QFileInfo::exists(f.uploadDir(stray)));
        QCOMPARE(f.saves->count(), 1);
        QCOMPARE(f.pending().last(), f.change(Kind::DeleteRecord, stray));
    }

    void removingFromATaskWithoutAttachmentsDoesNothing()
    {
        AttachmentFixture f;
        const QUuid id = QUuid::createUuid();
        QVERIFY(f.manager->uploadFolder(id));
        f.manager->remove(id, f.taskA);
        f.settle();
        QCOMPARE(f.saves->count(), 0);
        QVERIFY(f.pending().isEmpty());
        QVERIFY(QFileInfo::exists(f.uploadDir(id)));
    }

    void removeAllDeletesFilesSavesOnceAndQueuesEachDeletion()
    {
        AttachmentFixture f;
        f.makeFile(QStringLiteral("a.pdf"));
        f.makeFile(QStringLiteral("b.pdf"));
        f.manager->add({ f.url(QStringLiteral("a.pdf")), f.url(QStringLiteral("b.pdf")) }, f.taskA);
        f.makeFile(QStringLiteral("c.pdf"));
        f.manager->add({ f.url(QStringLiteral("c.pdf")) }, f.taskB);
        const QList<QUuid> ids = f.ids(f.taskA);
        for (const QUuid& id : ids) {
            QVERIFY(f.manager->stageForUpload(f.manager->locate(id)->second));
            QVERIFY(f.manager->syncedFolder(id));
        }
        f.settle();
        f.clearPending();
        f.saves->clear();

        TaskAttachmentRemover& remover = *f.manager;
        remover.removeAll(f.taskA);
        f.settle();

        QVERIFY(!f.manager->byTask().contains(f.taskA));
        QCOMPARE(f.ids(f.taskB).size(), 1);
        for (const QUuid& id : ids) {
            QVERIFY(!QFileInfo::exists(f.uploadDir(id)));
            QVERIFY(!QFileInfo::exists(f.syncedDir(id)));
        }
        QCOMPARE(f.saves->count(), 1);
        QCOMPARE(f.pending(),
            (QList<CkPendingRecordZoneChange> {
                f.change(Kind::DeleteRecord, ids[0]), f.change(Kind::DeleteRecord, ids[1]) }));
        // The originals are the user's and stay.
        QVERIFY(QFileInfo::exists(f.file(QStringLiteral("a.pdf"))));
    }

    void removeAllOfAnEmptyEntryRemovesItAndQueuesNothing()
    {
        AttachmentFixture f;
        const QString key = QString::fromLatin1(AttachmentManager::storageKey);
        f.defaults->set(key, QJsonDocument(QJsonObject { { json::uuidText(f.taskA), QJsonArray() } }).toJson());
        f.reopen();
        QVERIFY(f.manager->byTask().contains(f.taskA));

        f.manager->removeAll(f.taskA);
        f.settle();
        QVERIFY(f.manager->byTask().isEmpty());
        QCOMPARE(f.saves->count(), 1);
        QVERIFY(f.pending().isEmpty());

        f.manager->removeAll(f.taskB);
        QCOMPARE(f.saves->count(), 1);
    }

    void attachmentsSurviveARestart()
    {
        AttachmentFixture f;
        f.makeFile(QStringLiteral("docs/plan.pdf"), "the plan");
        f.manager->add({ f.url(QStringLiteral("docs/plan.pdf")) }, f.taskA);
        const AttachmentMap before = f.manager->byTask();
        QVERIFY(f.defaults->flush());

        Defaults reread(f.defaults->filePath());
        AttachmentManager again(reread, *f.clock, f.data());
        QCOMPARE(again.byTask(), before);
        QStringList opened;
        QVERIFY(again.resolveURL(again.attachments(f.taskA)[0], [&](const QUrl& u) { opened << u.toLocalFile(); }));
        QCOMPARE(opened, QStringList { f.file(QStringLiteral("docs/plan.pdf")) });
    }

    void storedForm()
    {
        AttachmentFixture f;
        f.makeFile(QStringLiteral("a.pdf"));
        f.manager->add({ f.url(QStringLiteral("a.pdf")) }, f.taskA);
        const QUuid id = f.ids(f.taskA)[0];
        // Stored as bytes, not as text.
        QCOMPARE(f.defaults->value(QString::fromLatin1(AttachmentManager::storageKey)).metaType().id(),
            QMetaType::QByteArray);
        const QJsonObject stored = f.storedJson();
        QCOMPARE(stored.keys(), QStringList { json::uuidText(f.taskA) });
        const QJsonObject a = stored.value(json::uuidText(f.taskA)).toArray().at(0).toObject();
        QCOMPARE(a.value(QLatin1String("id")).toString(), json::uuidText(id));
        QCOMPARE(a.value(QLatin1String("fileName")).toString(), QStringLiteral("a.pdf"));
        QCOMPARE(a.value(QLatin1String("addedAt")).toDouble(), json::referenceSeconds(f.clock->now()));
        QVERIFY(a.value(QLatin1String("bookmarkData")).isString());
        QVERIFY(!a.contains(QLatin1String("syncedFileName")));
    }

    void unreadableStoredDataIsKeptAside_data()
    {
        QTest::addColumn<QVariant>("stored");
        // What does not decode inside a readable map stays in it; nothing is set aside.
        QTest::addColumn<QByteArray>("keptInPlace");
        const QString task = json::uuidText(QUuid::createUuid());
        QTest::newRow("text, not bytes") << QVariant(QStringLiteral("{}")) << QByteArray();
        QTest::newRow("not JSON") << QVariant(QByteArray("{oops")) << QByteArray();
        QTest::newRow("task key not an id") << QVariant(QByteArray(R"({"task-1":[]})")) << QByteArray(R"("task-1":[])");
        const QString noDate = QStringLiteral(R"({"id":"%1","fileName":"a"})").arg(task);
        QTest::newRow("attachment without addedAt")
            << QVariant(QStringLiteral(R"({"%1":[%2]})").arg(task, noDate).toUtf8()) << noDate.toUtf8();
        const QString badBookmark
            = QStringLiteral(R"({"id":"%1","fileName":"a","addedAt":1,"bookmarkData":"@@"})").arg(task);
        QTest::newRow("bookmark not Base64")
            << QVariant(QStringLiteral(R"({"%1":[%2]})").arg(task, badBookmark).toUtf8()) << badBookmark.toUtf8();
    }
    void unreadableStoredDataIsKeptAside()
    {
        QFETCH(QVariant, stored);
        QFETCH(QByteArray, keptInPlace);
        AttachmentFixture f;
        const QString key = QString::fromLatin1(AttachmentManager::storageKey);
        f.defaults->set(key, stored);
        if (!keptInPlace.isEmpty()) {
            f.reopen();
            QVERIFY(f.manager->byTask().isEmpty() || f.manager->byTask().first().isEmpty());
            f.manager->save();
            QVERIFY(f.defaults->data(key).contains(keptInPlace));
            for (const QString& k : f.defaults->keys())
                QVERIFY(!k.startsWith(key + QStringLiteral(".unreadable-")));
            return;
        }
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[Attachments\\] stored value")));
        f.reopen();
        QVERIFY(f.manager->byTask().isEmpty());
        QCOMPARE(f.defaults->value(key), stored);
        QVERIFY(f.defaults->flush());
        QFile file(f.defaults->filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        bool keptAside = false;
        for (const QString& k :
            QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("values")).toObject().keys())
            if (k.startsWith(key + QStringLiteral(".unreadable-")) && f.defaults->value(k) == stored)
                keptAside = true;
        QVERIFY(keptAside);
    }

    void iconNames_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("symbol");
        QTest::newRow("pdf, any case") << "Report.PDF"
                                       << "doc.richtext";
        QTest::newRow("last extension counts") << "archive.tar.gz"
                                               << "archivebox";
        QTest::newRow("no extension") << "Makefile"
                                      << "doc";
        QTest::newRow("jpeg upper case") << "Photo.JPEG"
                                         << "photo";
        QTest::newRow("film") << "clip.mkv"
                              << "film";
        QTest::newRow("music") << "song.flac"
                               << "music.note";
        QTest::newRow("text document") << "letter.pages"
                                       << "doc.text";
        QTest::newRow("table") << "data.csv"
                               << "tablecells";
        QTest::newRow("slides") << "deck.key"
                                << "rectangle.on.rectangle";
        QTest::newRow("code") << "main.cpp"
                              << "chevron.left.forwardslash.chevron.right";
        QTest::newRow("unknown extension") << "notes.xyz"
                                           << "doc";
        QTest::newRow("trailing dot") << "draft."
                                      << "doc";
        QTest::newRow("dot in a folder name only") << "v1.2/README"
                                                   << "doc";
    }
    void iconNames()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, symbol);
        TaskAttachment a;
        a.fileName = fileName;
        QCOMPARE(a.iconName(), symbol);
    }

    void movedFileIsFoundByItsIdentityOrReportedMissing_data()
    {
        QTest::addColumn<QString>("movedTo");
        QTest::addColumn<bool>("found");
        QTest::newRow("renamed") << "work/q1/report-v2.pdf" << true;
        QTest::newRow("moved to another folder") << "archive/report.pdf" << true;
        QTest::newRow("deleted") << "" << false;
    }
    void movedFileIsFoundByItsIdentityOrReportedMissing()
    {
        QFETCH(QString, movedTo);
        QFETCH(bool, found);
        AttachmentFixture f;
        f.makeFile(QStringLiteral("work/q1/report.pdf"));
        f.manager->add({ f.url(QStringLiteral("work/q1/report.pdf")) }, f.taskA);
        if (movedTo.isEmpty()) {
            QVERIFY(QFile::remove(f.file(QStringLiteral("work/q1/report.pdf"))));
        } else {
            QDir().mkpath(QFileInfo(f.file(movedTo)).absolutePath());
            QVERIFY(QFile::rename(f.file(QStringLiteral("work/q1/report.pdf")), f.file(movedTo)));
        }
        QStringList opened;
        const bool ok = f.manager->resolveURL(
            f.manager->attachments(f.taskA)[0], [&](const QUrl& u) { opened << u.toLocalFile(); });
        QCOMPARE(ok, found);
        QCOMPARE(opened, found ? QStringList { f.file(movedTo) } : QStringList {});
    }

    // A received copy is opened from its copy alone, never from a reference.
    void syncedCopyWinsOverTheReference()
    {
        AttachmentFixture f;
        f.makeFile(QStringLiteral("a.pdf"));
        f.manager->add({ f.url(QStringLiteral("a.pdf")) }, f.taskA);
        TaskAttachment a = f.manager->attachments(f.taskA)[0];
        a.syncedFileName = QStringLiteral("a.pdf");
        QStringList opened;
        const auto open = [&](const QUrl& u) { opened << u.toLocalFile(); };

        QVERIFY(!f.manager->resolveURL(a, open));
        QVERIFY(opened.isEmpty());

        QFile copy(*f.manager->syncedFolder(a.id) + QStringLiteral("/a.pdf"));
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.close();
        QVERIFY(f.manager->resolveURL(a, open));
        QCOMPARE(opened, QStringList { f.syncedDir(a.id) + QStringLiteral("/a.pdf") });

        a.syncedFileName = QStringLiteral("../../../files/a.pdf");
        QVERIFY(!f.manager->resolveURL(a, open));
    }

    // Links may come from outside; only files and web pages are opened.
    void openInWorkspaceRefusesOtherSchemes_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::newRow("script") << QUrl(QStringLiteral("javascript:alert(1)"));
        QTest::newRow("custom handler") << QUrl(QStringLiteral("ms-settings:privacy"));
        QTest::newRow("ftp") << QUrl(QStringLiteral("ftp://example.com/a.pdf"));
        QTest::newRow("empty") << QUrl();
    }
    void openInWorkspaceRefusesOtherSchemes()
    {
        QFETCH(QUrl, url);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[Workspace\\] refused to open")));
        QVERIFY(!openInWorkspace(url));
    }

    void foldersArePrivateAndNeedADataFolder()
    {
        AttachmentFixture f;
        const QUuid id = QUuid::createUuid();
        const auto folder = f.manager->uploadFolder(id);
        QCOMPARE(folder, std::optional<QString>(f.uploadDir(id)));
        for (const QString& dir : { f.data(), f.data() + QStringLiteral("/AttachmentUploads"), f.uploadDir(id) }) {
            QVERIFY2(QFileInfo(dir).isDir(), qPrintable(dir));
            const QFileDevice::Permissions perms = QFileInfo(dir).permissions();
            QVERIFY(perms.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
            QVERIFY(!(perms
                & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                    | QFileDevice::WriteOther | QFileDevice::ExeOther)));
        }

        AttachmentManager homeless(*f.defaults, *f.clock, QString());
        QVERIFY(!homeless.storageFolder(QStringLiteral("AttachmentUploads")));
        QVERIFY(!homeless.syncedFolder(id));
        QVERIFY(!homeless.uploadFolder(id));
    }
};

QTEST_GUILESS_MAIN(TestAttachmentManager)
#include "tst_attachment_manager.moc"
