// The task editor panel as the user meets it: what it shows for a new and a
// stored task, the day pills and slot list, the emoji and colour selector,
// the move-to card, the buttons, and the shell's task-editor panel. Pictures
// for review go to <build>/tests/editor/artifacts.

#include "alerts/BlockEndAlertPresenter.h"
#include "app/QuietOffscreen.h"
#include "app/ShellFixture.h"
#include "app/shell/AppShell.h"
#include "app/shell/ShellViews.h"
#include "editor/DaySlotPicker.h"
#include "editor/DetailsArea.h"
#include "editor/EmojiColorSelector.h"
#include "editor/NotesSection.h"
#include "editor/SubDrawerView.h"
#include "editor/details/ChecklistView.h"
#include "editor/details/MoveToSlotPicker.h"
#include "grid/TimeGridStack.h"
#include "grid/TimeGridView.h"
#include "localapi/LocalTaskApi.h"
#include "model/BlockEndWatcher.h"
#include "model/DayIndex.h"
#include "model/Formatters.h"
#include "model/TaskManager.h"
#include "model/TaskStoreFixture.h"
#include "platform/JsonCoding.h"
#include "platform/ck/CkRecord.h"
#include "schedule/week/CalendarDayColumn.h"
#include "schedule/week/WeekCalendarGridView.h"
#include "sync/TaskSyncStore.h"
#include "ui/FaceWidgets.h"

#include <QApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using Properties = QMap<QString, QString>;

namespace {

void click(QWidget* widget, QPoint at = QPoint(-1, -1))
{
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, at == QPoint(-1, -1) ? widget->rect().center() : at);
}

QStringList texts(const QList<FaceButton*>& buttons)
{
    QStringList out;
    for (const FaceButton* b : buttons)
        out << b->face().text;
    return out;
}

// The panel in a drawer-sized window on the theme's background, as the shell shows it.
struct Panel {
    StoreFixture& f;
    AppTheme theme;
    QWidget host;
    SubDrawerView* view = nullptr;
    QList<QPair<QString, Properties>> events;
    int closes = 0;

    // `height` 0 lets the panel take the height it asks; any other holds it there, as a drawer does.
    Panel(StoreFixture& fixture, const std::optional<Task>& task, const AppTheme& appTheme = AppTheme::system(),
        int height = 0)
        : f(fixture)
        , theme(appTheme)
    {
        host.resize(460, 860);
        if (height > 0)
            host.setFixedHeight(height);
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
        d.onClose = [this] { ++closes; };
        d.recordUsage = [this](const QString& name, const Properties& p) { events << qMakePair(name, p); };
        view = new SubDrawerView(d, &host);
        column->addWidget(view);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
    }
    SubDrawerModel& model() { return view->model(); }
    DaySlotPicker* picker() { return view->slotPicker(); }
    void shoot(const QString& name)
    {
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
        QDir().mkpath(dir);
        QCoreApplication::processEvents();
        QVERIFY(host.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
    }
};

bool isSelectedFace(const FaceButton* b, const AppTheme& theme) { return b->face().fill == theme.accent; }

// The texts of the highlighted slot rows, one normally.
QString selectedRowText(DaySlotPicker* picker)
{
    QStringList selected;
    for (const SlotRow* row : picker->slotRows())
        if (row->isSelected())
            selected << row->text();
    return selected.join(QLatin1Char('|'));
}

// A pointer event as the platform delivers it to a pressed week column,
// which keeps the pointer until the release.
void sendMouse(QWidget* w, QEvent::Type type, QPointF pos)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

Task finishedTimer(const QString& title, const QDateTime& start, qint64 seconds)
{
    Task t = makeTask(title, start, start.addSecs(seconds));
    t.isTimerTask = true;
    t.isCompleted = true;
    return t;
}

} // namespace

class EditorViewTest : public QObject {
    Q_OBJECT
private slots:
    void init() { quietOffscreenPlatform(); }

    void newTaskPanel();
    void storedScheduledTaskPanel();
    void storedTimerTaskPanel();
    void showsTheStoredTimeAfterEveryMove_data();
    void showsTheStoredTimeAfterEveryMove();
    void taskWithoutStartHasNoMoveButton();

    void dayPillsAndSlotCounts_data();
    void dayPillsAndSlotCounts();
    void rowTapAndDurationScrollTheList();
    void modeSwitchShowsTheTimerCard();
    void lastTimeTookFollowsTyping();

    void emojiPopoverPicksAndCloses();
    void colourDotsAndOutOfPaletteColour();

    void moveToCardMovesTheTask();
    void closeButtonSavesNothing();
    void mainButtonSavesAndClosesOnTheNextTurn();
    void shellShowsTheEditorAsTaskEditorPanel();
    void shellClosesTheEditorAfterASaveAndADelete();
    void shortDrawerScrollsTheFields_data();
    void shortDrawerScrollsTheFields();
};

