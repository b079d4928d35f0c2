#pragma once

#include "model/Task.h"
#include "ui/AppTheme.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class BarButton;
class Clock;
class Defaults;
class EventViewModel;
class Popover;
class QuickTaskDial;
class SecondTicker;
class TaskManager;

// The running block's countdown: "01:05:09 left", or a dimmed 00:00:00.
class CountdownCard : public QWidget {
    Q_OBJECT
public:
    explicit CountdownCard(const AppTheme& theme, QWidget* parent = nullptr);
    void set(const QString& countdown, bool running);
    QString countdown() const { return m_countdown; }
    bool isRunning() const { return m_running; }
    QString leftText() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppTheme m_theme;
    QString m_countdown;
    bool m_running = false;
};

// The day's planned time and the share of it done, as a small clickable card.
class ProgressCardButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit ProgressCardButton(const AppTheme& theme, QWidget* parent = nullptr);
    void set(const QString& totalTimeLabel, double progressFraction);
    QString totalTimeLabel() const { return m_label; }
    double progressFraction() const { return m_fraction; }
    // The label as shown: "0m" stands in for an empty one.
    QString shownLabel() const;
    // "12%".
    QString percentText() const;
    bool isHovered() const { return m_hovering; }
    // The card is 54 high and 104 wide, wider where its texts need it (a long
    // planned time in some languages); the frame leaves room for it to grow
    // under the pointer.
    static constexpr int minimumCardWidth = 104;
    static constexpr int cardHeight = 54;
    int cardWidth() const;
    QSize sizeHint() const override { return { cardWidth() + 4, cardHeight + 4 }; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    AppTheme m_theme;
    QString m_label;
    double m_fraction = 0;
    bool m_hovering = false;
};

// The top row of the drawer: the countdown of the running block, the day's
// progress card (which opens the progress panel), a button that refreshes
// today's Google events and one that opens the quick-task dial. Its own
// one-second clock keeps the numbers current while it is on screen; every
// store publication redraws it at once. It changes no task itself.
class HeaderBarSection : public QWidget {
    Q_OBJECT
public:
    struct Callbacks {
        std::function<void()> onProgressTap;
        // The dial's start: hours and minutes of the chosen length.
        std::function<void(int hours, int minutes)> quickTaskAction;
        // "Refresh Calendar": a round over every connected provider. Without
        // one the button asks the Google provider alone.
        std::function<void()> refreshCalendars;
    };

    HeaderBarSection(TaskManager& tasks, Defaults& defaults, SecondTicker& ticker, EventViewModel& eventsVM,
        const AppTheme& theme, Callbacks callbacks, QWidget* parent = nullptr);
    ~HeaderBarSection() override;

    QDateTime now() const { return m_now; }
    std::optional<Task> currentTask() const;
    qint64 remainingSeconds() const;
    qint64 plannedSeconds() const;
    qint64 completedSeconds() const;
    QString plannedTimeLabel() const;
    double progressFraction() const;

    // Asks every connected calendar provider for today's events again.
    void refreshCalendar();

    bool isQuickTaskDialShown() const { return m_dialShown; }
    void setQuickTaskDialShown(bool shown);

    CountdownCard* countdownCard() const { return m_countdown; }
    ProgressCardButton* progressCard() const { return m_progress; }
    BarButton* refreshButton() const { return m_refresh; }
    BarButton* quickTaskButton() const { return m_quick; }
    // The open dial; null while closed.
    QuickTaskDial* quickTaskDial() const;

signals:
    void quickTaskDialShownChanged(bool shown);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refresh();
    int dayStartMinutes() const;

    TaskManager& m_tasks;
    Defaults& m_defaults;
    SecondTicker& m_ticker;
    EventViewModel& m_eventsVM;
    AppTheme m_theme;
    Callbacks m_callbacks;
    QDateTime m_now;
    bool m_dialShown = false;

    CountdownCard* m_countdown = nullptr;
    ProgressCardButton* m_progress = nullptr;
    BarButton* m_refresh = nullptr;
    BarButton* m_quick = nullptr;
    QPointer<Popover> m_popover;
};
