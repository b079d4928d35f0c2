/*
 * Runs real recordings and broken files through TranscriptionManager and the PocketSphinx engine,
 * and checks the state in which each transcription settles. Fixtures are made at run time by
 * espeak-ng, sox and GStreamer in a temporary directory that the tests share. A test starts a
 * transcription, lets the event loop turn until the state is done or failed, then compares state
 * and text. Most tests use one common engine, while those needing another model folder or a
 * shorter timeout build their own. The first step checks for the English model, since recognition
 * cannot be tested without it.
 */
#include "speech/TranscriptionManager.h"
#include "speech/TranscriptionStateText.h"
#include "speech/engine/PocketSphinxSpeech.h"
#include "support/TestSupport.h"

#include <QAudioDecoder>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using State = TranscriptionManager::TranscriptionState;
using Kind = State::Kind;

namespace {

// An upper limit, not a delay: the waits end as soon as the state settles.
constexpr int recognitionTimeoutMs = 90000;

// True only if the program started, ended by itself within 60 seconds and returned 0. Its error
// output goes to the test's own, so a failing tool explains itself in the log.
bool run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    // Also false when the program could not be started, so the warning covers a missing tool as
    // well as a slow one.
    if (!process.waitForFinished(60000)) {
        qWarning() << program << "did not finish:" << process.errorString();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Idle is not settled, so a wait on this does not end on a manager that has been cancelled or not
// started.
bool isSettled(const State& state) { return state.kind() == Kind::done || state.kind() == Kind::failed; }

// What QAudioDecoder itself says about a file it cannot decode.
QString decoderMessage(const QString& path)
{
    // An empty result means the file was decoded to its end without an error. The handlers are
    // connected before start(), so an early error is not missed.
    QAudioDecoder decoder;
    QString message;
    bool finished = false;
    // Buffers are taken and dropped; left unread, they could hold the decoder up before it reports
    // that it has finished.
    QObject::connect(&decoder, &QAudioDecoder::bufferReady, &decoder, [&] { decoder.read(); });
    QObject::connect(&decoder, &QAudioDecoder::finished, &decoder, [&] { finished = true; });
    // In this class error() is both a getter and a signal, so the overload has to be picked by its
    // argument.
    QObject::connect(&decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), &decoder,
        [&](QAudioDecoder::Error) { message = decoder.errorString(); });
    decoder.setSource(QUrl::fromLocalFile(path));
    decoder.start();
    // On a timeout the text returned is not empty, so it passes the caller's check for emptiness
    // and then shows up readably in the failed comparison.
    if (!QTest::qWaitFor([&] { return finished || !message.isEmpty(); }, 30000))
        return QStringLiteral("<the decoder gave no answer>");
    return message;
}

} // namespace

class TestPocketSphinxSpeech : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void transcribesSpeech_data();
    void transcribesSpeech();
    void silenceIsNoSpeech_data();
    void silenceIsNoSpeech();
    void undecodableFileFailsWithTheDecodersMessage_data();
    void undecodableFileFailsWithTheDecodersMessage();
    void missingModelIsNotAvailable_data();
    void missingModelIsNotAvailable();
    void cancelledTranscriptionNeverAnswers();
    void silentDecoderFailsAfterTheDecodeTimeout();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // The spoken fixture, made once; the run-time voice is espeak-ng's.
    QString speechWav();

    // Declared before the engine and so destroyed after it: the fixture files outlast the engine
    // that reads them.
    QTemporaryDir m_dir;
    // Shared by the tests, so threads left from an earlier transcription may still be running in
    // it; waitForDone() waits for those too.
    PocketSphinxSpeechService m_engine;
};

void TestPocketSphinxSpeech::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // No model found and a model with unreadable files end up in the same branch, as value_or()
    // puts an empty model in place of none.
    if (!PocketSphinxModel::forLocale(m_engine.modelRoot(), QStringLiteral("en-US"))
             .value_or(PocketSphinxModel {})
             .isReadable()) {
        // In CI a missing model is an error, so the tests cannot drop out unnoticed. Elsewhere the
        // skip, coming from initTestCase(), skips the whole class.
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            QFAIL("the en-us pocketsphinx model is missing in CI");
        QSKIP("the en-us pocketsphinx model is not installed");
    }
}

