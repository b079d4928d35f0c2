#pragma once

#include "model/Task.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class QPainter;

// One day of an export: the day as the caller listed it and the tasks of
// its logical day in schedule order.
struct ScheduleDayGroup {
    QDateTime day;
    QList<Task> tasks;

    // One group per entry of `days`, in order, duplicates included. A task
    // belongs to a day when its start (its creation when it has none) lies
    // in that day's logical day; done and open tasks alike.
    static QList<ScheduleDayGroup> groups(const QList<Task>& tasks, const QList<QDateTime>& days, int dayStartMinutes);

    friend bool operator==(const ScheduleDayGroup&, const ScheduleDayGroup&) = default;
};

// The printable page of an export: 612 points wide, as tall as its content.
struct ScheduleExportView {
    static constexpr double pageWidth = 612;
    static constexpr double inset = 28;

    QString title;
    QList<ScheduleDayGroup> groups;
    bool use24Hour = false;
    // When the export was made, for the stamp under the title.
    QDateTime exportedAt;

    // The laid-out size in points.
    QSizeF size() const;
    // Draws the page at (0, 0) in points.
    void paint(QPainter& painter) const;

private:
    // Lays the page out, drawing when given a painter; the height.
    double layOut(QPainter* painter) const;
};

// Where an export is written. The app asks the user with a file dialog;
// tests answer themselves.
class ScheduleSaveChooser {
public:
    virtual ~ScheduleSaveChooser() = default;
    // The path to write, proposing `fileName`; nothing when cancelled.
    // `contentType` is "text/csv" or "application/pdf".
    virtual std::optional<QString> chooseSavePath(const QString& fileName, const QString& contentType) = 0;
};

class DayIndex;

namespace ScheduleExport {

inline constexpr auto csvContentType = "text/csv";
inline constexpr auto pdfContentType = "application/pdf";

// The CSV text: the header line, then one line per task of every group.
QString csv(const QList<ScheduleDayGroup>& groups, bool use24Hour);
// One field as written: quoted when it holds a comma, a quote, a line feed
// or a carriage return.
QString csvField(const QString& field);
// Text from the user or another machine as a cell a spreadsheet will not run
// as a formula: one starting with =, +, -, @, a tab or a carriage return gets
// a leading single quote; any other text is returned unchanged.
QString inertCell(const QString& text);

// A one-page PDF of the given size in points, drawn by `draw`; nothing when
// no document could be made.
std::optional<QByteArray> pdfData(QSizeF size, const std::function<void(QPainter&)>& draw);
// The page of `view` as PDF.
std::optional<QByteArray> pdfData(const ScheduleExportView& view);

struct SaveResult {
    enum class Status { saved, cancelled, failed };
    Status status = Status::cancelled;
    QString path;
    // Why a write failed, for the user.
    QString error;
    friend bool operator==(const SaveResult&, const SaveResult&) = default;
};

// Asks `chooser` for a path and writes the bytes there in one piece: a write
// that fails leaves any file already at the path as it was.
SaveResult save(
    const QByteArray& data, const QString& fileName, const QString& contentType, ScheduleSaveChooser& chooser);
SaveResult save(const QString& text, const QString& fileName, const QString& contentType, ScheduleSaveChooser& chooser);

// What the schedule shows when the export is chosen.
enum class Range { day, week, month };

struct Content {
    QString title;
    QList<ScheduleDayGroup> groups;
};

// The days of the range around `selectedDay` (the day itself; Monday to
// Sunday of its week; every day of its month), the page title and the groups.
// The week runs from `firstWeekday`.
QList<QDateTime> rangeDays(
    Range range, const QDateTime& selectedDay, int dayStartMinutes, Qt::DayOfWeek firstWeekday = Qt::Monday);
Content exportContent(Range range, const QDateTime& selectedDay, int dayStartMinutes, const QList<Task>& tasks,
    Qt::DayOfWeek firstWeekday = Qt::Monday);
// The store's tasks placed (by start, or creation without one) from the
// first day's logical start to the last day's end, in store order, from its
// day index: what an export of `days` needs, found without a walk over the
// whole store.
QList<Task> tasksInDays(const DayIndex& index, const QList<QDateTime>& days, int dayStartMinutes);
// "Quorent Schedule 2026-12-13.csv": the day of the export, not of the range.
QString proposedFileName(const QDateTime& exportedAt, bool asCSV);

// The whole command: content, CSV text or PDF page, the chooser, the write.
// A PDF that cannot be made is a failure with a message.
SaveResult exportSchedule(bool asCSV, Range range, const QDateTime& selectedDay, int dayStartMinutes, bool use24Hour,
    const QList<Task>& tasks, const QDateTime& now, ScheduleSaveChooser& chooser,
    Qt::DayOfWeek firstWeekday = Qt::Monday);

} // namespace ScheduleExport
