// The save of a long task list: its JSON is made on the saving thread from a
// snapshot, and handed to the settings store on the main thread; a later
// save or the one at quit takes its place, and nothing is lost.

#include "model/TaskManager.h"
#include "platform/Defaults.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

Task makeTask(const QString& title)
{
    Task t;
    t.id = QUuid::createUuid();
    t.title = title;
    t.createdAt = QDateTime(QDate(2026, 3, 2), QTime(8, 0));
    return t;
}

// A store holding as many tasks as make a save go to the saving thread.
struct Fixture {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    ManualClock clock;
    TaskManager store { defaults, clock };

    Fixture()
    {
        TaskManager::Batch batch(store);
        for (qsizetype i = 0; i < TaskManager::backgroundSaveFrom; ++i)
            store.addTask(makeTask(QStringLiteral("task %1").arg(i)));
    }
    // Saved and written: the store's first task's title as the settings store holds it.
    QString storedFirstTitle() const
    {
        bool ok = false;
        const QList<Task> stored
            = Task::listFromJson(defaults.data(QString::fromLatin1(TaskManager::localTasksKey)), &ok);
        return ok && !stored.isEmpty() ? stored.first().title : QString();
    }
    qsizetype storedCount() const
    {
        bool ok = false;
        return Task::listFromJson(defaults.data(QString::fromLatin1(TaskManager::localTasksKey)), &ok).size();
    }
    void rename(const QString& title)
    {
        Task first = store.tasks().first();
        first.title = title;
        QVERIFY(store.updateTask(first));
    }
    // The saves begun so far, written.
    void settle() { QTRY_VERIFY(!store.isSavePending()); }
};

} // namespace

class TestTaskManagerSave : public QObject {
    Q_OBJECT
private slots:
    void longListIsWrittenOnceItsJsonIsMade();
    void quitDuringTheBuildWritesTheLatest_data();
    void quitDuringTheBuildWritesTheLatest();
    void aLaterSaveTakesThePlaceOfOneUnderWay();
};

// The delay's end starts the save and returns; the list reaches the
// settings store afterwards, with the change.
void TestTaskManagerSave::longListIsWrittenOnceItsJsonIsMade()
{
    Fixture f;
    f.clock.advance(TaskManager::saveDelayMs);
    f.settle();
    QCOMPARE(f.storedCount(), TaskManager::backgroundSaveFrom);
    QSignalSpy saved(&f.store, &TaskManager::saved);
    f.rename(QStringLiteral("renamed"));
    f.clock.advance(TaskManager::saveDelayMs);
    QVERIFY(f.store.hasUnsavedChanges());
    QTRY_COMPARE(saved.count(), 1);
    QVERIFY(!f.store.hasUnsavedChanges());
    QCOMPARE(f.storedFirstTitle(), QStringLiteral("renamed"));
}

void TestTaskManagerSave::quitDuringTheBuildWritesTheLatest_data()
{
    QTest::addColumn<bool>("changedSince");
    QTest::newRow("nothing changed since the build began") << false;
    QTest::newRow("changed again since") << true;
}

// The app quits while a save's JSON is being made: the quit's save writes
// the latest list before it returns, and the build's late bytes do not
// replace it.
void TestTaskManagerSave::quitDuringTheBuildWritesTheLatest()
{
    QFETCH(bool, changedSince);
    Fixture f;
    f.clock.advance(TaskManager::saveDelayMs);
    f.settle();
    f.rename(QStringLiteral("first"));
    f.clock.advance(TaskManager::saveDelayMs);
    if (changedSince)
        f.rename(QStringLiteral("second"));
    const QString latest = changedSince ? QStringLiteral("second") : QStringLiteral("first");
    f.store.saveNow();
    QVERIFY(!f.store.hasUnsavedChanges());
    QCOMPARE(f.storedFirstTitle(), latest);
    // What the quit wrote is on disk.
    QCOMPARE(Defaults(f.defaults.filePath()).data(QString::fromLatin1(TaskManager::localTasksKey)),
        f.defaults.data(QString::fromLatin1(TaskManager::localTasksKey)));
    // The build's queued hand-over, should it still come, changes nothing.
    QSignalSpy saved(&f.store, &TaskManager::saved);
    QTest::qWait(50);
    QCOMPARE(saved.count(), 0);
    QCOMPARE(f.storedFirstTitle(), latest);
}

// A change while a build is under way starts another save: the first one's
// bytes are dropped, and the list ends as the last change left it.
void TestTaskManagerSave::aLaterSaveTakesThePlaceOfOneUnderWay()
{
    Fixture f;
    f.clock.advance(TaskManager::saveDelayMs);
    f.settle();
    QSignalSpy saved(&f.store, &TaskManager::saved);
    f.rename(QStringLiteral("first"));
    f.clock.advance(TaskManager::saveDelayMs);
    f.rename(QStringLiteral("second"));
    f.clock.advance(TaskManager::saveDelayMs);
    f.settle();
    QCOMPARE(f.storedFirstTitle(), QStringLiteral("second"));
    QCOMPARE(saved.count(), 1);
}

QTEST_GUILESS_MAIN(TestTaskManagerSave)
#include "tst_taskmanager_save.moc"