void EditorViewTest::newTaskPanel()
{
    StoreFixture f;
    f.clock.setNow(at(10, 7, 0, 30));
    Panel p(f, std::nullopt);
    SubDrawerView* v = p.view;
    QCOMPARE(v->headerTitle()->text(), QStringLiteral("New Task"));
    QVERIFY(isSelectedFace(v->scheduleSegment(), p.theme));
    QVERIFY(!isSelectedFace(v->timerSegment(), p.theme));
    QCOMPARE(v->titleField()->text(), QString());
    QCOMPARE(v->titleField()->placeholderText(), QStringLiteral("Task..."));
    QCOMPARE(v->emojiColorSelector()->emoji(), QStringLiteral("\u2615\uFE0F"));
    QCOMPARE(v->emojiColorSelector()->selectedColor(), taskColors().at(0));
    QCOMPARE(v->durationChips().size(), 5);
    QVERIFY(isSelectedFace(v->durationChips().at(0), p.theme));
    QCOMPARE(texts(v->durationChips()), (QStringList { "15m", "30m", "1h", "1h 30m", "2h" }));
    QVERIFY(!v->timerCard()->isVisible());
    QVERIFY(v->slotPicker()->isVisible());
    QVERIFY(!v->lastTimeTookRow()->isVisible());
    // A placeholder instead of the trash, no move, "Add Task".
    QVERIFY(!v->deleteButton());
    QVERIFY(!v->moveToButton());
    QCOMPARE(v->mainButton()->face().text, QStringLiteral("Add Task"));
    QVERIFY(v->mainButton()->face().symbol.isEmpty());
    QCOMPARE(p.picker()->slotRows().size(), 55); // 10:15 to 23:45
    QVERIFY(p.picker()->slotRows().first()->isSelected());
    QCOMPARE(p.picker()->slotRows().first()->text(), QStringLiteral("10:15 AM \u2013 10:30 AM"));
    // The details column is there, empty, for the details sections.
    QVERIFY(v->detailsArea());
    QCOMPARE(v->detailsArea()->objectName(), QStringLiteral("SubDrawerDetails"));
    p.shoot(QStringLiteral("editor-new-task"));
}

void EditorViewTest::storedScheduledTaskPanel()
{
    Task stored = makeTask(QStringLiteral("Deep work"), at(14, 0), at(15, 30));
    stored.emoji = QStringLiteral("🧠");
    stored.colorIndex = 1;
    stored.durationIndex = 3;
    stored.timeIndex = 2;
    StoreFixture f({ stored, finishedTimer(QStringLiteral("deep work"), at(9, 0, -1), 5400) });
    f.clock.setNow(at(10, 0));
    Panel p(f, stored, AppTheme::named(QStringLiteral("Dark")));
    SubDrawerView* v = p.view;
    QCOMPARE(v->headerTitle()->text(), QStringLiteral("Edit Task"));
    QCOMPARE(v->titleField()->text(), QStringLiteral("Deep work"));
    QCOMPARE(v->lastTimeTookText(), QStringLiteral("Last time took 1h 30m"));
    QCOMPARE(v->emojiColorSelector()->emoji(), QStringLiteral("🧠"));
    QCOMPARE(v->emojiColorSelector()->selectedDot(), 1);
    QVERIFY(isSelectedFace(v->durationChips().at(3), p.theme));
    // Its own times, not the row its stored index names.
    QCOMPARE(selectedRowText(p.picker()), QStringLiteral("2:00 PM \u2013 3:30 PM"));
    QVERIFY(v->deleteButton());
    QVERIFY(v->moveToButton());
    QCOMPARE(v->moveToButton()->face().text, QStringLiteral("Move to"));
    QCOMPARE(v->mainButton()->face().text, QStringLiteral("Update Task"));
    p.shoot(QStringLiteral("editor-existing-task"));
}

void EditorViewTest::storedTimerTaskPanel()
{
    Task stored = makeTask(QStringLiteral("Focus sprint"), at(9, 30), at(11, 0));
    stored.isTimerTask = true;
    stored.durationIndex = 3;
    stored.colorIndex = 4;
    stored.emoji = QStringLiteral("🎯");
    StoreFixture f({ stored });
    f.clock.setNow(at(10, 0));
    Panel p(f, stored, AppTheme::named(QStringLiteral("Nord")));
    SubDrawerView* v = p.view;
    QVERIFY(isSelectedFace(v->timerSegment(), p.theme));
    QVERIFY(v->timerCard()->isVisible());
    QVERIFY(!v->slotPicker()->isVisible());
    QCOMPARE(v->timerCardText(), QStringLiteral("1h 30m"));
    QCOMPARE(v->mainButton()->face().text, QStringLiteral("Start Timer"));
    QCOMPARE(v->mainButton()->face().symbol, QStringLiteral("play.fill"));
    p.shoot(QStringLiteral("editor-existing-timer-task"));
}

