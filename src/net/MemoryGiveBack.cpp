#include "net/MemoryGiveBack.h"

// Any of the C library's headers names it (__GLIBC__).
#include <cstddef>

#ifdef __GLIBC__
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <malloc.h>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <utility>
#endif

namespace net::memory {

#ifdef __GLIBC__

namespace {

    class GiveBack {
    public:
        using Steady = std::chrono::steady_clock;
        // No large answer for this long: a burst is over.
        static constexpr std::chrono::milliseconds quiet { 200 };
        // Answers that never pause still get their pages back this often.
        static constexpr std::chrono::seconds longest { 5 };

        static GiveBack& shared()
        {
            // Never destroyed: its thread may outlive every static.
            static GiveBack* const giveBack = new GiveBack;
            return *giveBack;
        }

        void ask()
        {
            watchMainThread();
            bool wake = false;
            {
                std::lock_guard lock(m_mutex);
                m_lastAsked = Steady::now();
                if (!m_asked)
                    m_firstAsked = m_lastAsked;
                wake = !std::exchange(m_asked, true);
            }
            // Only the first ask since the last give-back wakes the thread;
            // while it waits for a pause it looks again on its own.
            if (wake)
                m_wake.notify_one();
        }

    private:
        GiveBack()
        {
            std::thread([this] { run(); }).detach();
        }

        // Tells the trimming thread when the main thread's event loop is
        // about to sleep, while it waits for that. Once, from any thread;
        // without an application (or its event loop) there is no main
        // thread to wait for.
        void watchMainThread()
        {
            if (m_watching.exchange(true))
                return;
            QCoreApplication* application = QCoreApplication::instance();
            QAbstractEventDispatcher* dispatcher
                = application ? QAbstractEventDispatcher::instance(application->thread()) : nullptr;
            if (!dispatcher)
                return;
            // Runs on the main thread at every turn of its loop: one load
            // unless the trimming thread waits.
            QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [this] {
                if (!m_waitingForIdle.load(std::memory_order_relaxed))
                    return;
                {
                    std::lock_guard lock(m_mutex);
                    m_waitingForIdle = false;
                    m_mainIdle = true;
                }
                m_wake.notify_one();
            });
            // Gone with the application: no main thread to wait for then.
            QObject::connect(dispatcher, &QObject::destroyed, [this] {
                {
                    std::lock_guard lock(m_mutex);
                    m_hasMainThread = false;
                }
                m_wake.notify_one();
            });
            std::lock_guard lock(m_mutex);
            m_hasMainThread = true;
        }

        void run()
        {
            pthread_setname_np(pthread_self(), "quorent-trim");
            std::unique_lock lock(m_mutex);
            for (;;) {
                m_wake.wait(lock, [this] { return m_asked; });
                // Within a burst: wait for its pause.
                for (;;) {
                    const Steady::time_point due = std::min(m_lastAsked + quiet, m_firstAsked + longest);
                    if (Steady::now() >= due)
                        break;
                    m_wake.wait_until(lock, due);
                }
                m_asked = false;
                // Then for the main thread to wait for work.
                m_mainIdle = false;
                m_waitingForIdle = m_hasMainThread;
                m_wake.wait(lock, [this] { return m_mainIdle || !m_hasMainThread; });
                m_waitingForIdle = false;
                lock.unlock();
                malloc_trim(0);
                lock.lock();
            }
        }

        std::mutex m_mutex;
        std::condition_variable m_wake;
        bool m_asked = false;
        Steady::time_point m_firstAsked;
        Steady::time_point m_lastAsked;
        std::atomic<bool> m_watching { false };
        bool m_hasMainThread = false;
        // Set by the trimming thread while it waits for the main thread's
        // loop to sleep; read there at each turn.
        std::atomic<bool> m_waitingForIdle { false };
        bool m_mainIdle = false;
    };

} // namespace

void giveBackSoon() { GiveBack::shared().ask(); }

#else

void giveBackSoon() { }

#endif

} // namespace net::memory