// Returns an empty path on failure, because QVERIFY cannot be used in a function that returns a
// value; callers check for it.
QString TestPocketSphinxSpeech::speechWav()
{
    const QString wav = path(QStringLiteral("speech.wav"));
    // The file itself is the cache: whichever test asks first creates it, and later ones skip
    // espeak-ng.
    if (!QFile::exists(wav)
        && !run(QStringLiteral("espeak-ng"),
            { QStringLiteral("-w"), wav,
                QStringLiteral("Please remember to call the dentist tomorrow morning "
                               "and then send the weekly report to the team.") }))
        return {};
    return wav;
}

void TestPocketSphinxSpeech::transcribesSpeech_data()
{
    QTest::addColumn<QString>("container");
    QTest::newRow("wav at espeak's 22 kHz") << QStringLiteral("wav");
    QTest::newRow("ogg vorbis") << QStringLiteral("ogg");
    QTest::newRow("audio track of an ogg video") << QStringLiteral("ogv");
}

void TestPocketSphinxSpeech::transcribesSpeech()
{
    QFETCH(QString, container);
    QUORENT_REQUIRE_TOOL("espeak-ng");
    QUORENT_REQUIRE_TOOL("sox");
    const QString wav = speechWav();
    QVERIFY(!wav.isEmpty());

    QString file = wav;
    if (container == QLatin1String("ogg")) {
        file = path(QStringLiteral("speech.ogg"));
        // sox takes the output format from the file's ending.
        QVERIFY(run(QStringLiteral("sox"), { wav, file }));
    } else if (container == QLatin1String("ogv")) {
        QUORENT_REQUIRE_TOOL("gst-launch-1.0");
        // 40 frames at 10 per second make 4 seconds of picture.
        file = path(QStringLiteral("speech.ogv"));
        // A short test picture muxed with the spoken audio.
        const QString pipeline
            = QStringLiteral("oggmux name=mux ! filesink location=%1 "
                             "videotestsrc num-buffers=40 ! video/x-raw,width=160,height=120,framerate=10/1 ! "
                             "theoraenc ! queue ! mux. "
                             "filesrc location=%2 ! wavparse ! audioconvert ! audioresample ! vorbisenc ! queue ! mux.")
                  .arg(file, wav);
        // Splitting at blanks gives gst-launch each element, property and "!" as an argument of
        // its own, so the file paths must not contain blanks.
        QVERIFY(run(
            QStringLiteral("gst-launch-1.0"), QStringList { QStringLiteral("-q") } + pipeline.split(QLatin1Char(' '))));
    }

    TranscriptionManager manager(m_engine);
    // Recording starts before transcribe(), so states entered during that call are caught as well.
    QList<State> seen;
    connect(&manager, &TranscriptionManager::stateChanged, this, [&](const State& s) { seen << s; });
    manager.transcribe(QUrl::fromLocalFile(file), QUuid::createUuid());
    QTRY_VERIFY_WITH_TIMEOUT(isSettled(manager.state()), recognitionTimeoutMs);

    QCOMPARE(manager.state().kind(), Kind::done);
    // The engine hears the synthetic voice poorly: that words came back is what counts.
    QVERIFY2(!manager.state().text().trimmed().isEmpty(), qPrintable(manager.state().text()));
    // Permission is asked before recognition starts, and both steps must be announced, even if
    // they pass too quickly to be seen by polling.
    QCOMPARE(seen.first(), State::requestingPermission());
    QCOMPARE(seen.at(1), State::transcribing());
}

void TestPocketSphinxSpeech::silenceIsNoSpeech_data()
{
    QTest::addColumn<QStringList>("format");
    QTest::newRow("16 kHz mono") << QStringList { QStringLiteral("-r"), QStringLiteral("16000"), QStringLiteral("-c"),
        QStringLiteral("1") };
    QTest::newRow("44.1 kHz stereo") << QStringList { QStringLiteral("-r"), QStringLiteral("44100"),
        QStringLiteral("-c"), QStringLiteral("2") };
}

