#pragma once

// Small calendar files written by hand for the provider's tests.

#include <QByteArray>
#include <QFile>
#include <QString>

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A calendar file of one event: its UID and the lines of its properties.
inline QByteArray oneEvent(const QByteArray& uid, const QByteArray& properties)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\nUID:" + uid + "\r\n" + properties
        + "END:VEVENT\r\nEND:VCALENDAR\r\n";
}
