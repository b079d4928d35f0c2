// The task editor's details column: the notes box with its debounced save
// and its write on close, the due-date switch and line, the repeat card,
// the attachments list with its file dialog and default-application seams,
// and which sections the column shows for new and stored tasks in either
// mode. Pictures for review go to <build>/tests/editor/artifacts.

#include "app/QuietOffscreen.h"
#include "editor/AttachmentsSection.h"
#include "editor/DetailsArea.h"
#include "editor/DetailsParts.h"
#include "editor/DueDateSection.h"
#include "editor/EditorDetailsSymbols.h"
#include "editor/NotesSection.h"
#include "editor/RecurrenceEditor.h"
#include "editor/SubDrawerView.h"
#include "editor/details/ChecklistView.h"
#include "editor/details/DueDateBadge.h"
#include "editor/details/NotesSaver.h"
#include "model/AttachmentFixture.h"
#include "model/TaskManager.h"
#include "model/TaskStoreFixture.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"
#include "ui/ToggleSwitch.h"

#include <QApplication>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

using Properties = QMap<QString, QString>;
using Frequency = RecurrenceRule::Frequency;

namespace {

struct Event {
    QString name;
    Properties properties;
    friend bool operator==(const Event&, const Event&) = default;
};

// A light stand-in for the checklist editor: the order tests need only its place.
QWidget* checklistStandIn(const QUuid&, const AppTheme& theme)
{
    auto* w = details::textLabel(QStringLiteral("Checklist"), QFont(), theme.foreground, nullptr);
    w->setObjectName(QStringLiteral("ChecklistStandIn"));
    return w;
}

// An editor's state with its details column over the fixture's store, as
// the panel holds them; closing the panel is taking the column down.
struct Details {
    StoreFixture& f;
    QList<Event> events;
    std::unique_ptr<SubDrawerModel> model;
    std::unique_ptr<DetailsArea> area;

    Details(StoreFixture& fixture, const std::optional<Task>& task, DetailsArea::Dependencies deps = {})
        : f(fixture)
    {
        model = std::make_unique<SubDrawerModel>(
            *f.store, task,
            [this](const QString& name, const Properties& p) {
                events << Event { name, p };
            },
            [] {});
        area = std::make_unique<DetailsArea>(*model, AppTheme::system(), deps);
        area->resize(436, 900);
        f.log.clear();
    }
    void close() { area.reset(); }
    NotesSaver& saver() { return *area->notesSection()->saver(); }
    int writes() const { return int(f.log.count(QStringLiteral("store"))); }
};

Task storedTask(const QString& notes = QString())
{
    Task t = linkedTask(QStringLiteral("Write report"), at(14, 0), at(15, 0), true, true, true);
    if (!notes.isEmpty())
        t.notes = notes;
    return t;
}

QString artifactsDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(dir);
    return dir;
}

// The whole editor panel with its details column in a drawer-sized window.
struct Panel {
    QWidget host;
    SubDrawerView* view = nullptr;

    Panel(StoreFixture& f, const std::optional<Task>& task, const AppTheme& theme, DetailsArea::Dependencies deps,
        QSize size = QSize(460, 1500))
    {
        host.resize(size);
        host.setAutoFillBackground(true);
        QPalette pal = host.palette();
        pal.setColor(QPalette::Window, theme.background);
        host.setPalette(pal);
        auto* column = new QVBoxLayout(&host);
        column->setContentsMargins(0, 0, 0, 0);
        SubDrawerView::Dependencies d;
        d.store = f.store.get();
        d.theme = theme;
        d.task = task;
        d.onClose = [] {};
        d.detailsArea = DetailsArea::factory(deps);
        view = new SubDrawerView(d, &host);
        column->addWidget(view);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
    }
    DetailsArea* details() const { return qobject_cast<DetailsArea*>(view->detailsArea()); }
    void shoot(const QString& name)
    {
        QCoreApplication::processEvents();
        QVERIFY(host.grab().save(artifactsDir() + QLatin1Char('/') + name + QStringLiteral(".png")));
    }
};

QStringList names(const QList<QWidget*>& widgets)
{
    QStringList out;
    for (const QWidget* w : widgets)
        out << w->objectName();
    return out;
}

void click(QWidget* widget)
{
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

QAction* menuAction(QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

RecurrenceRule rule(
    Frequency frequency, qint64 interval, QSet<qint64> weekdays = {}, std::optional<QDateTime> end = std::nullopt)
{
    RecurrenceRule r;
    r.frequency = frequency;
    r.interval = interval;
    r.weekdays = std::move(weekdays);
    r.endDate = std::move(end);
    return r;
}

// Attachments of one stored task through stand-in file dialog and launcher.
struct Attachments {
    AttachmentFixture files;
    QList<QList<QUrl>> answers;
    int dialogs = 0;
    QList<QUrl> opened;
    QList<Event> events;
    std::unique_ptr<AttachmentsSection> section;

    Attachments()
    {
        AttachmentsSection::Dependencies d;
        d.attachments = files.manager.get();
        d.chooseFiles = [this](QWidget*) {
            ++dialogs;
            return answers.isEmpty() ? QList<QUrl> {} : answers.takeFirst();
        };
        d.openFile = [this](const QUrl& url) {
            opened << url;
            return true;
        };
        d.recordUsage = [this](const QString& name, const Properties& p) { events << Event { name, p }; };
        section = std::make_unique<AttachmentsSection>(d, files.taskA, AppTheme::system());
        section->resize(436, 300);
        section->show();
        QVERIFY(QTest::qWaitForWindowExposed(section.get()));
    }
    TaskAttachment attachment(int i) const { return files.manager->attachments(files.taskA).at(i); }
    // After a change the new rows are laid out first.
    const AttachmentsSection::Row& row(const QUuid& id) const
    {
        QCoreApplication::processEvents();
        for (const AttachmentsSection::Row& r : section->rows())
            if (r.attachmentID == id)
                return r;
        static const AttachmentsSection::Row none;
        return none;
    }
    void attach(const QStringList& fileNames)
    {
        QList<QUrl> urls;
        for (const QString& name : fileNames) {
            files.makeFile(name);
            urls << files.url(name);
        }
        files.manager->add(urls, files.taskA);
    }
};

} // namespace

class EditorDetailsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { quietOffscreenPlatform(); }

    void notesSaveAfterTheLastChangeOnly();
    void closeWithoutEditsWritesNothing();
    void closeAfterAnEditWritesOnceAndNotifiesOnce();
    void closeAfterTheDebouncedSaveAnnouncesOnce();
    void clearedNotesAreStoredAsNone();
    void closeAfterTheTaskWasDeletedDoesNothing();
    void typingInTheBoxFeedsTheEditor();
    void quittingWritesThePendingSave();

    void dueDateSwitch_data();
    void dueDateSwitch();
    void dueDateSwitchOffAndOnAndPickedDay();
    void dueLine_data();
    void dueLine();
    void dueLineTurnsOverdueWhenTheDeadlinePasses();
    void dueDayTextFollowsTheLocale();

    void recurrenceTransitions_data();
    void recurrenceTransitions();
    void repeatCardControls();

    void detailsAreaOrder_data();
    void detailsAreaOrder();
    void timerModeHidesTheRepeatCardButKeepsTheRule();
    void absentSeamsLeaveSectionsOut();

    void attachChosenFiles();
    void cancelledDialogAttachesNothing();
    void missingFileMarksAndClears();
    void removingRows();
    void longFileNameStaysOnOneLine();
    void defaultDialogAndLauncher();

    void everySymbolIsDrawn();
    void screenshots();
};

