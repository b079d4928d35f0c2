#pragma once

#include "platform/QuitDeadline.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QThreadPool>
#include <deque>
#include <functional>

// Work that waits for the disk (a write and its flush to disk, a removal),
// done behind the thread that asks for it: on a thread of its own, one piece
// at a time, in the order asked. The interface's thread never waits for a
// slow disk, a network home folder or a busy one.
//
// `queueLatest` is for the next whole content of one file: it replaces a
// piece queued that way which has not begun, so while one write waits for
// the disk, a burst of changes costs one more write, not one each.
//
// The owner keeps what it writes and reads it from memory; `flush` waits for
// everything queued so far (at quit, before a test reads the file), at quit
// no longer than the quit allows (a disk whose flush never returns holds a
// thread here, never the quit).
class WriteBehind {
public:
    WriteBehind();
    // Waits for everything queued (at quit, as flush does).
    ~WriteBehind();
    WriteBehind(const WriteBehind&) = delete;
    WriteBehind& operator=(const WriteBehind&) = delete;

    // Runs `work` after everything queued before it.
    void queue(std::function<void()> work);
    // The same, replacing the last piece queued this way when it is still
    // the last of the queue and has not begun.
    void queueLatest(std::function<void()> work);
    // Returns once everything queued so far has run, true; false when
    // `deadline` came first (while the app runs there is none; at quit, the
    // end of the quit's waits).
    bool flush(QDeadlineTimer deadline = quitdeadline::waitLimit());
    // True while something queued has not finished.
    bool isBusy() const;

private:
    struct Piece {
        std::function<void()> work;
        bool latest = false;
    };
    void add(Piece piece);
    void drain();

    mutable QMutex m_mutex;
    std::deque<Piece> m_pieces;
    bool m_running = false;
    // One thread: the pieces keep their order.
    QThreadPool m_thread;
};
