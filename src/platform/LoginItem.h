#pragma once

#include <QString>

// The app as the user's login item: an XDG autostart entry
// (<config home>/autostart/quorent.desktop) that starts this executable when
// the desktop session starts. Tests give their own config home.
class LoginItem {
public:
    struct Result {
        bool ok = false;
        // Why it failed, for the user; empty on success.
        QString error;
    };

    LoginItem(QString configHome, QString executablePath);
    // $XDG_CONFIG_HOME (or ~/.config) and the running executable.
    static LoginItem forThisApp();

    QString filePath() const;
    // The entry is there and the desktop has not been told to skip it.
    bool isRegistered() const;
    // Writes or removes the entry; nothing to remove counts as done.
    Result setRegistered(bool on) const;

    // The entry's whole text.
    QString entryText() const;
    // A path as one argument of an Exec line: always quoted, with the
    // characters the quoting and the file format reserve escaped.
    static QString execArgument(const QString& path);

private:
    QString m_configHome;
    QString m_executable;
};
