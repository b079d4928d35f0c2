#pragma once

#include "alerts/AlertRescheduleOption.h"
#include "ui/AppTheme.h"

#include <QList>
#include <QWidget>
#include <functional>

class FaceButton;

// The look of one alert's reschedule chips; each alert builds its own.
struct AlertChipStyle {
    qreal fontSize = 13;
    int hPadding = 12;
    int vPadding = 7;
    qreal corner = 10;
    int spacing = 8;

    static AlertChipStyle popup() { return { 13, 12, 7, 10, 8 }; }
    static AlertChipStyle fullscreen() { return { 15, 16, 10, 12, 10 }; }
};

// The row of reschedule chips: one per quick option, then "Pick a time…".
// It only reports taps; the hosting alert decides what follows.
class AlertRescheduleChips : public QWidget {
    Q_OBJECT
public:
    AlertRescheduleChips(const AppTheme& appTheme, const AlertChipStyle& style, bool isEnabled,
        std::function<void(const AlertRescheduleOption&)> onSelect, std::function<void()> onPickTime,
        const QList<AlertQuickOption>& quickOptions, QWidget* parent = nullptr);

    // Drawn at 40 % and deaf to taps while disabled.
    void setRowEnabled(bool enabled);
    bool isRowEnabled() const { return isEnabled(); }

    // The quick chips in order, then the pick-a-time chip.
    QList<FaceButton*> chips() const { return m_chips; }
    FaceButton* pickTimeChip() const { return m_chips.isEmpty() ? nullptr : m_chips.last(); }
    const AlertChipStyle& style() const { return m_style; }

private:
    AlertChipStyle m_style;
    QList<FaceButton*> m_chips;
};
