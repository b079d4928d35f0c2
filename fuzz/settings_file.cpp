// The settings file as it is read at launch, then every value read back in
// each of the ways the app reads them.
#include "FuzzSupport.h"
#include "platform/Defaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::setUp();
    return 0;
}

namespace {

// In memory where the system offers a place: each run writes the file.
QString folder()
{
    static QTemporaryDir root(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
            ? QStringLiteral("/dev/shm/quorent-fuzz-XXXXXX")
            : QDir::tempPath() + QStringLiteral("/quorent-fuzz-XXXXXX"));
    return root.path();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = folder() + QStringLiteral("/defaults.json");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(fuzz::bytes(data, size));
    }
    {
        Defaults defaults(path);
        for (const QString& key : defaults.keys()) {
            (void)defaults.value(key);
            (void)defaults.storedBool(key);
            (void)defaults.integer(key);
            (void)defaults.doubleValue(key);
            (void)defaults.string(key);
            (void)defaults.data(key);
            (void)defaults.array(key);
            (void)defaults.map(key);
        }
        for (const QString& key : defaults.unreadableKeys())
            (void)defaults.undecodedText(key);
    }
    // A file that did not read is copied aside; each run starts without.
    const QDir dir(folder());
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (name != QLatin1String("defaults.json"))
            QFile::remove(dir.filePath(name));
    return 0;
}
