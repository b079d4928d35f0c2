#pragma once

#include "ui/AppTheme.h"

#include <QWidget>
#include <functional>

class AnalyticsCollector;
class Defaults;
class QPushButton;
class ToggleSwitch;

// The one-time usage-data notice: what is and is not collected, a switch
// (on to begin with) and "Continue", the only way out (also the Return
// key). "Continue" applies the switch to the collector, records
// "analyticsConsentShown" and calls `onDone`, which closes the window.
// A frameless floating window centred on the primary screen; the caller
// shows it.
class AnalyticsConsentWindow : public QWidget {
    Q_OBJECT
public:
    AnalyticsConsentWindow(const AppTheme& theme, AnalyticsCollector& collector, Defaults& defaults,
        std::function<void()> onDone, QWidget* parent = nullptr);

    bool isOptInChecked() const;
    ToggleSwitch* optInSwitch() const { return m_switch; }
    QPushButton* continueButton() const { return m_continue; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void continuePressed();

    AppTheme m_theme;
    AnalyticsCollector& m_collector;
    Defaults& m_defaults;
    std::function<void()> m_onDone;
    ToggleSwitch* m_switch = nullptr;
    QPushButton* m_continue = nullptr;
    bool m_appeared = false;
    bool m_done = false;
};
