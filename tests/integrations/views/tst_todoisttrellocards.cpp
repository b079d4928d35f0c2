// The Todoist and Trello cards driven as a user would, against the fake
// services: connecting through the paste fields, the rows (Todoist's priority
// marks), adding an item as a block, the project and board filters and signing
// out. Pictures of the cards before and after connecting go to artifacts/.
// Todoist's dues, old blocks and cut lists: tst_todoistcard.

#include "CardParts.h"
#include "TodoistCardFixture.h"
#include "integrations/todoist/TodoistManager.h"
#include "integrations/trello/TrelloManager.h"
#include "integrations/views/IntegrationCardParts.h"
#include "integrations/views/TodoistCardView.h"
#include "integrations/views/TrelloCardView.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "support/FakeServices.h"
#include "support/QueuedKeychainBackend.h"
#include "support/Waits.h"
#include "ui/FaceWidgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using namespace todoist_card_test;

namespace {

// Each test seeds the fake service, builds a fixture around the real manager and card, and clicks
// the card's own widgets, which it finds by object name. The results are read in three places: the
// labels shown, the manager's state and the task store. Seeding comes before connecting, because
// the first load reads what the fake holds then. The card changes its widgets as answers arrive,
// so the tests wait with QTRY and look widgets up again after a change. The restart tests add a
// second manager and card over the fixture's settings and store.
const QString kTrello = QStringLiteral("trello");

// Members are initialised in the order they are declared, and the order carries meaning: the
// defaults file lies in the temporary directory, the store takes defaults and clock, and the
// manager takes defaults and keychain. Moving one above what it takes would hand it an object not
// yet constructed.
struct TrelloFixture : CardParts<TrelloFixture> {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    KeychainStore keychain { std::make_unique<MemoryKeychainBackend>() };
    // The clock stands at 14:20 on 15 December 2026, so a test can name the exact start of an
    // added block: 14:20, with the end at 15:20.
    ManualClock clock { QDateTime(QDate(2026, 12, 15), QTime(14, 20)) };
    TaskManager store { defaults, clock };
    TrelloManager trello { defaults, keychain };
    // One entry for each usage event, in the order recorded. The list of token states grows in the
    // same callback, so the same index, or last() in both, speaks of the same event.
    QList<QPair<QString, QMap<QString, QString>>> events;
    // Whether the token was still stored when each event was recorded.
    QList<bool> tokenStoredAtEvent;
    QWidget host;
    TrelloCardView* card = nullptr;

