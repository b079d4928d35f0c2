#pragma once

#include "model/Task.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

class Defaults;

// The colours the status item's text takes, resolved against the tray's
// palette when drawn.
enum class StatusTint { label, secondaryLabel, yellow, red, white };

// Everything the tray shows: the text (a panel that shows item labels puts
// it beside the icon; a classic tray has no text of its own, so there it is
// drawn into the icon), the icon and the tooltip.
struct StatusItemAppearance {
    enum class Image { none, gauge, templateIcon };

    QString title;
    // The title in as few characters as still tell it, for an icon too small
    // for the whole title: the minutes of the clock ("12"), whole hours
    // ("2h"), seconds in the last minute ("45s"), or the digits of a start
    // time ("9:30").
    QString compactTitle;
    StatusTint tint = StatusTint::label;
    int fontPointSize = 14;
    bool mediumWeight = true;
    Image image = Image::templateIcon;
    // Only for the gauge: its colour (none: the label colour) and how full it is.
    std::optional<QColor> gaugeColor;
    double gaugeFraction = 0;
    // Tooltip and accessible name.
    QString description;
    // While a block runs, the block after it ("Next: Lunch at 2:05 PM");
    // empty otherwise. Shown in the tooltip below the description.
    QString nextUp;

    friend bool operator==(const StatusItemAppearance&, const StatusItemAppearance&) = default;
};

// The tray's model: the running block's countdown or elapsed time coloured by
// urgency, the next block's start when nothing runs, and the gauge icon.
class StatusItem : public QObject {
    Q_OBJECT
public:
    explicit StatusItem(Defaults& defaults, QObject* parent = nullptr);

    const StatusItemAppearance& appearance() const { return m_appearance; }
    bool flashRed() const { return m_flashRed; }

    // Works the look out for the instant `nowMs` (UTC milliseconds, as a tick
    // has them: a local time's conversion asks the system for its zone each
    // time) from the settings, the running block and the next one to start
    // (the tooltip names it while a block runs); changed() only when it differs.
    void update(qint64 nowMs, const Task* running, const Task* next);
    // The same, with the running and next block found in the list.
    void update(const QDateTime& now, const QList<Task>& tasks);

    // "mm:ss" under an hour, "hh:mm:ss" from an hour on.
    static QString clockText(qint64 seconds);
    // The clock in few characters: whole hours from an hour on ("2h"), the
    // minutes under an hour ("12"), the seconds in the last minute ("45s").
    static QString compactClockText(qint64 seconds);

signals:
    void changed();

private:
    Defaults& m_defaults;
    StatusItemAppearance m_appearance;
    bool m_flashRed = true;
};

// The concrete colours of the tints.
QColor statusTintColor(StatusTint tint, const QColor& labelColor);
inline const QColor systemRed { 255, 59, 48 };
inline const QColor systemYellow { 255, 204, 0 };
inline const QColor systemBlue { 0, 122, 255 };
