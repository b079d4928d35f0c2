#pragma once

#include "ui/AppTheme.h"

#include <QAbstractButton>
#include <QList>
#include <QSet>
#include <QWidget>
#include <functional>

class QLabel;

// The seven weekday buttons, Sunday first whatever the locale's first day
// of the week, over a bound set of weekday numbers (0 = Sunday). A click
// changes the set at once; Save and Cancel only report.
class RoutineDayPicker : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        // The bound set.
        std::function<QSet<qint64>()> read;
        std::function<void(const QSet<qint64>&)> write;
        AppTheme theme;
        std::function<void()> onSave;
        std::function<void()> onCancel;
    };

    explicit RoutineDayPicker(const Dependencies& dependencies, QWidget* parent = nullptr);

    // A day button's click.
    void toggle(qint64 day);
    QList<QAbstractButton*> dayButtons() const { return m_days; }
    // The buttons' labels, Sunday first.
    QStringList dayLabels() const;
    bool isDaySelected(qint64 day) const;
    bool showsHint() const;
    QAbstractButton* saveButton() const { return m_save; }
    QAbstractButton* cancelButton() const { return m_cancel; }

private:
    void refresh();

    Dependencies m_d;
    QList<QAbstractButton*> m_days;
    QLabel* m_hint = nullptr;
    QAbstractButton* m_save = nullptr;
    QAbstractButton* m_cancel = nullptr;
};
