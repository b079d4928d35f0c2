// The day event fetcher against five fake sources that answer at once, later
// on the main thread and from worker threads: one sorted list, answers kept
// in the order they came, hidden ids left to the drawer, and a superseded
// fetch that never overwrites the latest.

#include "model/TaskNeighbours.h"
#include "schedule/model/ScheduleDays.h"
#include "schedule/model/WeekCalendarFetcher.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <memory>
#include <thread>

namespace {

QDateTime at(const QString& text) { return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm")); }

GoogleCalendarEvent calEvent(const QString& id, const QString& start)
{
    GoogleCalendarEvent e;
    e.id = id;
    e.start = at(start);
    e.end = e.start.addSecs(1800);
    e.calendarId = QStringLiteral("cal");
    return e;
}

QStringList ids(const QList<GoogleCalendarEvent>& events)
{
    QStringList result;
    for (const GoogleCalendarEvent& e : events)
        result << e.id;
    return result;
}

// How a fake answers.
enum class Answer { atOnce, mainThreadLater, workerThread, held };

// Answers each request with the events given for its day.
class FakeSource : public DayEventSource {
public:
    FakeSource(Answer answer, QList<GoogleCalendarEvent> events, int delayMs = 0)
        : m_answer(answer)
        , m_events(std::move(events))
        , m_delayMs(delayMs)
    {
    }
    ~FakeSource() override
    {
        gate.release(int(m_threads.size()));
        for (std::thread& t : m_threads)
            t.join();
    }

    void fetchEvents(const QDateTime& date, Completion completion) override
    {
        asked << date;
        QList<GoogleCalendarEvent> answer;
        for (const GoogleCalendarEvent& e : m_events) {
            if (e.start.date() == date.date())
                answer << e;
        }
        switch (m_answer) {
        case Answer::atOnce:
            completion(answer);
            break;
        case Answer::mainThreadLater:
            QTimer::singleShot(m_delayMs, [completion, answer] { completion(answer); });
            break;
        case Answer::workerThread:
            // The worker answers once the test opens the gate.
            m_threads.emplace_back([this, completion, answer] {
                gate.acquire();
                completion(answer);
            });
            break;
        case Answer::held:
            held << [completion, answer] { completion(answer); };
            break;
        }
    }

    QList<QDateTime> asked;
    QList<std::function<void()>> held;
    QSemaphore gate;

private:
    Answer m_answer;
    QList<GoogleCalendarEvent> m_events;
    int m_delayMs;
    std::vector<std::thread> m_threads;
};

class TodaysOnly : public CalendarEventSource {
public:
    QList<GoogleCalendarEvent> todaysEvents() const override { return events; }
    QList<GoogleCalendarEvent> events;
};

} // namespace

class ScheduleFetcherTest : public QObject {
    Q_OBJECT
private slots:
    void joinsFiveSourcesIntoOneSortedList();
    void nothingConnected();
    void supersededFetchNeverReplacesTheLatest();
    void fetcherGoneBeforeTheAnswers();
    void todaysEventsAnswerForTheirCalendarDay();
};

void ScheduleFetcherTest::joinsFiveSourcesIntoOneSortedList()
{
    // Google answers at once, Outlook from a worker, the local calendars
    // later on the main thread, Calendly from another worker, Notion at once.
    FakeSource google(Answer::atOnce, { calEvent("g-10", "2026-12-13 10:00"), calEvent("g-09", "2026-12-13 09:00") });
    FakeSource outlook(
        Answer::workerThread, { calEvent("o-09", "2026-12-13 09:00"), calEvent("g-dup", "2026-12-13 11:00") });
    FakeSource apple(Answer::mainThreadLater, { calEvent("apple-08", "2026-12-13 08:00") }, 20);
    FakeSource calendly(Answer::workerThread,
        { calEvent("calendly-12", "2026-12-13 12:00"), calEvent("calendly-other-day", "2026-12-14 12:00") });
    FakeSource notion(Answer::atOnce, { calEvent("notion-11", "2026-12-13 11:00") });
    WeekCalendarFetcher fetcher({ &google, &outlook, &apple, &calendly, &notion });
    QSignalSpy loading(&fetcher, &WeekCalendarFetcher::loadingChanged);
    QSignalSpy published(&fetcher, &WeekCalendarFetcher::eventsChanged);

    // The drawer passes a logical day start; the sources get it unchanged.
    fetcher.fetch(at("2026-12-13 04:00"));
    QVERIFY(fetcher.isLoading());
    QVERIFY(fetcher.events().isEmpty());
    QCOMPARE(google.asked, QList<QDateTime>({ at("2026-12-13 04:00") }));
    QCOMPARE(notion.asked.size(), 1);
    // The workers answer after the sources that answered at once.
    outlook.gate.release();
    calendly.gate.release();

    QTRY_VERIFY(!fetcher.isLoading());
    QCOMPARE(loading.count(), 2);
    // One publication of the emptied list, one of the joined list.
    QCOMPARE(published.count(), 2);
    // Equal starts keep the answer order: Google (at once) before Outlook.
    const QStringList joined = ids(fetcher.events());
    QCOMPARE(joined.first(), QStringLiteral("apple-08"));
    QCOMPARE(joined.mid(1, 2), QStringList({ "g-09", "o-09" }));
    QCOMPARE(joined.size(), 7);
    QCOMPARE(joined.last(), QStringLiteral("calendly-12"));
    // Both at 11:00; Notion answered at once, before Outlook's worker.
    QCOMPARE(joined.mid(4, 2), QStringList({ "notion-11", "g-dup" }));

    // Hidden events are the drawer's to drop.
    const QList<GoogleCalendarEvent> visible
        = scheduledays::visibleEvents(fetcher.events(), { QStringLiteral("g-09"), QStringLiteral("calendly-12") });
    QCOMPARE(ids(visible), QStringList({ "apple-08", "o-09", "g-10", "notion-11", "g-dup" }));
}

void ScheduleFetcherTest::nothingConnected()
{
    FakeSource a(Answer::atOnce, {}), b(Answer::atOnce, {}), c(Answer::mainThreadLater, {}),
        d(Answer::mainThreadLater, {}), e(Answer::atOnce, {});
    WeekCalendarFetcher fetcher({ &a, &b, &c, &d, &e });
    fetcher.fetch(at("2026-12-13 00:00"));
    QVERIFY(fetcher.events().isEmpty());
    QVERIFY(fetcher.isLoading());
    QTRY_VERIFY(!fetcher.isLoading());
    QVERIFY(fetcher.events().isEmpty());
}

void ScheduleFetcherTest::supersededFetchNeverReplacesTheLatest()
{
    FakeSource slow(Answer::held, { calEvent("mon", "2026-12-14 09:00"), calEvent("tue", "2026-12-15 09:00") });
    FakeSource quick(Answer::atOnce, { calEvent("mon-q", "2026-12-14 10:00"), calEvent("tue-q", "2026-12-15 10:00") });
    WeekCalendarFetcher fetcher({ &slow, &quick });
    QSignalSpy loading(&fetcher, &WeekCalendarFetcher::loadingChanged);

    fetcher.fetch(at("2026-12-14 00:00"));
    fetcher.fetch(at("2026-12-15 00:00"));
    QCOMPARE(slow.held.size(), 2);

    // Tuesday's answer comes first and is published.
    slow.held.at(1)();
    QTRY_COMPARE(ids(fetcher.events()), QStringList({ "tue", "tue-q" }));
    QVERIFY(!fetcher.isLoading());

    // Monday's late answer is dropped.
    slow.held.at(0)();
    QTest::qWait(20);
    QCOMPARE(ids(fetcher.events()), QStringList({ "tue", "tue-q" }));

    // The other way round: the earlier call finishing first does not end the loading.
    slow.held.clear();
    fetcher.fetch(at("2026-12-14 00:00"));
    fetcher.fetch(at("2026-12-15 00:00"));
    slow.held.at(0)();
    QTest::qWait(20);
    QVERIFY(fetcher.isLoading());
    QVERIFY(fetcher.events().isEmpty());
    slow.held.at(1)();
    QTRY_VERIFY(!fetcher.isLoading());
    QCOMPARE(ids(fetcher.events()), QStringList({ "tue", "tue-q" }));
    QCOMPARE(loading.last().at(0).toBool(), false);
}

void ScheduleFetcherTest::fetcherGoneBeforeTheAnswers()
{
    FakeSource worker(Answer::workerThread, { calEvent("w", "2026-12-13 09:00") });
    FakeSource held(Answer::held, { calEvent("h", "2026-12-13 10:00") });
    {
        WeekCalendarFetcher fetcher({ &worker, &held });
        fetcher.fetch(at("2026-12-13 00:00"));
    }
    // Answers after the drawer closed go nowhere.
    held.held.at(0)();
    worker.gate.release();
    QTest::qWait(60);
}

void ScheduleFetcherTest::todaysEventsAnswerForTheirCalendarDay()
{
    TodaysOnly provider;
    GoogleCalendarEvent overnight = calEvent("overnight", "2026-12-12 23:00");
    overnight.end = at("2026-12-13 01:00");
    provider.events = { calEvent("early", "2026-12-13 01:00"), overnight, calEvent("late", "2026-12-13 23:30") };
    TodaysEventsDaySource source(&provider);
    QList<GoogleCalendarEvent> got;
    // A 04:00 logical day start gets the whole calendar day, 00:00 to 00:00.
    source.fetchEvents(at("2026-12-13 04:00"), [&](QList<GoogleCalendarEvent> events) { got = events; });
    QCOMPARE(ids(got), QStringList({ "early", "overnight", "late" }));
    source.fetchEvents(at("2026-12-14 04:00"), [&](QList<GoogleCalendarEvent> events) { got = events; });
    QVERIFY(got.isEmpty());
    TodaysEventsDaySource none(nullptr);
    bool answered = false;
    none.fetchEvents(at("2026-12-13 04:00"), [&](QList<GoogleCalendarEvent> events) { answered = events.isEmpty(); });
    QVERIFY(answered);
}

QTEST_GUILESS_MAIN(ScheduleFetcherTest)
#include "tst_schedule_fetcher.moc"
