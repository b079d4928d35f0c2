#pragma once

#include "ui/AppTheme.h"

#include <QColor>
#include <QLoggingCategory>
#include <QString>
#include <optional>

class QPixmap;
class QWidget;

// What the calendar sync page and its sheets show, at debug level, so a run
// of the app can be followed from outside.
Q_DECLARE_LOGGING_CATEGORY(lcCalendarViews)

// One row of a calendar list on the calendar sync page, as a plain value:
// an account's e-mail over its calendars, a chosen calendar with its dot, or
// a local calendar's switch.
struct CalendarListRow {
    enum class Kind { account, calendar, toggle };

    Kind kind = Kind::calendar;
    // The calendar's id (a switch's).
    QString id;
    QString text;
    std::optional<QColor> color;
    bool checked = false;
    // How far the hairline above the row stays from the sides; 0 for none.
    int dividerInset = 0;
    // Of the row's name label or switch.
    QString objectName;

    // Stands for everything the row shows.
    QString key() const;
};

namespace calendarsync {
// A thin separator inset from both sides.
QWidget* divider(QWidget* parent, int inset, const AppTheme& theme);
// A dot of `size` points in `color`, drawn at twice the pixels.
QPixmap dotPixmap(const QColor& color, int size);
// A calendar's coloured dot.
QWidget* dot(const QColor& color, QWidget* parent);
// The widget of a row; a switch is the row's QCheckBox named `objectName`.
QWidget* makeRow(const CalendarListRow& row, const AppTheme& theme, QWidget* parent);
} // namespace calendarsync
