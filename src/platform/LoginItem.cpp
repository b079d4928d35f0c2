#include "platform/LoginItem.h"

#include "platform/Log.h"
#include "platform/StoredFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

bool hasControlCharacters(const QString& text)
{
    for (QChar ch : text)
        if (ch.category() == QChar::Other_Control)
            return true;
    return false;
}

} // namespace

LoginItem::LoginItem(QString configHome, QString executablePath)
    : m_configHome(std::move(configHome))
    , m_executable(std::move(executablePath))
{
}

LoginItem LoginItem::forThisApp()
{
    return { QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
        QCoreApplication::applicationFilePath() };
}

QString LoginItem::filePath() const { return m_configHome + QStringLiteral("/autostart/quorent.desktop"); }

bool LoginItem::isRegistered() const
{
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntry)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        // What the session's startup settings write to switch an entry off.
        if (key == QLatin1String("Hidden") && value == QLatin1String("true"))
            return false;
        if (key == QLatin1String("X-GNOME-Autostart-enabled") && value == QLatin1String("false"))
            return false;
    }
    return true;
}

QString LoginItem::execArgument(const QString& path)
{
    QString quoted = QStringLiteral("\"");
    for (QChar ch : path) {
        if (ch == QLatin1Char('"') || ch == QLatin1Char('`') || ch == QLatin1Char('$') || ch == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += ch;
    }
    quoted += QLatin1Char('"');
    // The file format's own escapes come on top: a backslash is doubled and a
    // percent sign would start a field code.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return quoted;
}

QString LoginItem::entryText() const
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Quorent\n"
                          "Exec=%1\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(execArgument(m_executable));
}

LoginItem::Result LoginItem::setRegistered(bool on) const
{
    const QString path = filePath();
    Result result;
    if (on) {
        if (m_executable.isEmpty() || !QFileInfo(m_executable).isAbsolute() || hasControlCharacters(m_executable)) {
            //: Start-at-login failed: the app's own path cannot be used
            result.error = QCoreApplication::translate(
                "LoginItem", "The location of Quorent cannot be used to start it at login.");
        } else {
            // The entry names this machine's executable: the user's alone. An
            // entry kept as a link (by a dotfiles manager) stays one; a
            // missing autostart folder is made, and one that cannot be is
            // told with the system's reason.
            privatefiles::AtomicWriter writer(path, privatefiles::AtomicWriter::Links::writeThrough);
            if (!writer.open() || !writer.write(entryText().toUtf8()) || !writer.commit())
                //: Start-at-login failed. Placeholders: a file path, the system's reason
                result.error = QCoreApplication::translate("LoginItem", "%1 cannot be written: %2")
                                   .arg(writer.target(), writer.errorString());
        }
    } else if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        QFile file(path);
        if (!file.remove())
            //: Start-at-login failed. Placeholders: a file path, the system's reason
            result.error
                = QCoreApplication::translate("LoginItem", "%1 cannot be removed: %2").arg(path, file.errorString());
    }
    result.ok = result.error.isEmpty();
    if (!result.ok)
        qCWarning(lcSettings).noquote() << QStringLiteral("[LoginItem] Failed to %1 app as login item: %2")
                                               .arg(on ? QStringLiteral("register") : QStringLiteral("unregister"),
                                                   result.error);
    return result;
}
