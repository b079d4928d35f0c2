#include "platform/LocalZone.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <ctime>

namespace {

// Written by pin() before threads run, read after.
QString& pinned()
{
    static QString file;
    return file;
}

} // namespace

namespace localzone {

bool pin(const QString& zoneFile)
{
    if (qEnvironmentVariableIsSet("TZ") && pinned().isEmpty())
        return false;
    // The leading colon: a file, not a rule. Qt reads ":/etc/localtime" as
    // the system's zone too.
    const QString file = QFileInfo(zoneFile).absoluteFilePath();
    qputenv("TZ", ':' + QFile::encodeName(file));
    ::tzset();
    pinned() = file;
    return true;
}

QString pinnedFile() { return pinned(); }

void reload()
{
    const QString file = pinned();
    if (file.isEmpty())
        return;
    // The C library reads the zone again only when TZ changes: the same file
    // by another name first, then its own name again (a file it has just
    // read is not read twice). TZ is replaced in place, never removed, so a
    // thread reading it meanwhile finds a value.
    qputenv("TZ", ":/." + QFile::encodeName(file));
    ::tzset();
    qputenv("TZ", ':' + QFile::encodeName(file));
    ::tzset();
}

} // namespace localzone
