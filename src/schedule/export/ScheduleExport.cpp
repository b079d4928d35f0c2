/*
 * Turns tasks into one group per day and saves them as CSV text or as a single-page PDF.
 * exportSchedule runs the whole path: rangeDays picks the days, ScheduleDayGroup::groups sorts the
 * tasks into them, csv or pdfData makes the bytes, and save asks the chooser for a path and writes
 * there. The PDF page is as tall as its content, so ScheduleExportView goes through its layout
 * once to measure and again to draw. The bytes are ready before the chooser opens, so a PDF that
 * cannot be made never leads to a question about where to put it.
 */
#include "schedule/export/ScheduleExport.h"

#include "model/DayIndex.h"
#include "model/TaskManager.h"
#include "platform/DateFormat.h"
#include "platform/LogicalDay.h"
#include "platform/StoredFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLoggingCategory>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

Q_LOGGING_CATEGORY(lcExport, "quorent.schedule.export", QtWarningMsg)

namespace {

// A task without a start time is placed by when it was created. Choosing a day and sorting within
// it both use this, so they have to keep agreeing on it.
QDateTime referenceTime(const Task& task) { return task.startTime ? *task.startTime : task.createdAt; }

// Formatters made once with the locale of their first use.
const DateFormat& csvDateFormat()
{
    // The fixed locale keeps the column the same whatever the user's language: 5 March 2024 is
    // written 2024-03-05.
    static const DateFormat f = DateFormat::withPattern(QStringLiteral("yyyy-MM-dd"), QStringLiteral("en_US_POSIX"));
    return f;
}

const DateFormat& clockFormat(bool use24Hour)
{
    static const DateFormat twentyFour = DateFormat::withPattern(QStringLiteral("HH:mm"));
    static const DateFormat twelve = DateFormat::withPattern(QStringLiteral("h:mm a"));
    return use24Hour ? twentyFour : twelve;
}

const DateFormat& fullDateFormat()
{
    static const DateFormat f
        = DateFormat::withSkeleton(QStringLiteral("yMMMMEEEEd"), QStringLiteral("EEEE, MMMM d, y"));
    return f;
}

const DateFormat& mediumDateFormat()
{
    static const DateFormat f = DateFormat::withSkeleton(QStringLiteral("yMMMd"), QStringLiteral("MMM d, y"));
    return f;
}

const DateFormat& stampFormat()
{
    static const DateFormat f
        = DateFormat::withSkeleton(QStringLiteral("yMMMdjmm"), QStringLiteral("MMM d, y, h:mm a"));
    return f;
}

const DateFormat& monthTitleFormat()
{
    static const DateFormat f = DateFormat::withSkeleton(QStringLiteral("yMMMM"), QStringLiteral("LLLL yyyy"));
    return f;
}

const DateFormat& fileStampFormat()
{
    static const DateFormat f = DateFormat::withPattern(QStringLiteral("yyyy-MM-dd"));
    return f;
}

// Sizes in page units (points in the PDF), whatever the device's resolution.
QFont pageFont(int points, QFont::Weight weight = QFont::Normal, bool monospaced = false)
{
    QFont font;
    if (monospaced) {
        font.setFamily(QStringLiteral("monospace"));
        font.setStyleHint(QFont::Monospace);
    }
    // A size in pixels is not scaled by the device's resolution, as one in points would be. At the
    // PDF writer's 72 dots per inch a pixel is a point, so text measured without a device fits
    // where it is drawn.
    font.setPixelSize(points);
    font.setWeight(weight);
    return font;
}

// Gives a dash without a start time, even if there is an end, the start alone without an end, and
// otherwise both.
QString timeText(const Task& task, bool use24Hour)
{
    if (!task.startTime)
        return QStringLiteral("—");
    const DateFormat& f = clockFormat(use24Hour);
    if (!task.endTime)
        return f.format(*task.startTime);
    return f.format(*task.startTime) + QStringLiteral(" – ") + f.format(*task.endTime);
}

} // namespace

