#pragma once

#include "calendars/ics/CalendarFolder.h"

#include <algorithm>

namespace calendarfolder {

// What reading one file may spend, in steps: units of work of bounded time
// (bytes and lines scanned, bytes parsed, periods and days of the rules
// looked at, occurrences and zone lookups made), counted the same on every
// machine, however fast, busy or short of memory it is. No clock is looked
// at: a read asked to stop (cancelReads()) stops at once.
class ReadBudget {
public:
    explicit ReadBudget(const Limits& limits);

    // The next file may spend its guarantee, and `extra` steps past it.
    void startFile(qint64 guarantee, qint64 extra = 0);
    // The file defines zones in so many bytes: their work is its own too.
    void addZoneBytes(qint64 bytes);
    // Counts `steps`; false once the file's allowance is spent (and from then on).
    bool spend(qint64 steps);
    bool fileCut() const { return m_cut; }
    // Whether the read was stopped from outside rather than cut.
    bool cancelled() const { return m_cancelled; }
    // Steps the file spent of its own allowance, and of them past its guarantee.
    qint64 fileSteps() const { return m_inAllowance ? m_kept.fileSteps : m_fileSteps; }
    qint64 extraSteps() const { return std::max<qint64>(0, fileSteps() - m_guarantee); }

private:
    friend class ZoneWork;
    void beginZoneWork();
    void endZoneWork();
    // The zones' allowance is spent: the work under way goes on the file's.
    bool leaveAllowance();

    const qint64 m_stepsPerZoneByte;
    qint64 m_fileSteps = 0;
    qint64 m_allowed = 0;
    qint64 m_guarantee = 0;
    qint64 m_unchecked = 0;
    bool m_cut = false;
    bool m_cancelled = false;
    // The read's allowance for work on zones, and the file's count kept
    // aside while it is spent.
    qint64 m_zoneStepsLeft = 0;
    int m_zoneDepth = 0;
    bool m_inAllowance = false;
    struct {
        qint64 fileSteps = 0;
        qint64 allowed = 0;
    } m_kept;
};

// Work on a zone (reading its definition, working out a year of its rules)
// while it lives: done once a read for every file that uses the zone, so it
// counts against the read's allowance for zones (`Limits::zoneStepsPerRead`)
// rather than the file that happens to need it first. Once that is spent the
// rest counts against the file, as its own work.
class ZoneWork {
public:
    explicit ZoneWork(ReadBudget& budget)
        : m_budget(budget)
    {
        m_budget.beginZoneWork();
    }
    ~ZoneWork() { m_budget.endZoneWork(); }
    ZoneWork(const ZoneWork&) = delete;
    ZoneWork& operator=(const ZoneWork&) = delete;

private:
    ReadBudget& m_budget;
};

} // namespace calendarfolder