    explicit TrelloFixture(const QUrl& base)
    {
        // The manager already exists here, since members are initialised before the constructor's
        // body runs. The address is written before the card is made and before any test connects,
        // so the requests go to the fake.
        settings::trelloBaseUrl.write(defaults, base.toString());
        TrelloCardView::Dependencies d;
        d.trello = &trello;
        d.taskManager = &store;
        d.clock = &clock;
        d.theme = kTheme;
        // The keychain is read inside the callback, at the moment of the event. A test can
        // therefore tell whether sign-out recorded its event before or after it removed the token,
        // which a look at the keychain afterwards could not show.
        d.recordUsage = [this](const QString& e, const QMap<QString, QString>& p) {
            events.append({ e, p });
            tokenStoredAtEvent.append(keychain
                                          .loadString(QString::fromLatin1(KeychainStore::service),
                                              QString::fromLatin1(keychain_account::trelloToken))
                                          .ok());
        };
        card = new TrelloCardView(d);
        place(kTheme);
    }
    // Connects without the paste fields, for tests about what comes later. It returns false when
    // the deadline passes.
    bool connectAndLoad()
    {
        trello.verifyAndConnect(QStringLiteral("trello-key"), QStringLiteral("trello-token"));
        return QTest::qWaitFor(
            [this] {
                // Being connected is not enough: the boards and cards arrive by later requests, so
                // all of them must be in and no card fetch running. A state seeded without cards
                // or without boards would never meet this and would wait out the deadline.
                return trello.isConnected() && !trello.cards().isEmpty() && !trello.isFetchingCards()
                    && !trello.boards().isEmpty();
            },
            quorent_test::waitDeadlineMs);
    }
};

// Goes by way of the system clipboard and the field's own button, as a user does, so what the
// field does to pasted text is covered too. The clipboard is shared, and each call replaces what
// the one before put there.
void pasteInto(IntegrationPasteField* field, const QString& text)
{
    // QVERIFY returns from this helper only. With a null field the test is marked failed, but the
    // caller carries on with its next line.
    QVERIFY(field);
    auto* data = new QMimeData;
    data->setText(text);
    // The clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
    field->pasteButton()->click();
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with init() and cleanup() around
// every test function and every data row. The fakes are the one thing the tests share. Each test
// builds its own settings, keychain, store and card, so nothing stored by one reaches the next.
class TestTodoistTrelloCards : public QObject {
    Q_OBJECT

    FakeServices m_fakes;

private slots:
    void initTestCase()
    {
        // Set before any fixture exists, so that standard paths asked for later lead to Qt's test
        // locations and not to the user's own settings.
        QStandardPaths::setTestModeEnabled(true);
        QUORENT_START_FAKES(m_fakes, { "todoist", "trello" });
    }
    // Both services are reset, whichever one the test uses, so a test that seeds nothing still
    // starts from the fake's own initial state and not from what the test before it left.
    void init()
    {
        QVERIFY(m_fakes.reset(kTodoist));
        QVERIFY(m_fakes.reset(kTrello));
    }
    // Runs after each test and each data row, so a violation the fakes noted is reported against
    // the test that caused it.
    void cleanup() { QUORENT_VERIFY_NO_VIOLATIONS(m_fakes); }

    void cardConnectsAndAddsATask()
    {
        // One task for each priority, from 4 down to 1, so the order of the marks can be checked
        // against the order of the list. Only t4 has a due.
        QVERIFY(m_fakes.setState(kTodoist,
            QJsonObject { { "projects", QJsonArray { project("1", "Home"), project("2", "Work") } },
                { "tasks",
                    QJsonArray { task("t4", "1", 4, "2026-12-16"), task("t3", "2", 3, nullptr),
                        task("t2", "1", 2, nullptr), task("t1", "2", 1, nullptr) } } },
            true));
        Fixture f(m_fakes.baseUrl(kTodoist));
        f.host.show();
        QVERIFY(!f.find(QStringLiteral("TodoistConnectButton"))->isEnabled());

        auto* data = new QMimeData;
        // The line break stands for what is often copied along with a token. The staged token must
        // equal kToken without it, so the paste has to trim.
        data->setText(kToken + QStringLiteral("\n"));
        QGuiApplication::clipboard()->setMimeData(data);
        click(f.find<IntegrationPasteField>(QStringLiteral("TodoistPasteField"))->pasteButton());
        QCOMPARE(f.todoist.stagedToken(), kToken);
        // The pasted token must not be readable on the card. This comes before the picture is
        // saved, so a leak fails the test first.
        QVERIFY(!f.shownText().contains(kToken));
        f.save(QStringLiteral("todoist-card-disconnected.png"));

        click(f.find(QStringLiteral("TodoistConnectButton")));
        // The account and the tasks come by separate answers, so both are waited for. The buttons
        // below are waited for again because the card may draw its rows a turn after the manager
        // has the tasks.
        QTRY_VERIFY(f.todoist.isConnected() && f.todoist.tasks().size() == 4);
        QTRY_COMPARE(f.all(QStringLiteral("TodoistAddButton")).size(), 4);
        QCOMPARE(f.find<QLabel>(QStringLiteral("TodoistAccountName"))->text(), QStringLiteral("Ada Lovelace"));
        QVERIFY(f.shownText().contains(QStringLiteral("Due Wed, Dec 16")));
        QStringList marks;
        for (const QLabel* mark : f.all<QLabel>(QStringLiteral("TodoistPriorityMark")))
            marks << mark->property("symbol").toString();
        QCOMPARE(
            marks, QStringList({ "exclamationmark.circle.fill", "exclamationmark.circle", "circle.fill", "circle" }));
        f.save(QStringLiteral("todoist-card-connected.png"));

        // The first button belongs to t4, the first task in the list.
        click(f.all(QStringLiteral("TodoistAddButton")).first());
        const Task& added = f.store.tasks().last();
        QCOMPARE(added.title, QStringLiteral("Task t4"));
        QCOMPARE(added.emoji, QString::fromUcs4(U"\U0001F534"));
        QCOMPARE(added.durationIndex, qint64(2));
        QCOMPARE(added.colorIndex, qint64(0));
        // The hour-long block crosses midnight: it starts at 23:30 on the 15th, so its end must
        // carry the next date, 00:30 on the 16th. An end made from the start's date and a new time
        // would fall 23 hours before the start.
        QCOMPARE(added.startTime, std::optional<QDateTime>(QDateTime(QDate(2026, 12, 15), QTime(23, 30))));
        QCOMPARE(added.endTime, std::optional<QDateTime>(QDateTime(QDate(2026, 12, 16), QTime(0, 30))));
        QCOMPARE(added.todoistTaskID, std::optional<QString>(QStringLiteral("t4")));
        QVERIFY(!added.notes);
        // t4 is due on 16 December, yet the block gets no deadline: the due is shown on the card
        // but not carried over.
        QVERIFY(!added.deadline);
        QCOMPARE(f.events.last().first, QStringLiteral("todoist_task_added"));
        QTRY_VERIFY(f.find<QLabel>(QStringLiteral("TodoistAddedMark")));
        // Four rows less the one just added. The mark replaces the button in that row, so the same
        // task cannot be added twice from here.
        QCOMPARE(f.all(QStringLiteral("TodoistAddButton")).size(), 3);
    }

    // Each row is a priority and the emoji it gives: red, orange and blue circles for 4, 3 and 2,
    // and a clipboard for 1. A priority outside 1 to 4, such as 9, falls back to the clipboard.
    void emojiFollowsPriority_data()
    {
        QTest::addColumn<int>("priority");
        QTest::addColumn<QString>("emoji");
        QTest::newRow("4") << 4 << QString::fromUcs4(U"\U0001F534");
        QTest::newRow("3") << 3 << QString::fromUcs4(U"\U0001F7E0");
        QTest::newRow("2") << 2 << QString::fromUcs4(U"\U0001F535");
        QTest::newRow("1") << 1 << QString::fromUcs4(U"\U0001F4CB");
        QTest::newRow("out of range") << 9 << QString::fromUcs4(U"\U0001F4CB");
    }
    // makeTask is static, so the mapping is tested without a card, a connection or the fake.
    void emojiFollowsPriority()
    {
        QFETCH(int, priority);
        QFETCH(QString, emoji);
        TodoistTask item;
        item.id = QStringLiteral("1");
        item.content = QStringLiteral("  Keep spaces ");
        item.priority = priority;
        const QDateTime now(QDate(2026, 12, 15), QTime(9, 0));
        const Task t = TodoistCardView::makeTask(item, now, now);
        QCOMPARE(t.emoji, emoji);
        QCOMPARE(t.title, item.content);
    }

    // No selection and three projects: unticking one stores the other two;
    // ticking it again clears the selection.
    void projectFilter()
    {
        QVERIFY(m_fakes.setState(kTodoist,
            QJsonObject {
                { "projects", QJsonArray { project("A", "Alpha"), project("B", "Beta"), project("C", "Gamma") } },
                { "tasks", QJsonArray { task("t1", "A", 1, nullptr), task("t2", "B", 1, nullptr) } } },
            true));
        Fixture f(m_fakes.baseUrl(kTodoist));
        f.host.show();
        QVERIFY(f.connectAndLoad());
        QTRY_VERIFY(f.find(QStringLiteral("TodoistFilterButton")));
        // The project boxes do not exist while the list is closed; the click on the head makes
        // them.
        QVERIFY(f.all<QCheckBox>(QStringLiteral("TodoistProjectToggle")).isEmpty());
        click(f.find(QStringLiteral("TodoistFilterButton")));
        QList<QCheckBox*> toggles = f.all<QCheckBox>(QStringLiteral("TodoistProjectToggle"));
        QCOMPARE(toggles.size(), 3);
        // An empty selection stands for every project, so all boxes are ticked although no id is
        // stored.
        for (QCheckBox* toggle : toggles)
            QVERIFY(toggle->isChecked());

        toggles.first()->click();
        // Unticking Alpha turns "every project" into an explicit set of the others, {B, C}.
        // Storing only the change would not do, since the empty set already means all.
        QCOMPARE(f.todoist.selectedProjectIDs(), QSet<QString>({ "B", "C" }));
        QTRY_VERIFY(!f.todoist.isFetchingTasks());
        // Of the two tasks only t2, in Beta, is left. Gamma is chosen too but has no tasks.
        QTRY_COMPARE(f.todoist.tasks().size(), 1);
        QTRY_VERIFY(f.find<QLabel>(QStringLiteral("TodoistFilterCount")));
        QCOMPARE(f.find<QLabel>(QStringLiteral("TodoistFilterCount"))->text(), QStringLiteral("2 selected"));

        // The boxes are looked up again, because the card may have made new ones while the filter
        // changed and the tasks were fetched; the pointers from before could be stale.
        toggles = f.all<QCheckBox>(QStringLiteral("TodoistProjectToggle"));
        QVERIFY(!toggles.first()->isChecked());
        toggles.first()->click();
        // With Alpha back, all three are ticked, and that is stored as the empty set and not as
        // {A, B, C}. The count goes away with it, and both tasks return.
        QVERIFY(f.todoist.selectedProjectIDs().isEmpty());
        QTRY_VERIFY(!f.find<QLabel>(QStringLiteral("TodoistFilterCount")));
        QTRY_COMPARE(f.todoist.tasks().size(), 2);
    }

    // A filter chosen before Todoist's API v1 holds ids of the retired APIs:
    // connecting maps them, and the card shows the same projects chosen.
    void filterOfRetiredIdsShowsTheSameProjectsChosen()
    {
        // The mappings cover Home and Work only. Garden is listed without one, to show that a
        // project nobody chose stays unticked.
        QVERIFY(m_fakes.setState(kTodoist,
            QJsonObject { { "projects",
                              QJsonArray { project("6Home0000000000a", "Home"), project("6Work0000000000b", "Work"),
                                  project("6Garden00000000c", "Garden") } },
                { "tasks",
                    QJsonArray { task("t1", "6Home0000000000a", 1, nullptr), task("t2", "6Work0000000000b", 1, nullptr),
                        task("t3", "6Garden00000000c", 1, nullptr) } },
                { "idMappings",
                    QJsonObject { { "projects",
                        QJsonArray { QJsonObject { { "old_id", "2203306141" }, { "new_id", "6Home0000000000a" } },
                            QJsonObject { { "old_id", "2203306142" }, { "new_id", "6Work0000000000b" } } } } } } },
            true));
        Fixture f(m_fakes.baseUrl(kTodoist));
        // Of the two old ids, 2203306142 maps to Work, while 2203306143 has no mapping and matches
        // no listed project. They are set before connecting, since connecting is what maps them.
        f.todoist.setSelectedProjectIDs({ QStringLiteral("2203306142"), QStringLiteral("2203306143") });
        f.host.show();
        QVERIFY(f.connectAndLoad());
        QTRY_VERIFY(f.find(QStringLiteral("TodoistFilterButton")));
        // Only t2, in Work, passes the filter. The old id without a mapping neither adds tasks nor
        // raises the count, which stays at 1.
        QCOMPARE(f.todoist.tasks().size(), 1);
        QTRY_COMPARE(f.find<QLabel>(QStringLiteral("TodoistFilterCount"))->text(), QStringLiteral("1 selected"));
        click(f.find(QStringLiteral("TodoistFilterButton")));
        QStringList chosen;
        for (QCheckBox* toggle : f.all<QCheckBox>(QStringLiteral("TodoistProjectToggle")))
            if (toggle->isChecked())
                chosen << toggle->text();
        QCOMPARE(chosen, QStringList { "Work" });
    }

    // A click on the chevron of the filter head opens the list and scrolls
    // it into view; the count chip keeps the height of its text; a short
    // title takes one line.
    void filterHeadOpensOnTheChevron()
    {
        QJsonArray tasks;
        // Twenty tasks, taking turns between projects B and A, make the card taller than its view,
        // so that opening the filter has something to scroll. The short title is put in front of
        // them to be the first row.
        for (int i = 0; i < 20; ++i)
            tasks.append(task(QByteArray::number(i).constData(), i % 2 ? "A" : "B", 1, nullptr));
        QJsonObject shortTitle = task("short", "A", 1, nullptr);
        shortTitle.insert("content", "Review PR: Add gear ratios");
        tasks.prepend(shortTitle);
        QJsonArray projects;
        for (int i = 0; i < 8; ++i)
            projects.append(project(
                QByteArray(1, char('A' + i)).constData(), QByteArray("Project ").append(char('A' + i)).constData()));
        QVERIFY(m_fakes.setState(kTodoist, QJsonObject { { "projects", projects }, { "tasks", tasks } }, true));
        Fixture f(m_fakes.baseUrl(kTodoist));
        f.todoist.setSelectedProjectIDs({ QStringLiteral("A"), QStringLiteral("B") });
        f.host.show();
        // Sizes and positions are measured below, and these are only settled once the window is
        // really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&f.host));
        QVERIFY(f.connectAndLoad());
        QTRY_VERIFY(f.find(QStringLiteral("TodoistFilterButton")));

        auto* chip = f.find<QLabel>(QStringLiteral("TodoistFilterCount"));
        QVERIFY(chip);
        QCOMPARE(chip->text(), QStringLiteral("2 selected"));
        // The chip must not be stretched by the row it sits in: no taller than its own size hint,
        // and under 28 pixels in case the hint itself were too large. The message gives the height
        // found.
        QVERIFY2(chip->height() <= chip->sizeHint().height() && chip->height() < 28,
            qPrintable(QString::number(chip->height())));

        QTRY_VERIFY(f.find<ClampedTextLabel>(QStringLiteral("TodoistTaskContent")));
        ClampedTextLabel* title = nullptr;
        for (ClampedTextLabel* label : f.all<ClampedTextLabel>(QStringLiteral("TodoistTaskContent")))
            if (label->text() == QStringLiteral("Review PR: Add gear ratios"))
                title = label;
        QVERIFY(title);
        // A label not yet laid out may have no width, and its height would then say nothing about
        // line breaks.
        QTRY_VERIFY(title->isVisible() && title->width() > 0);
        f.save(QStringLiteral("todoist-card-short-title.png"));
        // At a width of 10000 pixels the text cannot wrap, so heightForWidth gives the height of a
        // single line. A taller label would mean that the title wrapped or was given spare room.
        QTRY_COMPARE(title->height(), title->heightForWidth(10000));

        auto* area = f.card->findChild<QScrollArea*>();
        QVERIFY(area);
        QAbstractButton* head = f.find(QStringLiteral("TodoistFilterButton"));
        auto* chevron = f.find<QLabel>(QStringLiteral("TodoistFilterChevron"));
        QVERIFY(chevron);
        // The chevron's geometry is in its parent's coordinates, so its centre is a right position
        // within the head only while the chevron is a direct child of the head.
        QTest::mouseClick(head, Qt::LeftButton, {}, chevron->geometry().center());
        QTRY_COMPARE(f.all<QCheckBox>(QStringLiteral("TodoistProjectToggle")).size(), 8);
        // The opened list is in view, its head at or below the top.
        QWidget* box = f.find<QWidget>(QStringLiteral("TodoistFilterBox"));
        QVERIFY(box);
        // The box's corner is turned into viewport coordinates, where 0 is the top edge in view.
        // Its top must lie between 0 and half the viewport's height, so the head is visible and
        // the list has room below it.
        const QRect inView(box->mapTo(area->viewport(), QPoint(0, 0)), box->size());
        QVERIFY2(inView.top() >= 0 && inView.top() < area->viewport()->height() / 2,
            qPrintable(QStringLiteral("%1 in %2").arg(inView.top()).arg(area->viewport()->height())));
        // Shows that the card really scrolled; without this, a box that was in view from the start
        // would pass as well.
        QVERIFY(area->verticalScrollBar()->value() > 0);

        // A click on the empty middle of the head closes it.
        head = f.find(QStringLiteral("TodoistFilterButton"));
        QTest::mouseClick(head, Qt::LeftButton, {}, QPoint(head->width() * 2 / 3, head->height() / 2));
        QTRY_VERIFY(f.all<QCheckBox>(QStringLiteral("TodoistProjectToggle")).isEmpty());
    }

    // A long list (as many tasks as the card reads) makes the rows in view
    // only, follows the card's scrolling, and a refresh that changes one task
    // remakes that row alone.
    void longListMakesRowsInView()
    {
        QJsonArray tasks;
        // The ids run from 0 to 999 and equal the positions in the list, so id 999 is both the
        // last row and the index replaced further down.
        for (int i = 0; i < TodoistManager::maxListed; ++i)
            tasks.append(task(QByteArray::number(i).constData(), "1", 1, nullptr));
        QVERIFY(m_fakes.setState(
            kTodoist, QJsonObject { { "projects", QJsonArray { project("1", "Home") } }, { "tasks", tasks } }, true));
        Fixture f(m_fakes.baseUrl(kTodoist));
        f.host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.host));
        QVERIFY(f.connectAndLoad());
        QTRY_VERIFY(!f.all<QWidget>(QStringLiteral("TodoistTaskRow")).isEmpty());
        // Layout requests wait in the event queue. Delivering them now settles the card's size,
        // and with it the number of rows, before they are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // Asks the card each time instead of keeping a list, since scrolling and refreshing make
        // rows and drop others.
        const auto rows = [&f] { return f.all<QWidget>(QStringLiteral("TodoistTaskRow")); };
        QVERIFY2(rows().size() < 40, qPrintable(QString::number(rows().size())));
        const auto shownIds = [&] {
            QStringList ids;
            for (QWidget* row : rows())
                ids << row->property("id").toString();
            return ids;
        };
        QVERIFY(shownIds().contains(QStringLiteral("0")));

        auto* area = f.card->findChild<QScrollArea*>();
        // Though fewer than 40 rows exist, the scroll range must be that of the whole list: over
        // 40000 pixels for 1000 tasks, more than 40 for each.
        QTRY_VERIFY(area->verticalScrollBar()->maximum() > 40000);
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        QTRY_VERIFY(shownIds().contains(QStringLiteral("999")));
        // Rows that leave the view are given up, so the number of widgets stays below 40 at the
        // end of the list as at its start.
        QVERIFY(!shownIds().contains(QStringLiteral("0")));
        QVERIFY2(rows().size() < 40, qPrintable(QString::number(rows().size())));

        // A refresh in which one task in view changed: the others keep their rows.
        QWidget* kept = nullptr;
        for (QWidget* row : rows())
            if (row->property("id").toString() == QStringLiteral("998"))
                kept = row;
        QVERIFY(kept);
        // A QPointer turns null when its widget is destroyed, so after the refresh it tells
        // whether this very row lived on. A new row with the same id would not satisfy it.
        QPointer<QWidget> keptRow(kept);
        QPointer<QWidget> changedRow;
        for (QWidget* row : rows())
            if (row->property("id").toString() == QStringLiteral("999"))
                changedRow = row;
        QVERIFY(changedRow);
        // The same id with priority 4 in place of 1: the task stays where it was, but its row no
        // longer matches it.
        QJsonObject renamed = task("999", "1", 4, nullptr);
        tasks.replace(999, renamed);
        QVERIFY(m_fakes.setState(kTodoist, QJsonObject { { "tasks", tasks } }, true));
        click(f.find(QStringLiteral("TodoistRefreshButton")));
        // value() gives a default task when the index is past the end, so the condition may be
        // tried while the list is short or empty.
        QTRY_VERIFY(f.todoist.tasks().value(999).priority == 4 && !f.todoist.isFetchingTasks());
        // Widgets handed to deleteLater() live until this event is delivered. Without it a row
        // already given up could still look alive, and the check of the kept row would prove
        // little.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(keptRow);
        // The old row may be destroyed or merely out of use; either will do, as long as it is no
        // longer among the rows shown. The id itself must come back in a new row.
        QVERIFY(!changedRow || !rows().contains(changedRow.data()));
        QTRY_VERIFY(shownIds().contains(QStringLiteral("999")));
    }

