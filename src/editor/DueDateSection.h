#pragma once

#include "model/Task.h"
#include "platform/Clock.h"
#include "ui/AppTheme.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <optional>

class QDateEdit;
class QLabel;
class SubDrawerModel;
class ToggleSwitch;

// The "Due date" switch of the task editor, its date field and the due
// line, which turns red once the deadline has passed. It edits only the
// editor's deadline; the editor's save stores it.
class DueDateSection : public QWidget {
    Q_OBJECT
public:
    DueDateSection(SubDrawerModel& model, const AppTheme& theme, QWidget* parent = nullptr);
    ~DueDateSection() override;

    // --- What the controls do, on the editor's state ---
    // 23:59:00 of the date's day here; in a clock change's gap the next
    // existing time, of two such times the first. `date` when there is none.
    static QDateTime endOfDay(const QDateTime& date);
    static QDateTime endOfDay(QDate day);
    // Switch on: the end of tomorrow unless a deadline is set; off: none.
    static void setHasDeadline(SubDrawerModel& model, bool on);
    // The day picked in the field.
    static void setDeadlineDay(SubDrawerModel& model, QDate day);
    // The field's day: the deadline's, else today's.
    static QDate deadlineDay(const SubDrawerModel& model);
    // Past its deadline, unless the task was already done when the editor opened.
    static bool isOverdue(
        const std::optional<QDateTime>& deadline, const QDateTime& now, const std::optional<Task>& existingTask);
    static bool isOverdue(const SubDrawerModel& model);
    // "Due Mon, Mar 3" or "Overdue — was due Mon, Mar 3".
    static QString dueLineText(const QDateTime& deadline, bool overdue);

    // The parts, for tests.
    ToggleSwitch* deadlineSwitch() const { return m_switch; }
    QDateEdit* dateField() const { return m_dateField; }
    QWidget* dueLine() const { return m_dueLine; }
    QString dueLineText() const;
    QColor dueLineColor() const;

private:
    void refresh();
    // Redraws the line the moment the deadline passes.
    void scheduleOverdueRefresh();

    SubDrawerModel& m_model;
    QPointer<Clock> m_clock;
    AppTheme m_theme;
    ToggleSwitch* m_switch = nullptr;
    QDateEdit* m_dateField = nullptr;
    QWidget* m_dueLine = nullptr;
    QLabel* m_dueIcon = nullptr;
    QLabel* m_dueText = nullptr;
    QString m_dueIconName;
    QColor m_dueColor;
    Clock::Token m_overdueToken = 0;
};
