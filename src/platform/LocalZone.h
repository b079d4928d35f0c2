#pragma once

#include <QString>

// Local time without a system call per conversion. With TZ unset the C
// library checks the system's zone file at every conversion (a stat of
// /etc/localtime each time); with TZ naming that file it reads it once.
namespace localzone {

// When TZ is unset, names `zoneFile` in it, so the zone is read once. Call
// it first thing in main, before any thread runs. False (and nothing done)
// when TZ is set: the zone the user chose stays.
bool pin(const QString& zoneFile = QStringLiteral("/etc/localtime"));

// The zone file pin() named; empty when it named none.
QString pinnedFile();

// Reads the pinned zone file again, after the system's zone changed;
// nothing when none is pinned. Conversions on other threads meanwhile see
// the old zone or the new one.
void reload();

} // namespace localzone
