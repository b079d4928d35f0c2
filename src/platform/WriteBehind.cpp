#include "platform/WriteBehind.h"

#include <algorithm>
#include <climits>

WriteBehind::WriteBehind() { m_thread.setMaxThreadCount(1); }

WriteBehind::~WriteBehind() { flush(); }

void WriteBehind::queue(std::function<void()> work) { add({ std::move(work), false }); }

void WriteBehind::queueLatest(std::function<void()> work) { add({ std::move(work), true }); }

void WriteBehind::add(Piece piece)
{
    QMutexLocker l(&m_mutex);
    if (piece.latest && !m_pieces.empty() && m_pieces.back().latest)
        m_pieces.back() = std::move(piece);
    else
        m_pieces.push_back(std::move(piece));
    if (std::exchange(m_running, true))
        return;
    m_thread.start([this] { drain(); });
}

void WriteBehind::drain()
{
    for (;;) {
        Piece next;
        {
            QMutexLocker l(&m_mutex);
            if (m_pieces.empty()) {
                m_running = false;
                return;
            }
            next = std::move(m_pieces.front());
            m_pieces.pop_front();
        }
        next.work();
    }
}

bool WriteBehind::flush(QDeadlineTimer deadline)
{
    // -1 waits for ever; an expired deadline still looks once.
    const qint64 left = deadline.isForever() ? -1 : std::max<qint64>(0, deadline.remainingTime());
    return m_thread.waitForDone(int(std::min<qint64>(left, INT_MAX)));
}

bool WriteBehind::isBusy() const
{
    QMutexLocker l(&m_mutex);
    return m_running;
}