    // A chosen project that is no longer listed counts for nothing: ticking
    // a second listed one keeps the filter, ticking the last one clears it.
    void projectFilterIgnoresUnlistedChoices()
    {
        QVERIFY(m_fakes.setState(kTodoist,
            QJsonObject {
                { "projects", QJsonArray { project("A", "Alpha"), project("B", "Beta"), project("C", "Gamma") } },
                { "tasks", QJsonArray { task("t1", "A", 1, nullptr), task("t2", "B", 1, nullptr) } } },
            true));
        Fixture f(m_fakes.baseUrl(kTodoist));
        // "Gone" is in no project the fake lists, as with a project deleted after it was chosen.
        f.todoist.setSelectedProjectIDs({ "A", "Gone" });
        f.host.show();
        QVERIFY(f.connectAndLoad());
        QTRY_VERIFY(f.find(QStringLiteral("TodoistFilterButton")));
        click(f.find(QStringLiteral("TodoistFilterButton")));
        // Finds a box by project id and not by place, looking afresh at each call. It gives null
        // when there is none, so callers test the pointer first.
        const auto toggle = [&f](const char* id) -> QCheckBox* {
            for (QCheckBox* box : f.all<QCheckBox>(QStringLiteral("TodoistProjectToggle")))
                if (box->property("id").toString() == QLatin1String(id))
                    return box;
            return nullptr;
        };
        QVERIFY(toggle("B") && !toggle("B")->isChecked());
        toggle("B")->click();
        // The stored set now has three ids, as many as there are listed projects, but Gamma is
        // still unticked. Comparing the two counts would clear the filter here; only listed
        // projects may count. "Gone" stays stored meanwhile.
        QCOMPARE(f.todoist.selectedProjectIDs(), QSet<QString>({ "A", "B", "Gone" }));
        QTRY_VERIFY(!f.todoist.isFetchingTasks());
        QTRY_VERIFY(toggle("C") && !toggle("C")->isChecked());
        toggle("C")->click();
        // A, B and C are all ticked now, so the set is emptied, and "Gone" goes with it.
        QVERIFY(f.todoist.selectedProjectIDs().isEmpty());
    }

