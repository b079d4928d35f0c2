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
struct FileNotes;

class Zone {
public:
    static Zone utc();
    // The local clock: one for the reading thread, its offsets kept until
    // the next read (startRead()).
    static Zone local();
    static Zone system(const QTimeZone& zone);
    static Zone defined(std::shared_ptr<DefinedZone> zone);
    // A read begins: the local clock's offsets are looked up afresh.
    static void startRead();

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
    // The offset a system's zone (`zone`) gives, `exact` at `instant`: from
    // the span between two of its changes that holds it, once looked up.
    qint64 spanned(const QTimeZone& zone, qint64 instant, qint64 exact) const;
    qint64 exactOffsetAt(qint64 instant) const;

    enum class Kind { utc, local, system, defined };
    Kind m_kind = Kind::utc;
    QTimeZone m_system;
    std::shared_ptr<DefinedZone> m_defined;
    // The spans of a system's or the local clock last looked at, shared by
    // the copies of the zone: an offset looked up anew costs far more than
    // the rest of an occurrence.
    struct Spans;
    std::shared_ptr<Spans> m_spans;
};

// The system's zone for a TZID: a zone of the system's database by its name
// (also an old one, "US/Eastern", "Asia/Calcutta", or a fixed one,
// "Etc/GMT-5"), a name at the end of a longer one
// ("/example.org/2024a/Europe/Berlin"), or a Windows name. A name is only
// looked up as the database spells names, so none leads out of it (a TZID
// is text from a file). `cached` tells whether the answer was known.
std::optional<QTimeZone> systemZone(const QString& tzid, bool* cached = nullptr);

// The zones the files of one read define, each worked out once: a
// definition (VTIMEZONE) by its TZID and text, however many files carry it,
// and what stands in for one that cannot be used (the system's zone of that
// name, or nothing: its events are skipped), said once a read. The work is
// the read's, not the file's that needs it first (ZoneWork).
class ZoneCache {
public:
    ZoneCache() = default;
    ZoneCache(const ZoneCache&) = delete;
    ZoneCache& operator=(const ZoneCache&) = delete;

    // The zone of `definition` (the TZID's in a file; none for one too large
    // to read), met in `fileName`. The inner nothing: its events are
    // skipped; the outer: the file's budget ran out first. What stands in
    // for a definition that cannot be used is added to `notes` the first time.
    std::optional<std::optional<Zone>> zone(const QString& tzid, const ComponentText* definition,
        const QString& fileName, ReadBudget& budget, QStringList& notes);

    // The system's zone `zone` of the name `tzid` as a clock, the same for
    // every file of the read.
    Zone systemClock(const QString& tzid, const QTimeZone& zone);

private:
    // By TZID and the length and hash of the definition's text; -1 for one too large to read.
    using Key = std::pair<QString, std::pair<qsizetype, size_t>>;
    std::optional<Zone> remember(const Key& key, const std::optional<Zone>& zone);
    QHash<QString, Zone> m_systemClocks;

    QHash<Key, std::optional<Zone>> m_zones;
};

// The zones one calendar (VCALENDAR) of a file names.
class ZoneTable {
public:
    // `definitions` are the calendar's VTIMEZONE components, `tooLarge` the
    // TZIDs of those too large to read. Zones whose events are skipped, and
    // those nothing defines, are added to `notes`.
    ZoneTable(const QList<const ComponentText*>& definitions, const QStringList& tooLarge, const QString& fileName,
        ReadBudget& budget, ZoneCache& cache, FileNotes& notes);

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
    ReadBudget& m_budget;
    ZoneCache& m_cache;
    FileNotes& m_notes;
};

} // namespace calendarfolder
