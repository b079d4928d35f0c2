#include "app/TrayController.h"

#include "app/StatusItem.h"
#include "app/TrayIcon.h"
#include "model/BlockClock.h"
#include "model/DayIndex.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"

TrayController::TrayController(Defaults& defaults, Clock& clock, DayIndex& index, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_clock(clock)
    , m_index(index)
{
    // Any of these may change the title, the tooltip, the colours or the icon.
    connect(&m_index.store(), &TaskManager::tasksChanged, this, [this] { m_stale = true; });
    connect(&m_defaults, &Defaults::changed, this, [this] { m_stale = true; });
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

void TrayController::startTick()
{
    if (m_timer)
        m_timer->stop();
    else
        m_timer = new ClockTimer(m_clock, this);
    connect(m_timer, &ClockTimer::timeout, this, &TrayController::tick, Qt::UniqueConnection);
    m_timer->start(tickIntervalMs);
    // The real title replaces the placeholder before the first tick.
    m_stale = true;
    refreshAt(m_clock.now());
}

bool TrayController::isTickRunning() const { return m_timer && m_timer->isActive(); }

QRect TrayController::iconGeometry() const { return m_trayIcon ? m_trayIcon->geometry() : QRect(); }

void TrayController::tick()
{
    const QDateTime now = m_clock.now();
    refreshAt(now);
    emit ticked(now);
}

void TrayController::refresh() { refreshAt(m_clock.now()); }

void TrayController::refreshAt(const QDateTime& now)
{
    if (!m_statusItem)
        return;
    const qint64 nowMs = blockclock::instantMs(now);
    const Task* running = m_index.runningTask(nowMs);
    // Idle, the look holds until the next block starts; a clock set back
    // and the minute's check work it out again.
    const bool idleLookHolds = !running && m_showsIdle && !m_stale && nowMs >= m_refreshedAtMs
        && nowMs - m_refreshedAtMs < idleRefreshMs && nowMs < m_idleUntilMs;
    if (idleLookHolds)
        return;
    const Task* next = m_index.nextTask(nowMs);
    m_statusItem->update(now, running, next);
    m_stale = false;
    m_showsIdle = running == nullptr;
    m_refreshedAtMs = nowMs;
    m_idleUntilMs = !running && next ? blockclock::instantMs(*next->startTime) : std::numeric_limits<qint64>::max();
}
