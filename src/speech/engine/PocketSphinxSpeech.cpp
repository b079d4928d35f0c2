/*
 * Transcribes a local audio or video file with PocketSphinx, decoding through Qt on the main
 * thread while recognition runs on a pool thread. The service finds the model for a locale and
 * hands out a recognizer, whose task starts recognizeFeed() on the pool and then the audio
 * decoder. Sound, end, error and cancellation all reach the pool thread through one shared
 * AudioFeed, and that thread reports the outcome. A file that is not local is answered at once by
 * the task's constructor. Tasks must be created, cancelled and destroyed on the main thread, where
 * their decoder and timer live.
 */
#include "speech/engine/PocketSphinxSpeech.h"

#include "speech/TranscriptionManager.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QAudioFormat>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <pocketsphinx.h>
#include <sphinxbase/err.h>
#include <utility>

#ifndef QUORENT_POCKETSPHINX_MODELDIR
#define QUORENT_POCKETSPHINX_MODELDIR "/usr/share/pocketsphinx/model"
#endif

Q_LOGGING_CATEGORY(lcSpeechEngine, "quorent.speech.engine", QtWarningMsg)

namespace {

// Used both to request the format and to check what arrives. With 16-bit mono samples, one second
// of sound is 32000 bytes.
constexpr int sampleRate = 16000;

QAudioFormat recognizerFormat()
{
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

// Samples handed from the decoder (main thread) to the recognizer (pool thread).
class AudioFeed {
public:
    enum class Next { chunk, ended, cancelled };

    // Chunks that come after the end or a cancel are dropped, so a late buffer does no harm.
    void push(QByteArray chunk)
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_ended || m_cancelled)
                return;
            m_chunks.push_back(std::move(chunk));
        }
        m_wake.notify_one();
    }

    void end(std::optional<QString> error = std::nullopt)
    {
        {
            std::lock_guard lock(m_mutex);
            // The first end counts: a later error cannot replace a normal finish, nor the other
            // way round.
            if (m_ended)
                return;
            m_ended = true;
            m_error = std::move(error);
        }
        m_wake.notify_one();
    }

    // Works after end() too, so audio still queued can be abandoned. Clearing the queue frees that
    // audio at once.
    void cancel()
    {
        {
            std::lock_guard lock(m_mutex);
            m_cancelled = true;
            m_chunks.clear();
        }
        // Waking one thread is enough, as one recognizer reads each feed.
        m_wake.notify_one();
    }

    bool isCancelled()
    {
        std::lock_guard lock(m_mutex);
        return m_cancelled;
    }

    // Blocks until there is a chunk, the audio has ended (and is drained, or
    // failed) or the recognition was cancelled.
    Next next(QByteArray* chunk)
    {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [this] { return m_cancelled || m_ended || !m_chunks.empty(); });
        if (m_cancelled)
            return Next::cancelled;
        // An error ends the feed even with chunks waiting, since their text would not be reported.
        // After a normal end the remaining chunks are handed out first.
        if (m_error || m_chunks.empty())
            return Next::ended;
        *chunk = std::move(m_chunks.front());
        m_chunks.pop_front();
        return Next::chunk;
    }

    std::optional<QString> error()
    {
        std::lock_guard lock(m_mutex);
        return m_error;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<QByteArray> m_chunks;
    bool m_ended = false;
    bool m_cancelled = false;
    std::optional<QString> m_error;
};

void silenceEngineLog()
{
    // Two pool threads may get here at the same time.
    static std::once_flag once;
    // The engine prints its whole configuration and progress to stderr.
    std::call_once(once, [] { err_set_logfp(nullptr); });
}

// Call after ps_end_utt(), when the hypothesis is final. The engine owns the returned text, so it
// is copied before the next utterance starts; null means nothing was recognized.
void appendHypothesis(ps_decoder_t* decoder, QStringList& segments)
{
    const char* hypothesis = ps_get_hyp(decoder, nullptr);
    const QString text = QString::fromUtf8(hypothesis ? hypothesis : "").trimmed();
    if (!text.isEmpty())
        segments << text;
}

