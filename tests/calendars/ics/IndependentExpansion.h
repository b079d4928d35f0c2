#pragma once

// The occurrences of calendar files as expand_ics.py lists them (python's
// dateutil and zoneinfo, nothing of the app), to hold the reader's against.

#include "model/GoogleCalendarEvent.h"

#include <QDateTime>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>
#include <QTimeZone>
#include <optional>

namespace independent {

inline QString utc(const QDateTime& at) { return at.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")); }

// The reader's events as the script prints them: "start|end|summary" in UTC, sorted.
inline QStringList lines(const QList<GoogleCalendarEvent>& events)
{
    QStringList out;
    for (const GoogleCalendarEvent& e : events)
        out << utc(e.start) + u'|' + utc(e.end) + u'|' + e.summary.value_or(QString());
    out.sort();
    return out;
}

// The test's local zone, as the script takes it.
inline QString localZone()
{
    const QString tz = qEnvironmentVariable("TZ");
    return tz.isEmpty() ? QString::fromUtf8(QTimeZone::systemTimeZoneId()) : tz;
}

// Whether python3 with dateutil is there; why not when it is not.
inline bool available(QString* why)
{
    if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty()) {
        *why = QStringLiteral("python3 is not installed");
        return false;
    }
    QProcess probe;
    probe.start(QStringLiteral("python3"), { QStringLiteral("-c"), QStringLiteral("import dateutil.rrule, zoneinfo") });
    if (!probe.waitForFinished(60000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
        *why = QStringLiteral("python3 cannot import dateutil (python3-dateutil)");
        return false;
    }
    return true;
}

// With CI=true a missing python3 or dateutil fails the test; elsewhere it skips.
#define QUORENT_REQUIRE_INDEPENDENT_EXPANSION()                                                                        \
    do {                                                                                                               \
        QString why;                                                                                                   \
        if (!independent::available(&why)) {                                                                           \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))                                                   \
                QFAIL(qPrintable(QStringLiteral("required in CI: %1").arg(why)));                                      \
            QSKIP(qPrintable(why));                                                                                    \
        }                                                                                                              \
    } while (false)

// The script's lines for `files` over [from, to); nothing (and the
// script's complaint in `error`) when it fails.
inline std::optional<QStringList> expand(
    const QString& script, const QStringList& files, const QDateTime& from, const QDateTime& to, QString* error)
{
    QProcess oracle;
    oracle.start(QStringLiteral("python3"),
        QStringList { script, QStringLiteral("--from"), utc(from), QStringLiteral("--to"), utc(to),
            QStringLiteral("--local"), localZone() }
            + files);
    if (!oracle.waitForFinished(300000) || oracle.exitStatus() != QProcess::NormalExit || oracle.exitCode() != 0) {
        *error = QString::fromUtf8(oracle.readAllStandardError());
        return std::nullopt;
    }
    return QString::fromUtf8(oracle.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// The lines only one side has, both ways, for a failure's message.
inline QString differences(const QStringList& ours, const QStringList& theirs)
{
    QStringList onlyOurs;
    QStringList onlyTheirs;
    for (const QString& line : ours)
        if (!theirs.contains(line))
            onlyOurs << line;
    for (const QString& line : theirs)
        if (!ours.contains(line))
            onlyTheirs << line;
    return QStringLiteral("%1 against %2; only ours:\n%3\nonly the independent expansion's:\n%4")
        .arg(ours.size())
        .arg(theirs.size())
        .arg(onlyOurs.mid(0, 40).join(u'\n'), onlyTheirs.mid(0, 40).join(u'\n'));
}

} // namespace independent