void EditorDetailsTest::initTestCase()
{
    // English names and dates whatever the machine's locale; before the
    // first formatter is made.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    registerEditorDetailsSymbols();
}

// --- Notes ------------------------------------------------------------------------------

void EditorDetailsTest::notesSaveAfterTheLastChangeOnly()
{
    const Task task = storedTask(QStringLiteral("old"));
    StoreFixture f({ task });
    Details d(f, task);
    // Opening writes nothing.
    f.clock.advance(5000);
    QCOMPARE(d.writes(), 0);

    // Typing on for two seconds, a change every half second: no write yet.
    for (const char* text : { "o", "ol", "old ", "old n" }) {
        d.model->setNotesText(QString::fromUtf8(text));
        f.clock.advance(500);
    }
    QCOMPARE(d.writes(), 0);
    d.model->setNotesText(QStringLiteral("old notes"));
    f.clock.advance(699);
    QCOMPARE(d.writes(), 0);
    QVERIFY(d.saver().isSavePending());
    f.clock.advance(1);
    QCOMPARE(d.writes(), 1);
    QCOMPARE(f.task(task.id).notes, std::optional<QString>(QStringLiteral("old notes")));
    QVERIFY(!d.saver().isSavePending());
    // While typing nothing is posted to the linked threads.
    QCOMPARE(f.slack.notesPosts.size(), 0);
    QCOMPARE(f.notion.notesAppended.size(), 0);
}

void EditorDetailsTest::closeWithoutEditsWritesNothing()
{
    const Task task = storedTask(QStringLiteral("from the start"));
    StoreFixture f({ task });
    Details d(f, task);
    // A reply reaches the task through chat while the editor is open.
    f.store->updateNotes(task.id, QStringLiteral("reply from chat"));
    f.log.clear();
    d.close();
    f.settle();
    QCOMPARE(d.writes(), 0);
    QCOMPARE(f.task(task.id).notes, std::optional<QString>(QStringLiteral("reply from chat")));
    QCOMPARE(f.slack.notesPosts.size(), 0);
    QCOMPARE(f.discord.notesPosts.size(), 0);
    QCOMPARE(f.notion.notesAppended.size(), 0);
}

void EditorDetailsTest::closeAfterAnEditWritesOnceAndNotifiesOnce()
{
    const Task task = storedTask(QStringLiteral("draft"));
    StoreFixture f({ task });
    Details d(f, task);
    d.model->setNotesText(QStringLiteral("draft v2"));
    f.clock.advance(300);
    d.close();
    QCOMPARE(d.writes(), 1);
    QCOMPARE(f.task(task.id).notes, std::optional<QString>(QStringLiteral("draft v2")));
    QCOMPARE(f.log.filter(QStringLiteral(".notes")), (QStringList { "slack.notes", "discord.notes", "notion.notes" }));
    QCOMPARE(f.slack.notesPosts.at(0).lines, QStringList { QStringLiteral("draft v2") });
    // The pending save went with the close.
    f.log.clear();
    f.clock.advance(5000);
    QCOMPARE(d.writes(), 0);
    QCOMPARE(f.slack.notesPosts.size(), 1);
}

void EditorDetailsTest::closeAfterTheDebouncedSaveAnnouncesOnce()
{
    const Task task = storedTask(QStringLiteral("draft"));
    StoreFixture f({ task });
    Details d(f, task);
    d.model->setNotesText(QStringLiteral("first"));
    f.clock.advance(800);
    d.model->setNotesText(QStringLiteral("second"));
    f.clock.advance(800);
    QCOMPARE(d.writes(), 2);
    QCOMPARE(f.slack.notesPosts.size(), 0);
    d.close();
    QCOMPARE(f.slack.notesPosts.size(), 1);
    QCOMPARE(f.slack.notesPosts.at(0).lines, QStringList { QStringLiteral("second") });
    QCOMPARE(f.notion.notesAppended.size(), 1);

    // Typed back to the text it opened with: the store is left as it was, and
    // nothing is announced.
    StoreFixture g({ task });
    Details back(g, task);
    back.model->setNotesText(QStringLiteral("draft!"));
    back.model->setNotesText(QStringLiteral("draft"));
    back.close();
    QCOMPARE(back.writes(), 0);
    QVERIFY(!g.store->hasUnsavedChanges());
    QCOMPARE(g.slack.notesPosts.size(), 0);
}