    void signOutRecordsThenForgets()
    {
        Fixture f(m_fakes.baseUrl(kTodoist));
        f.host.show();
        QVERIFY(f.connectAndLoad());
        QTRY_VERIFY(f.find(QStringLiteral("IntegrationSignOutButton")));
        click(f.find(QStringLiteral("IntegrationSignOutButton")));
        QCOMPARE(f.events.last().first, QStringLiteral("integration_disconnected"));
        QCOMPARE(f.events.last().second.value(QStringLiteral("type")), QStringLiteral("todoist"));
        // The event has to be recorded while the token is still stored; the name and type alone
        // would not show that order.
        QVERIFY(f.tokenStoredAtEvent.last());
        // Checked without waiting: the manager is signed out by the time the click returns. Only
        // the card's change back to its connect form is waited for.
        QVERIFY(!f.todoist.isConnected());
        QTRY_VERIFY(f.find(QStringLiteral("TodoistConnectButton")));
    }

    void rejectedTokenShowsTheMessage()
    {
        Fixture f(m_fakes.baseUrl(kTodoist));
        f.host.show();
        // The token is staged directly, since pasting is covered elsewhere.
        f.todoist.setStagedToken(QStringLiteral("wrong"));
        click(f.find(QStringLiteral("TodoistConnectButton")));
        // Checked right after the click, while the answer is still to come: the button is off
        // during the attempt, so a second one cannot be started.
        QVERIFY(!f.find(QStringLiteral("TodoistConnectButton"))->isEnabled());
        QTRY_VERIFY(f.find<QLabel>(QStringLiteral("IntegrationErrorText")));
        QCOMPARE(f.find<QLabel>(QStringLiteral("IntegrationErrorText"))->text(), QStringLiteral("Invalid API token"));
    }

