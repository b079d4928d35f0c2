// The settings file as it is read at launch, then every value read back in
// each of the ways the app reads them.
#include "FuzzSupport.h"
#include "platform/Defaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir root;
    // A fresh folder each run: an unreadable file is copied aside beside it.
    const QString folder = root.filePath(QStringLiteral("run"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/defaults.json");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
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
    return 0;
}
