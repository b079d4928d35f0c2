#pragma once

#include <QDateTime>

class Defaults;

// The user's working day may begin after midnight (`dayStartMinutes`); before
// that time of day the previous date still counts. Consecutive logical days
// share their boundary, so a daylight-saving day is 23 or 25 hours long and
// no moment belongs to two days.
namespace logicalday {

// Minutes kept within a day (0...1439), as the setting reads them.
int clampMinutes(qint64 minutes);
// The setting `dayStartMinutes`.
int dayStartMinutes(const Defaults& defaults);

// Midnight of `date` (local time) plus the minutes as plain seconds.
QDateTime boundaryOf(QDate date, int dayStartMinutes);
QDateTime start(const QDateTime& moment, int dayStartMinutes);
// The next date's boundary.
QDateTime end(const QDateTime& moment, int dayStartMinutes);
// The calendar date that names the logical day holding `moment`.
QDate dateOf(const QDateTime& moment, int dayStartMinutes);

} // namespace logicalday
