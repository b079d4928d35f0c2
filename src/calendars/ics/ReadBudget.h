#pragma once

#include "calendars/ics/CalendarFolder.h"

#include <QElapsedTimer>

namespace calendarfolder {

// What one read of the folder may spend, shared out among its files: each
// file gets a fair part of what is left (no more than a file's limit), and
// always its guarantee (so much, and so much a byte) before time counts
// against it, so that costly files cannot keep the cheap ones out, nor a
// busy machine cut them, while the guarantees of many tiny files add up to
// little. Steps are units of work of bounded time: bytes and lines scanned,
// bytes parsed, periods and days of the rules looked at, occurrences and
// zone lookups made. A read asked to stop (cancelReads()) stops at once.
class ReadBudget {
public:
    ReadBudget(const Limits& limits, qsizetype files);

    // The next file's share is set from what the read has left and the file's size.
    void startFile(qint64 bytes);
    void endFile();
    // Counts `steps`; false once the file's share is spent (and from then on).
    bool spend(qint64 steps);
    bool fileCut() const { return m_cut; }
    // Whether the read was stopped from outside rather than cut.
    bool cancelled() const { return m_cancelled; }

private:
    const Limits& m_limits;
    QElapsedTimer m_read;
    QElapsedTimer m_file;
    qsizetype m_filesLeft = 0;
    qint64 m_readSteps = 0;
    qint64 m_fileSteps = 0;
    qint64 m_shareSteps = 0;
    qint64 m_guaranteedSteps = 0;
    qint64 m_shareMicroseconds = 0;
    qint64 m_unchecked = 0;
    bool m_cut = false;
    bool m_cancelled = false;
};

} // namespace calendarfolder
