#include "speech/TranscriptionManager.h"

#include "speech/SpeechEngineLoader.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>

namespace {

TranscriptionManager* g_sharedTranscriptionManager = nullptr;

// Engine handlers run on threads of the engine's choosing. This hands the
// work to the main thread's event loop; `guard` is only looked at there, so
// an answer that outlives the manager is dropped.
void onMainThread(QPointer<TranscriptionManager> guard, std::function<void(TranscriptionManager&)> fn)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(
        app,
        [guard, fn = std::move(fn)] {
            if (guard)
                fn(*guard);
        },
        Qt::QueuedConnection);
}

} // namespace

TranscriptionManager::TranscriptionManager(SpeechService& service, QObject* parent)
    : QObject(parent)
    , m_service(service)
{
}

TranscriptionManager::~TranscriptionManager()
{
    if (m_recognitionTask)
        m_recognitionTask->cancel();
    if (g_sharedTranscriptionManager == this)
        g_sharedTranscriptionManager = nullptr;
}

TranscriptionManager& TranscriptionManager::shared()
{
    if (!g_sharedTranscriptionManager) {
        g_sharedTranscriptionManager = new TranscriptionManager(sharedSpeechEngine(), QCoreApplication::instance());
        // A recognition thread waits for audio that a stopped event loop no
        // longer decodes; end it before the application waits for threads.
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, g_sharedTranscriptionManager,
            &TranscriptionManager::cancel);
    }
    return *g_sharedTranscriptionManager;
}

void TranscriptionManager::setState(const TranscriptionState& state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(m_state);
}

void TranscriptionManager::transcribe(const QUrl& fileURL, const QUuid& ownerID)
{
    const quint64 generation = ++m_generation;
    // The earlier recognition can no longer be delivered, so stop its work.
    if (m_recognitionTask)
        m_recognitionTask->cancel();
    m_ownerID = ownerID;
    setState(TranscriptionState::requestingPermission());

    QPointer<TranscriptionManager> guard(this);
    m_service.requestAuthorization([guard, generation, fileURL](SpeechAuthorizationStatus status) {
        onMainThread(guard, [generation, fileURL, status](TranscriptionManager& self) {
            self.authorizationAnswered(generation, fileURL, status);
        });
    });
}

void TranscriptionManager::authorizationAnswered(
    quint64 generation, const QUrl& fileURL, SpeechAuthorizationStatus status)
{
    if (generation != m_generation)
        return;
    switch (status) {
    case SpeechAuthorizationStatus::authorized:
        startRecognition(fileURL);
        return;
    case SpeechAuthorizationStatus::denied:
    case SpeechAuthorizationStatus::restricted:
        setState(TranscriptionState::failed(permissionDeniedMessage()));
        return;
    case SpeechAuthorizationStatus::notDetermined:
        setState(TranscriptionState::failed(permissionNotDeterminedMessage()));
        return;
    }
    setState(TranscriptionState::failed(unknownAuthorizationMessage()));
}

void TranscriptionManager::startRecognition(const QUrl& fileURL)
{
    const QString current = QLocale().name().replace(QLatin1Char('_'), QLatin1Char('-'));
    for (const QString& locale : { current, QStringLiteral("en-US") }) {
        std::unique_ptr<SpeechRecognizer> recognizer = m_service.makeRecognizer(locale);
        if (recognizer && recognizer->isAvailable()) {
            recognize(fileURL, *recognizer);
            return;
        }
    }
    setState(TranscriptionState::failed(notAvailableMessage()));
}

void TranscriptionManager::recognize(const QUrl& fileURL, SpeechRecognizer& recognizer)
{
    setState(TranscriptionState::transcribing());
    const quint64 generation = m_generation;
    QPointer<TranscriptionManager> guard(this);
    m_recognitionTask = recognizer.recognitionTask(
        fileURL, [guard, generation](std::optional<SpeechRecognitionResult> result, std::optional<QString> error) {
            onMainThread(
                guard, [generation, result = std::move(result), error = std::move(error)](TranscriptionManager& self) {
                    self.recognitionAnswered(generation, result, error);
                });
        });
}

void TranscriptionManager::recognitionAnswered(
    quint64 generation, const std::optional<SpeechRecognitionResult>& result, const std::optional<QString>& error)
{
    if (generation != m_generation)
        return;
    if (error) {
        setState(TranscriptionState::failed(*error));
        return;
    }
    if (!result || !result->isFinal)
        return;
    if (result->formattedString.isEmpty())
        setState(TranscriptionState::failed(noSpeechMessage()));
    else
        setState(TranscriptionState::done(result->formattedString));
}

void TranscriptionManager::cancel()
{
    ++m_generation;
    if (m_recognitionTask)
        m_recognitionTask->cancel();
    m_recognitionTask.reset();
    m_ownerID = QUuid();
    setState(TranscriptionState::idle());
}

QString TranscriptionManager::permissionDeniedMessage()
{
    //: Transcription error: the speech engine refused to transcribe for this app.
    return tr("Speech recognition is not allowed for Quorent on this computer.");
}

QString TranscriptionManager::permissionNotDeterminedMessage()
{
    //: Transcription error: the speech engine has not been asked for permission yet
    return tr("Speech recognition permission not determined.");
}

QString TranscriptionManager::unknownAuthorizationMessage()
{
    //: Transcription error: the speech engine answered with an authorization status we do not recognise
    return tr("Unknown speech recognition authorization status.");
}

QString TranscriptionManager::notAvailableMessage()
{
    //: Transcription error: this computer has no usable speech recognition
    return tr("Speech recognition is not available on this device.");
}

QString TranscriptionManager::noSpeechMessage()
{
    //: Transcription error: the recording contained no recognisable speech
    return tr("No speech detected in the audio file.");
}