void EditorViewTest::taskWithoutStartHasNoMoveButton()
{
    Task stored = makeTask(QStringLiteral("Someday"));
    stored.durationIndex = 7;
    StoreFixture f({ stored });
    f.clock.setNow(at(10, 0));
    Panel p(f, stored);
    // A bucket outside the five: no chip lit, thirty-minute slots.
    for (const FaceButton* chip : p.view->durationChips())
        QVERIFY(!isSelectedFace(chip, p.theme));
    QCOMPARE(p.picker()->slotRows().first()->text(), QStringLiteral("10:00 AM – 10:30 AM"));
    QVERIFY(p.view->deleteButton());
    QVERIFY(!p.view->moveToButton());
    QCOMPARE(p.view->mainButton()->face().text, QStringLiteral("Update Task"));
}

void EditorViewTest::showsTheStoredTimeAfterEveryMove_data()
{
    QTest::addColumn<QString>("way");
    for (const char* way : { "day grid drag", "week grid drag", "local API update", "local API move", "sync",
             "alert reschedule", "editor move" })
        QTest::newRow(way) << QString::fromLatin1(way);
}

void EditorViewTest::showsTheStoredTimeAfterEveryMove()
{
    QFETCH(QString, way);
    StoreFixture f;
    f.clock.setNow(at(10, 0));
    {
        // Made in the editor at 19:30 – 19:45: row 38 of the list at 10:00.
        Panel made(f, std::nullopt);
        made.model().setInputText(QStringLiteral("Evening run"));
        made.model().timing().selectSlot(38);
        made.model().saveTask();
    }
    QCOMPARE(f.store->tasks().size(), 1);
    const Task before = f.store->tasks().first();
    QCOMPARE(before.startTime, std::optional(at(19, 30)));
    QCOMPARE(before.timeIndex, 38);
    // The copy the editor is opened with: the one its opener held before
    // the move, unless the move's own view hands one over.
    std::optional<Task> opened = before;
    const QString path = QStringLiteral("/tasks/") + json::uuidText(before.id);

    if (way == QLatin1String("day grid drag")) {
        TimeGridView::Dependencies d;
        d.tasks = f.store.get();
        d.defaults = &f.defaults;
        d.clock = &f.clock;
        d.theme = AppTheme::system();
        d.animate = false;
        TimeGridView grid(d);
        grid.resize(720, 700);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        TimeGridStack& stack = *grid.stack();
        grid.setOnTaskTap([&opened](const Task& task) { opened = task; });
        const QPoint from = stack.taskBlockRect(before.id)->center().toPoint();
        // An hour down, in steps.
        const int hour = int(stack.geometry().hourHeight());
        QTest::mousePress(&stack, Qt::LeftButton, {}, from);
        for (int moved = 4; moved < hour; moved += 4)
            QTest::mouseMove(&stack, from + QPoint(0, moved));
        QTest::mouseMove(&stack, from + QPoint(0, hour));
        QTest::mouseRelease(&stack, Qt::LeftButton, {}, from + QPoint(0, hour));
        grid.openFullEditor(before);
    } else if (way == QLatin1String("week grid drag")) {
        WeekCalendarGridView grid(*f.store, f.defaults, f.clock);
        grid.setSelectedDay(at(0, 0));
        grid.resize(764, 760);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.setOnTaskTap([&opened](const Task& task) { opened = task; });
        // Monday's column; 19:30 lies 13.5 hours below the 6:00 top.
        CalendarDayColumn* monday = grid.columns().at(0);
        const QRectF block = *monday->blockRect(before.id);
        const QPointF from(block.center().x(), block.top() + 5);
        sendMouse(monday, QEvent::MouseButtonPress, from);
        sendMouse(monday, QEvent::MouseMove, from + QPointF(0, 10));
        sendMouse(monday, QEvent::MouseMove, from + QPointF(0, 60));
        sendMouse(monday, QEvent::MouseButtonRelease, from + QPointF(0, 60));
        // Then a tap on the block where it now lies.
        const QPointF moved = monday->blockRect(before.id)->topLeft() + QPointF(10, 5);
        sendMouse(monday, QEvent::MouseButtonPress, moved);
        sendMouse(monday, QEvent::MouseButtonRelease, moved);
    } else if (way.startsWith(QLatin1String("local API"))) {
        LocalTaskApi api(*f.store, f.clock, [] { return QStringLiteral("token"); });
        LocalApiRequest request;
        request.authorization = "Bearer token";
        const bool update = way.endsWith(QLatin1String("update"));
        request.method = update ? "PATCH" : "POST";
        request.path = update ? path : path + QStringLiteral("/move");
        QJsonObject body { { "startTime", at(20, 30).toUTC().toString(Qt::ISODate) } };
        if (update)
            body.insert("endTime", at(20, 45).toUTC().toString(Qt::ISODate));
        request.body = QJsonDocument(body).toJson();
        QCOMPARE(api.handle(request).status, 200);
    } else if (way == QLatin1String("sync")) {
        Task remote = before;
        remote.startTime = at(20, 30);
        remote.endTime = at(20, 45);
        CkRecord record(QStringLiteral("Task"),
            CkRecordID { json::uuidText(before.id), CkRecordZoneID { QStringLiteral("QuorentZone") } });
        remote.fillRecord(record);
        TaskSyncStore(*f.store, f.defaults).apply(record);
    } else if (way == QLatin1String("alert reschedule")) {
        // The block's end alert at 19:45, and 20:30 picked among its free slots.
        f.clock.setNow(at(19, 45));
        BlockEndWatcher watcher(DayIndex::of(*f.store));
        BlockEndAlertPresenter alerts(watcher, *f.store);
        alerts.applyReschedule(AlertRescheduleOption::at(at(20, 30)), before);
    } else if (way == QLatin1String("editor move")) {
        Panel mover(f, before);
        mover.model().commitMove(at(20, 30));
    }
    QCOMPARE(f.task(before.id).startTime, std::optional(at(20, 30)));
    QCOMPARE(f.task(before.id).endTime, std::optional(at(20, 45)));

    QVERIFY(opened);
    Panel p(f, opened);
    QCOMPARE(p.view->headerTitle()->text(), QStringLiteral("Edit Task"));
    QCOMPARE(selectedRowText(p.picker()), QStringLiteral("8:30 PM \u2013 8:45 PM"));
    // Shown in the list's view, not scrolled past.
    const SlotRow* row = p.picker()->slotRows().at(p.model().timing().selectedTimeIndex());
    QTRY_VERIFY(p.picker()->listArea()->viewport()->rect().contains(
        row->mapTo(p.picker()->listArea()->viewport(), row->rect().center())));
    p.shoot(QStringLiteral("editor-after-") + QString(way).replace(QLatin1Char(' '), QLatin1Char('-')));
    // "Update Task" untouched keeps the new time.
    p.model().saveTask();
    QCOMPARE(f.task(before.id).startTime, std::optional(at(20, 30)));
}