// Runs on a pool thread. Utterances are cut at the pauses the engine's voice
// activity detection finds, as long recordings decode poorly as one utterance.
void recognizeFeed(
    const std::shared_ptr<AudioFeed>& feed, const PocketSphinxModel& model, const SpeechResultHandler& handler)
{
    silenceEngineLog();
    // Named variables keep the encoded paths alive while the engine is given raw pointers to them.
    const QByteArray hmm = QFile::encodeName(model.acousticModel);
    const QByteArray lm = QFile::encodeName(model.languageModel);
    const QByteArray dict = QFile::encodeName(model.dictionary);
    cmd_ln_t* config = cmd_ln_init(
        nullptr, ps_args(), TRUE, "-hmm", hmm.constData(), "-lm", lm.constData(), "-dict", dict.constData(), nullptr);
    ps_decoder_t* decoder = config ? ps_init(config) : nullptr;
    // ps_init() keeps its own reference to the configuration, so this one is released whether or
    // not the decoder was made.
    if (config)
        cmd_ln_free_r(config);
    if (!decoder) {
        // A cancelled recognition gives no answer, not even about a model that failed to load.
        if (!feed->isCancelled())
            handler(std::nullopt, TranscriptionManager::notAvailableMessage());
        return;
    }

    QStringList segments;
    bool inUtterance = false;
    ps_start_utt(decoder);
    QByteArray chunk;
    for (;;) {
        const AudioFeed::Next next = feed->next(&chunk);
        if (next == AudioFeed::Next::cancelled) {
            ps_free(decoder);
            return;
        }
        if (next == AudioFeed::Next::ended)
            break;
        // The engine counts samples, not bytes: 4096 bytes are 2048 samples. The last argument is
        // FALSE because an utterance spans many chunks.
        ps_process_raw(
            decoder, reinterpret_cast<const int16*>(chunk.constData()), size_t(chunk.size()) / 2, FALSE, FALSE);
        if (ps_get_in_speech(decoder)) {
            // Silence before the first speech does not cut anything. An utterance is closed only
            // at a pause that follows speech, and the next one is opened at once so that the
            // following chunk has somewhere to go.
            inUtterance = true;
        } else if (inUtterance) {
            ps_end_utt(decoder);
            appendHypothesis(decoder, segments);
            ps_start_utt(decoder);
            inUtterance = false;
        }
    }
    ps_end_utt(decoder);
    // Speech that runs up to the end of the file has met no pause yet, so its text is collected
    // here.
    if (inUtterance)
        appendHypothesis(decoder, segments);
    ps_free(decoder);

    // A cancel may have come while the last utterance was being finished.
    if (feed->isCancelled())
        return;
    // An error replaces the text gathered so far. Without one the answer is final even when no
    // segment was found; TranscriptionManager turns the empty text into its no-speech message.
    if (const std::optional<QString> error = feed->error())
        handler(std::nullopt, *error);
    else
        handler(SpeechRecognitionResult { segments.join(QLatin1Char(' ')), true }, std::nullopt);
}

class PocketSphinxRecognitionTask : public SpeechRecognitionTask {
public:
    PocketSphinxRecognitionTask(const QUrl& fileURL, const PocketSphinxModel& model, QThreadPool& pool,
        std::chrono::milliseconds decodeTimeout, SpeechResultHandler handler)
        : m_feed(std::make_shared<AudioFeed>())
    {
        if (!fileURL.isLocalFile()) {
            // Only files the user picked are read; nothing is fetched.
            handler(std::nullopt, PocketSphinxSpeechService::undecodableMessage());
            return;
        }

        // Started before the decoder, so the model loads while audio is queued. The job holds its
        // own copies and a share of the feed, and does not touch the task, which may be gone
        // first.
        pool.start([feed = m_feed, model, handler = std::move(handler)] { recognizeFeed(feed, model, handler); });

        m_decoder = new QAudioDecoder;
        m_decoder->setAudioFormat(recognizerFormat());
        // Restarted at every buffer: it fires only when the decoder goes silent,
        // and never before the bound (a coarse timer may come 5% early).
        m_watchdog.setSingleShot(true);
        m_watchdog.setTimerType(Qt::PreciseTimer);
        m_watchdog.setInterval(decodeTimeout);
        QObject::connect(&m_watchdog, &QTimer::timeout, &m_watchdog, [this] { giveUp(); });
        QObject::connect(m_decoder, &QAudioDecoder::bufferReady, m_decoder, [this] {
            // Restarted before the buffer is taken, as takeBuffer() may fail and stop the timer
            // for good.
            m_watchdog.start();
            takeBuffer();
        });
        QObject::connect(m_decoder, &QAudioDecoder::finished, m_decoder, [this] {
            m_feed->end();
            releaseDecoder();
        });
        QObject::connect(m_decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), m_decoder,
            [this](QAudioDecoder::Error) { fail(m_decoder->errorString()); });
        if (!m_decoder->isSupported()) {
            // The pool job is already waiting on the feed, so it has to be ended here too; the
            // empty message selects the general one.
            fail(QString());
            return;
        }
        m_decoder->setSource(fileURL);
        // setSource() may report an error directly, and fail() then clears the pointer.
        if (m_decoder) {
            // Running before the first buffer, so a decoder that never delivers one is caught as
            // well.
            m_watchdog.start();
            m_decoder->start();
        }
    }

    // Destroying the task drops a pending answer, so the owner must hold it until the answer has
    // come.
    ~PocketSphinxRecognitionTask() override { cancel(); }

    void cancel() override
    {
        m_feed->cancel();
        releaseDecoder();
    }