void EditorDetailsTest::clearedNotesAreStoredAsNone()
{
    const Task task = storedTask(QStringLiteral("something"));
    StoreFixture f({ task });
    Details d(f, task);
    d.model->setNotesText(QString());
    f.clock.advance(700);
    QCOMPARE(f.task(task.id).notes, std::nullopt);
    d.close();
    QCOMPARE(f.task(task.id).notes, std::nullopt);
    // Cleared notes are not announced.
    QCOMPARE(f.slack.notesPosts.size(), 0);
}

void EditorDetailsTest::closeAfterTheTaskWasDeletedDoesNothing()
{
    const Task task = storedTask(QStringLiteral("x"));
    StoreFixture f({ task });
    Details d(f, task);
    d.model->setNotesText(QStringLiteral("typed before the delete"));
    d.model->deleteTask();
    QVERIFY(!f.store->task(task.id));
    d.close();
    f.clock.advance(5000);
    QVERIFY(f.store->tasks().isEmpty());
    QCOMPARE(f.slack.notesPosts.size(), 0);
}

void EditorDetailsTest::typingInTheBoxFeedsTheEditor()
{
    const Task task = storedTask();
    StoreFixture f({ task });
    Details d(f, task);
    d.area->show();
    QPlainTextEdit* box = d.area->notesSection()->editor();
    QCOMPARE(box->toPlainText(), QString());
    QCOMPARE(box->placeholderText(), QStringLiteral("Add notes…"));
    QCOMPARE(box->height(), 72);
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("Call Sam"));
    QCOMPARE(d.model->notesText(), QStringLiteral("Call Sam"));
    QVERIFY(d.saver().isSavePending());
    f.clock.advance(700);
    QCOMPARE(f.task(task.id).notes, std::optional<QString>(QStringLiteral("Call Sam")));
    QCOMPARE(d.writes(), 1);
}

void EditorDetailsTest::quittingWritesThePendingSave()
{
    const Task task = storedTask();
    StoreFixture f({ task });
    Details d(f, task);
    d.model->setNotesText(QStringLiteral("last words"));
    QVERIFY(d.saver().isSavePending());
    d.saver().saveBeforeQuit();
    QVERIFY(!d.saver().isSavePending());
    QVERIFY(!f.store->isSavePending());
    // On disk, not only in memory.
    TaskManager reopened(f.defaults, f.clock);
    QCOMPARE(reopened.task(task.id)->notes, std::optional<QString>(QStringLiteral("last words")));
}

// --- Due date ---------------------------------------------------------------------------

void EditorDetailsTest::dueDateSwitch_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("expected");
    QTest::newRow("morning") << at(10, 0) << QDateTime(QDate(2025, 3, 4), QTime(23, 59));
    QTest::newRow("a second before midnight") << at(23, 59, 0, 59) << QDateTime(QDate(2025, 3, 4), QTime(23, 59));
    QTest::newRow("just after midnight") << at(0, 0, 1, 1) << QDateTime(QDate(2025, 3, 5), QTime(23, 59));
    // Berlin puts the clocks forward in the night to 30 March.
    QTest::newRow("eve of a clock change")
        << QDateTime(QDate(2025, 3, 29), QTime(12, 0)) << QDateTime(QDate(2025, 3, 30), QTime(23, 59));
    QTest::newRow("end of the year") << QDateTime(QDate(2025, 12, 31), QTime(8, 0))
                                     << QDateTime(QDate(2026, 1, 1), QTime(23, 59));
}

void EditorDetailsTest::dueDateSwitch()
{
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, expected);
    StoreFixture f;
    f.clock.setNow(now);
    Details d(f, std::nullopt);
    DueDateSection* section = d.area->dueDateSection();
    d.area->show();
    QVERIFY(!section->dateField()->isVisible());
    QVERIFY(!section->dueLine()->isVisible());
    click(section->deadlineSwitch());
    QCOMPARE(d.model->deadline(), std::optional<QDateTime>(expected));
    QCOMPARE(d.model->deadline()->time(), QTime(23, 59, 0, 0));
    QVERIFY(section->deadlineSwitch()->isChecked());
    QVERIFY(section->dateField()->isVisible());
    QCOMPARE(section->dateField()->date(), expected.date());
    QCOMPARE(section->dueLineText(), QStringLiteral("Due ") + DueDateBadge::weekdayFormatter().format(expected));
    // Scrolling the column over the field leaves the date alone.
    QDateEdit* field = section->dateField();
    const QPointF inside(field->width() / 2.0, field->height() / 2.0);
    QWheelEvent wheel(inside, field->mapToGlobal(inside), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(field, &wheel);
    QCOMPARE(d.model->deadline(), std::optional<QDateTime>(expected));
    // Nothing reaches the store before a save.
    QCOMPARE(d.writes(), 0);
}

void EditorDetailsTest::dueDateSwitchOffAndOnAndPickedDay()
{
    Task task = storedTask();
    task.deadline = QDateTime(QDate(2025, 3, 20), QTime(23, 59));
    StoreFixture f({ task });
    f.clock.setNow(at(10, 0));
    Details d(f, task);
    DueDateSection* section = d.area->dueDateSection();
    QVERIFY(section->deadlineSwitch()->isChecked());
    QCOMPARE(section->dateField()->date(), QDate(2025, 3, 20));

    // A day picked in the field: the end of that day.
    section->dateField()->setDate(QDate(2025, 3, 12));
    QCOMPARE(d.model->deadline(), std::optional<QDateTime>(QDateTime(QDate(2025, 3, 12), QTime(23, 59))));
    // On again while set: kept.
    DueDateSection::setHasDeadline(*d.model, true);
    QCOMPARE(d.model->deadline()->date(), QDate(2025, 3, 12));
    // Off and on: the hand-picked day is forgotten for the end of tomorrow.
    click(section->deadlineSwitch());
    QCOMPARE(d.model->deadline(), std::nullopt);
    QCOMPARE(section->dueLineText(), QString());
    click(section->deadlineSwitch());
    QCOMPARE(d.model->deadline(), std::optional<QDateTime>(QDateTime(QDate(2025, 3, 4), QTime(23, 59))));
    // The field's day without a deadline is today's.
    d.model->setDeadline(std::nullopt);
    QCOMPARE(DueDateSection::deadlineDay(*d.model), QDate(2025, 3, 3));
    QCOMPARE(f.task(task.id).deadline, task.deadline);
}

