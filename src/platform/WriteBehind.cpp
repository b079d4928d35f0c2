#include "platform/WriteBehind.h"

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

void WriteBehind::flush() { m_thread.waitForDone(); }

bool WriteBehind::isBusy() const
{
    QMutexLocker l(&m_mutex);
    return m_running;
}
