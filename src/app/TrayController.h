#pragma once

#include <QObject>
#include <QRect>
#include <functional>
#include <limits>

class ClockTimer;
class Clock;
class DayIndex;
class Defaults;
class StatusItem;
class TrayIcon;

// The tray and the app's tick. Each tick brings the status item up to the
// moment (the running block from the day index) and then reports the tick to
// the rest of the app. It comes every second while a block counts; while
// nothing runs, at the next block's start or end, a second after the tasks,
// the settings or the wall clock changed, and at no other time, so an idle
// app sleeps. Unless the wall clock's jumps are reported, an idle tick also comes
// at least once a minute. The icon is redrawn only when what it shows changed.
class TrayController : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 tickIntervalMs = 1000;
    static constexpr qint64 idleRefreshMs = 60 * 1000;

    TrayController(Defaults& defaults, Clock& clock, DayIndex& index, QObject* parent = nullptr);
    ~TrayController() override;

    // The status item, shown by a tray icon unless `showIcon` is off.
    void createStatusItem(bool showIcon);
    // Starts the tick; the status item's placeholder is replaced at once.
    void startTick();
    bool isTickRunning() const { return m_timer != nullptr; }
    // Whether a tick is due: idle with nothing ahead, none is.
    bool isTickPending() const;

    // With this on, wallClockChanged() is called whenever the wall clock is
    // set, the machine wakes or the time zone changes, and an idle tray
    // waits for the next start or end alone.
    void setWallClockWatched(bool watched);
    void wallClockChanged();

    StatusItem* statusItem() const { return m_statusItem; }
    TrayIcon* trayIcon() const { return m_trayIcon; }
    // Runs `fn` once the tray icon is on screen (TrayIcon::settled): at once
    // when it is, or when there is no icon.
    void whenIconSettled(QObject* context, std::function<void()> fn);
    // Where the icon sits on screen; empty when unknown.
    QRect iconGeometry() const;

    // One tick: the status item, then ticked().
    void tick();
    // Brings the status item up to the moment now, between ticks.
    void refresh();

signals:
    // The tick's instant, as UTC milliseconds.
    void ticked(qint64 nowMs);
    void clicked();
    void quitRequested();

private:
    // Brings the status item up to the instant `nowMs`, unless nothing it shows can have changed.
    void refreshAt(qint64 nowMs);
    void armTick(qint64 nowMs, qint64 delayMs);
    // A second while a block counts or something changed; idle, until the
    // next start or end (at most a minute unless the wall clock is watched),
    // or `noTick` with nothing ahead.
    qint64 nextTickDelay(qint64 nowMs) const;
    static constexpr qint64 noTick = -1;
    void markStale();

    Defaults& m_defaults;
    Clock& m_clock;
    DayIndex& m_index;
    StatusItem* m_statusItem = nullptr;
    TrayIcon* m_trayIcon = nullptr;
    ClockTimer* m_timer = nullptr;

    // What the last refresh showed, and until when an idle look holds.
    bool m_wallClockWatched = false;
    bool m_stale = true;
    bool m_showsIdle = false;
    qint64 m_refreshedAtMs = 0;
    qint64 m_idleUntilMs = std::numeric_limits<qint64>::max();
    qint64 m_nextTickMs = 0;
};