void EditorDetailsTest::dueLine_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("completed");
    QTest::addColumn<QDateTime>("deadline");
    QTest::addColumn<bool>("overdue");
    const QDateTime endOfToday(QDate(2025, 3, 3), QTime(23, 59));
    const QDateTime endOfYesterday(QDate(2025, 3, 2), QTime(23, 59));
    QTest::newRow("today, open task") << true << false << endOfToday << false;
    QTest::newRow("yesterday, open task") << true << false << endOfYesterday << true;
    QTest::newRow("yesterday, finished task") << true << true << endOfYesterday << false;
    QTest::newRow("yesterday, new task") << false << false << endOfYesterday << true;
}

void EditorDetailsTest::dueLine()
{
    QFETCH(bool, stored);
    QFETCH(bool, completed);
    QFETCH(QDateTime, deadline);
    QFETCH(bool, overdue);
    Task task = storedTask();
    task.isCompleted = completed;
    task.deadline = deadline;
    StoreFixture f({ task });
    f.clock.setNow(at(10, 0));
    Details d(f, stored ? std::optional<Task>(task) : std::nullopt);
    d.model->setDeadline(deadline);
    DueDateSection* section = d.area->dueDateSection();
    QCOMPARE(DueDateSection::isOverdue(*d.model), overdue);
    const QString day = DueDateBadge::weekdayFormatter().format(deadline);
    QCOMPARE(
        section->dueLineText(), overdue ? QStringLiteral("Overdue — was due ") + day : QStringLiteral("Due ") + day);
    const QColor expected = overdue ? systemcolor::red() : AppTheme::system().accent;
    QCOMPARE(section->dueLineColor(), systemcolor::withOpacity(expected, 0.85));
}

void EditorDetailsTest::dueLineTurnsOverdueWhenTheDeadlinePasses()
{
    StoreFixture f;
    f.clock.setNow(at(23, 58, 0, 30));
    Details d(f, std::nullopt);
    d.model->setDeadline(QDateTime(QDate(2025, 3, 3), QTime(23, 59)));
    DueDateSection* section = d.area->dueDateSection();
    QVERIFY(section->dueLineText().startsWith(QStringLiteral("Due ")));
    // At 23:59:00 itself it is still due.
    f.clock.advance(30000);
    QVERIFY(section->dueLineText().startsWith(QStringLiteral("Due ")));
    f.clock.advance(1);
    QVERIFY(section->dueLineText().startsWith(QStringLiteral("Overdue — was due ")));
    // A finished stored task never waits for its deadline.
    Task done = storedTask();
    done.isCompleted = true;
    done.deadline = QDateTime(QDate(2025, 3, 4), QTime(23, 59));
    StoreFixture g({ done });
    g.clock.setNow(at(10, 0));
    const int before = g.clock.pendingCount();
    Details e(g, done);
    QCOMPARE(g.clock.pendingCount(), before + 1); // the slot list's minute timer only
}

void EditorDetailsTest::dueDayTextFollowsTheLocale()
{
    QCOMPARE(DueDateBadge::weekdayFormatter().format(QDateTime(QDate(2025, 3, 3), QTime(23, 59))),
        QStringLiteral("Mon, Mar 3"));
    QCOMPARE(DueDateBadge::weekdayFormatter().format(QDateTime(QDate(2025, 12, 27), QTime(0, 0))),
        QStringLiteral("Sat, Dec 27"));
}

// --- Repeat card ---------------------------------------------------------------------------

void EditorDetailsTest::recurrenceTransitions_data()
{
    QTest::addColumn<std::optional<RecurrenceRule>>("opened");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<std::optional<RecurrenceRule>>("expected");
    const QDateTime monthOn(QDate(2025, 4, 3), QTime(10, 0));
    const std::optional<RecurrenceRule> none;

    QTest::newRow("a frequency starts the rule")
        << none << QStringList { "daily" } << std::optional(rule(Frequency::daily, 1));
    QTest::newRow("a weekday starts a weekly rule")
        << none << QStringList { "toggle 5" } << std::optional(rule(Frequency::weekly, 1, { 5 }));
    QTest::newRow("an interval starts a weekly rule")
        << none << QStringList { "interval 4" } << std::optional(rule(Frequency::weekly, 4));
    QTest::newRow("frequency change keeps the rest")
        << none << QStringList { "weekly", "interval 3", "toggle 1", "toggle 3", "end on", "monthly" }
        << std::optional(rule(Frequency::monthly, 3, { 1, 3 }, monthOn));
    QTest::newRow("weekdays come back under weekly")
        << std::optional(rule(Frequency::weekly, 2, { 0, 6 })) << QStringList { "yearly", "weekly" }
        << std::optional(rule(Frequency::weekly, 2, { 0, 6 }));
    QTest::newRow("does not repeat discards everything")
        << std::optional(rule(Frequency::monthly, 5, { 2 }, monthOn)) << QStringList { "never", "weekly" }
        << std::optional(rule(Frequency::weekly, 1));
    QTest::newRow("does not repeat") << std::optional(rule(Frequency::daily, 2)) << QStringList { "never" } << none;
    QTest::newRow("interval below 1 is stored as 1")
        << std::optional(rule(Frequency::daily, 3)) << QStringList { "interval 0" }
        << std::optional(rule(Frequency::daily, 1));
    QTest::newRow("negative interval") << std::optional(rule(Frequency::daily, 3)) << QStringList { "interval -7" }
                                       << std::optional(rule(Frequency::daily, 1));
    QTest::newRow("every weekday deselected")
        << std::optional(rule(Frequency::weekly, 1, { 2 })) << QStringList { "toggle 2" }
        << std::optional(rule(Frequency::weekly, 1));
    QTest::newRow("end on keeps a set end")
        << std::optional(rule(Frequency::daily, 1, {}, QDateTime(QDate(2025, 6, 1), QTime(9, 0))))
        << QStringList { "end on" }
        << std::optional(rule(Frequency::daily, 1, {}, QDateTime(QDate(2025, 6, 1), QTime(9, 0))));
    QTest::newRow("end off and on again is a fresh month")
        << std::optional(rule(Frequency::daily, 1, {}, QDateTime(QDate(2025, 6, 1), QTime(9, 0))))
        << QStringList { "end off", "advance", "end on" }
        << std::optional(rule(Frequency::daily, 1, {}, QDateTime(QDate(2025, 4, 4), QTime(10, 0))));
    QTest::newRow("picked end day keeps the end's time")
        << std::optional(rule(Frequency::daily, 1, {}, QDateTime(QDate(2025, 6, 1), QTime(9, 0))))
        << QStringList { "end day" }
        << std::optional(rule(Frequency::daily, 1, {}, QDateTime(QDate(2025, 7, 14), QTime(9, 0))));
}

