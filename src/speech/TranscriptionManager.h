#pragma once

#include "speech/SpeechRecognition.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <memory>

// Turns the speech in an audio or video file into text. One shared instance
// serves every transcript panel; tests build their own over a fake engine.
// All calls happen on the main thread and return at once; the outcome comes
// later through `state`.
class TranscriptionManager : public QObject {
    Q_OBJECT
public:
    class TranscriptionState {
    public:
        enum class Kind { idle, requestingPermission, transcribing, done, failed };

        TranscriptionState() = default;
        static TranscriptionState idle() { return {}; }
        static TranscriptionState requestingPermission() { return TranscriptionState(Kind::requestingPermission); }
        static TranscriptionState transcribing() { return TranscriptionState(Kind::transcribing); }
        static TranscriptionState done(const QString& text) { return TranscriptionState(Kind::done, text); }
        static TranscriptionState failed(const QString& message) { return TranscriptionState(Kind::failed, message); }

        Kind kind() const { return m_kind; }
        // The transcript of `done` or the message of `failed`; empty otherwise.
        const QString& text() const { return m_text; }

        bool operator==(const TranscriptionState& other) const = default;

    private:
        explicit TranscriptionState(Kind kind, QString text = {})
            : m_kind(kind)
            , m_text(std::move(text))
        {
        }

        Kind m_kind = Kind::idle;
        QString m_text;
    };

    explicit TranscriptionManager(SpeechService& service, QObject* parent = nullptr);
    ~TranscriptionManager() override;

    static TranscriptionManager& shared();

    const TranscriptionState& state() const { return m_state; }
    // The panel sets `idle` once it has taken the text of a `done` state.
    void setState(const TranscriptionState& state);

    // The task the current (or last finished) transcription was started for;
    // a panel takes a `done` text only when this is its own task. Null after
    // cancel().
    QUuid ownerID() const { return m_ownerID; }

    SpeechRecognitionTask* recognitionTask() const { return m_recognitionTask.get(); }

    // Starts a transcription of a local file for the task `ownerID`. Any
    // earlier transcription is abandoned: its answers are dropped.
    void transcribe(const QUrl& fileURL, const QUuid& ownerID);
    void cancel();

    static QString permissionDeniedMessage();
    static QString permissionNotDeterminedMessage();
    static QString unknownAuthorizationMessage();
    static QString notAvailableMessage();
    static QString noSpeechMessage();

signals:
    // After every change of the state, with the new state.
    void stateChanged(const TranscriptionManager::TranscriptionState& state);

private:
    void authorizationAnswered(quint64 generation, const QUrl& fileURL, SpeechAuthorizationStatus status);
    void startRecognition(const QUrl& fileURL);
    void recognize(const QUrl& fileURL, SpeechRecognizer& recognizer);
    void recognitionAnswered(
        quint64 generation, const std::optional<SpeechRecognitionResult>& result, const std::optional<QString>& error);

    SpeechService& m_service;
    TranscriptionState m_state;
    std::shared_ptr<SpeechRecognitionTask> m_recognitionTask;
    QUuid m_ownerID;
    // Bumped by every transcribe() and cancel(); an answer carrying an older
    // value belongs to an abandoned transcription and is dropped.
    quint64 m_generation = 0;
};
