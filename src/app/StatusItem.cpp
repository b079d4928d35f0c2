#include "app/StatusItem.h"

#include "model/BlockClock.h"
#include "model/Formatters.h"
#include "model/TaskOrdering.h"
#include "platform/DateFormat.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "ui/DisplayText.h"

#include <algorithm>

namespace {

enum class Style { iconAndTimer, timerOnly, iconBadge };
enum class Mode { countdown, stopwatch };
enum class Fill { taskColor, timeBased, white };

Style readStyle(const Defaults& defaults)
{
    const QString raw = settings::menuBarStyle.read(defaults);
    if (raw == QLatin1String("timerOnly"))
        return Style::timerOnly;
    if (raw == QLatin1String("iconBadge"))
        return Style::iconBadge;
    return Style::iconAndTimer;
}

Mode readMode(const Defaults& defaults)
{
    const QString raw = settings::timerDisplayMode.read(defaults);
    return raw == QLatin1String("stopwatch") ? Mode::stopwatch : Mode::countdown;
}

Fill readFill(const Defaults& defaults)
{
    const QString raw = settings::menuBarFillColor.read(defaults);
    if (raw == QLatin1String("timeBased"))
        return Fill::timeBased;
    if (raw == QLatin1String("white"))
        return Fill::white;
    return Fill::taskColor;
}

// A clock time without its day-period marker: "9:30 AM" gives "9:30".
QString compactTime(const QString& time)
{
    QString digits;
    for (const QChar c : time)
        if (c.isDigit() || c == QLatin1Char(':'))
            digits += c;
    return digits;
}

} // namespace