void EditorViewTest::dayPillsAndSlotCounts_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("chip");
    QTest::addColumn<QString>("tap");
    QTest::addColumn<int>("selectedPill");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("firstRow");

    QTest::newRow("today, 15m") << at(10, 0) << 0 << "" << 0 << 56 << "10:00 AM \u2013 10:15 AM";
    QTest::newRow("today, 2h") << at(10, 0) << 4 << "" << 0 << 49 << "10:00 AM \u2013 12:00 PM";
    QTest::newRow("tomorrow, 15m") << at(10, 0) << 0 << "Tomorrow" << 1 << 96 << "12:00 AM \u2013 12:15 AM";
    QTest::newRow("tomorrow, 2h") << at(10, 0) << 4 << "Tomorrow" << 1 << 89 << "12:00 AM \u2013 2:00 AM";
    QTest::newRow("back to today") << at(10, 0) << 1 << "Today" << 0 << 55 << "10:00 AM \u2013 10:30 AM";
    QTest::newRow("23:50 is empty") << at(23, 50) << 0 << "" << 0 << 0 << "";
    QTest::newRow("23:50, schedule for tomorrow")
        << at(23, 50) << 0 << "Schedule for tomorrow" << 1 << 96 << "12:00 AM \u2013 12:15 AM";
}

void EditorViewTest::dayPillsAndSlotCounts()
{
    QFETCH(QDateTime, now);
    QFETCH(int, chip);
    QFETCH(QString, tap);
    QFETCH(int, selectedPill);
    QFETCH(int, rows);
    QFETCH(QString, firstRow);

    StoreFixture f;
    f.clock.setNow(now);
    Panel p(f, std::nullopt);
    DaySlotPicker* picker = p.picker();
    QCOMPARE(texts(picker->dayPills()), (QStringList { "Today", "Tomorrow" }));
    click(p.view->durationChips().at(chip));
    if (tap == QLatin1String("Today"))
        click(picker->dayPills().at(1));
    if (tap == QLatin1String("Today") || tap == QLatin1String("Tomorrow"))
        click(picker->dayPills().at(tap == QLatin1String("Today") ? 0 : 1));
    if (tap == QLatin1String("Schedule for tomorrow")) {
        QVERIFY(picker->isShowingEmptyState());
        QVERIFY(picker->scheduleTomorrowButton()->isVisible());
        QCOMPARE(picker->scheduleTomorrowButton()->face().text, QStringLiteral("Schedule for tomorrow \u2192"));
        click(picker->scheduleTomorrowButton());
    }
    for (int i = 0; i < picker->dayPills().size(); ++i)
        QCOMPARE(isSelectedFace(picker->dayPills().at(i), p.theme), i == selectedPill);
    QCOMPARE(picker->slotRows().size(), rows);
    QCOMPARE(picker->isShowingEmptyState(), rows == 0);
    QCOMPARE(picker->scheduleTomorrowButton()->isVisible(), rows == 0);
    QCOMPARE(picker->listArea()->isVisible(), rows > 0);
    if (rows > 0) {
        QCOMPARE(picker->slotRows().first()->text(), firstRow);
        QVERIFY(picker->slotRows().first()->isSelected());
    } else {
        p.shoot(QStringLiteral("editor-no-slots-left"));
    }
}

