#pragma once

#include "calendars/ics/CalendarFolder.h"

namespace calendarfolder {

// The reading thread's own time (the processor time it used), in ns: what a
// busy machine's other work takes from it does not count against a read.
qint64 threadNs();

// What reading one file may spend: so many steps and so much of the read's
// clock. Steps are units of work of bounded time: bytes and lines scanned,
// bytes parsed, periods and days of the rules looked at, occurrences and
// zone lookups made; time is looked at every few hundred. A read asked to
// stop (cancelReads()) stops at once.
class ReadBudget {
public:
    // The read's clock starts here; it may run `limits.maxMillisecondsPerRead`.
    explicit ReadBudget(const Limits& limits);

    // The read's clock (the thread's own time since it began), and how far it may run.
    qint64 elapsedNs() const;
    qint64 readNs() const { return m_readNs; }

    // The next file may spend `steps` steps, until the read's clock shows
    // `untilNs` (as elapsedNs() does).
    void startFile(qint64 steps, qint64 untilNs);
    // Counts `steps`; false once the file's share is spent (and from then on).
    bool spend(qint64 steps);
    bool fileCut() const { return m_cut; }
    // Whether the read is past its bound on the wall clock: nothing more is read.
    bool wallPassed() const;
    // Whether the read was stopped from outside rather than cut.
    bool cancelled() const { return m_cancelled; }
    // Steps the file spent.
    qint64 fileSteps() const { return m_fileSteps; }

private:
    friend class ZoneWork;
    void beginZoneWork();
    void endZoneWork();

    const qint64 m_readStartNs;
    const qint64 m_readNs;
    const qint64 m_wallStartNs;
    const qint64 m_wallNs;
    qint64 m_fileSteps = 0;
    qint64 m_shareSteps = 0;
    qint64 m_deadlineNs = 0;
    qint64 m_unchecked = 0;
    bool m_cut = false;
    bool m_cancelled = false;
    // The read's allowance for work on zones, and the file's share kept
    // aside while it is spent.
    qint64 m_zoneStepsLeft = 0;
    qint64 m_zoneNsLeft = 0;
    int m_zoneDepth = 0;
    bool m_inAllowance = false;
    struct {
        qint64 fileSteps = 0;
        qint64 shareSteps = 0;
        qint64 deadlineNs = 0;
        qint64 unchecked = 0;
        qint64 startNs = 0;
    } m_kept;
};

// Work on a zone (reading its definition, working out a year of its rules)
// while it lives: done once a read for every file that uses the zone, so it
// counts against the read's allowance for zones (`Limits::zoneStepsPerRead`,
// `zoneMillisecondsPerRead`) rather than the file that happens to need it
// first. Once that is spent it counts against the file; a file whose zone
// work ran out of it is cut, as what was worked out is not whole.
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
