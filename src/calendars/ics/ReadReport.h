#pragma once

#include "calendars/ics/CalendarFolder.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace calendarfolder {

// What reading one file had to say: said only of the read of it that is
// kept, together with the rest of its calendar's (CalendarReport).
struct FileNotes {
    // The file holds no calendar.
    bool notACalendar = false;
    // Titles cut and events or to-dos skipped for being too long to read.
    qsizetype cutTitles = 0;
    qsizetype skippedComponents = 0;
    // Events listed only up to `maxOccurrences` occurrences.
    qsizetype cappedEvents = 0;
    qsizetype maxOccurrences = 0;
    // Events read without their repeat rule, which could not be read.
    qsizetype refusedRules = 0;
    // Zone names neither the file nor the system defines: read as local time.
    QStringList unknownZones;
    // Zones whose events were skipped.
    QStringList skippedZones;
    // Zone definitions that could not be used and what stands in for each:
    // said once a read, of the file that met it first.
    QStringList zoneNotes;

    // Events or to-dos left out as unreadable, said on the calendar's line.
    int unreadable() const { return int(skippedComponents + refusedRules); }
};

// What one calendar's read left out, and why, said in one log line however
// many files it is about: the count of each kind and the first few names.
class CalendarReport {
public:
    explicit CalendarReport(QString calendarId)
        : m_calendarId(std::move(calendarId))
    {
    }

    void largeFile(const QString& name, qint64 bytes, qint64 maxBytes);
    void unreadFile(const QString& name, const QString& reason);
    void cutFile(const QString& name);
    void notes(const QString& name, const FileNotes& notes);
    // What the calendar's share of the caps left out: `listed` of `what`
    // were listed; the rest of `cutAtCap`, `notRead` files and `dropped`
    // items due later were not.
    void capped(
        qsizetype listed, const QString& what, const QStringList& cutAtCap, qsizetype notRead, qsizetype dropped);

    // The line; nothing when there is nothing to say.
    std::optional<QString> line() const;

private:
    // So many of a kind, in so many files (or zones), and the first few names.
    struct Kind {
        qsizetype count = 0;
        qsizetype named = 0;
        QStringList names;
    };
    void add(const QString& kind, const QString& name, qsizetype count = 1);

    QString m_calendarId;
    QStringList m_order;
    QHash<QString, Kind> m_kinds;
    qsizetype m_cutTitles = 0;
    qsizetype m_skippedComponents = 0;
    qsizetype m_maxOccurrences = 0;
    qint64 m_maxBytes = 0;
    // What stands in for the zone definitions that could not be used: the first few, and how many more.
    QStringList m_zoneNotes;
    qsizetype m_moreZoneNotes = 0;
    // Zone names nothing defines, each once (a bounded number counted).
    QSet<QString> m_unknownZones;
    QStringList m_unknownZonesShown;
    QString m_capped;
};

// At most `shown` of `names`, joined for a log line, and how many more.
QString firstNames(const QStringList& names, qsizetype count, qsizetype shown = 3);

} // namespace calendarfolder
