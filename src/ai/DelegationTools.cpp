#include "ai/DelegationTools.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {
// Homebrew's prefix on Linux.
const QString brewBin = QStringLiteral("/home/linuxbrew/.linuxbrew/bin");
} // namespace

QString delegationtools::home(const QProcessEnvironment& env)
{
    const QString value = env.value(QStringLiteral("HOME"));
    return value.isEmpty() ? QDir::homePath() : value;
}

bool delegationtools::isExecutableFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

QStringList delegationtools::searchLocations(const QString& name, const QString& home)
{
    QStringList paths { QStringLiteral("/usr/local/bin/") + name, brewBin + u'/' + name,
        home + QStringLiteral("/.local/bin/") + name, home + QStringLiteral("/.npm-global/bin/") + name };
    const QString nvm = home + QStringLiteral("/.nvm/versions/node");
    QStringList versions = QDir(nvm).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    // Plain text order, highest first: "9.0.0" before "20.11.1".
    std::sort(versions.begin(), versions.end(), [](const QString& a, const QString& b) { return a > b; });
    for (const QString& version : versions)
        paths << nvm + u'/' + version + QStringLiteral("/bin/") + name;
    return paths;
}

std::optional<QString> delegationtools::findInLocations(const QString& name, const QString& home)
{
    for (const QString& path : searchLocations(name, home))
        if (isExecutableFile(path))
            return path;
    return std::nullopt;
}

std::optional<QString> delegationtools::findOnPath(const QString& name, const QProcessEnvironment& env)
{
    const QStringList folders = env.value(QStringLiteral("PATH")).split(u':', Qt::SkipEmptyParts);
    for (const QString& folder : folders) {
        // A relative entry would depend on the app's working folder.
        if (!folder.startsWith(u'/'))
            continue;
        const QString path = QDir(folder).filePath(name);
        if (isExecutableFile(path))
            return QDir::cleanPath(path);
    }
    return std::nullopt;
}

QString delegationtools::loginShellCommand(const QString& shell, const QString& name)
{
    const QString profile = QFileInfo(shell).fileName() == QLatin1String("zsh")
        ? QStringLiteral("source ~/.zprofile 2>/dev/null; source ~/.zshrc 2>/dev/null")
        : QStringLiteral("source ~/.bash_profile 2>/dev/null; source ~/.bashrc 2>/dev/null; "
                         "source ~/.profile 2>/dev/null");
    return profile + QStringLiteral("; which ") + name + QStringLiteral(" 2>/dev/null");
}

QString delegationtools::shell(const QProcessEnvironment& env)
{
    return env.contains(QStringLiteral("SHELL")) ? env.value(QStringLiteral("SHELL")) : QStringLiteral("/bin/bash");
}

std::optional<QString> delegationtools::firstPathLine(const QString& output)
{
    for (const QString& raw : output.split(u'\n')) {
        qsizetype from = 0;
        qsizetype to = raw.size();
        while (from < to && (raw[from] == u' ' || raw[from] == u'\t'))
            ++from;
        while (to > from && (raw[to - 1] == u' ' || raw[to - 1] == u'\t'))
            --to;
        const QString line = raw.mid(from, to - from);
        if (line.startsWith(u'/'))
            return line;
    }
    return std::nullopt;
}

QProcessEnvironment delegationtools::processEnvironment(
    const QProcessEnvironment& env, const QList<std::pair<QString, QString>>& extra)
{
    QProcessEnvironment out = env;
    const QString homeDir = home(env);
    const QString inherited = env.contains(QStringLiteral("PATH")) ? env.value(QStringLiteral("PATH"))
                                                                   : QStringLiteral("/usr/bin:/bin:/usr/sbin:/sbin");
    out.insert(QStringLiteral("HOME"), homeDir);
    out.insert(QStringLiteral("PATH"),
        QStringLiteral("/usr/local/bin:") + brewBin + u':' + homeDir + QStringLiteral("/.local/bin:") + homeDir
            + QStringLiteral("/.npm-global/bin:") + inherited);
    for (const auto& [name, value] : extra)
        out.insert(name, value);
    return out;
}