void TestPocketSphinxSpeech::silenceIsNoSpeech()
{
    QFETCH(QStringList, format);
    QUORENT_REQUIRE_TOOL("sox");
    // Item 1 of the format is the sample rate, so the rows write silence-16000.wav and
    // silence-44100.wav and do not share a file.
    const QString file = path(QStringLiteral("silence-%1.wav").arg(format.at(1)));
    // "-n" gives sox an empty input, which "trim 0 3" cuts to three seconds of silence.
    QVERIFY(run(QStringLiteral("sox"),
        QStringList { QStringLiteral("-n") } + format
            + QStringList { QStringLiteral("-b"), QStringLiteral("16"), file, QStringLiteral("trim"),
                QStringLiteral("0"), QStringLiteral("3") }));

    TranscriptionManager manager(m_engine);
    manager.transcribe(QUrl::fromLocalFile(file), QUuid::createUuid());
    QTRY_VERIFY_WITH_TIMEOUT(isSettled(manager.state()), recognitionTimeoutMs);
    // The wording is spelled out here, which pins the message users see; the cancel test compares
    // with noSpeechMessage() instead.
    QCOMPARE(manager.state(), State::failed(QStringLiteral("No speech detected in the audio file.")));
}

void TestPocketSphinxSpeech::undecodableFileFailsWithTheDecodersMessage_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::newRow("random bytes") << QStringLiteral("random");
    QTest::newRow("empty file") << QStringLiteral("empty");
    QTest::newRow("missing file") << QStringLiteral("missing");
    QTest::newRow("video without an audio track") << QStringLiteral("silent-video");
}

void TestPocketSphinxSpeech::undecodableFileFailsWithTheDecodersMessage()
{
    QFETCH(QString, fixture);
    // The "missing" row matches none of the branches below, so missing.bin is never created.
    const QString file = path(fixture + QStringLiteral(".bin"));
    if (fixture == QLatin1String("random")) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // A fixed seed gives the same bytes in every run, so the decoder's verdict does not vary
        // by chance.
        QRandomGenerator random(20240611);
        QByteArray bytes(64 * 1024, Qt::Uninitialized);
        // fillRange() counts in 32-bit numbers: 65536 bytes are 16384 of them, which overwrites
        // the whole uninitialized array.
        random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        out.write(bytes);
    } else if (fixture == QLatin1String("empty")) {
        QFile out(file);
        // Opening for writing is enough to create a file of zero bytes.
        QVERIFY(out.open(QIODevice::WriteOnly));
    } else if (fixture == QLatin1String("silent-video")) {
        QUORENT_REQUIRE_TOOL("gst-launch-1.0");
        QVERIFY(run(QStringLiteral("gst-launch-1.0"),
            QStringLiteral("-q videotestsrc num-buffers=20 ! video/x-raw,width=160,height=120 ! theoraenc ! "
                           "oggmux ! filesink location=%1")
                .arg(file)
                .split(QLatin1Char(' '))));
    }
    // The wording depends on the multimedia backend, so it is asked for on the spot; the test pins
    // that the message is passed on, not what it says.
    const QString expected = decoderMessage(file);
    QVERIFY2(!expected.isEmpty(), "the decoder took the fixture as audio");

    TranscriptionManager manager(m_engine);
    manager.transcribe(QUrl::fromLocalFile(file), QUuid::createUuid());
    QTRY_VERIFY_WITH_TIMEOUT(isSettled(manager.state()), recognitionTimeoutMs);
    QCOMPARE(manager.state(), State::failed(expected));
}

void TestPocketSphinxSpeech::missingModelIsNotAvailable_data()
{
    QTest::addColumn<bool>("withLocaleFolder");
    QTest::newRow("no model folder") << false;
    QTest::newRow("model folder without its files") << true;
}

void TestPocketSphinxSpeech::missingModelIsNotAvailable()
{
    QFETCH(bool, withLocaleFolder);
    QTemporaryDir root;
    // Creates the folder and an empty language model file, so that the mere presence of these
    // names must not pass for a usable model.
    if (withLocaleFolder) {
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("en-us/en-us")));
        QFile lm(root.filePath(QStringLiteral("en-us/en-us.lm.bin")));
        QVERIFY(lm.open(QIODevice::WriteOnly));
    }
    PocketSphinxSpeechService engine(root.path());
    TranscriptionManager manager(engine);
    // This recording does not exist either. The expected message is about availability and not
    // about decoding, so the model has to be checked before the file is.
    manager.transcribe(QUrl::fromLocalFile(path(QStringLiteral("anything.wav"))), QUuid::createUuid());
    QTRY_VERIFY(isSettled(manager.state()));
    QCOMPARE(manager.state(), State::failed(QStringLiteral("Speech recognition is not available on this device.")));
}