StatusItem::StatusItem(Defaults& defaults, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
{
    // What shows until the first update replaces it.
    m_appearance.title = QStringLiteral("01:00");
    m_appearance.compactTitle = QStringLiteral("1");
    m_appearance.image = StatusItemAppearance::Image::templateIcon;
}

QString StatusItem::clockText(qint64 seconds) { return blockclock::clockText(seconds); }

QString StatusItem::compactClockText(qint64 seconds)
{
    if (seconds >= 3600)
        //: Tray icon text when the icon is too small for the whole clock: whole hours left or elapsed, e.g. "2h".
        return tr("%1h").arg(seconds / 3600);
    if (seconds >= 60)
        return QString::number(seconds / 60);
    //: Tray icon text when the icon is too small for the whole clock: seconds in the last minute, e.g. "45s".
    return tr("%1s").arg(seconds);
}

void StatusItem::update(const QDateTime& now, const QList<Task>& tasks)
{
    const Task* running = runningTask(tasks, now);
    update(blockclock::instantMs(now), running, nextTask(tasks, now));
}

void StatusItem::update(qint64 nowMs, const Task* running, const Task* upcoming)
{
    const Style style = readStyle(m_defaults);
    StatusItemAppearance next;
    bool hasGauge = false;

    if (running) {
        const qint64 startMs = blockclock::instantMs(*running->startTime);
        const qint64 endMs = blockclock::instantMs(*running->endTime);
        const Mode mode = readMode(m_defaults);
        const qint64 remaining = blockclock::remainingSeconds(endMs, nowMs);
        const double left = blockclock::remainingFraction(startMs, endMs, nowMs);
        switch (readFill(m_defaults)) {
        case Fill::timeBased:
            // Green with the whole block ahead, through yellow, to red at the end.
            next.gaugeColor = QColor::fromHsvF(float(left / 3.0), 0.8f, 0.95f);
            break;
        case Fill::white:
            next.gaugeColor = std::nullopt;
            break;
        case Fill::taskColor:
            next.gaugeColor = paletteColor(running->colorIndex).value_or(systemBlue);
            break;
        }
        next.gaugeFraction = mode == Mode::stopwatch ? blockclock::elapsedFraction(startMs, endMs, nowMs) : left;
        hasGauge = true;

        // Titles are capped: the tooltip is built and sent again every second.
        if (mode == Mode::stopwatch) {
            const QString clock = clockText(blockclock::elapsedSeconds(startMs, nowMs));
            next.title = clock;
            next.compactTitle = compactClockText(blockclock::elapsedSeconds(startMs, nowMs));
            //: Tray item tooltip and accessible description while a stopwatch task runs. 1: task title, 2: elapsed
            //: clock time (mm:ss or hh:mm:ss).
            next.description = tr("Quorent: %1, %2 elapsed").arg(displaytext::capped(running->title), clock);
        } else {
            const QString clock = clockText(remaining);
            next.title = clock;
            next.compactTitle = compactClockText(remaining);
            //: Tray item tooltip and accessible description while a time block counts down. 1: task title, 2: remaining
            //: clock time (mm:ss or hh:mm:ss).
            next.description = tr("Quorent: %1, %2 remaining").arg(displaytext::capped(running->title), clock);
        }

        if (const Task* following = upcoming) {
            const bool use24 = settings::use24HourClock.read(m_defaults);
            //: Second line of the tray tooltip while a block runs. 1: the next block's title, 2: its start time.
            next.nextUp
                = tr("Next: %1 at %2")
                      .arg(displaytext::capped(following->title), timeFormatter(use24).format(*following->startTime));
        }

        // Urgency always follows the time left, also for the stopwatch.
        switch (blockclock::urgency(remaining)) {
        case blockclock::Urgency::urgent: {
            const bool old = m_flashRed;
            m_flashRed = !old;
            next.tint = old ? StatusTint::white : StatusTint::red;
            break;
        }
        case blockclock::Urgency::warning:
            next.tint = StatusTint::yellow;
            m_flashRed = true;
            break;
        case blockclock::Urgency::calm:
            next.tint = StatusTint::label;
            m_flashRed = true;
            break;
        }
        next.fontPointSize = 14;
        next.mediumWeight = true;
    } else {
        m_flashRed = true;
        next.tint = StatusTint::secondaryLabel;
        next.fontPointSize = 12;
        next.mediumWeight = false;
        if (upcoming) {
            const bool use24 = settings::use24HourClock.read(m_defaults);
            const QString time = timeFormatter(use24).format(*upcoming->startTime);
            next.title = time;
            next.compactTitle = compactTime(time);
            //: Tray item tooltip and accessible description when nothing is running but a later block exists. 1: task
            //: title, 2: its start time.
            next.description = tr("Quorent: next up %1 at %2").arg(displaytext::capped(upcoming->title), time);
        } else {
            next.title = QString();
            //: Tray item tooltip and accessible description when no block is running and none is upcoming.
            next.description = tr("Quorent: nothing scheduled");
        }
    }

    const auto icon = hasGauge ? StatusItemAppearance::Image::gauge : StatusItemAppearance::Image::templateIcon;
    switch (style) {
    case Style::timerOnly:
        next.image = StatusItemAppearance::Image::none;
        break;
    case Style::iconBadge:
        next.image = icon;
        next.title = QString();
        next.compactTitle = QString();
        next.tint = StatusTint::label;
        next.fontPointSize = 0;
        next.mediumWeight = false;
        break;
    case Style::iconAndTimer:
        next.image = icon;
        break;
    }
    if (!hasGauge) {
        next.gaugeColor = std::nullopt;
        next.gaugeFraction = 0;
    }

    if (next == m_appearance)
        return;
    m_appearance = next;
    emit changed();
}

QColor statusTintColor(StatusTint tint, const QColor& labelColor)
{
    switch (tint) {
    case StatusTint::label:
        return labelColor;
    case StatusTint::secondaryLabel: {
        QColor c = labelColor;
        c.setAlphaF(0.55f);
        return c;
    }
    case StatusTint::yellow:
        return systemYellow;
    case StatusTint::red:
        return systemRed;
    case StatusTint::white:
        return QColor(Qt::white);
    }
    return labelColor;
}