void EditorDetailsTest::recurrenceTransitions()
{
    QFETCH(std::optional<RecurrenceRule>, opened);
    QFETCH(QStringList, steps);
    QFETCH(std::optional<RecurrenceRule>, expected);
    Task task = storedTask();
    task.recurrence = opened;
    StoreFixture f({ task });
    f.clock.setNow(at(10, 0));
    SubDrawerModel model(*f.store, task, {}, [] {});
    QCOMPARE(model.recurrence(), opened);
    for (const QString& step : steps) {
        const QStringList parts = step.split(QLatin1Char(' '));
        const QString verb = parts.at(0);
        if (verb == QLatin1String("never"))
            RecurrenceEditor::clearRecurrence(model);
        else if (verb == QLatin1String("daily"))
            RecurrenceEditor::setFrequency(model, Frequency::daily);
        else if (verb == QLatin1String("weekly"))
            RecurrenceEditor::setFrequency(model, Frequency::weekly);
        else if (verb == QLatin1String("monthly"))
            RecurrenceEditor::setFrequency(model, Frequency::monthly);
        else if (verb == QLatin1String("yearly"))
            RecurrenceEditor::setFrequency(model, Frequency::yearly);
        else if (verb == QLatin1String("interval"))
            RecurrenceEditor::setInterval(model, parts.at(1).toLongLong());
        else if (verb == QLatin1String("toggle"))
            RecurrenceEditor::toggleWeekday(model, parts.at(1).toLongLong());
        else if (verb == QLatin1String("end"))
            parts.at(1) == QLatin1String("day")
                ? RecurrenceEditor::setEndDay(model, QDate(2025, 7, 14))
                : RecurrenceEditor::setHasEnd(model, parts.at(1) == QLatin1String("on"));
        else if (verb == QLatin1String("advance"))
            f.clock.setNow(f.clock.now().addDays(1));
        else
            QFAIL(qPrintable(step));
    }
    QCOMPARE(model.recurrence(), expected);
    // The card changes nothing in the store.
    QCOMPARE(f.task(task.id).recurrence, opened);
}

void EditorDetailsTest::repeatCardControls()
{
    StoreFixture f;
    f.clock.setNow(at(10, 0));
    Details d(f, std::nullopt);
    d.area->show();
    RecurrenceEditor* card = d.area->recurrenceEditor();
    const AppTheme& theme = AppTheme::system();

    // No rule: the header only, with "Never".
    QCOMPARE(card->frequencyButton()->face().text, QStringLiteral("Never"));
    QCOMPARE(card->frequencyButton()->face().foreground, theme.secondary);
    QVERIFY(!card->intervalRow()->isVisible());
    QVERIFY(!card->weekdayRow()->isVisible());
    QVERIFY(!card->endRow()->isVisible());
    QVERIFY(!card->summaryLabel()->isVisible());
    QStringList items;
    for (QAction* a : card->frequencyMenu()->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(items, (QStringList { "Does not repeat", "-", "Daily", "Weekly", "Monthly", "Yearly" }));
    QVERIFY(menuAction(card->frequencyMenu(), QStringLiteral("Does not repeat"))->isChecked());

    // Weekly: every row appears.
    menuAction(card->frequencyMenu(), QStringLiteral("Weekly"))->trigger();
    QCOMPARE(d.model->recurrence(), std::optional(rule(Frequency::weekly, 1)));
    QCOMPARE(card->frequencyButton()->face().text, QStringLiteral("Weekly"));
    QCOMPARE(card->frequencyButton()->face().foreground, theme.accent);
    QVERIFY(menuAction(card->frequencyMenu(), QStringLiteral("Weekly"))->isChecked());
    QVERIFY(card->intervalRow()->isVisible());
    QVERIFY(card->weekdayRow()->isVisible());
    QVERIFY(card->endRow()->isVisible());
    QVERIFY(!card->endDateField()->isVisible());
    QVERIFY(card->summaryLabel()->isVisible());

    // Chips run Sunday to Saturday with the locale's initials.
    QStringList letters;
    for (FaceButton* chip : card->weekdayChips())
        letters << chip->face().text;
    QCOMPARE(letters, (QStringList { "S", "M", "T", "W", "T", "F", "S" }));
    click(card->weekdayChips().at(1));
    click(card->weekdayChips().at(3));
    QCOMPARE(d.model->recurrence()->weekdays, (QSet<qint64> { 1, 3 }));
    QCOMPARE(card->weekdayChips().at(1)->face().fill, theme.accent);
    QCOMPARE(card->weekdayChips().at(1)->face().foreground, QColor(Qt::white));
    QCOMPARE(card->weekdayChips().at(0)->face().fill, systemcolor::withOpacity(theme.card, 0.6));

    // The stepper: 1 to 30.
    QVERIFY(!card->decrementButton()->isEnabled());
    click(card->incrementButton());
    QCOMPARE(d.model->recurrence()->interval, 2);
    QCOMPARE(card->intervalLabel()->text(), QStringLiteral("2 weeks"));
    QCOMPARE(card->summaryLabel()->text(), QStringLiteral("Every 2 weeks on Mon, Wed"));
    for (int i = 0; i < 40; ++i)
        if (card->incrementButton()->isEnabled())
            click(card->incrementButton());
    QCOMPARE(d.model->recurrence()->interval, 30);
    QVERIFY(!card->incrementButton()->isEnabled());
    QVERIFY(card->decrementButton()->isEnabled());

    // End date: a month on, shown in its field.
    click(card->endSwitch());
    QCOMPARE(d.model->recurrence()->endDate, std::optional(QDateTime(QDate(2025, 4, 3), QTime(10, 0))));
    QVERIFY(card->endDateField()->isVisible());
    QCOMPARE(card->endDateField()->date(), QDate(2025, 4, 3));
    card->endDateField()->setDate(QDate(2025, 5, 1));
    QCOMPARE(d.model->recurrence()->endDate, std::optional(QDateTime(QDate(2025, 5, 1), QTime(10, 0))));

    // Another frequency hides the chips but keeps the days.
    menuAction(card->frequencyMenu(), QStringLiteral("Daily"))->trigger();
    QVERIFY(!card->weekdayRow()->isVisible());
    QCOMPARE(d.model->recurrence()->weekdays, (QSet<qint64> { 1, 3 }));
    QCOMPARE(card->summaryLabel()->text(), QStringLiteral("Every 30 days"));

    menuAction(card->frequencyMenu(), QStringLiteral("Does not repeat"))->trigger();
    QCOMPARE(d.model->recurrence(), std::nullopt);
    QVERIFY(!card->intervalRow()->isVisible());
    QCOMPARE(card->frequencyButton()->face().text, QStringLiteral("Never"));
}

// --- The column ------------------------------------------------------------------------------

void EditorDetailsTest::detailsAreaOrder_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("timer");
    QTest::addColumn<QStringList>("sections");
    QTest::newRow("new task") << false << false << QStringList { "DueDateCard", "RepeatCard" };
    QTest::newRow("new task, timer") << false << true << QStringList { "DueDateCard" };
    QTest::newRow("stored task") << true << false
                                 << QStringList { "NotesSection", "DueDateCard", "RepeatCard", "ChecklistStandIn",
                                        "AttachmentsSection" };
    QTest::newRow("stored task, timer") << true << true
                                        << QStringList { "NotesSection", "DueDateCard", "ChecklistStandIn",
                                               "AttachmentsSection" };
}

