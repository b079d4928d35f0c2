#pragma once

#include "calendars/ics/CalendarFolder.h"

#include <QElapsedTimer>

namespace calendarfolder {

// What one read of the folder may spend, shared out among its files: each
// file gets a fair part of what is left (no more than a file's limit), and
// always `guaranteedStepsPerFile` before time counts against it, so that
// costly files cannot keep the cheap ones out, nor a busy machine cut them.
// Steps are units of work: bytes scanned and parsed, periods and days of
// the rules looked at, occurrences made.
class ReadBudget {
public:
    ReadBudget(const Limits& limits, qsizetype files);

    // The next file's share is set from what the read has left.
    void startFile();
    void endFile();
    // Counts `steps`; false once the file's share is spent (and from then on).
    bool spend(qint64 steps);
    bool fileCut() const { return m_cut; }

private:
    const Limits& m_limits;
    QElapsedTimer m_read;
    QElapsedTimer m_file;
    qsizetype m_filesLeft = 0;
    qint64 m_readSteps = 0;
    qint64 m_fileSteps = 0;
    qint64 m_shareSteps = 0;
    qint64 m_shareMilliseconds = 0;
    qint64 m_unchecked = 0;
    bool m_cut = false;
};

} // namespace calendarfolder
