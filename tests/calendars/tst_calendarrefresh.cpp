#include "calendars/CalendarProvider.h"
#include "calendars/CalendarRefresh.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {
// A provider whose today fetch ends when the test says so.
class FakeProvider : public CalendarProvider {
public:
    QString name;
    QString providerName() const override { return name; }
    void finish(const QString& error = QString()) { emit todayFetchFinished(error); }
};
}

class TestCalendarRefresh : public QObject {
    Q_OBJECT
private slots:
    // Each row: how many providers, and what each answers in turn ("" works,
    // anything else is its message); the state after every answer.
    void roundEndsWhenEveryProviderAnswered_data()
    {
        QTest::addColumn<int>("providers");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("states");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("status");

        QTest::newRow("none connected: done at once")
            << 0 << QStringList() << QStringList() << QString() << "Calendars refreshed";
        QTest::newRow("one works") << 1 << QStringList { "" } << QStringList { "done" } << QString()
                                   << "Calendars refreshed";
        QTest::newRow("all work") << 3 << QStringList { "", "", "" } << QStringList { "fetching", "fetching", "done" }
                                  << QString() << "Calendars refreshed";
        QTest::newRow("one fails: failed with its message")
            << 3 << QStringList { "", "Calendly said 401", "" } << QStringList { "fetching", "fetching", "failed" }
            << QStringLiteral("Calendly said 401") << "Calendar refresh failed: Calendly said 401";
        QTest::newRow("two fail: both named")
            << 3 << QStringList { "Token expired", "", "Offline" } << QStringList { "fetching", "fetching", "failed" }
            << QStringLiteral("Token expired") << "Calendar refresh failed for Provider 0, Provider 2.";
        QTest::newRow("same provider twice waits once")
            << 1 << QStringList { "", "" } << QStringList { "done", "done" } << QString() << "Calendars refreshed";
    }
    void roundEndsWhenEveryProviderAnswered()
    {
        QFETCH(int, providers);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, states);
        QFETCH(QString, error);
        QFETCH(QString, status);
        const auto name = [](CalendarRefresh::State state) {
            switch (state) {
            case CalendarRefresh::State::idle:
                return QStringLiteral("idle");
            case CalendarRefresh::State::fetching:
                return QStringLiteral("fetching");
            case CalendarRefresh::State::done:
                return QStringLiteral("done");
            case CalendarRefresh::State::failed:
                return QStringLiteral("failed");
            }
            return QString();
        };

        std::vector<std::unique_ptr<FakeProvider>> fakes;
        QList<CalendarProvider*> list;
        for (int i = 0; i < providers; ++i) {
            fakes.push_back(std::make_unique<FakeProvider>());
            fakes.back()->name = QStringLiteral("Provider %1").arg(i);
            list << fakes.back().get();
        }
        CalendarRefresh refresh;
        QCOMPARE(refresh.state(), CalendarRefresh::State::idle);
        QVERIFY(refresh.statusText().isEmpty());
        refresh.start(list);
        if (providers == 0) {
            QCOMPARE(refresh.state(), CalendarRefresh::State::done);
            QCOMPARE(refresh.statusText(), status);
            return;
        }
        QCOMPARE(refresh.state(), CalendarRefresh::State::fetching);
        QCOMPARE(refresh.statusText(), QStringLiteral("Refreshing calendars…"));
        for (int i = 0; i < answers.size(); ++i) {
            fakes[size_t(std::min(i, providers - 1))]->finish(answers.at(i));
            QCOMPARE(name(refresh.state()), states.at(i));
        }
        QCOMPARE(refresh.error(), error);
        QCOMPARE(refresh.statusText(), status);
    }

    // A new round forgets the old one: a late answer of the first round's
    // provider does not end the second, and its failure is not carried over.
    void newRoundReplacesOld()
    {
        FakeProvider slow;
        FakeProvider fast;
        CalendarRefresh refresh;
        refresh.start({ &slow, &fast });
        fast.finish(QStringLiteral("Offline"));
        refresh.start({ &fast });
        slow.finish(QStringLiteral("Late failure"));
        QCOMPARE(refresh.state(), CalendarRefresh::State::fetching);
        fast.finish();
        QCOMPARE(refresh.state(), CalendarRefresh::State::done);
        QVERIFY(refresh.error().isEmpty());
    }

    // A provider deleted mid-round is not waited for forever.
    void deletedProviderIsNotWaitedFor()
    {
        auto gone = std::make_unique<FakeProvider>();
        FakeProvider stays;
        CalendarRefresh refresh;
        QSignalSpy changed(&refresh, &CalendarRefresh::stateChanged);
        refresh.start({ gone.get(), &stays });
        stays.finish();
        QCOMPARE(refresh.state(), CalendarRefresh::State::fetching);
        gone.reset();
        QCOMPARE(refresh.state(), CalendarRefresh::State::done);
        QCOMPARE(changed.count(), 2);
    }
};

QTEST_GUILESS_MAIN(TestCalendarRefresh)
#include "tst_calendarrefresh.moc"