// Gives one group for each entry of days, in the same order, even when a day has no tasks or its
// bounds are invalid; the export relies on this to show empty days.
QList<ScheduleDayGroup> ScheduleDayGroup::groups(
    const QList<Task>& tasks, const QList<QDateTime>& days, int dayStartMinutes)
{
    const int minutes = logicalday::clampMinutes(dayStartMinutes);
    QList<ScheduleDayGroup> result;
    for (const QDateTime& day : days) {
        ScheduleDayGroup group { day, {} };
        const QDateTime start = logicalday::start(day, minutes);
        const QDateTime end = logicalday::end(day, minutes);
        if (start.isValid() && end.isValid()) {
            const qint64 from = start.toMSecsSinceEpoch();
            const qint64 to = end.toMSecsSinceEpoch();
            for (const Task& task : tasks) {
                const QDateTime key = referenceTime(task);
                // The start belongs to the day and the end does not, so days that follow one
                // another never share a task. With a day running from 04:00 to 04:00, a task at
                // 03:59 the next morning is still in it, and one at 04:00 goes to the next group.
                if (key.isValid() && key.toMSecsSinceEpoch() >= from && key.toMSecsSinceEpoch() < to)
                    group.tasks.append(task);
            }
            // Stable, so tasks with equal times keep the order they came in.
            std::stable_sort(group.tasks.begin(), group.tasks.end(), [](const Task& a, const Task& b) {
                return referenceTime(a).toMSecsSinceEpoch() < referenceTime(b).toMSecsSinceEpoch();
            });
        }
        result.append(group);
    }
    return result;
}

// Runs the layout without a painter just for the height, so the page grows with the number of
// tasks.
QSizeF ScheduleExportView::size() const { return QSizeF(pageWidth, layOut(nullptr)); }

void ScheduleExportView::paint(QPainter& painter) const
{
    painter.fillRect(QRectF(QPointF(0, 0), size()), Qt::white);
    layOut(&painter);
}

// Measures and, given a painter, draws; returns the full height including both insets. One pass
// serves both uses so that size and drawing cannot drift apart: whatever is added here must
// advance y with or without a painter.
double ScheduleExportView::layOut(QPainter* p) const
{
    const double left = inset;
    const double width = pageWidth - 2 * inset;
    double y = inset;
    const int wrap = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

    // Draws `text` from y in `font` and colour, wrapped to `w`; its height.
    auto text
        = [&](const QString& s, const QFont& font, const QColor& color, double x, double top, double w, int flags) {
              const QFontMetricsF metrics(font);
              const QRectF bounds = metrics.boundingRect(QRectF(x, top, w, 1.0e6), flags, s);
              // An empty text has empty bounds, so at least one line's height is taken and the
              // rows below keep their distance. The rectangle of 1.0e6 above leaves room for any
              // realistic number of wrapped lines.
              const double h = std::max(bounds.height(), metrics.height());
              if (p) {
                  p->setFont(font);
                  p->setPen(color);
                  p->drawText(QRectF(x, top, w, h), flags, s);
              }
              return h;
          };

    y += text(title, pageFont(22, QFont::Bold), Qt::black, left, y, width, wrap);
    y += 3;
    //: Stamp under the title of an exported schedule. %1: date and time of the export.
    const QString stamp
        = QCoreApplication::translate("ScheduleExport", "Exported %1 · Quorent").arg(stampFormat().format(exportedAt));
    y += text(stamp, pageFont(10), Qt::gray, left, y, width, wrap);

    const QColor dim(0, 0, 0, int(255 * 0.7));
    for (const ScheduleDayGroup& group : groups) {
        y += 18;
        y += text(fullDateFormat().format(group.day), pageFont(14, QFont::DemiBold), Qt::black, left, y, width, wrap);
        y += 6;
        // Only the drawing depends on the painter; the step of y after it counts in both passes.
        if (p)
            p->fillRect(QRectF(left, y, width, 1), QColor(0, 0, 0, int(255 * 0.15)));
        y += 1;
        if (group.tasks.isEmpty()) {
            y += 6;
            //: Under a day of an exported schedule that has no blocks.
            y += text(QCoreApplication::translate("ScheduleExport", "No blocks scheduled"), pageFont(11), Qt::gray,
                left, y, width, wrap);
            continue;
        }
        for (const Task& task : group.tasks) {
            y += 6;
            const double timeHeight
                = text(timeText(task, use24Hour), pageFont(11, QFont::Normal, true), dim, left, y, 140, wrap);
            //: Tag at the right of a completed block in an exported schedule.
            const QString doneText = QCoreApplication::translate("ScheduleExport", "✓ done");
            const QFont doneFont = pageFont(10, QFont::DemiBold);
            // Room kept at the right for the tag, with a gap of 12 before it. If the tag is 40
            // wide, 52 is taken from the title, and the tag is drawn in the last 40. An open task
            // keeps the full width.
            const double doneWidth = task.isCompleted ? QFontMetricsF(doneFont).horizontalAdvance(doneText) + 12 : 0;
            // The time column is 140 wide and a gap of 12 follows, so titles start 152 from the
            // left inset.
            const double titleLeft = left + 140 + 12;
            //: A block in an exported schedule: %1 the emoji, %2 the title.
            const QString label = QCoreApplication::translate("ScheduleExport", "%1 %2").arg(task.emoji, task.title);
            const double titleHeight = text(label, pageFont(11, QFont::Medium), Qt::black, titleLeft, y,
                left + width - titleLeft - doneWidth, wrap);
            if (task.isCompleted)
                text(doneText, doneFont, QColor(0x34, 0xC7, 0x59), left + width - doneWidth + 12, y, doneWidth - 12,
                    Qt::AlignRight | Qt::AlignTop);
            // The taller of the two columns sets the row height, so a title that wraps pushes the
            // next task down. The tag's height is not counted.
            y += std::max(timeHeight, titleHeight);
        }
    }
    return y + inset;
}