private:
    void takeBuffer()
    {
        const QAudioBuffer buffer = m_decoder->read();
        // An invalid buffer is skipped and does not end the recognition.
        if (!buffer.isValid())
            return;
        const QAudioFormat format = buffer.format();
        if (format.sampleRate() != sampleRate || format.channelCount() != 1
            || format.sampleFormat() != QAudioFormat::Int16) {
            // A backend that ignores the requested format would feed noise.
            fail(QString());
            return;
        }
        // A deep copy, because the buffer goes away at the end of this method while the pool
        // thread reads the bytes later.
        m_feed->push(QByteArray(buffer.constData<char>(), buffer.byteCount()));
    }

    void fail(const QString& decoderMessage)
    {
        m_feed->end(decoderMessage.isEmpty() ? PocketSphinxSpeechService::undecodableMessage() : decoderMessage);
        releaseDecoder();
    }

    void giveUp()
    {
        if (!m_decoder)
            return;
        qCWarning(lcSpeechEngine) << "the audio decoder gave no answer within" << m_watchdog.interval() << "ms";
        m_feed->end(PocketSphinxSpeechService::undecodableMessage());
        // Stopping a decoder whose thread is stuck would wait for that thread on
        // this one, so it is let go, and deleted once it answers after all.
        m_watchdog.stop();
        // With the member cleared, the destructor's releaseDecoder() finds nothing to stop and
        // does not block on the stuck decoder.
        QAudioDecoder* decoder = std::exchange(m_decoder, nullptr);
        // The old connections capture this task, which may be gone when the decoder answers, so
        // they go before the new ones are made.
        QObject::disconnect(decoder, nullptr, nullptr, nullptr);
        QObject::connect(decoder, &QAudioDecoder::bufferReady, decoder, &QObject::deleteLater);
        QObject::connect(decoder, &QAudioDecoder::finished, decoder, &QObject::deleteLater);
        QObject::connect(
            decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), decoder, &QObject::deleteLater);
    }

    void releaseDecoder()
    {
        m_watchdog.stop();
        if (!m_decoder)
            return;
        QAudioDecoder* decoder = m_decoder;
        // Cleared and disconnected before stop(), so a signal raised by stopping cannot re-enter
        // the task. A second call returns early, which makes repeated cancels harmless.
        m_decoder = nullptr;
        QObject::disconnect(decoder, nullptr, nullptr, nullptr);
        decoder->stop();
        // May run inside one of the decoder's own signals.
        decoder->deleteLater();
    }

    std::shared_ptr<AudioFeed> m_feed;
    // Null before decoding starts and again once the decoder is released or let go.
    QAudioDecoder* m_decoder = nullptr;
    QTimer m_watchdog;
};

