#include "app/TrayController.h"

#include "app/StatusItem.h"
#include "app/TrayIcon.h"
#include "model/BlockClock.h"
#include "model/DayIndex.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"

#include <algorithm>

TrayController::TrayController(Defaults& defaults, Clock& clock, DayIndex& index, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_clock(clock)
    , m_index(index)
{
    // Any of these may change the title, the tooltip, the colours or the icon.
    connect(&m_index.store(), &TaskManager::tasksChanged, this, &TrayController::markStale);
    connect(&m_defaults, &Defaults::changed, this, &TrayController::markStale);
}

TrayController::~TrayController() = default;

void TrayController::createStatusItem(bool showIcon)
{
    if (m_statusItem)
        return;
    m_statusItem = new StatusItem(m_defaults, this);
    if (!showIcon)
        return;
    m_trayIcon = new TrayIcon(*m_statusItem, this);
    connect(m_trayIcon, &TrayIcon::clicked, this, &TrayController::clicked);
    connect(m_trayIcon, &TrayIcon::quitRequested, this, &TrayController::quitRequested);
}

void TrayController::whenIconSettled(QObject* context, std::function<void()> fn)
{
    if (!m_trayIcon || m_trayIcon->isSettled()) {
        fn();
        return;
    }
    connect(m_trayIcon, &TrayIcon::settled, context, std::move(fn), Qt::SingleShotConnection);
}

void TrayController::startTick()
{
    if (m_timer)
        m_timer->stop();
    else
        m_timer = new ClockTimer(m_clock, this);
    m_timer->setSingleShot(true);
    connect(m_timer, &ClockTimer::timeout, this, &TrayController::tick, Qt::UniqueConnection);
    const qint64 nowMs = m_clock.nowMs();
    armTick(nowMs, tickIntervalMs);
    // The real title replaces the placeholder before the first tick.
    m_stale = true;
    refreshAt(nowMs);
}

void TrayController::armTick(qint64 nowMs, qint64 delayMs)
{
    if (delayMs == noTick) {
        m_timer->stop();
        return;
    }
    m_nextTickMs = nowMs + delayMs;
    m_timer->start(delayMs);
}

void TrayController::markStale()
{
    m_stale = true;
    // A change shows at the next second's tick, not only at the next idle wake.
    if (!m_timer)
        return;
    const qint64 nowMs = m_clock.nowMs();
    if (!m_timer->isActive() || m_nextTickMs - nowMs > tickIntervalMs)
        armTick(nowMs, tickIntervalMs);
}

void TrayController::setWallClockWatched(bool watched) { m_wallClockWatched = watched; }

void TrayController::wallClockChanged()
{
    m_stale = true;
    // The armed tick's time was reckoned before the jump and means nothing
    // now: after a resume it may lie hours behind, while the timer still
    // waits out its whole delay. A tick comes a second from now instead.
    if (m_timer)
        armTick(m_clock.nowMs(), tickIntervalMs);
}

qint64 TrayController::nextTickDelay(qint64 nowMs) const
{
    if (!m_showsIdle || m_stale)
        return tickIntervalMs;
    // Idle, nothing shown changes before the next start or end (a block of no
    // length ends without running). A clock set back or forward is reported,
    // or else caught by the minute's wake.
    const qint64 capMs = m_wallClockWatched ? std::numeric_limits<qint64>::max() : nowMs + idleRefreshMs;
    qint64 until = std::min(capMs, m_idleUntilMs);
    const QList<DayIndex::BlockEnd> ends = m_index.endsBetween(nowMs, until);
    if (!ends.isEmpty())
        until = std::min(until, ends.first().endMs);
    if (until == std::numeric_limits<qint64>::max())
        return noTick;
    const qint64 delay = std::max<qint64>(until - nowMs, 1);
    // Long timers may run a little late; a start or end is closed in on.
    if (until < capMs && delay > 2 * tickIntervalMs)
        return delay * 9 / 10;
    return delay;
}

bool TrayController::isTickPending() const { return m_timer && m_timer->isActive(); }

QRect TrayController::iconGeometry() const { return m_trayIcon ? m_trayIcon->geometry() : QRect(); }

void TrayController::tick()
{
    const qint64 nowMs = m_clock.nowMs();
    refreshAt(nowMs);
    if (m_timer)
        armTick(nowMs, nextTickDelay(nowMs));
    emit ticked(nowMs);
}

void TrayController::refresh() { refreshAt(m_clock.nowMs()); }

void TrayController::refreshAt(qint64 nowMs)
{
    if (!m_statusItem)
        return;
    const Task* running = m_index.runningTask(nowMs);
    // Idle, the look holds until the next block starts; a clock set back
    // and the minute's check work it out again.
    const bool idleLookHolds = !running && m_showsIdle && !m_stale && nowMs >= m_refreshedAtMs
        && nowMs - m_refreshedAtMs < idleRefreshMs && nowMs < m_idleUntilMs;
    if (idleLookHolds)
        return;
    const Task* next = m_index.nextTask(nowMs);
    m_statusItem->update(nowMs, running, next);
    m_stale = false;
    m_showsIdle = running == nullptr;
    m_refreshedAtMs = nowMs;
    m_idleUntilMs = !running && next ? blockclock::instantMs(*next->startTime) : std::numeric_limits<qint64>::max();
}
