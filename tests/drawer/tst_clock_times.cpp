// Every clock time the user reads, read off the drawer's rows, the grids, the
// calendar event and Notion rows and the Calendly card, with the clock set to
// 12 and to 24 hours: one form on the whole screen. (Chat replies are posted
// for others to read and keep their own form; the chat tests hold them.)

#include "DrawerFixture.h"
#include "calendars/views/CalendarEventTaskRow.h"
#include "calendars/views/CalendarSyncView.h"
#include "calendars/views/NotionTodoRow.h"
#include "drawer/EntryRows.h"
#include "drawer/ProgressModel.h"
#include "drawer/TaskRow.h"
#include "grid/GridBackdrop.h"
#include "grid/geometry/GridDraw.h"
#include "grid/geometry/QuickEdit.h"
#include "grid/geometry/WeekGridGeometry.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "schedule/model/MonthGrid.h"
#include "schedule/model/ScheduleDayList.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTest>

namespace {
// Calendly with a meeting set by hand.
class ShownCalendly : public CalendlyManager {
public:
    using CalendarProvider::setTodaysEvents;
    using CalendlyManager::CalendlyManager;
};

GoogleCalendarEvent meeting(const QString& id, const QDateTime& start, const QDateTime& end)
{
    GoogleCalendarEvent e;
    e.id = id;
    e.summary = QStringLiteral("Review");
    e.start = start;
    e.end = end;
    e.calendarId = id;
    return e;
}

// Every clock time in the text.
QStringList clockTimes(const QString& text)
{
    static const QRegularExpression time(QStringLiteral("\\d{1,2}:\\d{2}(?::\\d{2})?(?:\\s?[AaPp]\\.?[Mm]\\.?)?"));
    QStringList found;
    for (auto it = time.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    return found;
}
} // namespace

class ClockTimesTest : public QObject {
    Q_OBJECT

private slots:
    void oneFormEverywhere_data()
    {
        QTest::addColumn<bool>("use24");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("12 hours") << false << "4:00 PM"
                                  << "4:30 PM";
        QTest::newRow("24 hours") << true << "16:00"
                                  << "16:30";
    }

    void oneFormEverywhere()
    {
        QFETCH(bool, use24);
        QFETCH(QString, start);
        QFETCH(QString, end);
        const QDateTime from = at(16, 0);
        const QDateTime to = at(16, 30);
        const Task task = makeTask(QStringLiteral("Write"), from, to);
        DrawerFixture f({ task });
        f.store.clock.setNow(at(12, 0));
        Defaults& defaults = f.store.defaults;
        // Anything reading the app's settings reads these.
        Defaults::setStandard(&defaults);
        settings::use24HourClock.write(defaults, use24);

        // Where each text was read, and the text.
        QList<QPair<QString, QString>> texts;

        // The drawer: a task row and the fallback event and Notion rows.
        f.google.setTodaysEvents({ meeting(QStringLiteral("g1"), from, to) });
        f.notion.setTodos({ NotionTodo { QStringLiteral("n1"), QStringLiteral("Pay"), from, std::nullopt } });
        MainDrawerView& drawer = f.make();
        drawer.show();
        const QList<TaskRow*> taskRows = drawer.findChildren<TaskRow*>();
        QCOMPARE(taskRows.size(), 1);
        const taskrow::TimeTexts rowTimes = taskRows.first()->shownTimeTexts();
        texts << qMakePair(QStringLiteral("task row"), rowTimes.start + QStringLiteral(" – ") + rowTimes.end);
        const QList<EntryRow*> entries = drawer.findChildren<EntryRow*>();
        QCOMPARE(entries.size(), 2);
        for (EntryRow* entry : entries)
            texts << qMakePair(QStringLiteral("drawer entry ") + entry->title(), entry->subtitle());
        texts << qMakePair(QStringLiteral("progress panel"), progress::timeRangeText(task, use24));
        drawer.hide();

        // The grids: the drawn-out draft, the quick editor, the week grid's
        // blocks, the schedule's day list and month chips, the hour labels.
        NewTaskDraft draft;
        draft.startDate = from;
        draft.endDate = to;
        texts << qMakePair(QStringLiteral("grid draft"), griddraw::rangeText(draft, use24));
        QuickEditSession quick(*f.store.store, task);
        texts << qMakePair(QStringLiteral("quick edit"), quick.timeRangeText(use24));
        texts << qMakePair(QStringLiteral("week grid"), weekgrid::timeRangeText(from, to, use24));
        texts << qMakePair(QStringLiteral("day list start"), daylist::startText(task, use24));
        texts << qMakePair(QStringLiteral("day list end"), daylist::endText(task, use24));
        texts << qMakePair(QStringLiteral("month chip"), monthgrid::chipText(task, use24));
        if (use24)
            texts << qMakePair(
                QStringLiteral("hour label"), GridBackdrop::hourLabel(16, GridBackdrop::HourLabels::followClock, true));

        // The calendar event row and the Notion row the app puts in the drawer.
        HiddenEventsStore hidden(defaults);
        CalendarEventTaskRow eventRow(meeting(QStringLiteral("o1"), from, to), AppTheme::system(), hidden, {});
        texts << qMakePair(
            QStringLiteral("event row"), eventRow.findChild<QLabel*>(QStringLiteral("EventTime"))->text());
        const NotionTodo todo { QStringLiteral("n2"), QStringLiteral("File"), from, std::nullopt };
        NotionTodoRow notionRow(todo, AppTheme::system(), hidden, &f.store.clock);
        QString notionText;
        for (QLabel* label : notionRow.findChildren<QLabel*>())
            if (label->text().startsWith(QLatin1String("Today")))
                notionText = label->text();
        texts << qMakePair(QStringLiteral("Notion row"), notionText);

        // The Calendly card.
        KeychainStore keychain(std::make_unique<MemoryKeychainBackend>());
        keychain.saveString(QLatin1String(KeychainStore::service), QStringLiteral("calendly_pat"), QStringLiteral("t"));
        ShownCalendly calendly(defaults, f.store.clock, keychain);
        calendly.restore();
        QTest::qWait(0);
        calendly.setTodaysEvents({ meeting(QStringLiteral("c1"), from, to) });
        CalendarSyncView::Dependencies d;
        d.calendly = &calendly;
        d.defaults = &defaults;
        d.theme = AppTheme::system();
        CalendarSyncView page(d);
        QTRY_VERIFY(page.findChild<QLabel*>(QStringLiteral("CalendlyMeetingTime")));
        texts << qMakePair(
            QStringLiteral("Calendly card"), page.findChild<QLabel*>(QStringLiteral("CalendlyMeetingTime"))->text());

        Defaults::setStandard(nullptr);

        for (const auto& [where, text] : std::as_const(texts)) {
            const QStringList times = clockTimes(text);
            QVERIFY2(!times.isEmpty(), qPrintable(where + QStringLiteral(": no time in \"") + text + '"'));
            for (const QString& time : times)
                QVERIFY2(time == start || time == end,
                    qPrintable(where + QStringLiteral(": \"") + time + QStringLiteral("\" in \"") + text + '"'));
        }
    }
};

QTEST_MAIN(ClockTimesTest)
#include "tst_clock_times.moc"
