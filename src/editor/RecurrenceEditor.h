#pragma once

#include "model/Task.h"
#include "ui/AppTheme.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QWidget>
#include <optional>

class FaceButton;
class QDateEdit;
class QLabel;
class QMenu;
class SubDrawerModel;
class ToggleSwitch;

// The "Repeat" card of the task editor: frequency, interval, weekdays and
// end date of the editor's repeat rule. It edits only the editor's rule;
// the editor's save stores it.
class RecurrenceEditor : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 minInterval = 1;
    static constexpr qint64 maxInterval = 30;

    RecurrenceEditor(SubDrawerModel& model, const AppTheme& theme, QWidget* parent = nullptr);

    // --- Edits of a rule; each starts from the weekly starting rule when there is none ---
    static RecurrenceRule startingRule();
    static RecurrenceRule withFrequency(const std::optional<RecurrenceRule>& rule, RecurrenceRule::Frequency frequency);
    // At least 1.
    static RecurrenceRule withInterval(const std::optional<RecurrenceRule>& rule, qint64 interval);
    static RecurrenceRule withWeekdayToggled(const std::optional<RecurrenceRule>& rule, qint64 weekday);
    // On keeps an end date and otherwise sets one a calendar month after `now`.
    static RecurrenceRule withEnd(const std::optional<RecurrenceRule>& rule, bool on, const QDateTime& now);
    // The picked day, at the time of day the end date had (else `now`'s).
    static RecurrenceRule withEndDay(const std::optional<RecurrenceRule>& rule, QDate day, const QDateTime& now);
    // What the stepper and the end-date field show; 1 and `now` without a rule or end.
    static qint64 intervalOf(const std::optional<RecurrenceRule>& rule);
    static QDateTime endDateOf(const std::optional<RecurrenceRule>& rule, const QDateTime& now);

    // --- The controls' actions on the editor's state ---
    static void clearRecurrence(SubDrawerModel& model);
    static void setFrequency(SubDrawerModel& model, RecurrenceRule::Frequency frequency);
    static void setInterval(SubDrawerModel& model, qint64 interval);
    static void toggleWeekday(SubDrawerModel& model, qint64 weekday);
    static void setHasEnd(SubDrawerModel& model, bool on);
    static void setEndDay(SubDrawerModel& model, QDate day);

    // The parts, for tests.
    FaceButton* frequencyButton() const { return m_frequencyButton; }
    QMenu* frequencyMenu() const { return m_menu; }
    QWidget* intervalRow() const { return m_intervalRow; }
    QLabel* intervalLabel() const { return m_intervalLabel; }
    FaceButton* decrementButton() const { return m_decrement; }
    FaceButton* incrementButton() const { return m_increment; }
    QWidget* weekdayRow() const { return m_weekdayRow; }
    QList<FaceButton*> weekdayChips() const { return m_chips; }
    QWidget* endRow() const { return m_endRow; }
    ToggleSwitch* endSwitch() const { return m_endSwitch; }
    QDateEdit* endDateField() const { return m_endField; }
    QLabel* summaryLabel() const { return m_summary; }

private:
    void refresh();
    QWidget* buildHeader();
    QWidget* buildIntervalRow();
    QWidget* buildWeekdayRow();
    QWidget* buildEndRow();

    SubDrawerModel& m_model;
    AppTheme m_theme;
    FaceButton* m_frequencyButton = nullptr;
    QMenu* m_menu = nullptr;
    QWidget* m_intervalRow = nullptr;
    QLabel* m_intervalLabel = nullptr;
    FaceButton* m_decrement = nullptr;
    FaceButton* m_increment = nullptr;
    QWidget* m_weekdayRow = nullptr;
    QList<FaceButton*> m_chips;
    QWidget* m_endRow = nullptr;
    ToggleSwitch* m_endSwitch = nullptr;
    QDateEdit* m_endField = nullptr;
    QLabel* m_summary = nullptr;
};
