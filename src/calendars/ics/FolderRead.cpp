#include "calendars/ics/FolderRead.h"

#include "calendars/ics/CalendarZones.h"
#include "calendars/ics/ReadBudget.h"
#include "calendars/ics/ReadReport.h"

#include <QDir>
#include <algorithm>

namespace calendarfolder {

namespace {

    // One calendar's read under way.
    template <typename Item> struct CalendarRead {
        explicit CalendarRead(const QString& id)
            : report(id)
        {
            left.calendarId = id;
        }
        // The events of each file, in name order.
        QList<QList<Item>> kept;
        // The to-dos kept, each with its file, soonest due first.
        QList<std::pair<qsizetype, Item>> dueFirst;
        // Its share of the read's cap, and how much of it is listed.
        qsizetype cap = 0;
        qsizetype used = 0;
        // Left out for the cap: to-dos due later, files not read, files whose rest was.
        qsizetype dropped = 0;
        qsizetype notRead = 0;
        QStringList cutAtCap;
        LeftOut left;
        CalendarReport report;
    };

    template <typename Item>
    void noteProblem(CalendarRead<Item>& r, const QString& name, const FileProblem& problem, qint64 maxBytes)
    {
        if (problem.tooLarge) {
            ++r.left.largeFiles;
            r.report.largeFile(name, problem.size, maxBytes);
            return;
        }
        ++r.left.unreadFiles;
        if (r.left.failures.size() < 3 && !r.left.failures.contains(problem.failure))
            r.left.failures << problem.failure;
        r.report.unreadFile(name, failureText(problem.failure));
    }

} // namespace

QString failureText(const FileFailure& failure)
{
    switch (failure.kind) {
    case FileFailure::Kind::link:
        return QStringLiteral("a link is not followed");
    case FileFailure::Kind::notAFile:
        return QStringLiteral("not a regular file");
    case FileFailure::Kind::system:
        break;
    }
    return failure.reason;
}

template <typename Item>
std::optional<QList<QList<QList<Item>>>> readCalendars(
    const QList<CalendarSource>& sources, const Limits& limits, const Reading<Item>& reading, QList<LeftOut>* leftOut)
{
    // Past a cap the soonest due to-dos are kept, and the events of the files read first.
    constexpr bool soonest = std::is_same_v<Item, LocalReminder>;
    ReadBudget budget(limits);
    ZoneCache zones;
    // The local clock as it is now, should it have changed since the last read.
    Zone::startRead();
    const auto guarantee = [&limits](qint64 bytes) {
        return std::max<qint64>(0, limits.guaranteedStepsPerFile)
            + std::max<qint64>(0, limits.guaranteedStepsPerByte) * std::max<qint64>(0, bytes);
    };
    const auto inFileOrder = [](const std::pair<qsizetype, Item>& a, const std::pair<qsizetype, Item>& b) {
        if constexpr (soonest)
            return byDueDate(a.second, b.second) || (!byDueDate(b.second, a.second) && a.first < b.first);
        return a.first < b.first;
    };

    // Calendars smallest first: what one leaves of the caps goes to those after it.
    QList<qsizetype> order;
    QList<qint64> calendarBytes;
    QList<CalendarRead<Item>> reads;
    for (qsizetype c = 0; c < sources.size(); ++c) {
        qint64 bytes = 0;
        for (const FileSource& f : sources.at(c).files)
            bytes += std::max<qint64>(0, f.size);
        calendarBytes << bytes;
        order << c;
        reads.append(CalendarRead<Item>(sources.at(c).calendar.id));
        reads.last().kept.resize(sources.at(c).files.size());
    }
    std::stable_sort(order.begin(), order.end(),
        [&calendarBytes](qsizetype a, qsizetype b) { return calendarBytes.at(a) < calendarBytes.at(b); });

    const auto load = [&](const CalendarSource& source, CalendarRead<Item>& r, const FileSource& f) {
        if (f.bytes)
            return f.bytes;
        FileProblem problem;
        std::optional<QByteArray> bytes
            = readRegularFile(QDir(source.folder).filePath(f.name), limits.maxFileBytes, &problem);
        if (!bytes && !readsCancelled())
            noteProblem(r, f.name, problem, limits.maxFileBytes);
        return bytes;
    };
    const auto room = [&limits](const CalendarRead<Item>& r) {
        const qsizetype perFile = std::max<qsizetype>(0, limits.maxEventsPerFile);
        return soonest ? std::min(perFile, r.cap) : std::min(perFile, std::max<qsizetype>(0, r.cap - r.used));
    };
    // What is kept of a file's read, and what it left out.
    const auto keep = [&](CalendarRead<Item>& r, const FileSource& file, qsizetype index, QList<Item> items,
                          const FileNotes& notes, qsizetype leftOutForCap, bool cut) {
        r.report.notes(file.name, notes);
        if (cut) {
            r.report.cutFile(file.name);
            ++r.left.cutFiles;
        }
        r.left.unreadable += notes.unreadable();
        for (const QString& zone : notes.skippedZones)
            if (!r.left.zones.contains(zone))
                r.left.zones << zone;
        if (leftOutForCap > 0) {
            r.left.capped = true;
            if constexpr (soonest)
                r.dropped += leftOutForCap;
            else
                r.cutAtCap << file.name;
        }
        if constexpr (soonest) {
            for (Item& item : items)
                r.dueFirst << std::pair { index, std::move(item) };
            if (r.dueFirst.size() > 2 * r.cap + 64) {
                r.dropped += r.dueFirst.size() - r.cap;
                std::stable_sort(r.dueFirst.begin(), r.dueFirst.end(), inFileOrder);
                r.dueFirst.resize(r.cap);
            }
        } else {
            r.used += items.size();
            r.kept[index] = std::move(items);
        }
    };

    // Calendar by calendar, each its files smallest first: every file with
    // its guarantee, so an ordinary one is read whole whatever the others
    // hold, and a part of the extra allowance for what needs more; each
    // calendar's part alike, each file's alike within it, what one leaves
    // going to those after it.
    qsizetype capLeft = std::max<qsizetype>(0, limits.maxEventsPerRead);
    qint64 extraLeft = std::max<qint64>(0, limits.extraStepsPerRead);
    qsizetype calendarsLeft = sources.size();
    for (const qsizetype c : std::as_const(order)) {
        const CalendarSource& source = sources.at(c);
        CalendarRead<Item>& r = reads[c];
        r.cap = capLeft / std::max<qsizetype>(1, calendarsLeft);
        qint64 calendarExtra = extraLeft / std::max<qsizetype>(1, calendarsLeft);
        QList<qsizetype> bySize;
        for (qsizetype i = 0; i < source.files.size(); ++i)
            bySize << i;
        std::stable_sort(bySize.begin(), bySize.end(),
            [&source](qsizetype a, qsizetype b) { return source.files.at(a).size < source.files.at(b).size; });
        qsizetype filesLeft = bySize.size();
        for (const qsizetype i : std::as_const(bySize)) {
            const FileSource& file = source.files.at(i);
            const qint64 share = calendarExtra / std::max<qsizetype>(1, filesLeft--);
            if (readsCancelled())
                return std::nullopt;
            if (!soonest && r.used >= r.cap) {
                r.left.capped = true;
                ++r.notRead;
                continue;
            }
            const std::optional<QByteArray> bytes = load(source, r, file);
            if (!bytes)
                continue;
            budget.startFile(guarantee(bytes->size()), share);
            QList<Item> items;
            FileNotes notes;
            const qsizetype leftOutForCap
                = reading.read(*bytes, source.calendar, file.name, room(r), budget, zones, items, notes);
            if (budget.cancelled())
                return std::nullopt;
            const qint64 extra = std::min(budget.extraSteps(), share);
            calendarExtra -= extra;
            extraLeft -= extra;
            keep(r, file, i, std::move(items), notes, leftOutForCap, budget.fileCut());
        }
        const qsizetype listed = soonest ? std::min(r.cap, r.dueFirst.size()) : r.used;
        capLeft -= std::min(capLeft, listed);
        --calendarsLeft;
    }

    QList<QList<QList<Item>>> out(sources.size());
    for (qsizetype c = 0; c < sources.size(); ++c) {
        CalendarRead<Item>& r = reads[c];
        if constexpr (soonest) {
            std::stable_sort(r.dueFirst.begin(), r.dueFirst.end(), inFileOrder);
            if (r.dueFirst.size() > r.cap) {
                r.dropped += r.dueFirst.size() - r.cap;
                r.dueFirst.resize(r.cap);
                r.left.capped = true;
            }
            r.used = r.dueFirst.size();
            r.kept = { {} };
            for (auto& [file, item] : r.dueFirst)
                r.kept.first() << std::move(item);
        }
        if (r.left.capped)
            r.report.capped(r.used, reading.what, r.cutAtCap, r.notRead, r.dropped);
        // One line a calendar, however many of its files it is about.
        if (const std::optional<QString> line = r.report.line())
            qCWarning(lcCalendars).noquote() << *line;
        if (leftOut && !r.left.isEmpty())
            *leftOut << r.left;
        out[c] = std::move(r.kept);
    }
    return out;
}

template std::optional<QList<QList<QList<GoogleCalendarEvent>>>> readCalendars(
    const QList<CalendarSource>&, const Limits&, const Reading<GoogleCalendarEvent>&, QList<LeftOut>*);
template std::optional<QList<QList<QList<LocalReminder>>>> readCalendars(
    const QList<CalendarSource>&, const Limits&, const Reading<LocalReminder>&, QList<LeftOut>*);

} // namespace calendarfolder