namespace ScheduleExport {

// Quotes a field only when it holds a comma, a quote or a line break. Inner quotes are doubled
// before the outer ones are added, or those would be doubled as well: a,"b" becomes "a,""b""".
QString csvField(const QString& field)
{
    if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"')) && !field.contains(QLatin1Char('\n'))
        && !field.contains(QLatin1Char('\r')))
        return field;
    QString quoted = field;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Spreadsheet programs may read a cell that begins with one of these characters as a formula, so
// an apostrophe is put in front: =1+1 becomes '=1+1. This has to run before csvField, since a
// field that is already quoted begins with a quote mark and would match no case.
QString inertCell(const QString& text)
{
    if (text.isEmpty())
        return text;
    switch (text.front().unicode()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
        return QLatin1Char('\'') + text;
    default:
        return text;
    }
}

QString csv(const QList<ScheduleDayGroup>& groups, bool use24Hour)
{
    // The column order must match the order of the fields list below. Days without tasks add no
    // row, and the text ends without a line break.
    QStringList lines { QStringLiteral("Date,Start,End,Duration (min),Title,Emoji,Completed,Notes") };
    const DateFormat& clock = clockFormat(use24Hour);
    for (const ScheduleDayGroup& group : groups) {
        const QString date = csvDateFormat().format(group.day);
        for (const Task& task : group.tasks) {
            QString duration;
            // Whole minutes with the rest cut off: 5400 seconds give 90, and 90 seconds give 1.
            // The cell stays empty unless both times are set.
            if (task.startTime && task.endTime)
                duration = QString::number(task.startTime->secsTo(*task.endTime) / 60);
            // The texts can come from anywhere (sync, outside services); the
            // dates, times and the duration are ours and stay plain values.
            const QStringList fields { date, task.startTime ? clock.format(*task.startTime) : QString(),
                task.endTime ? clock.format(*task.endTime) : QString(), duration, inertCell(task.title),
                inertCell(task.emoji), task.isCompleted ? QStringLiteral("yes") : QStringLiteral("no"),
                inertCell(task.notes.value_or(QString())) };
            QStringList escaped;
            for (const QString& f : fields)
                escaped << csvField(f);
            lines << escaped.join(QLatin1Char(','));
        }
    }
    return lines.join(QLatin1Char('\n'));
}

std::optional<QByteArray> pdfData(QSizeF size, const std::function<void(QPainter&)>& draw)
{
    // Written as a negated comparison so that a NaN size is refused along with zero and negative
    // ones.
    if (!(size.width() > 0) || !(size.height() > 0))
        return std::nullopt;
    QByteArray bytes;
    {
        // The inner block ends the painter, the writer and the buffer, in that order, before bytes
        // is looked at. Keep the declarations in this order, because each one uses the one before
        // it.
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly))
            return std::nullopt;
        QPdfWriter writer(&buffer);
        // One unit is one point, so the page is laid out as measured.
        writer.setResolution(72);
        // Without ExactMatch, a size within a few points of a standard one such as A4 may be
        // replaced by it, and the page would no longer fit the measured layout.
        writer.setPageSize(QPageSize(size, QPageSize::Point, QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        writer.setCreator(QStringLiteral("Quorent"));
        QPainter painter;
        if (!painter.begin(&writer))
            return std::nullopt;
        draw(painter);
        // Ending the painter completes the document, so a failure here means the bytes cannot be
        // used.
        if (!painter.end())
            return std::nullopt;
    }
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

std::optional<QByteArray> pdfData(const ScheduleExportView& view)
{
    return pdfData(view.size(), [&](QPainter& p) { view.paint(p); });
}

SaveResult save(
    const QByteArray& data, const QString& fileName, const QString& contentType, ScheduleSaveChooser& chooser)
{
    // No path and an empty path both count as the user backing out: nothing is written and no
    // error is reported.
    const std::optional<QString> path = chooser.chooseSavePath(fileName, contentType);
    if (!path || path->isEmpty())
        return { SaveResult::Status::cancelled, {}, {} };
    // The user's own file in a folder of their choice: its mode and folder as
    // they are, and a link there (kept by the user) stays, leading to the export.
    privatefiles::AtomicWriter::Options options(privatefiles::AtomicWriter::Links::writeThrough);
    options.access = privatefiles::AtomicWriter::Access::asBefore;
    options.makeFolder = false;
    QString error;
    if (!privatefiles::writeAtomically(*path, data, options, &error)) {
        qCWarning(lcExport).noquote() << "[ScheduleExport] cannot write" << *path << ":" << error;
        return { SaveResult::Status::failed, *path, QStringLiteral("%1: %2").arg(*path, error) };
    }
    return { SaveResult::Status::saved, *path, {} };
}

SaveResult save(const QString& text, const QString& fileName, const QString& contentType, ScheduleSaveChooser& chooser)
{
    return save(text.toUtf8(), fileName, contentType, chooser);
}

QList<QDateTime> rangeDays(Range range, const QDateTime& selectedDay, int dayStartMinutes, Qt::DayOfWeek firstWeekday)
{
    const int minutes = logicalday::clampMinutes(dayStartMinutes);
    // The local calendar date picks the week or month, so selectedDay should be the start of its
    // logical day. With days starting at 04:00, 02:00 on 1 April still belongs to 31 March but
    // would pick April here.
    const QDate date = selectedDay.toLocalTime().date();
    QList<QDateTime> days;
    // The selected day is returned just as it came, ahead of the validity check, so this range
    // gives exactly one entry even for an invalid day.
    if (range == Range::day)
        return { selectedDay };
    if (!date.isValid())
        return days;
    QDate first;
    int count = 0;
    if (range == Range::week) {
        // Steps back to the first day of the week. For a Wednesday (3) in a week that starts on
        // Sunday (7), (3 - 7 + 7) % 7 is 3 days back. Without the + 7 the remainder would be -4,
        // which leads four days forward.
        first = date.addDays(-((date.dayOfWeek() - int(firstWeekday) + 7) % 7));
        count = 7;
    } else {
        first = QDate(date.year(), date.month(), 1);
        count = date.daysInMonth();
    }
    for (int i = 0; i < count; ++i) {
        // Counts in calendar dates instead of adding 24 hours, so a change to or from daylight
        // saving time does not shift the later days. A boundary that is not valid is left out, so
        // there may be fewer than count days.
        const QDateTime day = logicalday::boundaryOf(first.addDays(i), minutes);
        if (day.isValid())
            days.append(day);
    }
    return days;
}

Content exportContent(Range range, const QDateTime& selectedDay, int dayStartMinutes, const QList<Task>& tasks,
    Qt::DayOfWeek firstWeekday)
{
    const QList<QDateTime> days = rangeDays(range, selectedDay, dayStartMinutes, firstWeekday);
    QString title;
    switch (range) {
    case Range::day:
        //: Title of an exported one-day schedule PDF. Placeholder is the date.
        title
            = QCoreApplication::translate("ScheduleExport", "Schedule — %1").arg(fullDateFormat().format(selectedDay));
        break;
    case Range::week: {
        // The list is empty when the selected day has no valid date; the title then falls back on
        // that day instead of reading from an empty list.
        const QDateTime first = days.isEmpty() ? selectedDay : days.first();
        const QDateTime last = days.isEmpty() ? selectedDay : days.last();
        //: Title of an exported week schedule PDF. 1: first day, 2: last day.
        title = QCoreApplication::translate("ScheduleExport", "Schedule — %1 – %2")
                    .arg(mediumDateFormat().format(first), mediumDateFormat().format(last));
        break;
    }
    case Range::month: {
        const QDate date = selectedDay.toLocalTime().date();
        // The title needs only the month, so plain midnight on the 1st will do, whatever the day
        // start. The extra "month" given to translate below tells this text apart from the one-day
        // title, which has the same wording.
        const QDateTime monthStart = date.isValid() ? QDate(date.year(), date.month(), 1).startOfDay() : selectedDay;
        //: Title of an exported month schedule PDF. Placeholder is the month.
        title = QCoreApplication::translate("ScheduleExport", "Schedule — %1", "month")
                    .arg(monthTitleFormat().format(monthStart));
        break;
    }
    }
    return { title, ScheduleDayGroup::groups(tasks, days, dayStartMinutes) };
}

// Takes one span from the start of the first day to the end of the last, so days must be in
// ascending order; tasks in a gap between them would be included. An empty list or an invalid
// bound gives no tasks.
QList<Task> tasksInDays(const DayIndex& index, const QList<QDateTime>& days, int dayStartMinutes)
{
    QList<Task> result;
    if (days.isEmpty())
        return result;
    const int minutes = logicalday::clampMinutes(dayStartMinutes);
    const QDateTime start = logicalday::start(days.first(), minutes);
    const QDateTime end = logicalday::end(days.last(), minutes);
    if (!start.isValid() || !end.isValid())
        return result;
    const QList<Task>& tasks = index.store().tasks();
    // The places are positions in the store's task list, so that list must not change between this
    // lookup and the copying.
    for (const qsizetype place : index.placesStartingBetween(start.toMSecsSinceEpoch(), end.toMSecsSinceEpoch()))
        result << tasks.at(place);
    return result;
}

// Only the date goes into the name, so two exports of one format on the same day propose the same
// name.
QString proposedFileName(const QDateTime& exportedAt, bool asCSV)
{
    return QStringLiteral("Quorent Schedule ") + fileStampFormat().format(exportedAt)
        + (asCSV ? QStringLiteral(".csv") : QStringLiteral(".pdf"));
}

SaveResult exportSchedule(bool asCSV, Range range, const QDateTime& selectedDay, int dayStartMinutes, bool use24Hour,
    const QList<Task>& tasks, const QDateTime& now, ScheduleSaveChooser& chooser, Qt::DayOfWeek firstWeekday)
{
    // A snapshot: the content is fixed before the chooser opens.
    const Content content = exportContent(range, selectedDay, dayStartMinutes, tasks, firstWeekday);
    const QString fileName = proposedFileName(now, asCSV);
    // The CSV text is an argument of save, so it too is complete before the chooser is asked.
    if (asCSV)
        return save(csv(content.groups, use24Hour), fileName, QString::fromLatin1(csvContentType), chooser);
    const ScheduleExportView view { content.title, content.groups, use24Hour, now };
    const std::optional<QByteArray> pdf = pdfData(view);
    // Returned with an empty path, as none has been chosen yet; a failed write in save reports the
    // chosen path.
    if (!pdf) {
        qCWarning(lcExport) << "[ScheduleExport] no PDF could be made";
        //: Shown when the schedule could not be turned into a PDF.
        return { SaveResult::Status::failed, {},
            QCoreApplication::translate("ScheduleExport", "The PDF could not be made.") };
    }
    return save(*pdf, fileName, QString::fromLatin1(pdfContentType), chooser);
}

} // namespace ScheduleExport