    // After a restart with a saved filter, the keyring answering once the
    // card is in view: it waits, then says "Connected" and asks for the
    // projects, then the tasks, so the filter box and the project names come
    // back with the filter still applied; Refresh asks again; a task already
    // on the board shows the tick.
    void restartedCard()
    {
        QVERIFY(m_fakes.setState(kTodoist,
            QJsonObject { { "projects", QJsonArray { project("A", "Alpha"), project("B", "Beta") } },
                { "tasks", QJsonArray { task("t1", "A", 1, nullptr), task("t2", "B", 1, nullptr) } } },
            true));
        // The fixture lends its settings, store and clock, and its own manager never connects. The
        // requests counted below are therefore all made by the restarted manager.
        Fixture f(m_fakes.baseUrl(kTodoist));
        KeychainStore keychain { std::make_unique<QueuedKeychainBackend>() };
        QVERIFY(keychain
                    .saveString(QString::fromLatin1(KeychainStore::service),
                        QString::fromLatin1(keychain_account::todoistApiToken), kToken)
                    .ok());
        // Written through the fixture's manager into the shared settings, before the second
        // manager is constructed over them, as a filter saved in an earlier run would be.
        f.todoist.setSelectedProjectIDs({ QStringLiteral("B") });
        Task onBoard;
        onBoard.id = QUuid::createUuid();
        onBoard.title = QStringLiteral("Task t2");
        onBoard.todoistTaskID = QStringLiteral("t2");
        // The block is already done, which must not matter: its task still shows the mark and not
        // the add button.
        onBoard.isCompleted = true;
        f.store.addTask(onBoard);
        TodoistManager restarted(f.defaults, keychain);
        TodoistCardView::Dependencies d;
        d.todoist = &restarted;
        d.taskManager = &f.store;
        d.clock = &f.clock;
        d.theme = kTheme;
        TodoistCardView card(d);
        // Not one moment of "No active tasks found." over a list not asked for.
        bool emptyShown = false;
        // Looks at the card at every state change and keeps a single sighting for good. A check at
        // the end alone would miss a text that came and went while loading.
        connect(&restarted, &TodoistManager::stateChanged, &card,
            [&] { emptyShown = emptyShown || card.findChild<QLabel*>(QStringLiteral("TodoistEmptyText")); });
        card.show();
        // Checked at once, with no wait, because any later turn of the event loop may bring the
        // keyring's answer and take this line away.
        QVERIFY(card.findChild<QWidget*>(QStringLiteral("KeyringWaitingLine")));
        QTRY_VERIFY(!restarted.isFetchingTasks() && restarted.tasks().size() == 1);
        QVERIFY(!emptyShown);
        // The account's name came with the first connection and is not asked for on a restart, so
        // the plain word stands in its place.
        QCOMPARE(card.findChild<QLabel*>(QStringLiteral("TodoistAccountName"))->text(), QStringLiteral("Connected"));
        QCOMPARE(restarted.tasks().first().id, QStringLiteral("t2"));
        // The task itself carries only a project id. The name can be there only if the projects
        // were read too.
        QCOMPARE(restarted.tasks().first().projectName, std::optional<QString>(QStringLiteral("Beta")));
        QTRY_VERIFY(card.findChild<QLabel*>(QStringLiteral("TodoistAddedMark")));
        QTRY_VERIFY(card.findChild<QAbstractButton*>(QStringLiteral("TodoistFilterButton")));
        QCOMPARE(card.findChild<QLabel*>(QStringLiteral("TodoistFilterCount"))->text(), QStringLiteral("1 selected"));
        const auto projectRequests = [this] {
            int n = 0;
            // Adds 1 for each logged request whose path is that of the project list, as true
            // counts as 1.
            for (const QJsonValue& r : m_fakes.requests(kTodoist))
                n += r.toObject().value(QStringLiteral("path")).toString() == QStringLiteral("/api/v1/projects");
            return n;
        };
        QCOMPARE(projectRequests(), 1);

        // Only the projects are given, and the tasks seeded before stay as they were. The new name
        // can reach the card only if Refresh asks for the projects again.
        m_fakes.setState(kTodoist,
            QJsonObject { { "projects", QJsonArray { project("A", "Alpha"), project("B", "Beta renamed") } } }, true);
        click(card.findChild<QAbstractButton*>(QStringLiteral("TodoistRefreshButton")));
        QTRY_COMPARE(restarted.tasks().value(0).projectName, std::optional<QString>(QStringLiteral("Beta renamed")));
        QCOMPARE(projectRequests(), 2);
        // The filter goes by id, so renaming Beta does not drop it: t2 is still the one task
        // listed.
        QCOMPARE(restarted.tasks().size(), 1);
    }