void EditorDetailsTest::detailsAreaOrder()
{
    QFETCH(bool, stored);
    QFETCH(bool, timer);
    QFETCH(QStringList, sections);
    Task task = storedTask();
    task.isTimerTask = timer;
    StoreFixture f({ task });
    AttachmentFixture files;
    DetailsArea::Dependencies deps;
    deps.attachments = files.manager.get();
    deps.checklistEditor = &checklistStandIn;
    std::optional<Task> opened;
    if (stored)
        opened = task;
    Details d(f, opened, deps);
    if (!stored)
        d.model->timing().selectMode(timer);
    d.area->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.area.get()));

    const QList<QWidget*> shown = d.area->shownSections();
    QCOMPARE(names(shown), sections);
    // Top to bottom, 14 points apart, between 12-point side margins.
    for (qsizetype i = 0; i < shown.size(); ++i) {
        QWidget* s = shown.at(i);
        QVERIFY(s->isVisible());
        QCOMPARE(s->x(), 12);
        QCOMPARE(s->width(), d.area->width() - 24);
        if (i > 0)
            QCOMPARE(s->y() - shown.at(i - 1)->geometry().bottom() - 1, DetailsArea::spacing);
        else
            QCOMPARE(s->y(), 2);
    }
    if (stored)
        QVERIFY(d.area->attachmentsSection()->emptyStateButton()->isVisible());
}

void EditorDetailsTest::timerModeHidesTheRepeatCardButKeepsTheRule()
{
    StoreFixture f;
    Details d(f, std::nullopt);
    d.area->show();
    RecurrenceEditor::setFrequency(*d.model, Frequency::daily);
    d.model->timing().selectMode(true);
    QVERIFY(!d.area->repeatCard()->isVisible());
    QCOMPARE(names(d.area->shownSections()), QStringList { "DueDateCard" });
    QCOMPARE(d.model->recurrence(), std::optional(rule(Frequency::daily, 1)));
    d.model->timing().selectMode(false);
    QVERIFY(d.area->repeatCard()->isVisible());
    QCOMPARE(d.area->recurrenceEditor()->frequencyButton()->face().text, QStringLiteral("Daily"));
}

void EditorDetailsTest::absentSeamsLeaveSectionsOut()
{
    const Task task = storedTask();
    StoreFixture f({ task });
    Details d(f, task);
    QCOMPARE(names(d.area->shownSections()), (QStringList { "NotesSection", "DueDateCard", "RepeatCard" }));
    QVERIFY(!d.area->checklistEditor());
    QVERIFY(!d.area->attachmentsSection());
}

// --- Attachments -------------------------------------------------------------------------------

