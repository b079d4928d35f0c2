#pragma once

#include "speech/SpeechRecognition.h"

#include <QString>
#include <chrono>
#include <memory>
#include <optional>

class QThreadPool;

// The files of one pocketsphinx model, laid out as Debian's packages ship
// them under the model root: <tag>/<tag>/ (acoustic model),
// <tag>/<tag>.lm.bin and <tag>/cmudict-<tag>.dict, with <tag> e.g. "en-us".
struct PocketSphinxModel {
    QString acousticModel;
    QString languageModel;
    QString dictionary;

    // Null when the root holds no folder for the locale.
    static std::optional<PocketSphinxModel> forLocale(const QString& modelRoot, const QString& localeIdentifier);
    bool isReadable() const;
};

// Local speech recognition: audio (or a video's audio track) is decoded to
// 16 kHz mono 16-bit samples with QAudioDecoder on the calling thread, and
// pocketsphinx recognizes them on a pool thread as they arrive. A decoder that
// stops answering fails the transcription after the decode timeout.
class PocketSphinxSpeechService : public SpeechService {
public:
    explicit PocketSphinxSpeechService(QString modelRoot = defaultModelRoot());
    ~PocketSphinxSpeechService() override;

    static QString defaultModelRoot();
    const QString& modelRoot() const { return m_modelRoot; }

    // There is no per-application speech permission on a Linux desktop, so the
    // answer is always "authorized"; it still comes from another thread, like
    // any engine answer.
    void requestAuthorization(SpeechAuthorizationHandler handler) override;
    std::unique_ptr<SpeechRecognizer> makeRecognizer(const QString& localeIdentifier) override;

    // The message for a file whose audio could not be decoded when the
    // decoder gives none of its own.
    static QString undecodableMessage();

    // Waits until every recognition thread has ended; false on timeout.
    bool waitForDone(int msecs);

    // How long the decoder may go without an answer (samples, its end or an
    // error) before the transcription fails as undecodable. Applies to the
    // recognizers made afterwards.
    static constexpr std::chrono::milliseconds defaultDecodeTimeout { 60000 };
    std::chrono::milliseconds decodeTimeout() const { return m_decodeTimeout; }
    void setDecodeTimeout(std::chrono::milliseconds timeout) { m_decodeTimeout = timeout; }

private:
    QString m_modelRoot;
    std::chrono::milliseconds m_decodeTimeout = defaultDecodeTimeout;
    // Recognition threads wait for audio for as long as a file plays; they
    // get their own pool so they never hold up the application's.
    std::unique_ptr<QThreadPool> m_pool;
};
