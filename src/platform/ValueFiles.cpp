#include "platform/ValueFiles.h"

#include <QDir>
#include <QRandomGenerator>

namespace valuefiles {

namespace {

    constexpr QLatin1StringView kSuffix(".data");
    constexpr qsizetype kRandomDigits = 8;

    QString baseOf(const QString& key)
    {
        QString base;
        const QByteArray utf8 = key.toUtf8();
        for (char c : utf8) {
            const auto u = static_cast<unsigned char>(c);
            if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' || u == '_')
                base += QLatin1Char(c);
            else
                base += QStringLiteral("%%1").arg(u, 2, 16, QLatin1Char('0'));
            if (base.size() >= 96)
                break;
        }
        return base;
    }

} // namespace

bool isName(QStringView name)
{
    if (name.isEmpty() || name.size() > 255 || name.startsWith(u'.') || !name.endsWith(kSuffix))
        return false;
    for (QChar c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-' && c != u'_' && c != u'.' && c != u'%')
            return false;
    return true;
}

QString newName(const QString& key, const QString& folder)
{
    const QString base = baseOf(key);
    for (;;) {
        const QString name = base + QLatin1Char('.')
            + QString::number(QRandomGenerator::global()->generate(), 16).rightJustified(kRandomDigits, u'0') + kSuffix;
        if (!QFileInfo::exists(folder + QLatin1Char('/') + name))
            return name;
    }
}

bool isNameOf(const QString& name, const QString& key)
{
    const QString base = baseOf(key);
    if (name.size() != base.size() + 1 + kRandomDigits + kSuffix.size() || !name.startsWith(base)
        || name.at(base.size()) != u'.' || !name.endsWith(kSuffix))
        return false;
    for (QChar c : QStringView(name).sliced(base.size() + 1, kRandomDigits))
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    return true;
}

std::optional<QFileInfo> newestOf(const QString& key, const QString& folder, const QString& except)
{
    std::optional<QFileInfo> newest;
    const QFileInfoList files
        = QDir(folder).entryInfoList({ baseOf(key) + QStringLiteral(".*") + kSuffix }, QDir::Files | QDir::Hidden);
    for (const QFileInfo& file : files) {
        if (file.fileName() == except || !isNameOf(file.fileName(), key) || file.isSymLink())
            continue;
        if (!newest || file.lastModified() > newest->lastModified()
            || (file.lastModified() == newest->lastModified() && file.fileName() > newest->fileName()))
            newest = file;
    }
    return newest;
}

} // namespace valuefiles
