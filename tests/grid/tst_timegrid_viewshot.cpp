// Renders the drawer's day grid for a JSON fixture day under a fixed clock
// and theme, as PNG files for review: the whole day with its hour rows, the
// focus band and its markers, the day-start marker, the now line, and tasks
// and events that overlap; then the same day while a block is being moved,
// while a new block is drawn and named in the inline editor, with a block's
// quick-edit popover, and the same day in the one-day grid.
// Not pixel-compared: it checks that the layers land where they belong.
//
//   QUORENT_VIEWSHOT_FIXTURE  another fixture (default: fixtures/grid_day.json)
//   QUORENT_VIEWSHOT_OUT      where the pictures go (default: artifacts/ beside the test)

#include "drawer/ViewshotFiles.h"
#include "grid/GridControls.h"
#include "grid/InlineTaskEditPopover.h"
#include "grid/InlineTaskEditor.h"
#include "grid/TimeGridStack.h"
#include "grid/TimeGridView.h"
#include "grid/WeekDayTimeGrid.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

QDateTime timeOn(const QDate& day, const QString& text)
{
    if (text.contains(u'T'))
        return QDateTime::fromString(text, Qt::ISODate);
    return QDateTime(day, QTime::fromString(text, QStringLiteral("HH:mm")));
}

// Red clearly above green and blue: the now line.
bool isRed(QRgb pixel)
{
    return qRed(pixel) > 120 && qRed(pixel) > 2 * qGreen(pixel) && qRed(pixel) > 2 * qBlue(pixel);
}

} // namespace

class TimeGridViewshotTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void day();

private:
    QImage picture(TimeGridView& view, const AppTheme& theme);

    ViewshotFiles m_files;
};

void TimeGridViewshotTest::initTestCase() { m_files.open(QStringLiteral(GRID_VIEWSHOT_FIXTURE)); }