void TestPocketSphinxSpeech::cancelledTranscriptionNeverAnswers()
{
    QUORENT_REQUIRE_TOOL("espeak-ng");
    QUORENT_REQUIRE_TOOL("sox");
    const QString wav = speechWav();
    QVERIFY(!wav.isEmpty());
    const QString silence = path(QStringLiteral("silence-after-cancel.wav"));
    QVERIFY(run(QStringLiteral("sox"),
        { QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("16000"), QStringLiteral("-c"),
            QStringLiteral("1"), QStringLiteral("-b"), QStringLiteral("16"), silence, QStringLiteral("trim"),
            QStringLiteral("0"), QStringLiteral("2") }));

    TranscriptionManager manager(m_engine);
    manager.transcribe(QUrl::fromLocalFile(wav), QUuid::createUuid());
    // Cancelling waits for this state, so that it interrupts a running transcription and not the
    // permission step.
    QTRY_COMPARE(manager.state(), State::transcribing());
    manager.cancel();
    // No event loop runs between the two lines, so cancel() must reach idle before it returns.
    QCOMPARE(manager.state(), State::idle());

    const QUuid second = QUuid::createUuid();
    // Silence follows speech so that the two answers differ: a late one from the cancelled run
    // would bring words in place of the no-speech failure.
    manager.transcribe(QUrl::fromLocalFile(silence), second);
    QTRY_VERIFY_WITH_TIMEOUT(isSettled(manager.state()), recognitionTimeoutMs);
    QCOMPARE(manager.state(), State::failed(TranscriptionManager::noSpeechMessage()));

    // Once every recognition thread is through and its answers are handled,
    // nothing of the cancelled speech has come back.
    QVERIFY(m_engine.waitForDone(recognitionTimeoutMs));
    // Waiting for the threads does not deliver what they posted to this one, so the events are
    // handled here before the state is compared again.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(manager.state(), State::failed(TranscriptionManager::noSpeechMessage()));
    // The second request must still be the owner, so a late answer may not change whose result
    // this is either.
    QCOMPARE(manager.ownerID(), second);
}

void TestPocketSphinxSpeech::silentDecoderFailsAfterTheDecodeTimeout()
{
    // A pipe whose writer never writes: the decoder waits for data forever.
    // Held open here for both ends, so neither side's open blocks.
    const QByteArray pipe = QFile::encodeName(path(QStringLiteral("held.ogg")));
    QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
    const int held = ::open(pipe.constData(), O_RDWR);
    QVERIFY(held >= 0);
    // Closing it ends the decoder's wait, so the abandoned decoder can go.
    const auto release = qScopeGuard([held] { ::close(held); });

    // The expected warning below contains this number as text; change both together.
    constexpr std::chrono::milliseconds timeout { 1500 };
    // A separate engine keeps the short timeout away from the shared one. Declared after the
    // guard, it is destroyed while the pipe is still open.
    PocketSphinxSpeechService engine;
    engine.setDecodeTimeout(timeout);
    TranscriptionManager manager(engine);
    // Has to be set before transcribe(). It also demands the warning: the test fails if no such
    // message comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("decoder gave no answer within 1500 ms")));
    QElapsedTimer clock;
    clock.start();
    manager.transcribe(QUrl::fromLocalFile(QFile::decodeName(pipe)), QUuid::createUuid());
    QTRY_VERIFY_WITH_TIMEOUT(isSettled(manager.state()), int(timeout.count()) + recognitionTimeoutMs);

    QCOMPARE(manager.state(), State::failed(PocketSphinxSpeechService::undecodableMessage()));
    // A failure before 1500 ms would have some other cause than the timeout, so the lower limit is
    // checked too.
    QVERIFY2(clock.elapsed() >= timeout.count(), qPrintable(QString::number(clock.elapsed())));
    QVERIFY(engine.waitForDone(recognitionTimeoutMs));
}

// Gives the tests an event loop without needing a display.
QTEST_GUILESS_MAIN(TestPocketSphinxSpeech)
#include "tst_pocketsphinxspeech.moc"
