#pragma once

#include "drawer/ProgressModel.h"
#include "ui/AppTheme.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <functional>

class Defaults;
class Pill;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class SecondTicker;
class TaskManager;
class ProgressRing;
class ProgressBlockRow;

// The "Today's Progress" panel: a ring with the share of the day's planned
// time that is over or running, the four counters and the list of the
// day's blocks with their state and a thin bar. It only reads: every store
// publication and every second of its clock redraws it.
class ProgressDetailView : public QWidget {
    Q_OBJECT
public:
    ProgressDetailView(TaskManager& store, Defaults& defaults, SecondTicker& ticker, const AppTheme& theme,
        std::function<void()> onDismiss, QWidget* parent = nullptr);
    // Over the shared store, settings and tick.
    ProgressDetailView(const AppTheme& theme, std::function<void()> onDismiss, QWidget* parent = nullptr);
    ~ProgressDetailView() override;

    QDateTime now() const { return m_now; }
    const progress::Summary& summary() const { return m_summary; }

    // What is on screen, for tests and for a look.
    QString shownPercent() const;
    // Label to value of the counters shown, in order.
    QList<QPair<QString, QString>> shownCounters() const;
    QString shownCountText() const;
    bool showsEmptyState() const;
    QList<ProgressBlockRow*> blockRows() const;
    ProgressRing* ring() const { return m_ring; }
    Pill* closeButton() const { return m_close; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void build();
    void refresh();
    void refreshList();
    bool use24HourClock() const;

    TaskManager& m_store;
    Defaults& m_defaults;
    SecondTicker& m_ticker;
    AppTheme m_theme;
    std::function<void()> m_onDismiss;
    QDateTime m_now;
    progress::Summary m_summary;

    Pill* m_close = nullptr;
    ProgressRing* m_ring = nullptr;
    QVBoxLayout* m_counters = nullptr;
    QList<QPair<QLabel*, QLabel*>> m_counterLabels;
    QWidget* m_inProgressRow = nullptr;
    QLabel* m_count = nullptr;
    QWidget* m_empty = nullptr;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_list = nullptr;
    QHash<QUuid, QPointer<ProgressBlockRow>> m_rows;
};

// The ring: a track, the completed arc in green and the running arc in the
// accent colour, both from the top and clockwise, with the percentage.
class ProgressRing : public QWidget {
    Q_OBJECT
public:
    ProgressRing(const AppTheme& theme, QWidget* parent = nullptr);
    void set(double completedFraction, double activeFraction, const QString& percent);
    QString percentText() const { return m_percent; }
    QSize sizeHint() const override { return { 100, 100 }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppTheme m_theme;
    double m_completed = 0;
    double m_active = 0;
    QString m_percent;
};

// One block of the day: emoji, title, time range, state badge and bar.
class ProgressBlockRow : public QWidget {
    Q_OBJECT
public:
    ProgressBlockRow(const AppTheme& theme, QWidget* parent = nullptr);
    void set(const Task& task, const QDateTime& now, bool use24HourClock);
    const Task& task() const { return m_task; }
    progress::Status status() const { return m_status; }
    double progressValue() const { return m_progress; }
    QString badgeText() const;
    QString timeRange() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppTheme m_theme;
    Task m_task;
    progress::Status m_status = progress::Status::upcoming;
    double m_progress = 0;
    QColor m_color;
    class EmojiDisc* m_disc;
    class ElidedLabel* m_title;
    QLabel* m_range;
    Pill* m_badge;
    QLabel* m_duration;
    QWidget* m_bar;
};