    void trelloCardConnectsAndAddsACard()
    {
        // The two cards differ on purpose: c1 has a due and a description, c2 a null due and an
        // empty description, so both forms are read in one pass.
        QVERIFY(m_fakes.setState(kTrello,
            QJsonObject { { "boards",
                              QJsonArray { QJsonObject { { "id", "b1" }, { "name", "Engine" } },
                                  QJsonObject { { "id", "b2" }, { "name", "Loom" } } } },
                { "cards",
                    QJsonArray { QJsonObject { { "id", "c1" }, { "name", "Oil the gears" }, { "idBoard", "b1" },
                                     { "due", "2025-03-14T17:00:00.000Z" }, { "desc", "Lots" } },
                        QJsonObject { { "id", "c2" }, { "name", "Thread" }, { "idBoard", "b2" },
                            { "due", QJsonValue() }, { "desc", "" } } } } },
            true));
        TrelloFixture f(m_fakes.baseUrl(kTrello));
        f.host.show();
        QVERIFY(!f.find(QStringLiteral("TrelloConnectButton"))->isEnabled());
        pasteInto(f.find<IntegrationPasteField>(QStringLiteral("TrelloKeyField")), QStringLiteral("trello-key"));
        QTRY_VERIFY(f.find<IntegrationPasteField>(QStringLiteral("TrelloKeyField")));
        // One of the two is not enough.
        QVERIFY(!f.find(QStringLiteral("TrelloConnectButton"))->isEnabled());
        pasteInto(f.find<IntegrationPasteField>(QStringLiteral("TrelloTokenField")), QStringLiteral("trello-token"));
        QCOMPARE(f.trello.stagedApiKey(), QStringLiteral("trello-key"));
        QCOMPARE(f.trello.stagedToken(), QStringLiteral("trello-token"));
        QVERIFY(!f.shownText().contains(QStringLiteral("trello-token")));
        f.save(QStringLiteral("trello-card-disconnected.png"));

        click(f.find(QStringLiteral("TrelloConnectButton")));
        // Connected and both cards in; the buttons are then waited for separately, since the rows
        // follow the manager's state.
        QTRY_VERIFY(f.trello.isConnected() && f.trello.cards().size() == 2);
        QTRY_COMPARE(f.all(QStringLiteral("TrelloAddButton")).size(), 2);
        QCOMPARE(f.find<QLabel>(QStringLiteral("TrelloAccountName"))->text(), QStringLiteral("Ada Lovelace"));
        // The date part of the due time, and no due line without one.
        QVERIFY(f.shownText().split(QLatin1Char('\n')).contains(QStringLiteral("Due 2025-03-14")));
        // c2 has a null due, so exactly one due line may appear for the two cards.
        QCOMPARE(f.shownText().count(QStringLiteral("Due ")), 1);
        f.save(QStringLiteral("trello-card-connected.png"));

        click(f.all(QStringLiteral("TrelloAddButton")).first());
        const Task& added = f.store.tasks().last();
        QCOMPARE(added.title, QStringLiteral("Oil the gears"));
        QCOMPARE(added.emoji, QString::fromUcs4(U"\U0001F0CF"));
        QCOMPARE(added.durationIndex, qint64(2));
        QCOMPARE(added.startTime, std::optional<QDateTime>(QDateTime(QDate(2026, 12, 15), QTime(14, 20))));
        QCOMPARE(added.endTime, std::optional<QDateTime>(QDateTime(QDate(2026, 12, 15), QTime(15, 20))));
        QCOMPARE(added.trelloCardID, std::optional<QString>(QStringLiteral("c1")));
        // The card has the description "Lots" and a due, but neither is carried over to the block.
        QVERIFY(!added.notes);
        QVERIFY(!added.deadline);
        QCOMPARE(f.events.last().first, QStringLiteral("trello_card_added"));
        QTRY_VERIFY(f.find<QLabel>(QStringLiteral("TrelloAddedMark")));

        // The board filter: unticking one of two keeps the other.
        click(f.find(QStringLiteral("TrelloFilterButton")));
        QList<QCheckBox*> toggles = f.all<QCheckBox>(QStringLiteral("TrelloBoardToggle"));
        QCOMPARE(toggles.size(), 2);
        toggles.first()->click();
        // With two boards, unticking Engine turns the empty set, which stands for all, into {b2}.
        QCOMPARE(f.trello.selectedBoardIDs(), QSet<QString>({ "b2" }));
        QTRY_VERIFY(!f.trello.isFetchingCards());
        QTRY_COMPARE(f.trello.cards().size(), 1);
        QTRY_VERIFY(f.find<QLabel>(QStringLiteral("TrelloFilterCount")));
        QCOMPARE(f.find<QLabel>(QStringLiteral("TrelloFilterCount"))->text(), QStringLiteral("1 selected"));
        // A chosen board no longer listed counts for nothing: ticking the other
        // listed board again clears the filter.
        f.trello.setSelectedBoardIDs({ "b2", "gone" });
        // Waits until the boxes match the new selection: both boards listed, and Engine, the
        // first, unticked. Clicking sooner could untick a box that was still ticked.
        QTRY_VERIFY(f.all<QCheckBox>(QStringLiteral("TrelloBoardToggle")).size() == 2
            && !f.all<QCheckBox>(QStringLiteral("TrelloBoardToggle")).first()->isChecked());
        f.all<QCheckBox>(QStringLiteral("TrelloBoardToggle")).first()->click();
        // Engine and Loom are all the listed boards, so the set is emptied although "gone" was
        // also in it.
        QVERIFY(f.trello.selectedBoardIDs().isEmpty());

        click(f.find(QStringLiteral("IntegrationSignOutButton")));
        QCOMPARE(f.events.last().first, QStringLiteral("integration_disconnected"));
        QCOMPARE(f.events.last().second.value(QStringLiteral("type")), QStringLiteral("trello"));
        QVERIFY(f.tokenStoredAtEvent.last());
        QVERIFY(!f.trello.isConnected());
        QTRY_VERIFY(f.find(QStringLiteral("TrelloConnectButton")));
    }

