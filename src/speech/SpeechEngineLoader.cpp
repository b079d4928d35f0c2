#include "speech/SpeechEngineLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSpeech, "quorent.speech", QtWarningMsg)

namespace {

// Stands in for a module that is missing: transcriptions then fail with the
// engine's "not available" message.
class UnavailableSpeechService : public SpeechService {
public:
    void requestAuthorization(SpeechAuthorizationHandler handler) override
    {
        handler(SpeechAuthorizationStatus::authorized);
    }
    std::unique_ptr<SpeechRecognizer> makeRecognizer(const QString&) override { return nullptr; }
};

} // namespace

LoadedSpeechEngine loadSpeechEngine(const QStringList& paths)
{
    QStringList errors;
    for (const QString& path : paths) {
        QLibrary library(path);
        if (!library.load()) {
            errors << library.errorString();
            continue;
        }
        using Entry = SpeechService* (*)();
        const auto entry = reinterpret_cast<Entry>(library.resolve(speechModuleEntry));
        if (!entry) {
            errors << library.errorString();
            continue;
        }
        // The module stays loaded: a QLibrary does not unload it when it goes.
        return { entry(), QString() };
    }
    return { nullptr, errors.join(QStringLiteral("; ")) };
}

QStringList speechEnginePaths(const QString& programFolder)
{
    QStringList paths;
    if (!programFolder.isEmpty()) {
        paths << programFolder + QStringLiteral("/quorent-speech.so");
#ifdef QUORENT_SPEECH_MODULE_FROM_BINDIR
        // Installed, the module sits in a folder of its own below the libraries.
        paths << QDir::cleanPath(
            programFolder + QStringLiteral("/" QUORENT_SPEECH_MODULE_FROM_BINDIR "/quorent-speech.so"));
#endif
    }
#if defined(QUORENT_SPEECH_MODULE) && defined(QUORENT_BUILD_DIR)
    // The build's own module serves only programs of that build: an installed
    // program never loads code from a folder named at build time, where
    // someone else may be able to put a file.
    const QString buildDir = QStringLiteral(QUORENT_BUILD_DIR);
    if (programFolder == buildDir || programFolder.startsWith(buildDir + u'/'))
        paths << QStringLiteral(QUORENT_SPEECH_MODULE);
#endif
    return paths;
}

QStringList speechEnginePaths()
{
    return speechEnginePaths(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString());
}

SpeechService& sharedSpeechEngine()
{
    static SpeechService* const engine = [] {
        const LoadedSpeechEngine loaded = loadSpeechEngine(speechEnginePaths());
        if (loaded.service)
            return loaded.service;
        qCWarning(lcSpeech).noquote() << "[Speech] no speech engine:" << loaded.error;
        static UnavailableSpeechService unavailable;
        return static_cast<SpeechService*>(&unavailable);
    }();
    return *engine;
}
