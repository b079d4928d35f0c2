#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

// The speech engine as the transcription service sees it: an authorization
// request, recognizers per locale, and file recognition tasks. Handlers may be
// called on any thread; the caller hops to its own.

enum class SpeechAuthorizationStatus {
    notDetermined,
    denied,
    restricted,
    authorized,
};

struct SpeechRecognitionResult {
    // The best transcription, formatted for reading.
    QString formattedString;
    bool isFinal = false;
};

// An answer of a running recognition: a result, an error description, or both.
using SpeechResultHandler
    = std::function<void(std::optional<SpeechRecognitionResult> result, std::optional<QString> error)>;
using SpeechAuthorizationHandler = std::function<void(SpeechAuthorizationStatus status)>;

class SpeechRecognitionTask {
public:
    virtual ~SpeechRecognitionTask() = default;
    // Stops the recognition; no answer follows a cancel that came in time.
    virtual void cancel() = 0;
};

class SpeechRecognizer {
public:
    virtual ~SpeechRecognizer() = default;
    virtual QString localeIdentifier() const = 0;
    virtual bool isAvailable() const = 0;
    // Recognizes the speech in a local file, with partial results off. The
    // task must stay usable after the recognizer is gone.
    virtual std::shared_ptr<SpeechRecognitionTask> recognitionTask(const QUrl& fileURL, SpeechResultHandler handler)
        = 0;
};

class SpeechService {
public:
    virtual ~SpeechService() = default;
    virtual void requestAuthorization(SpeechAuthorizationHandler handler) = 0;
    // Null when the engine has nothing for that locale ("en-US", "de-DE", ...).
    virtual std::unique_ptr<SpeechRecognizer> makeRecognizer(const QString& localeIdentifier) = 0;
};