void EditorViewTest::rowTapAndDurationScrollTheList()
{
    StoreFixture f;
    f.clock.setNow(at(8, 0));
    Panel p(f, std::nullopt);
    DaySlotPicker* picker = p.picker();
    QScrollBar* bar = picker->listArea()->verticalScrollBar();
    QCOMPARE(bar->value(), 0);

    // Rows further down are reached by scrolling; a tap centres the row.
    SlotRow* row = picker->slotRows().at(12);
    bar->setValue(qMax(0, row->geometry().top() - 100));
    const QPoint inView = row->mapTo(picker->listArea()->viewport(), row->rect().center());
    QVERIFY(picker->listArea()->viewport()->rect().contains(inView));
    click(row);
    QCOMPARE(p.model().timing().selectedTimeIndex(), 12);
    QVERIFY(row->isSelected());
    QTRY_COMPARE(bar->value(), picker->centredScrollValue(12));
    QVERIFY(bar->value() > 0);

    // A new duration goes back to the first slot, at the top.
    click(p.view->durationChips().at(4));
    QCOMPARE(p.model().timing().selectedTimeIndex(), 0);
    QVERIFY(picker->slotRows().first()->isSelected());
    QTRY_COMPARE(bar->value(), 0);
    QCOMPARE(picker->slotRows().first()->text(), QStringLiteral("8:00 AM \u2013 10:00 AM"));
}

void EditorViewTest::modeSwitchShowsTheTimerCard()
{
    StoreFixture f;
    Panel p(f, std::nullopt);
    click(p.view->timerSegment());
    QVERIFY(p.model().timing().isTimerMode());
    QVERIFY(p.view->timerCard()->isVisible());
    QVERIFY(!p.view->slotPicker()->isVisible());
    QCOMPARE(p.view->mainButton()->face().text, QStringLiteral("Start Timer"));
    click(p.view->durationChips().at(3));
    QCOMPARE(p.view->timerCardText(), QStringLiteral("1h 30m"));
    click(p.view->scheduleSegment());
    QVERIFY(!p.model().timing().isTimerMode());
    QVERIFY(p.view->slotPicker()->isVisible());
    QCOMPARE(p.view->mainButton()->face().text, QStringLiteral("Add Task"));
}

void EditorViewTest::lastTimeTookFollowsTyping()
{
    StoreFixture f({ finishedTimer(QStringLiteral("Weekly deep work review"), at(9, 0, -2), 125 * 60) });
    Panel p(f, std::nullopt);
    QTest::keyClicks(p.view->titleField(), QStringLiteral("de"));
    QCOMPARE(p.model().inputText(), QStringLiteral("de"));
    QVERIFY(!p.view->lastTimeTookRow()->isVisible());
    QTest::keyClicks(p.view->titleField(), QStringLiteral("ep"));
    QVERIFY(p.view->lastTimeTookRow()->isVisible());
    QCOMPARE(p.view->lastTimeTookText(), QStringLiteral("Last time took 2h 5m"));
    // Return saves nothing.
    QTest::keyClick(p.view->titleField(), Qt::Key_Return);
    QCOMPARE(f.store->tasks().size(), 1);
    QCOMPARE(p.closes, 0);
}

