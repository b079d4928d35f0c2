#pragma once

#include "calendars/ics/IcalText.h"

#include <QHash>
#include <QString>
#include <QTimeZone>
#include <memory>
#include <optional>

// The clocks the times of a calendar file are read on: UTC, the local zone,
// a zone of the system's database, or one the file defines (VTIMEZONE),
// whose rules are expanded here only for the years asked about.
namespace calendarfolder {

class ReadBudget;
class DefinedZone;

class Zone {
public:
    static Zone utc();
    static Zone local();
    static Zone system(const QTimeZone& zone);
    static Zone defined(std::shared_ptr<DefinedZone> zone);

    // Seconds the clock is ahead of UTC at an instant (seconds since 1970).
    qint64 offsetAt(qint64 instant) const;
    qint64 wallAt(qint64 instant) const { return instant + offsetAt(instant); }
    // The instant a wall time names, as RFC 5545 (3.3.5) reads it: one that
    // does not exist (skipped by a change) with the offset before the gap,
    // one that exists twice as the first of the two.
    qint64 instantOf(qint64 wall) const { return reading(wall).first; }
    // How far instantOf() moves a wall time the clock skips past where it
    // would be (the gap's length); 0 for one that exists.
    qint64 movedBy(qint64 wall) const { return reading(wall).second; }

private:
    std::pair<qint64, qint64> reading(qint64 wall) const;

    enum class Kind { utc, local, system, defined };
    Kind m_kind = Kind::utc;
    QTimeZone m_system;
    std::shared_ptr<DefinedZone> m_defined;
};

// The system's zone for a TZID: a zone of the system's database by its name
// (also an old one, "US/Eastern", "Asia/Calcutta", or a fixed one,
// "Etc/GMT-5"), a name at the end of a longer one
// ("/example.org/2024a/Europe/Berlin"), or a Windows name. A name is only
// looked up as the database spells names, so none leads out of it (a TZID
// is text from a file). `cached` tells whether the answer was known.
std::optional<QTimeZone> systemZone(const QString& tzid, bool* cached = nullptr);

// The zone names of one file that neither the file nor the system defines,
// whose times were read as local time: said once for the file.
class UnknownZones {
public:
    void add(const QString& tzid);
    // The log line saying so; nothing when there are none.
    std::optional<QString> line(const QString& fileName, const QString& calendarId) const;

private:
    QStringList m_names;
    qsizetype m_more = 0;
};

// The zones the files of one read define, each worked out once: a
// definition (VTIMEZONE) by its TZID and text, however many files carry it,
// and what stands in for one that cannot be used (the system's zone of that
// name, or nothing: its events are skipped), said once in the log. The work
// is the read's, not the file's that needs it first (ZoneWork).
class ZoneCache {
public:
    ZoneCache() = default;
    ZoneCache(const ZoneCache&) = delete;
    ZoneCache& operator=(const ZoneCache&) = delete;

    // The zone of `definition` (the TZID's in a file; none for one too large
    // to read), met in `fileName` of `calendarId`. The inner nothing: its
    // events are skipped; the outer: the file's budget ran out first.
    std::optional<std::optional<Zone>> zone(const QString& tzid, const ComponentText* definition,
        const QString& fileName, const QString& calendarId, ReadBudget& budget);

private:
    std::optional<Zone> remember(const std::pair<QString, QByteArray>& key, const std::optional<Zone>& zone);

    // By TZID and definition text; an empty text for one too large to read.
    QHash<std::pair<QString, QByteArray>, std::optional<Zone>> m_zones;
};

// The zones one calendar (VCALENDAR) of a file names.
class ZoneTable {
public:
    // `definitions` are the calendar's VTIMEZONE components, `tooLarge` the
    // TZIDs of those too large to read. Zones whose events are skipped are
    // added to `skipped`, those nothing defines to `unknown`.
    ZoneTable(const QList<const ComponentText*>& definitions, const QStringList& tooLarge, const QString& fileName,
        const QString& calendarId, ReadBudget& budget, ZoneCache& cache, UnknownZones& unknown, QStringList& skipped);

    // The clock of a time: UTC, its TZID's zone, or the local one for a
    // time without zone and a TZID nothing defines. Nothing when neither
    // the file's own definition nor the system's zone of that name can be
    // used: what is in that zone is skipped.
    std::optional<Zone> zoneOf(const IcalTime& time);
    std::optional<Zone> named(const QString& tzid);

private:
    QHash<QString, const ComponentText*> m_definitions;
    QStringList m_tooLarge;
    QHash<QString, std::optional<Zone>> m_zones;
    QString m_fileName;
    QString m_calendarId;
    ReadBudget& m_budget;
    ZoneCache& m_cache;
    UnknownZones& m_unknown;
    QStringList& m_skipped;
};

} // namespace calendarfolder