QImage TimeGridViewshotTest::picture(TimeGridView& view, const AppTheme& theme)
{
    QImage image(view.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(theme.background);
    QPainter p(&image);
    view.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    p.end();
    return image;
}

void TimeGridViewshotTest::day()
{
    const QJsonObject& fx = m_files.fixture;
    const QDateTime now = QDateTime::fromString(fx.value(QStringLiteral("now")).toString(), Qt::ISODate);
    QVERIFY(now.isValid());
    const QDate date = now.date();

    QTemporaryDir dir;
    Defaults defaults(dir.filePath(QStringLiteral("defaults.json")));
    const QJsonObject stored = fx.value(QStringLiteral("settings")).toObject();
    for (auto it = stored.begin(); it != stored.end(); ++it)
        defaults.set(it.key(), it.value().toVariant());
    ManualClock clock(now);
    TaskManager store(defaults, clock);

    QHash<QString, QUuid> ids;
    for (const QJsonValue& v : fx.value(QStringLiteral("tasks")).toArray()) {
        const QJsonObject o = v.toObject();
        Task t;
        t.id = QUuid::createUuid();
        t.title = o.value(QStringLiteral("title")).toString();
        t.emoji = o.value(QStringLiteral("emoji")).toString();
        t.colorIndex = o.value(QStringLiteral("colorIndex")).toInt();
        t.createdAt = now.addDays(-1);
        t.startTime = timeOn(date, o.value(QStringLiteral("start")).toString());
        t.endTime = timeOn(date, o.value(QStringLiteral("end")).toString());
        if (o.contains(QStringLiteral("deadline")))
            t.deadline = timeOn(date, o.value(QStringLiteral("deadline")).toString());
        int step = 0;
        for (const QJsonValue& done : o.value(QStringLiteral("checklist")).toArray()) {
            ChecklistItem item;
            item.title = QStringLiteral("Step %1").arg(++step);
            item.isDone = done.toBool();
            t.checklist << item;
        }
        ids.insert(t.title, t.id);
        store.addTask(t);
    }
    QList<TimelineItem> timeline;
    for (const QJsonValue& v : fx.value(QStringLiteral("events")).toArray()) {
        const QJsonObject o = v.toObject();
        GoogleCalendarEvent e;
        e.id = o.value(QStringLiteral("id")).toString();
        if (o.contains(QStringLiteral("summary")))
            e.summary = o.value(QStringLiteral("summary")).toString();
        if (o.contains(QStringLiteral("calendar")))
            e.calendarName = o.value(QStringLiteral("calendar")).toString();
        if (o.contains(QStringLiteral("color")))
            e.calendarColor = o.value(QStringLiteral("color")).toString();
        e.calendarId = QStringLiteral("cal");
        e.start = timeOn(date, o.value(QStringLiteral("start")).toString());
        e.end = timeOn(date, o.value(QStringLiteral("end")).toString());
        timeline << TimelineItem::event(e);
    }

    const AppTheme theme = AppTheme::named(fx.value(QStringLiteral("theme")).toString(), defaults);
    TimeGridView::Dependencies d;
    d.tasks = &store;
    d.defaults = &defaults;
    d.clock = &clock;
    d.theme = theme;
    d.animate = false;
    TimeGridView view(d);
    view.setTimeline(timeline);
    view.resize(fx.value(QStringLiteral("width")).toInt(720), fx.value(QStringLiteral("height")).toInt(1112));
    view.show();
    TimeGridStack& stack = *view.stack();

    const QImage image = picture(view, theme);
    QVERIFY(image.save(m_files.picturePath(QStringLiteral("day"))));

    // Empty grid lets the drawer's background through.
    const QPoint empty = stack.mapTo(&view, QPoint(stack.width() - 10, int(stack.geometry().gridHeight()) - 20));
    QCOMPARE(QColor(image.pixel(empty * 2)).name(), theme.background.name());
    // The now line, right of its dot, at the present's y.
    const std::optional<double> nowY = stack.geometry().nowLineY(now);
    QVERIFY(nowY);
    const QPoint nowAt = stack.mapTo(&view, QPoint(int(GridGeometry::labelWidth) + 12, int(std::lround(*nowY))));
    QVERIFY2(isRed(image.pixel(nowAt * 2)), "no now line");
    // The focus band tints its hours and nothing below them.
    const GridGeometry& geometry = stack.geometry();
    if (geometry.showsFocusBand()) {
        const int x = int(GridGeometry::labelWidth) + 20;
        const int inside = int(geometry.focusBandBottom()) - 14;
        const int below = int(geometry.focusBandBottom()) + 50;
        QVERIFY(image.pixel(stack.mapTo(&view, QPoint(x, inside)) * 2)
            != image.pixel(stack.mapTo(&view, QPoint(x, below)) * 2));
    }
    // Tomorrow's block is not on today's grid.
    for (auto it = ids.cbegin(); it != ids.cend(); ++it) {
        const Task* t = store.task(it.value());
        QCOMPARE(bool(stack.taskSlot(it.value())), t->startTime->date() == date);
    }

    // A block lifted and moved two quarter hours down, not yet released.
    const QString moving = fx.value(QStringLiteral("moving")).toString();
    if (ids.contains(moving)) {
        const QUuid id = ids.value(moving);
        const QPoint from = stack.taskBlockRect(id)->center().toPoint();
        QTest::mousePress(&stack, Qt::LeftButton, {}, from);
        QTest::mouseMove(&stack, from + QPoint(0, 10));
        QTest::mouseMove(&stack, from + QPoint(0, 36));
        QCOMPARE(stack.draggingTaskID(), std::optional<QUuid>(id));
        QVERIFY(picture(view, theme).save(m_files.picturePath(QStringLiteral("moving"))));
        QTest::mouseRelease(&stack, Qt::LeftButton, {}, from + QPoint(0, 36));
        QVERIFY(!stack.draggingTaskID());
    }

    // A block being drawn over empty space late in the day, then its draft
    // in the inline editor with a title typed.
    const int drawX = stack.width() - 60;
    const int drawFrom = int(stack.geometry().hourRowY(19)) + 4;
    QTest::mousePress(&stack, Qt::LeftButton, {}, QPoint(drawX, drawFrom));
    for (int dy = 4; dy <= 90; dy += 4)
        QTest::mouseMove(&stack, QPoint(drawX, drawFrom + dy));
    QVERIFY(stack.drawing().outline(stack.geometry()));
    QVERIFY(picture(view, theme).save(m_files.picturePath(QStringLiteral("drawing"))));
    QTest::mouseRelease(&stack, Qt::LeftButton, {}, QPoint(drawX, drawFrom + 90));
    QVERIFY(stack.inlineEditor());
    QTest::keyClicks(stack.inlineEditor()->titleField(), QStringLiteral("Write the weekly notes"));
    stack.inlineEditor()->selectColor(2);
    QVERIFY(picture(view, theme).save(m_files.picturePath(QStringLiteral("draft"))));
    QTest::mouseClick(stack.inlineEditor()->cancelButton(), Qt::LeftButton);

    // The quick-edit popover of the first of today's tasks by title, its
    // checklist open (a hash's order changes from run to run).
    QStringList titles = ids.keys();
    titles.sort();
    const auto onToday = std::find_if(
        titles.cbegin(), titles.cend(), [&](const QString& t) { return bool(stack.taskSlot(ids.value(t))); });
    if (onToday != titles.cend()) {
        const QUuid id = ids.value(*onToday);
        QTest::mouseClick(&stack, Qt::LeftButton, {}, stack.taskBlockRect(id)->center().toPoint());
        InlineTaskEditPopover* popover = stack.quickEditPopover();
        QVERIFY(popover);
        popover->toggleChecklist();
        popover->adjustSize();
        QVERIFY(popover->grab().save(m_files.picturePath(QStringLiteral("popover"))));
        stack.setEditingTaskID(std::nullopt);
    }

    // The one-day grid of the same day, on the 24-hour clock.
    defaults.set(settings::use24HourClock.key(), true);
    WeekDayTimeGrid::Dependencies od;
    od.tasks = &store;
    od.defaults = &defaults;
    od.clock = &clock;
    od.theme = theme;
    od.animate = false;
    WeekDayTimeGrid oneDay(od, QDateTime(date, QTime(0, 0)));
    oneDay.setTasks(store.tasks());
    QList<GoogleCalendarEvent> events;
    for (const TimelineItem& item : std::as_const(timeline))
        if (const GoogleCalendarEvent* e = item.eventValue())
            events << *e;
    oneDay.setCalendarEvents(events);
    oneDay.resize(view.size());
    oneDay.show();
    QImage oneDayImage(oneDay.size() * 2, QImage::Format_ARGB32_Premultiplied);
    oneDayImage.setDevicePixelRatio(2);
    oneDayImage.fill(theme.background);
    QPainter p(&oneDayImage);
    oneDay.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    p.end();
    QVERIFY(oneDayImage.save(m_files.picturePath(QStringLiteral("oneday"))));
}

QTEST_MAIN(TimeGridViewshotTest)
#include "tst_timegrid_viewshot.moc"
