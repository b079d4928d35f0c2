// The template store as the sync engine sees it: records filled from the
// store, fetched templates and deletions merged without being sent back.
// Runs in Europe/Berlin.

#include "model/RecurrenceFixture.h"
#include "model/TemplateManager.h"
#include "platform/JsonCoding.h"
#include "platform/ck/CkRecord.h"
#include "sync/CloudSyncStore.h"

#include <QJsonDocument>
#include <QTest>

namespace {

const QString kStorage = QString::fromLatin1(TemplateManager::storageKey);

// Adds a template manager to the store fixture, with the clock starting at a fixed morning. Sync
// is off unless a test asks for the engine.
struct TemplateFixture : StoreFixture {
    explicit TemplateFixture(Sync sync = Sync::Off)
        : StoreFixture(sync, QDateTime(QDate(2026, 3, 2), QTime(9, 0)))
    {
    }
    // Has to run before sync(), which dereferences the adapter the bridge returns for the
    // connected manager.
    TemplateManager& open()
    {
        templates = std::make_unique<TemplateManager>(*defaults, clock, *tasks);
        bridge->connectStore(*templates);
        return *templates;
    }
    CloudSyncStore& sync() const { return *bridge->syncStore(QStringLiteral("Template")); }
    // Takes the engine's pending changes out as it reports them, so a second call shows just what
    // was queued since the first. Without an engine there is nothing to remove, hence the check.
    QList<CkPendingRecordZoneChange> drainedEngine()
    {
        QCoreApplication::processEvents();
        const auto pending = enginePending();
        if (cloud->engine())
            cloud->engine()->removePendingRecordZoneChanges(pending);
        return pending;
    }
    // As a member of the derived fixture it is destroyed before the base's defaults, clock and
    // tasks, which it was built on.
    std::unique_ptr<TemplateManager> templates;
};

} // namespace

class TestTemplateSyncStore : public QObject {
    Q_OBJECT

private slots:
    void populateFillsTheRecord()
    {
        TemplateFixture f;
        TemplateManager& m = f.open();
        const Template t = m.templates().first();
        CkRecord record(QStringLiteral("Template"), CkRecordID { json::uuidText(t.id), f.cloud->zoneID() });
        QVERIFY(!f.sync().populate(record, QUuid::createUuid()));
        QVERIFY(f.sync().populate(record, t.id));
        QCOMPARE(f.sync().recordType(), QStringLiteral("Template"));
        QCOMPARE(f.sync().allRecordIDs(), QList<QUuid> { t.id });
        QCOMPARE(record.string("id"), json::uuidText(t.id));
        QCOMPARE(record.string("name"), QStringLiteral("Morning Routine"));
        // The blocks travel inside the payload, a JSON text of the whole template, so they are
        // compared after decoding it.
        const auto back = Template::fromJson(QJsonDocument::fromJson(record.string("payload")->toUtf8()).object());
        QVERIFY(back);
        QCOMPARE(back->blocks, t.blocks);
    }

    void applyMergesWithoutQueueingBack()
    {
        TemplateFixture f(StoreFixture::Sync::OnWithEngine);
        TemplateManager& m = f.open();
        const Template local = m.templates().first();
        Template incoming = local;
        incoming.name = QStringLiteral("From the other machine");
        // Dropping one block leaves two, which tells the incoming version apart from the local one
        // by more than its name.
        incoming.blocks.removeLast();
        Template fresh;
        fresh.name = QStringLiteral("Brand new");

        auto recordOf = [&](const Template& t) {
            CkRecord r(QStringLiteral("Template"), CkRecordID { json::uuidText(t.id), f.cloud->zoneID() });
            r.setString("payload", QString::fromUtf8(QJsonDocument(t.toJson()).toJson()));
            return r;
        };
        // The unknown template is applied first and the known one second. The known one must still
        // end up at index 0, replaced in place, with the new one behind it.
        f.sync().apply(recordOf(fresh));
        f.sync().apply(recordOf(incoming));
        QCOMPARE(m.templates().size(), 2);
        QCOMPARE(m.templates().at(0).name, QStringLiteral("From the other machine"));
        QCOMPARE(m.templates().at(0).blocks.size(), 2);
        QCOMPARE(m.templates().at(1).name, QStringLiteral("Brand new"));

        // Two ways for a payload to be unusable: text that is not JSON, and a number where text is
        // expected. Neither may add or remove a template.
        CkRecord broken(QStringLiteral("Template"), CkRecordID { QStringLiteral("x"), f.cloud->zoneID() });
        broken.setString("payload", QStringLiteral("{not json"));
        f.sync().apply(broken);
        CkRecord wrongType = broken;
        wrongType.setInt64("payload", 3);
        f.sync().apply(wrongType);
        QCOMPARE(m.templates().size(), 2);

        bool ok = false;
        // The merged templates are already in the defaults here, without the clock having been
        // advanced.
        QCOMPARE(Template::listFromJson(f.defaults->data(kStorage), &ok).size(), 2);
        QVERIFY(f.drainedEngine().isEmpty());

        f.sync().removeRecord(QUuid::createUuid());
        QCOMPARE(m.templates().size(), 2);
        f.sync().removeRecord(fresh.id);
        QCOMPARE(m.templates().size(), 1);
        QCOMPARE(Template::listFromJson(f.defaults->data(kStorage), &ok).size(), 1);
        QVERIFY(f.drainedEngine().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTemplateSyncStore)
#include "tst_templatesyncstore.moc"
