#pragma once

#include "editor/details/DetailsWidgets.h"
#include "platform/DateFormat.h"
#include "ui/AppTheme.h"

#include <QDateTime>
#include <QLocale>

// The small label that tells when a task is due: a calendar symbol and a
// day text ("Today", "Tomorrow", "Yesterday" or a date). Once the due time
// has passed on a task that is not completed it turns into a red capsule
// with a warning symbol. It takes no clicks; its tooltip gives the date.
class DueDateBadge : public SymbolBadge {
    Q_OBJECT
public:
    // Where a badge is drawn: on a plain background, or on a task block
    // filled with the task's colour.
    enum class Surface { row, block };

    DueDateBadge(const QDateTime& deadline, bool isCompleted, const AppTheme& appTheme, const QDateTime& now,
        Surface surface, QWidget* parent = nullptr);

    void set(
        const QDateTime& deadline, bool isCompleted, const AppTheme& appTheme, const QDateTime& now, Surface surface);
    // Callers with a ticking clock move the badge's present along.
    void setNow(const QDateTime& now);

    const QDateTime& deadline() const { return m_deadline; }
    bool isCompleted() const { return m_isCompleted; }
    const QDateTime& now() const { return m_now; }
    Surface surface() const { return m_surface; }

    // Open and due strictly before `now`. A completed task is never overdue.
    bool isOverdue() const;
    QString symbolName() const;
    QColor tint() const;
    // Invalid when no capsule is drawn.
    QColor capsuleFill() const;
    QString dayText() const;
    QString toolTipText() const;

    // The look and tooltip of a badge with these fields, for views that paint
    // badges themselves.
    static SymbolBadgeLook lookFor(
        const QDateTime& deadline, bool isCompleted, const AppTheme& appTheme, const QDateTime& now, Surface surface);
    static QString toolTipFor(const QDateTime& deadline, bool isCompleted, const QDateTime& now);

    // "Today", "Tomorrow" and "Yesterday" compare with the present calendar
    // day from midnight (the shared clock's date), not with `now` and not
    // with the logical day start; `now` decides only whether the year is shown.
    static QString dayLabel(const QDateTime& deadline, const QDateTime& now);

    // A formatter whose pattern is the locale's own for a template such as
    // "MMM d", so the order of day and month and the month names follow it.
    static DateFormat makeDateFormatter(const QString& dateTemplate, const QLocale& locale = QLocale());
    // The shared formatters, made on first use in the locale current then.
    static const DateFormat& dayMonthFormatter(); // "MMM d"
    static const DateFormat& dayMonthYearFormatter(); // "MMM d yyyy"
    static const DateFormat& weekdayFormatter(); // "EEE MMM d"

private:
    void refresh();

    QDateTime m_deadline;
    bool m_isCompleted = false;
    AppTheme m_theme;
    QDateTime m_now;
    Surface m_surface = Surface::row;
};
