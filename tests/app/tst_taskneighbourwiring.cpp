// The running app hands the task store its real neighbours.

#include "app/TaskNeighbourWiring.h"
#include "calendars/calendly/CalendlyManager.h"
#include "calendars/google/GoogleOAuthManager.h"
#include "calendars/hidden/HiddenEventsStore.h"
#include "calendars/ics/AppleCalendarManager.h"
#include "calendars/microsoft/OutlookOAuthManager.h"
#include "chat/DiscordManager.h"
#include "chat/SlackManager.h"
#include "integrations/notion/NotionCalendarManager.h"
#include "model/FreeSlots.h"
#include "model/TaskManager.h"
#include "platform/Defaults.h"

#include <QTemporaryDir>
#include <QTest>

class TestTaskNeighbourWiring : public QObject {
    Q_OBJECT
private slots:
    void installsTheSharedNeighbours();
};

void TestTaskNeighbourWiring::installsTheSharedNeighbours()
{
    QTemporaryDir dir;
    Defaults defaults(dir.filePath(QStringLiteral("defaults.json")));
    Defaults::setStandard(&defaults);

    TaskManager& store = TaskManager::shared();
    installTaskNeighbours(store);
    const TaskNeighbours& n = store.neighbours();

    QCOMPARE(n.slack, static_cast<TaskChatPoster*>(&SlackManager::shared()));
    QCOMPARE(n.discord, static_cast<TaskChatPoster*>(&DiscordManager::shared()));
    QCOMPARE(n.notion, static_cast<TaskNotionWriter*>(&NotionCalendarManager::shared()));
    // The free-slot search reads the sources in this order.
    const QList<const CalendarEventSource*> calendars { &GoogleOAuthManager::shared(), &AppleCalendarManager::shared(),
        &OutlookOAuthManager::shared(), &CalendlyManager::shared(), &NotionCalendarManager::shared() };
    QCOMPARE(n.calendars, calendars);
    QCOMPARE(n.hidden, static_cast<const HiddenItemsSource*>(&HiddenEventsStore::shared()));

    // With nothing connected, a linked task is still re-timed and completed.
    Task t;
    t.id = QUuid::createUuid();
    t.title = QStringLiteral("From Slack");
    t.createdAt = QDateTime(QDate(2025, 3, 3), QTime(8, 0));
    t.startTime = QDateTime(QDate(2025, 3, 3), QTime(9, 0));
    t.endTime = QDateTime(QDate(2025, 3, 3), QTime(10, 0));
    t.slackChannel = QStringLiteral("C1");
    t.slackMessageTS = QStringLiteral("1.2");
    t.notionPageID = QStringLiteral("p");
    store.addTask(t);
    store.moveTask(t.id, QDateTime(QDate(2025, 3, 3), QTime(11, 0)));
    store.completeTask(t.id);
    QVERIFY(store.task(t.id)->isCompleted);
    // The completed task now runs up to the present; the day before it is free.
    QCOMPARE(freeslots::findFreeSlots(store, 60, QDateTime(QDate(2025, 3, 2), QTime(12, 0))).size(), 93);

    delete &store;
    Defaults::setStandard(nullptr);
}

QTEST_GUILESS_MAIN(TestTaskNeighbourWiring)
#include "tst_taskneighbourwiring.moc"