void EditorViewTest::emojiPopoverPicksAndCloses()
{
    Task stored = makeTask(QStringLiteral("Darts"), at(14, 0), at(15, 0));
    stored.emoji = QStringLiteral("🎯");
    StoreFixture f({ stored });
    Panel p(f, stored);
    EmojiColorSelector* selector = p.view->emojiColorSelector();
    click(selector->emojiButton());
    QVERIFY(selector->isEmojiPickerShown());
    EmojiPickerPopover* popover = selector->emojiPicker();
    QVERIFY(popover);
    QTRY_VERIFY(popover->isVisible());
    QCOMPARE(popover->tabs().size(), 7);
    // Category 0 first, whatever the current emoji's category.
    QCOMPARE(popover->selectedCategory(), 0);
    QCOMPARE(popover->cells().size(), 16);
    for (const auto& category : EmojiPickerPopover::categories()) {
        QCOMPARE(category.emojis.size(), 16);
        QCOMPARE(category.icon, category.emojis.first());
        QCOMPARE(QSet<QString>(category.emojis.cbegin(), category.emojis.cend()).size(), 16);
    }
    QCOMPARE(EmojiPickerPopover::categories().at(1).emojis.at(5), QStringLiteral("\U0001F5A5\uFE0F"));
    p.shoot(QStringLiteral("editor-emoji-popover-anchor"));
    QVERIFY(popover->window()->grab().save(
        QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts/editor-emoji-popover.png")));

    // The current emoji is lit wherever it appears: in category 0 and in category 5.
    const auto lit = [popover] {
        QList<int> cells;
        for (int i = 0; i < popover->cells().size(); ++i)
            if (popover->cells().at(i)->property("highlighted").toBool())
                cells << i;
        return cells;
    };
    QCOMPARE(lit(), QList<int> { 1 });
    click(popover->tabs().at(5));
    QCOMPARE(lit(), QList<int> { 13 });
    click(popover->tabs().at(4));
    QCOMPARE(popover->selectedCategory(), 4);
    QVERIFY(lit().isEmpty());
    QTRY_COMPARE(popover->cells().size(), 16);
    QAbstractButton* tea = popover->cells().at(1);
    QCOMPARE(tea->text(), QStringLiteral("🍵"));
    click(tea);
    QCOMPARE(p.model().emoji(), QStringLiteral("🍵"));
    QCOMPARE(selector->emoji(), QStringLiteral("🍵"));
    QTRY_VERIFY(!selector->isEmojiPickerShown());
    // Nothing is stored before the save.
    QCOMPARE(f.task(stored.id).emoji, QStringLiteral("🎯"));
}

void EditorViewTest::colourDotsAndOutOfPaletteColour()
{
    Task stored = makeTask(QStringLiteral("Odd colour"), at(14, 0), at(15, 0));
    stored.colorIndex = 9;
    StoreFixture f({ stored });
    Panel p(f, stored);
    EmojiColorSelector* selector = p.view->emojiColorSelector();
    QSignalSpy picks(selector, &EmojiColorSelector::colorPicked);
    // Drawn in the accent, no dot selected, nothing written back.
    QCOMPARE(selector->selectedColor(), p.theme.accent);
    QCOMPARE(selector->selectedDot(), -1);
    QCOMPARE(p.model().selectedColor(), 9);
    QCOMPARE(picks.count(), 0);

    click(selector->colorStrip(), selector->dotRect(3).center());
    QCOMPARE(picks.count(), 1);
    QCOMPARE(p.model().selectedColor(), 3);
    QCOMPARE(selector->selectedDot(), 3);
    QCOMPARE(selector->selectedColor(), taskColors().at(3));
    // The dot that is already selected writes the same index again.
    click(selector->colorStrip(), selector->dotRect(3).center());
    QCOMPARE(picks.count(), 2);
    QCOMPARE(p.model().selectedColor(), 3);
}

void EditorViewTest::moveToCardMovesTheTask()
{
    const Task stored = makeTask(QStringLiteral("Movable"), at(14, 0), at(14, 30));
    StoreFixture f({ stored });
    f.clock.setNow(at(10, 0));
    Panel p(f, stored);
    // It opens on its own 30 minutes; the hour chosen, unsaved, is what the move records.
    QVERIFY(isSelectedFace(p.view->durationChips().at(1), p.theme));
    click(p.view->durationChips().at(2));
    click(p.view->moveToButton());
    QVERIFY(p.model().showMoveTo());
    MoveToSlotPicker* card = p.view->moveToPicker();
    QVERIFY(card);
    QTRY_VERIFY(card->isVisible());
    QCOMPARE(card->selectedDayOffset(), 1);
    // Closing the card in any way clears the flag.
    click(card->closeButton());
    QTRY_VERIFY(!p.model().showMoveTo());
    QTRY_VERIFY(!p.view->moveToPicker());

    click(p.view->moveToButton());
    card = p.view->moveToPicker();
    QVERIFY(card);
    QTRY_VERIFY(card->isVisible());
    QVERIFY(!card->slotRows().isEmpty());
    const QDateTime first = card->freeSlots(1).first();
    click(card->slotRows().first());
    QCOMPARE(f.task(stored.id).startTime, std::optional(first));
    QCOMPARE(f.task(stored.id).startTime->secsTo(*f.task(stored.id).endTime), qint64(1800));
    QCOMPARE(p.events.size(), 1);
    QCOMPARE(p.events.first().first, QStringLiteral("task_moved"));
    QCOMPARE(p.events.first().second, (Properties { { QStringLiteral("duration_min"), QStringLiteral("60") } }));
    QTRY_COMPARE(p.closes, 1);
}

void EditorViewTest::closeButtonSavesNothing()
{
    const Task stored = makeTask(QStringLiteral("Untouched"), at(14, 0), at(15, 0));
    StoreFixture f({ stored });
    Panel p(f, stored);
    QTest::keyClicks(p.view->titleField(), QStringLiteral(" edited"));
    click(p.view->durationChips().at(4));
    click(p.view->closeButton());
    // Taken down on the next turn, never inside its own click.
    QCOMPARE(p.closes, 0);
    QTRY_COMPARE(p.closes, 1);
    QCOMPARE(f.task(stored.id), stored);
    QVERIFY(p.events.isEmpty());
}

void EditorViewTest::mainButtonSavesAndClosesOnTheNextTurn()
{
    StoreFixture f;
    f.clock.setNow(at(10, 0));
    Panel p(f, std::nullopt);
    // A blank title: the press does nothing visible.
    click(p.view->mainButton());
    QCoreApplication::processEvents();
    QVERIFY(f.store->tasks().isEmpty());
    QCOMPARE(p.closes, 0);

    QTest::keyClicks(p.view->titleField(), QStringLiteral("Plan the week"));
    click(p.picker()->slotRows().at(2));
    click(p.view->mainButton());
    // A second press before the panel is gone stores nothing more.
    click(p.view->mainButton());
    QCOMPARE(f.store->tasks().size(), 1);
    QCOMPARE(f.store->tasks().first().startTime, std::optional(at(10, 30)));
    QTRY_COMPARE(p.closes, 1);
    QCOMPARE(p.events.size(), 1);
}

void EditorViewTest::shellShowsTheEditorAsTaskEditorPanel()
{
    StoreFixture f;
    ShellViews views;
    installShellViews(views);
    const Task stored = makeTask(QStringLiteral("From the timeline"), at(14, 0), at(15, 0));
    ShellContext context;
    context.theme = AppTheme::named(QStringLiteral("Dark"));
    context.defaults = &f.defaults;
    context.clock = &f.clock;
    context.tasks = f.store.get();
    QList<QString> recorded;
    context.recordUsage = [&](const QString& name, const Properties&) { recorded << name; };
    int closes = 0;
    PanelActions actions;
    actions.close = [&] { ++closes; };

    std::unique_ptr<QWidget> panel(views.makePanel(context, ActivePanel::taskEditor(stored), actions));
    auto* editor = qobject_cast<SubDrawerView*>(panel.get());
    QVERIFY(editor);
    QCOMPARE(editor->model().existingTask()->id, stored.id);
    QCOMPARE(editor->theme(), context.theme);
    // With its details column: notes first, the attachments last.
    auto* details = qobject_cast<DetailsArea*>(editor->detailsArea());
    QVERIFY(details);
    QVERIFY(details->notesSection());
    QVERIFY(details->attachmentsSection());
    QCOMPARE(details->shownSections().first(), details->notesSection());
    QCOMPARE(details->shownSections().last(), details->attachmentsSection());
    // The full checklist editor of the stored task sits among them.
    auto* checklist = qobject_cast<TaskChecklistEditor*>(details->checklistEditor());
    QVERIFY(checklist);
    QCOMPARE(checklist->taskID(), stored.id);
    QVERIFY(details->shownSections().contains(checklist));
    editor->model().close();
    QTRY_COMPARE(closes, 1);

    std::unique_ptr<QWidget> fresh(views.makePanel(context, ActivePanel::taskEditor(), actions));
    auto* newEditor = qobject_cast<SubDrawerView*>(fresh.get());
    QVERIFY(newEditor);
    QVERIFY(!newEditor->model().isEditing());
    auto* newDetails = qobject_cast<DetailsArea*>(newEditor->detailsArea());
    QVERIFY(newDetails);
    QVERIFY(!newDetails->notesSection());
    QVERIFY(!newDetails->attachmentsSection());
    newEditor->model().setInputText(QStringLiteral("New"));
    newEditor->model().saveTask();
    QCOMPARE(recorded, QList<QString> { QStringLiteral("task_created") });
    QCOMPARE(f.store->tasks().size(), 1);
}

void EditorViewTest::shellClosesTheEditorAfterASaveAndADelete()
{
    ShellStores s;
    AppShell::Dependencies d;
    d.state = &s.state;
    d.windowMode = &s.windowMode;
    d.defaults = &s.defaults;
    d.clock = &s.clock;
    d.tasks = &s.tasks;
    d.services = &s.services;
    d.theme = AppTheme::system();
    d.revealMs = 0;
    QStringList recorded;
    d.recordUsage = [&](const QString& name, const Properties&) { recorded << name; };
    AppShell shell(d);
    shell.resize(1421, 800);
    shell.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shell));

    // The footer's new-task button opens it; its save closes it.
    s.state.setActivePanel(ActivePanel::taskEditor());
    SubDrawerView* editor = qobject_cast<SubDrawerView*>(shell.panelView());
    QVERIFY(editor);
    QTest::keyClicks(editor->titleField(), QStringLiteral("From the shell"));
    click(editor->mainButton());
    QTRY_COMPARE(s.state.activePanel().kind(), ActivePanel::Kind::none);
    QTRY_VERIFY(!shell.panelView());
    QCOMPARE(s.tasks.tasks().size(), 1);
    QCOMPARE(s.tasks.tasks().first().title, QStringLiteral("From the shell"));

    // Notes typed into a stored task's editor are stored when it closes.
    s.state.setActivePanel(ActivePanel::taskEditor(s.tasks.tasks().first()));
    editor = qobject_cast<SubDrawerView*>(shell.panelView());
    QVERIFY(editor);
    auto* details = qobject_cast<DetailsArea*>(editor->detailsArea());
    QVERIFY(details && details->notesSection());
    QTest::keyClicks(details->notesSection()->editor(), QStringLiteral("Bring the slides"));
    click(editor->closeButton());
    QTRY_VERIFY(!shell.panelView());
    QTRY_COMPARE(s.tasks.tasks().first().notes, std::optional<QString>(QStringLiteral("Bring the slides")));

    // A task opened from the day view: its delete closes the panel too.
    s.state.setActivePanel(ActivePanel::taskEditor(s.tasks.tasks().first()));
    editor = qobject_cast<SubDrawerView*>(shell.panelView());
    QVERIFY(editor);
    QCOMPARE(editor->headerTitle()->text(), QStringLiteral("Edit Task"));
    click(editor->deleteButton());
    QTRY_COMPARE(s.state.activePanel().kind(), ActivePanel::Kind::none);
    QVERIFY(s.tasks.tasks().isEmpty());
    QCOMPARE(recorded, (QStringList { "task_created", "task_deleted" }));
}