void EditorDetailsTest::attachChosenFiles()
{
    Attachments a;
    a.files.makeFile(QStringLiteral("plan.pdf"));
    a.files.makeFile(QStringLiteral("photo.png"));
    // The third file is gone by the time it is attached; it is still counted.
    a.answers << QList<QUrl> { a.files.url(QStringLiteral("plan.pdf")), a.files.url(QStringLiteral("photo.png")),
        a.files.url(QStringLiteral("vanished.txt")) };
    click(a.section->emptyStateButton());
    QCOMPARE(a.dialogs, 1);
    QCOMPARE(a.events, (QList<Event> { { QStringLiteral("task_attachment_added"), { { "count", "3" } } } }));
    QCOMPARE(a.files.manager->attachments(a.files.taskA).size(), 2);
    // The list follows the store at once.
    QCOMPARE(a.section->rows().size(), 2);
    QCOMPARE(a.section->rows().at(0).iconName, QStringLiteral("doc.richtext"));
    QCOMPARE(a.section->rows().at(1).iconName, QStringLiteral("photo"));
    QCOMPARE(a.section->rows().at(0).toolTip, QStringLiteral("Click to open · plan.pdf"));
    QCOMPARE(a.section->rows().at(0).name->text(), QStringLiteral("plan.pdf"));
    QVERIFY(a.section->emptyStateButton()->isHidden());

    // The header's button opens the same dialog.
    a.files.makeFile(QStringLiteral("data.csv"));
    a.answers << QList<QUrl> { a.files.url(QStringLiteral("data.csv")) };
    click(a.section->addButton());
    QCOMPARE(a.dialogs, 2);
    QCOMPARE(a.events.last().properties.value(QStringLiteral("count")), QStringLiteral("1"));
    QCOMPARE(a.section->rows().size(), 3);

    // A name that looks like markup is shown as the text it is.
    a.files.makeFile(QStringLiteral("<i>notes.txt"));
    a.answers << QList<QUrl> { a.files.url(QStringLiteral("<i>notes.txt")) };
    click(a.section->addButton());
    QCOMPARE(a.section->rows().size(), 4);
    const auto& marked = a.section->rows().last();
    QCOMPARE(marked.toolTip, QStringLiteral("Click to open · <i>notes.txt"));
    QCOMPARE(marked.open->toolTip(), QStringLiteral("<p>Click to open · &lt;i&gt;notes.txt</p>"));
}

void EditorDetailsTest::cancelledDialogAttachesNothing()
{
    Attachments a;
    click(a.section->addButton());
    click(a.section->emptyStateButton());
    QCOMPARE(a.dialogs, 2);
    QVERIFY(a.events.isEmpty());
    QVERIFY(a.files.manager->byTask().isEmpty());
    QVERIFY(!a.section->emptyStateButton()->isHidden());
}

void EditorDetailsTest::missingFileMarksAndClears()
{
    Attachments a;
    a.attach({ QStringLiteral("a.txt"), QStringLiteral("b.txt") });
    const TaskAttachment first = a.attachment(0);
    const TaskAttachment second = a.attachment(1);
    QVERIFY(QFile::remove(a.files.file(QStringLiteral("a.txt"))));

    click(a.row(first.id).open);
    QVERIFY(a.opened.isEmpty());
    QCOMPARE(a.section->missingAttachmentID(), std::optional(first.id));
    QCOMPARE(a.row(first.id).iconName, QStringLiteral("exclamationmark.triangle"));
    QVERIFY(a.row(first.id).missingLine);
    QCOMPARE(static_cast<ClampedTextLabel*>(a.row(first.id).missingLine)->text(),
        QStringLiteral("File not found — it may have moved"));
    QVERIFY(!a.row(second.id).missingLine);
    // The row stays until removed.
    QCOMPARE(a.files.manager->attachments(a.files.taskA).size(), 2);

    // Opening another file, anywhere on its row, clears the mark on the first.
    click(a.row(second.id).name);
    QCOMPARE(a.opened, QList<QUrl> { a.files.url(QStringLiteral("b.txt")) });
    QCOMPARE(a.section->missingAttachmentID(), std::nullopt);
    QCOMPARE(a.row(first.id).iconName, QStringLiteral("doc"));
    QVERIFY(!a.row(first.id).missingLine);
}