    // After a restart with a saved filter, the keyring answering once the
    // card is in view, the card asks for the boards and then the cards, and
    // again on Refresh: the filter box and the board names come back.
    void trelloRestartedCard()
    {
        QVERIFY(m_fakes.setState(kTrello,
            QJsonObject { { "boards",
                              QJsonArray { QJsonObject { { "id", "b1" }, { "name", "Engine" } },
                                  QJsonObject { { "id", "b2" }, { "name", "Loom" } } } },
                { "cards",
                    QJsonArray { QJsonObject { { "id", "c1" }, { "name", "Oil" }, { "idBoard", "b1" } },
                        QJsonObject { { "id", "c2" }, { "name", "Thread" }, { "idBoard", "b2" } } } } },
            true));
        TrelloFixture f(m_fakes.baseUrl(kTrello));
        // This first launch stores the key and token and makes requests of its own, which is why
        // the log's length is noted before the restart.
        QVERIFY(f.connectAndLoad());
        f.trello.setSelectedBoardIDs({ QStringLiteral("b2") });
        const qsizetype before = m_fakes.requests(kTrello).size();
        // Counts from the noted length on, so the board request of the first launch is left out
        // and the numbers below speak of the restarted manager alone.
        const auto boardRequests = [this, before] {
            int n = 0;
            const QJsonArray requests = m_fakes.requests(kTrello);
            for (qsizetype i = before; i < requests.size(); ++i)
                n += requests.at(i).toObject().value(QStringLiteral("path")).toString()
                    == QStringLiteral("/1/members/me/boards");
            return n;
        };

        // The key and token as the first launch stored them, in a keyring
        // that answers on a later turn.
        auto* queued = new QueuedKeychainBackend;
        KeychainStore keychain { std::unique_ptr<KeychainBackend>(queued) };
        // Trello needs both the key and the token, so both are copied. This must be done before
        // the second manager is constructed, as that is when it starts waiting for the keyring.
        for (const char* account : { keychain_account::trelloApiKey, keychain_account::trelloToken }) {
            const QString name = QString::fromLatin1(account);
            const QString service = QString::fromLatin1(KeychainStore::service);
            QVERIFY(keychain.saveString(service, name, f.keychain.loadString(service, name).text()).ok());
        }
        TrelloManager restarted(f.defaults, keychain);
        // The stored values have not been delivered yet, so the manager must report that it is
        // waiting and not that it is signed out.
        QVERIFY(restarted.isAwaitingKeyring());
        TrelloCardView::Dependencies d;
        d.trello = &restarted;
        d.taskManager = &f.store;
        d.clock = &f.clock;
        d.theme = kTheme;
        TrelloCardView card(d);
        bool emptyShown = false;
        connect(&restarted, &TrelloManager::stateChanged, &card,
            [&] { emptyShown = emptyShown || card.findChild<QLabel*>(QStringLiteral("TrelloEmptyText")); });
        card.show();
        QVERIFY(card.findChild<QWidget*>(QStringLiteral("KeyringWaitingLine")));
        QTRY_VERIFY(!restarted.isFetchingCards() && restarted.cards().size() == 1);
        QCOMPARE(restarted.cards().first().id, QStringLiteral("c2"));
        QVERIFY(!emptyShown);
        QTRY_VERIFY(card.findChild<QAbstractButton*>(QStringLiteral("TrelloFilterButton")));
        QCOMPARE(card.findChild<QLabel*>(QStringLiteral("TrelloFilterCount"))->text(), QStringLiteral("1 selected"));
        QCOMPARE(boardRequests(), 1);

        click(card.findChild<QAbstractButton*>(QStringLiteral("TrelloRefreshButton")));
        // The request is sent some time after the click, so the count is waited for. It must then
        // be 2: one for the restart and one for Refresh.
        QTRY_COMPARE(boardRequests(), 2);
        // Lets the card fetch finish, and shows that the saved filter still holds after it: one
        // card, not two.
        QTRY_VERIFY(!restarted.isFetchingCards() && restarted.cards().size() == 1);
    }

    void trelloRejectedKeyShowsTheMessage()
    {
        TrelloFixture f(m_fakes.baseUrl(kTrello));
        f.host.show();
        // Only the key is wrong; the token is the one the other tests connect with. One bad half
        // is enough for the message, which names both because it does not tell which failed.
        f.trello.setStagedApiKey(QStringLiteral("wrong"));
        f.trello.setStagedToken(QStringLiteral("trello-token"));
        click(f.find(QStringLiteral("TrelloConnectButton")));
        QVERIFY(!f.find(QStringLiteral("TrelloConnectButton"))->isEnabled());
        QTRY_VERIFY(f.find<QLabel>(QStringLiteral("IntegrationErrorText")));
        QCOMPARE(
            f.find<QLabel>(QStringLiteral("IntegrationErrorText"))->text(), QStringLiteral("Invalid API key or token"));
    }
};

// No time zone is pinned for this program. The dues checked here are expected to read the same in
// any zone: 2026-12-16 is a day without a time, and Trello's due is shown by its date part.
QTEST_MAIN(TestTodoistTrelloCards)
#include "tst_todoisttrellocards.moc"