void EditorViewTest::shortDrawerScrollsTheFields_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("timer");
    QTest::addColumn<bool>("scrolls");
    // A docked drawer is 0.55 of the screen's height.
    QTest::newRow("1280x800 screen, new task") << 440 << false << false << true;
    QTest::newRow("1280x800 screen, stored task") << 440 << true << false << true;
    QTest::newRow("1280x800 screen, timer") << 440 << false << true << true;
    QTest::newRow("1440x1000 screen, timer") << 550 << false << true << false;
    QTest::newRow("tall panel, stored task") << 860 << true << false << false;
}

// However short the drawer, the action row stays whole in view and every
// field, the slot list whole among them, can be scrolled into view; a drawer
// tall enough shows them as before, without scrolling.
void EditorViewTest::shortDrawerScrollsTheFields()
{
    QFETCH(int, height);
    QFETCH(bool, stored);
    QFETCH(bool, timer);
    QFETCH(bool, scrolls);
    Task task = makeTask(QStringLiteral("Review"), at(11, 0), at(12, 30));
    StoreFixture f({ finishedTimer(QStringLiteral("review"), at(9, 0, -1), 1800) });
    f.clock.setNow(at(10, 0));
    Panel p(f, stored ? std::optional<Task>(task) : std::nullopt, AppTheme::system(), height);
    if (stored)
        p.model().setInputText(QStringLiteral("review"));
    p.model().timing().selectMode(timer);
    QCoreApplication::processEvents();
    const auto whole = [](QWidget* w) { return w->isVisible() && w->visibleRegion().boundingRect() == w->rect(); };

    QCOMPARE(p.host.height(), height);
    QVERIFY(whole(p.view->mainButton()));
    QVERIFY(whole(p.view->closeButton()));
    QScrollArea* form = p.view->formScrollArea();
    QVERIFY(form);
    QCOMPARE(form->verticalScrollBar()->maximum() > 0, scrolls);
    // The details keep a usable height once the fields scroll anyway.
    QVERIFY(p.view->detailsScrollArea()->height() >= (scrolls ? 96 : 1));

    QWidget* shown = timer ? p.view->timerCard() : p.picker()->listArea()->parentWidget();
    form->ensureWidgetVisible(shown, 0, 0);
    QCoreApplication::processEvents();
    QVERIFY2(whole(shown),
        qPrintable(QStringLiteral("%1 of %2 points shown")
                       .arg(shown->visibleRegion().boundingRect().height())
                       .arg(shown->height())));
    if (!timer)
        QCOMPARE(shown->height(), DaySlotPicker::listHeight);
    form->ensureWidgetVisible(p.view->detailsScrollArea(), 0, 0);
    QCoreApplication::processEvents();
    QVERIFY(whole(p.view->detailsScrollArea()));
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).toLower();
    p.shoot(QStringLiteral("editor-short-")
        + tag.split(QRegularExpression(QStringLiteral("[^a-z0-9]+")), Qt::SkipEmptyParts).join('-'));
}

QTEST_MAIN(EditorViewTest)
#include "tst_editor_view.moc"
