#pragma once

#include "drawer/ProgressDetailView.h"
#include "ui/AppTheme.h"

#include <QObject>
#include <QPointer>

class Defaults;
class QWidget;
class SecondTicker;
class TaskManager;

// The day-progress panel laid over the drawer on demand: a dimmer over the
// whole day view, whose click (outside the panel) closes it, and the panel
// itself, which slides down from the top edge. Both follow the host's size.
class ProgressOverlay : public QObject {
    Q_OBJECT
public:
    ProgressOverlay(QWidget& host, TaskManager& tasks, Defaults& defaults, SecondTicker& ticker, const AppTheme& theme,
        bool animate);

    bool isShown() const { return m_layer != nullptr; }
    void setShown(bool shown);
    // Null while hidden.
    ProgressDetailView* detail() const { return m_detail; }
    QWidget* dimmer() const { return m_layer; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_host;
    TaskManager& m_tasks;
    Defaults& m_defaults;
    SecondTicker& m_ticker;
    AppTheme m_theme;
    bool m_animate;
    QPointer<QWidget> m_layer;
    QPointer<ProgressDetailView> m_detail;
};
