#pragma once

#include "ui/AppTheme.h"

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QLabel;

// The head row of a provider card on the calendar sync page: an icon tile,
// the provider's name over a status line with a coloured dot, and one button.
// It keeps no state; its only effect is to run `action`.
class CalendarProviderRow : public QWidget {
    Q_OBJECT
public:
    struct Fields {
        QString icon;
        QColor iconColor;
        QString title;
        // Shown verbatim on one line.
        QString subtitle;
        QColor statusColor;
        QString buttonLabel;
    };

    CalendarProviderRow(
        const Fields& fields, const AppTheme& theme, std::function<void()> action, QWidget* parent = nullptr);

    QAbstractButton* button() const { return m_button; }
    QString subtitle() const { return m_fields.subtitle; }
    QColor statusColor() const { return m_fields.statusColor; }
    QString buttonLabel() const { return m_fields.buttonLabel; }
    QString icon() const { return m_fields.icon; }

private:
    Fields m_fields;
    QAbstractButton* m_button;
};