void EditorDetailsTest::removingRows()
{
    Attachments a;
    a.attach({ QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt") });
    const TaskAttachment first = a.attachment(0);
    const TaskAttachment second = a.attachment(1);
    const TaskAttachment third = a.attachment(2);
    QVERIFY(QFile::remove(a.files.file(QStringLiteral("b.txt"))));
    click(a.row(second.id).open);
    QCOMPARE(a.section->missingAttachmentID(), std::optional(second.id));

    // Removing another row keeps the mark.
    click(a.row(first.id).remove);
    QCOMPARE(a.section->missingAttachmentID(), std::optional(second.id));
    QCOMPARE(a.files.ids(a.files.taskA), (QList<QUuid> { second.id, third.id }));
    QVERIFY(a.opened.isEmpty());
    // Removing the marked row clears it, without asking.
    click(a.row(second.id).remove);
    QCOMPARE(a.section->missingAttachmentID(), std::nullopt);
    QCOMPARE(a.files.ids(a.files.taskA), QList<QUuid> { third.id });
    QCOMPARE(a.section->rows().size(), 1);
    click(a.row(third.id).remove);
    QVERIFY(!a.section->emptyStateButton()->isHidden());
    QVERIFY(a.opened.isEmpty());
}

void EditorDetailsTest::longFileNameStaysOnOneLine()
{
    Attachments a;
    a.attach({ QStringLiteral("short.txt"),
        QStringLiteral("a-very-long-file-name-that-goes-on-and-on-well-past-the-width-of-the-drawer.txt") });
    a.section->show();
    QVERIFY(QTest::qWaitForWindowExposed(a.section.get()));
    const QList<AttachmentsSection::Row>& rows = a.section->rows();
    QCOMPARE(rows.at(0).open->height(), rows.at(1).open->height());
    QVERIFY(rows.at(1).open->width() <= a.section->width());
    QVERIFY(rows.at(1).remove->geometry().right() < rows.at(1).open->width());
    QVERIFY(
        rows.at(1).name->width() < QFontMetrics(rows.at(1).name->font()).horizontalAdvance(rows.at(1).name->text()));
}

// A stand-in for the desktop's launcher: what the default opener hands over.
class FileUrlSink : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

void EditorDetailsTest::defaultDialogAndLauncher()
{
    AttachmentFixture files;
    const QString path = files.makeFile(QStringLiteral("report.pdf"));
    QList<Event> events;
    AttachmentsSection::Dependencies d;
    d.attachments = files.manager.get();
    d.recordUsage = [&](const QString& name, const Properties& p) { events << Event { name, p }; };
    AttachmentsSection section(d, files.taskA, AppTheme::system());
    section.show();

    // The system dialog: several existing files, "Attach", and the message.
    bool checked = false;
    QTimer::singleShot(0, &section, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFiles);
        QCOMPARE(dialog->labelText(QFileDialog::Accept), QStringLiteral("Attach"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Choose files to attach to this task"));
        QVERIFY(dialog->nameFilters().isEmpty()
            || dialog->nameFilters() == QStringList { QStringLiteral("All Files (*)") });
        dialog->setDirectory(files.files());
        dialog->selectFile(path);
        checked = true;
        static_cast<QDialog*>(dialog)->accept();
    });
    click(section.addButton());
    QVERIFY(checked);
    QCOMPARE(files.manager->attachments(files.taskA).size(), 1);
    QCOMPARE(events.size(), 1);

    // Opening goes to the desktop's handler of file URLs.
    FileUrlSink sink;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &sink, "open");
    click(section.rows().at(0).open);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(sink.urls, QList<QUrl> { QUrl::fromLocalFile(path) });
    QCOMPARE(section.missingAttachmentID(), std::nullopt);
}

// --- Looks ---------------------------------------------------------------------------------------

void EditorDetailsTest::everySymbolIsDrawn()
{
    QStringList used { "note.text", "calendar.badge.clock", "calendar", "exclamationmark.circle.fill", "repeat",
        "chevron.up.chevron.down", "plus", "minus", "paperclip", "xmark", "exclamationmark.triangle" };
    for (const char* file : { "a.pdf", "a.png", "a.mov", "a.mp3", "a.zip", "a.docx", "a.csv", "a.key", "a.cpp", "a" })
        used << TaskAttachment::iconNameForFileName(QString::fromUtf8(file));
    for (const QString& name : std::as_const(used))
        QVERIFY2(Symbols::has(name), qPrintable(name));
}

void EditorDetailsTest::screenshots()
{
    Task task = storedTask(QStringLiteral("Outline the quarterly report.\nAsk Dana for the Q3 numbers."));
    task.deadline = QDateTime(QDate(2025, 3, 2), QTime(23, 59));
    task.recurrence = rule(Frequency::weekly, 2, { 1, 3 }, QDateTime(QDate(2025, 6, 30), QTime(10, 0)));
    StoreFixture f({ task });
    f.clock.setNow(at(10, 0));
    AttachmentFixture files;
    for (const char* name :
        { "Quarterly plan.pdf", "whiteboard.png", "an-extremely-long-spreadsheet-name-from-finance-final-v3.xlsx" })
        files.makeFile(QString::fromUtf8(name));
    files.manager->add({ files.url(QStringLiteral("Quarterly plan.pdf")), files.url(QStringLiteral("whiteboard.png")),
                           files.url(QStringLiteral("an-extremely-long-spreadsheet-name-from-finance-final-v3.xlsx")) },
        files.taskA);
    Task attached = task;
    attached.id = files.taskA;
    attached.checklist = { ChecklistItem { QUuid::createUuid(), QStringLiteral("Collect the numbers"), true },
        ChecklistItem { QUuid::createUuid(), QStringLiteral("Draft the summary"), false } };
    f.store->addTask(attached);

    DetailsArea::Dependencies deps;
    deps.attachments = files.manager.get();
    deps.checklistEditor = [&f](const QUuid& taskID, const AppTheme& theme) -> QWidget* {
        return new TaskChecklistEditor(taskID, theme, *f.store);
    };
    deps.openFile = [](const QUrl&) { return true; };

    {
        Panel p(f, std::nullopt, AppTheme::system(), deps);
        RecurrenceEditor::setFrequency(p.view->model(), Frequency::weekly);
        DueDateSection::setHasDeadline(p.view->model(), true);
        p.shoot(QStringLiteral("details-new-task"));
    }
    {
        Panel p(f, task, AppTheme::named(QStringLiteral("Dark")), deps);
        QVERIFY(p.details()->notesSection());
        QVERIFY(p.details()->repeatCard()->isVisible());
        p.shoot(QStringLiteral("details-stored-task"));
    }
    {
        // A stored timer task: the editor opens the record as the store holds it.
        Task timer = task;
        timer.id = QUuid::createUuid();
        timer.isTimerTask = true;
        f.store->addTask(timer);
        Panel p(f, timer, AppTheme::named(QStringLiteral("Nord")), deps);
        QVERIFY(!p.details()->repeatCard()->isVisible());
        p.shoot(QStringLiteral("details-stored-timer-task"));
    }
    {
        Panel p(f, attached, AppTheme::named(QStringLiteral("Solarized Light")), deps);
        QVERIFY(QFile::remove(files.file(QStringLiteral("whiteboard.png"))));
        AttachmentsSection* section = p.details()->attachmentsSection();
        click(section->rows().at(1).open);
        QCOMPARE(section->missingAttachmentID(), std::optional(files.manager->attachments(files.taskA).at(1).id));
        p.view->detailsScrollArea()->ensureWidgetVisible(section);
        p.shoot(QStringLiteral("details-attachments"));
    }
    {
        // The repeat card on its own, open with every row.
        StoreFixture g({ task });
        g.clock.setNow(at(10, 0));
        Details d(g, task);
        QWidget host;
        host.resize(436, 520);
        host.setAutoFillBackground(true);
        QPalette pal = host.palette();
        pal.setColor(QPalette::Window, AppTheme::system().background);
        host.setPalette(pal);
        d.area->setParent(&host);
        d.area->setGeometry(0, 0, 436, 520);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QVERIFY(d.area->recurrenceEditor()->weekdayRow()->isVisible());
        QVERIFY(d.area->recurrenceEditor()->endDateField()->isVisible());
        QCoreApplication::processEvents();
        QVERIFY(host.grab().save(artifactsDir() + QStringLiteral("/details-repeat-card.png")));
        d.area->setParent(nullptr);
    }
}

QTEST_MAIN(EditorDetailsTest)
#include "tst_editor_details.moc"
