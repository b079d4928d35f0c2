#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

// Finding the claude and codex command-line agents and the environment they run in.
namespace delegationtools {

// The home folder the tools run in: HOME of `env`, else the system's.
QString home(const QProcessEnvironment& env);
// Whether an executable regular file is at `path`.
bool isExecutableFile(const QString& path);
// Where `name` is looked for, in order: the usual bin folders, then each node
// version of nvm (folder names in descending text order).
QStringList searchLocations(const QString& name, const QString& home);
// The first of those that holds an executable file.
std::optional<QString> findInLocations(const QString& name, const QString& home);
// The first executable `name` in the folders of PATH in `env`, in order;
// relative and empty entries are passed over.
std::optional<QString> findOnPath(const QString& name, const QProcessEnvironment& env);
// What the login shell runs to print the tool's path: the shell's profile,
// then `which`.
QString loginShellCommand(const QString& shell, const QString& name);
// The shell of `env`, "/bin/bash" when unset.
QString shell(const QProcessEnvironment& env);
// The first line of the shell's output that begins with "/", trimmed of
// spaces and tabs.
std::optional<QString> firstPathLine(const QString& output);
// The tools' environment: `env` with HOME and a PATH that leads with the
// usual bin folders, then `extra` (replacing variables of the same name).
QProcessEnvironment processEnvironment(
    const QProcessEnvironment& env, const QList<std::pair<QString, QString>>& extra = {});

} // namespace delegationtools
