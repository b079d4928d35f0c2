#pragma once

#include "settings/SettingsCardHost.h"

#include <QColor>
#include <QWidget>
#include <optional>

class FaceButton;
class QGraphicsOpacityEffect;
class QLabel;
class QVariantAnimation;
class ToggleSwitch;

// The 24-hour clock, the start of the logical day and the focus hours.
// Every press writes its setting at once; the labels follow the store.
class ClockSettingsCardView : public QWidget {
    Q_OBJECT
public:
    explicit ClockSettingsCardView(const SettingsCardContext& context, QWidget* parent = nullptr);

    ToggleSwitch* use24HourSwitch() const { return m_use24Hour; }
    FaceButton* dayStartMinusButton() const { return m_dayMinus; }
    FaceButton* dayStartPlusButton() const { return m_dayPlus; }
    QLabel* dayStartLabel() const { return m_dayLabel; }
    FaceButton* dayStartResetButton() const { return m_dayReset; }
    ToggleSwitch* focusHoursSwitch() const { return m_focus; }
    // Present only while the focus hours are on.
    QWidget* focusWindowBox() const { return m_focusBox; }
    FaceButton* focusStartMinusButton() const { return m_startMinus; }
    FaceButton* focusStartPlusButton() const { return m_startPlus; }
    QLabel* focusStartLabel() const { return m_startLabel; }
    FaceButton* focusEndMinusButton() const { return m_endMinus; }
    FaceButton* focusEndPlusButton() const { return m_endPlus; }
    QLabel* focusEndLabel() const { return m_endLabel; }

private:
    void refresh();
    // The day start's label colour and "Reset" ease to the new value.
    void showDayStart(qint64 dayStart);
    void applyDayStart(qreal progress);

    Defaults* m_defaults;
    AppTheme m_theme;
    ToggleSwitch* m_use24Hour = nullptr;
    FaceButton* m_dayMinus = nullptr;
    FaceButton* m_dayPlus = nullptr;
    QLabel* m_dayLabel = nullptr;
    FaceButton* m_dayReset = nullptr;
    ToggleSwitch* m_focus = nullptr;
    QWidget* m_focusBox = nullptr;
    FaceButton* m_startMinus = nullptr;
    FaceButton* m_startPlus = nullptr;
    QLabel* m_startLabel = nullptr;
    FaceButton* m_endMinus = nullptr;
    FaceButton* m_endPlus = nullptr;
    QLabel* m_endLabel = nullptr;
    QGraphicsOpacityEffect* m_resetFade = nullptr;
    QVariantAnimation* m_dayAnimation = nullptr;
    std::optional<qint64> m_shownDayStart;
    QColor m_dayColorFrom, m_dayColorTo;
    qreal m_resetFrom = 0, m_resetTo = 0;
};