class PocketSphinxRecognizer : public SpeechRecognizer {
public:
    PocketSphinxRecognizer(
        QString localeIdentifier, PocketSphinxModel model, QThreadPool& pool, std::chrono::milliseconds decodeTimeout)
        : m_localeIdentifier(std::move(localeIdentifier))
        , m_model(std::move(model))
        , m_pool(pool)
        , m_decodeTimeout(decodeTimeout)
    {
    }

    QString localeIdentifier() const override { return m_localeIdentifier; }
    bool isAvailable() const override { return m_model.isReadable(); }

    std::shared_ptr<SpeechRecognitionTask> recognitionTask(const QUrl& fileURL, SpeechResultHandler handler) override
    {
        return std::make_shared<PocketSphinxRecognitionTask>(
            fileURL, m_model, m_pool, m_decodeTimeout, std::move(handler));
    }

private:
    QString m_localeIdentifier;
    PocketSphinxModel m_model;
    // Owned by the service, which must therefore outlive its recognizers.
    QThreadPool& m_pool;
    std::chrono::milliseconds m_decodeTimeout;
};

} // namespace

std::optional<PocketSphinxModel> PocketSphinxModel::forLocale(const QString& modelRoot, const QString& localeIdentifier)
{
    const QString tag = localeIdentifier.toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
    // The tag becomes part of a path, so slashes and dots are refused. The locale name "C" is too
    // short and gives no model.
    static const QRegularExpression validTag(QStringLiteral("^[a-z]{2,3}(-[a-z0-9]{2,8})*$"));
    if (!validTag.match(tag).hasMatch())
        return std::nullopt;
    const QDir folder(QDir(modelRoot).filePath(tag));
    if (!folder.exists())
        return std::nullopt;
    return PocketSphinxModel { folder.filePath(tag), folder.filePath(tag + QStringLiteral(".lm.bin")),
        folder.filePath(QStringLiteral("cmudict-") + tag + QStringLiteral(".dict")) };
}

bool PocketSphinxModel::isReadable() const
{
    const QFileInfo acoustic(acousticModel);
    // For a folder, the executable permission is the right to enter it, without which the files
    // inside cannot be opened.
    return acoustic.isDir() && acoustic.isReadable() && acoustic.isExecutable()
        && QFileInfo(QDir(acousticModel).filePath(QStringLiteral("mdef"))).isReadable()
        && QFileInfo(languageModel).isFile() && QFileInfo(languageModel).isReadable() && QFileInfo(dictionary).isFile()
        && QFileInfo(dictionary).isReadable();
}

PocketSphinxSpeechService::PocketSphinxSpeechService(QString modelRoot)
    : m_modelRoot(std::move(modelRoot))
    , m_pool(std::make_unique<QThreadPool>())
{
    // Two, so a cancelled recognition still loading its model does not hold up the next.
    m_pool->setMaxThreadCount(2);
}

// The pool waits for its jobs when it is destroyed, and a job waits for its feed, so running tasks
// must be finished or cancelled first.
PocketSphinxSpeechService::~PocketSphinxSpeechService() = default;

bool PocketSphinxSpeechService::waitForDone(int msecs) { return m_pool->waitForDone(msecs); }

QString PocketSphinxSpeechService::defaultModelRoot() { return QStringLiteral(QUORENT_POCKETSPHINX_MODELDIR); }

void PocketSphinxSpeechService::requestAuthorization(SpeechAuthorizationHandler handler)
{
    // The answer comes from a pool thread, as a recognition's does. While two recognitions occupy
    // both threads, it waits for one of them to leave.
    m_pool->start([handler = std::move(handler)] { handler(SpeechAuthorizationStatus::authorized); });
}

std::unique_ptr<SpeechRecognizer> PocketSphinxSpeechService::makeRecognizer(const QString& localeIdentifier)
{
    std::optional<PocketSphinxModel> model = PocketSphinxModel::forLocale(m_modelRoot, localeIdentifier);
    if (!model)
        return nullptr;
    return std::make_unique<PocketSphinxRecognizer>(localeIdentifier, std::move(*model), *m_pool, m_decodeTimeout);
}

// Translated in the manager's context, alongside the other transcription errors.
QString PocketSphinxSpeechService::undecodableMessage()
{
    //: Transcription error: the chosen file has no audio that could be read
    return QCoreApplication::translate("TranscriptionManager", "The audio in this file could not be decoded.");
}
