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
    qint64 instantOf(qint64 wall) const;

private:
    enum class Kind { utc, local, system, defined };
    Kind m_kind = Kind::utc;
    QTimeZone m_system;
    std::shared_ptr<DefinedZone> m_defined;
};

// The system's zone for a TZID: its name, a name at the end of a longer one
// ("/example.org/2024a/Europe/Berlin"), or a Windows name. Only names the
// system lists are looked up.
std::optional<QTimeZone> systemZone(const QString& tzid);

// The zones one calendar (VCALENDAR) of a file names.
class ZoneTable {
public:
    // `definitions` are the calendar's VTIMEZONE components.
    ZoneTable(const QList<ComponentText>& definitions, const QString& fileName, const QString& calendarId,
        ReadBudget& budget);

    // The clock of a time: UTC, its TZID's zone, or the local one for a
    // time without zone and a TZID nothing defines. Nothing when the file's
    // own definition is too costly to read and the system has no zone of
    // that name: what is in that zone is skipped (logged once).
    std::optional<Zone> zoneOf(const IcalTime& time);
    std::optional<Zone> named(const QString& tzid);

private:
    QHash<QString, ComponentText> m_definitions;
    QHash<QString, std::optional<Zone>> m_zones;
    QString m_fileName;
    QString m_calendarId;
    ReadBudget& m_budget;
};

} // namespace calendarfolder
