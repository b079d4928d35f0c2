/*
 * Runs TranscriptionManager against a fake speech service, then checks where the real engine
 * module is looked for and how it loads. The fake answers nothing by itself: it stores each
 * permission request and recognition task, and a test later plays the engine by answering them
 * from another thread. A usual run is transcribe(), then answerAuthorization(), then finish() or
 * answer() on the last task, with the manager's state compared after each step. Because stored
 * handlers stay callable, a test can also answer after a cancel, a newer transcription or the
 * manager's destruction. The module tests at the end use real files and the paths from
 * speechEnginePaths() instead of the fake.
 */
#include "speech/SpeechEngineLoader.h"
#include "speech/TranscriptionManager.h"
#include "speech/TranscriptionStateText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <thread>

using State = TranscriptionManager::TranscriptionState;

namespace {

// Engines answer on their own threads.
template <typename Fn> void onOtherThread(Fn fn) { std::thread(std::move(fn)).join(); }

// No event loop runs between the steps of a test, so work that an answer posted to the main thread
// would sit in the queue. Delivering it here lets the next line of a test already see the new
// state.
void settle() { QCoreApplication::sendPostedEvents(); }

// A recognition that ends only when the test says so. It keeps the handler it was given, so the
// same task can be answered several times, before or after it was cancelled.
class FakeTask : public SpeechRecognitionTask {
public:
    FakeTask(QString locale, QUrl url, SpeechResultHandler handler)
        : locale(std::move(locale))
        , url(std::move(url))
        , handler(std::move(handler))
    {
    }
    // Only notes the call and leaves the handler in place, which is what lets a test send an
    // answer after the cancel.
    void cancel() override { cancelled = true; }

    // Takes result and error independently, so a test can send either, both or neither. The
    // handler has run and its posted work is delivered by the time this returns.
    void answer(std::optional<SpeechRecognitionResult> result, std::optional<QString> error)
    {
        // The thread is joined before onOtherThread() returns, so this task has to live only as
        // long as the call itself.
        onOtherThread([this, result, error] { handler(result, error); });
        settle();
    }
    void finish(const QString& text) { answer(SpeechRecognitionResult { text, true }, std::nullopt); }

    QString locale;
    QUrl url;
    SpeechResultHandler handler;
    bool cancelled = false;
};

// Stands in for the speech engine and records what the manager asks of it. It must outlive the
// managers and recognizers made on it, since they refer back to it.
class FakeService : public SpeechService {
public:
    class Recognizer : public SpeechRecognizer {
    public:
        Recognizer(FakeService& service, QString locale, bool available)
            : m_service(service)
            , m_locale(std::move(locale))
            , m_available(available)
        {
        }
        QString localeIdentifier() const override { return m_locale; }
        bool isAvailable() const override { return m_available; }
        // The task is shared between the service's list and the caller, so it survives when the
        // manager lets go of it and the test can still answer it or read its cancelled flag.
        std::shared_ptr<SpeechRecognitionTask> recognitionTask(const QUrl& url, SpeechResultHandler handler) override
        {
            auto task = std::make_shared<FakeTask>(m_locale, url, std::move(handler));
            m_service.tasks << task;
            return task;
        }

    private:
        FakeService& m_service;
        QString m_locale;
        bool m_available;
    };

    // The request is only stored, so the manager stays in its asking state until
    // answerAuthorization() is called.
    void requestAuthorization(SpeechAuthorizationHandler handler) override { authorizationRequests << handler; }
    std::unique_ptr<SpeechRecognizer> makeRecognizer(const QString& locale) override
    {
        // Noted before the lookup, so locales for which no recognizer can be made are recorded
        // too.
        askedLocales << locale;
        if (!recognizers.contains(locale))
            return nullptr;
        // The recognizer may still be unavailable: with { "de-DE", false } one is made and its
        // isAvailable() returns false, which differs from the null returned for an absent locale.
        return std::make_unique<Recognizer>(*this, locale, recognizers.value(locale));
    }

    // Answers the newest request by default, or an older one by its index. Requests are not
    // removed once answered, so index 0 stays the first request for the whole test and can be
    // answered again.
    void answerAuthorization(SpeechAuthorizationStatus status, qsizetype request = -1)
    {
        const SpeechAuthorizationHandler handler
            = authorizationRequests.at(request < 0 ? authorizationRequests.size() - 1 : request);
        onOtherThread([handler, status] { handler(status); });
        settle();
    }
    // Needs at least one started task; a test that may have none checks the list first.
    FakeTask& lastTask() { return *tasks.last(); }

    // Locale -> whether its recognizer is available; absent: none can be made.
    QHash<QString, bool> recognizers { { QStringLiteral("en-US"), true } };
    QList<SpeechAuthorizationHandler> authorizationRequests;
    QStringList askedLocales;
    QList<std::shared_ptr<FakeTask>> tasks;
};

// Every state the manager publishes, and whether it did so on the main thread.
struct StateLog {
    explicit StateLog(TranscriptionManager& manager)
    {
        QObject::connect(&manager, &TranscriptionManager::stateChanged, &manager, [this, &manager](const State& s) {
            states << s;
            // Read while the signal is being delivered, so owners and states run in step: the
            // entry at one index is the owner seen when that state was published.
            owners << manager.ownerID();
            offMainThread |= QThread::currentThread() != QCoreApplication::instance()->thread();
        });
    }
    QList<State> states;
    QList<QUuid> owners;
    bool offMainThread = false;
};

using Recognizers = QHash<QString, bool>;
// The fake only passes this address along and never opens it, so no such file has to exist.
const QUrl audioFile = QUrl::fromLocalFile(QStringLiteral("/tmp/meeting.m4a"));

} // namespace

class TestTranscriptionManager : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test row and undoes the German default locale that recognizerChoice() sets,
    // so the other tests find the en-US recognizer at the first try.
    void init() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }

    void authorizationAnswer_data();
    void authorizationAnswer();
    void permissionIsAskedOnEveryTranscription();
    void recognizerChoice_data();
    void recognizerChoice();
    void recognitionAnswer_data();
    void recognitionAnswer();
    void cancelDropsLateRecognitionAnswer();
    void cancelDropsLateAuthorizationAnswer();
    void newTranscriptionDropsTheEarlierOne();
    void resultNamesTheTaskItWasStartedFor();
    void answerAfterManagerIsGoneIsDropped();
    void engineLoadsFromItsModule_data();
    void engineLoadsFromItsModule();
    void installedProgramFindsItsModule_data();
    void installedProgramFindsItsModule();
    void buildModuleServesOnlyTheBuildsPrograms_data();
    void buildModuleServesOnlyTheBuildsPrograms();
};

void TestTranscriptionManager::authorizationAnswer_data()
{
    // Held as a plain int so that a row can carry a number that is not one of the named statuses,
    // as the last row does with 42.
    QTest::addColumn<int>("status");
    QTest::addColumn<State>("expected");
    QTest::newRow("authorized") << int(SpeechAuthorizationStatus::authorized) << State::transcribing();
    QTest::newRow("denied") << int(SpeechAuthorizationStatus::denied)
                            << State::failed(TranscriptionManager::permissionDeniedMessage());
    QTest::newRow("restricted is told as denied")
        << int(SpeechAuthorizationStatus::restricted) << State::failed(TranscriptionManager::permissionDeniedMessage());
    QTest::newRow("not determined") << int(SpeechAuthorizationStatus::notDetermined)
                                    << State::failed(TranscriptionManager::permissionNotDeterminedMessage());
    QTest::newRow("unknown status") << 42 << State::failed(TranscriptionManager::unknownAuthorizationMessage());
}

void TestTranscriptionManager::authorizationAnswer()
{
    QFETCH(int, status);
    QFETCH(State, expected);
    FakeService engine;
    TranscriptionManager manager(engine);
    StateLog log(manager);

    manager.transcribe(audioFile, QUuid::createUuid());
    // Checked before any answer is given: transcribe() itself must publish the asking state and
    // send the request, without waiting for an event.
    QCOMPARE(manager.state(), State::requestingPermission());
    QCOMPARE(engine.authorizationRequests.size(), 1);

    engine.answerAuthorization(static_cast<SpeechAuthorizationStatus>(status));
    QCOMPARE(manager.state(), expected);
    // Comparing the whole list also rules out extra or repeated states between asking and the
    // outcome.
    QCOMPARE(log.states, (QList<State> { State::requestingPermission(), expected }));
    QVERIFY(!log.offMainThread);
    // Recognition may start only once permission is given, so every refused row must leave the
    // task list empty.
    QCOMPARE(engine.tasks.size(), expected == State::transcribing() ? 1 : 0);
    if (!engine.tasks.isEmpty())
        QCOMPARE(engine.lastTask().url, audioFile);
}

void TestTranscriptionManager::permissionIsAskedOnEveryTranscription()
{
    FakeService engine;
    TranscriptionManager manager(engine);
    manager.transcribe(audioFile, QUuid::createUuid());
    engine.answerAuthorization(SpeechAuthorizationStatus::authorized);
    engine.lastTask().finish(QStringLiteral("first"));
    QCOMPARE(manager.state(), State::done(QStringLiteral("first")));

    // Attached after the first run, so the log holds the second run alone.
    StateLog log(manager);
    manager.transcribe(audioFile, QUuid::createUuid());
    // A second request must appear although the first was granted: the earlier answer is not
    // remembered.
    QCOMPARE(engine.authorizationRequests.size(), 2);
    engine.answerAuthorization(SpeechAuthorizationStatus::authorized);
    QCOMPARE(log.states, (QList<State> { State::requestingPermission(), State::transcribing() }));
}

void TestTranscriptionManager::recognizerChoice_data()
{
    QTest::addColumn<Recognizers>("recognizers");
    QTest::addColumn<QString>("usedLocale");
    QTest::addColumn<QStringList>("askedLocales");
    const QString de = QStringLiteral("de-DE");
    const QString en = QStringLiteral("en-US");
    // The test's locale is de_DE, asked for as "de-DE". When that recognizer is available the list
    // ends there, so en-US must not be asked at all.
    QTest::newRow("current locale available") << Recognizers { { de, true }, { en, true } } << de << QStringList { de };
    QTest::newRow("current locale has no recognizer") << Recognizers { { en, true } } << en << QStringList { de, en };
    // Here a recognizer is made but reports itself unavailable; the manager must fall back to
    // en-US just as when none can be made.
    QTest::newRow("current locale unavailable")
        << Recognizers { { de, false }, { en, true } } << en << QStringList { de, en };
    // An empty used locale marks the rows where the transcription is expected to fail.
    QTest::newRow("nothing available") << Recognizers { { de, false }, { en, false } } << QString()
                                       << QStringList { de, en };
    QTest::newRow("no recognizer at all") << Recognizers {} << QString() << QStringList { de, en };
}

void TestTranscriptionManager::recognizerChoice()
{
    QFETCH(Recognizers, recognizers);
    QFETCH(QString, usedLocale);
    QFETCH(QStringList, askedLocales);
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    FakeService engine;
    engine.recognizers = recognizers;
    TranscriptionManager manager(engine);

    manager.transcribe(audioFile, QUuid::createUuid());
    engine.answerAuthorization(SpeechAuthorizationStatus::authorized);
    // List comparison checks the order as well: the current locale first, en-US second.
    QCOMPARE(engine.askedLocales, askedLocales);
    if (usedLocale.isEmpty()) {
        QCOMPARE(manager.state(), State::failed(TranscriptionManager::notAvailableMessage()));
        QVERIFY(engine.tasks.isEmpty());
    } else {
        QCOMPARE(manager.state(), State::transcribing());
        QCOMPARE(engine.tasks.size(), 1);
        QCOMPARE(engine.lastTask().locale, usedLocale);
    }
}

void TestTranscriptionManager::recognitionAnswer_data()
{
    QTest::addColumn<bool>("hasResult");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isFinal");
    QTest::addColumn<QString>("error");
    QTest::addColumn<State>("expected");
    const QString error = QStringLiteral("The audio stream ended unexpectedly.");
    QTest::newRow("final text") << true << QStringLiteral("call the dentist") << true << QString()
                                << State::done(QStringLiteral("call the dentist"));
    // An empty final text counts as a failure with its own message, while the three spaces in the
    // next row count as a result.
    QTest::newRow("final empty text") << true << QString() << true << QString()
                                      << State::failed(TranscriptionManager::noSpeechMessage());
    QTest::newRow("spaces are text, not trimmed")
        << true << QStringLiteral("   ") << true << QString() << State::done(QStringLiteral("   "));
    // A partial result changes nothing: the manager keeps waiting and its text is not published.
    QTest::newRow("result not final") << true << QStringLiteral("call the") << false << QString()
                                      << State::transcribing();
    QTest::newRow("neither result nor error") << false << QString() << false << QString() << State::transcribing();
    QTest::newRow("error alone") << false << QString() << false << error << State::failed(error);
    QTest::newRow("error wins over a final result")
        << true << QStringLiteral("call the dentist") << true << error << State::failed(error);
}

void TestTranscriptionManager::recognitionAnswer()
{
    QFETCH(bool, hasResult);
    QFETCH(QString, text);
    QFETCH(bool, isFinal);
    QFETCH(QString, error);
    QFETCH(State, expected);
    FakeService engine;
    TranscriptionManager manager(engine);
    StateLog log(manager);
    manager.transcribe(audioFile, QUuid::createUuid());
    engine.answerAuthorization(SpeechAuthorizationStatus::authorized);

    std::optional<SpeechRecognitionResult> result;
    if (hasResult)
        result = SpeechRecognitionResult { text, isFinal };
    // The table writes "no error" as an empty string, which is turned into an absent error here;
    // otherwise the rows with a result would all arrive with an error as well.
    engine.lastTask().answer(result, error.isEmpty() ? std::nullopt : std::optional<QString>(error));
    QCOMPARE(manager.state(), expected);
    QVERIFY(!log.offMainThread);
    // The task stays referenced after it ended.
    QCOMPARE(manager.recognitionTask(), engine.tasks.last().get());
}

void TestTranscriptionManager::cancelDropsLateRecognitionAnswer()
{
    FakeService engine;
    TranscriptionManager manager(engine);
    manager.transcribe(audioFile, QUuid::createUuid());
    engine.answerAuthorization(SpeechAuthorizationStatus::authorized);
    QCOMPARE(manager.state(), State::transcribing());

    manager.cancel();
    QVERIFY(engine.lastTask().cancelled);
    QCOMPARE(manager.recognitionTask(), nullptr);
    QCOMPARE(manager.state(), State::idle());

    // Starts after the cancel has published idle, so anything logged from here on comes from a
    // late answer.
    StateLog log(manager);
    engine.lastTask().finish(QStringLiteral("too late"));
    // The second late answer carries an error, as an engine may report its own cancellation; it
    // must not turn idle into failed.
    engine.lastTask().answer(std::nullopt, QStringLiteral("Cancelled"));
    QCOMPARE(manager.state(), State::idle());
    QVERIFY(log.states.isEmpty());
}

void TestTranscriptionManager::cancelDropsLateAuthorizationAnswer()
{
    FakeService engine;
    TranscriptionManager manager(engine);
    manager.transcribe(audioFile, QUuid::createUuid());
    manager.cancel();
    QCOMPARE(manager.state(), State::idle());

    engine.answerAuthorization(SpeechAuthorizationStatus::authorized);
    QCOMPARE(manager.state(), State::idle());
    // No locale was asked for, which shows that a dropped permission answer stops before a
    // recognizer is even chosen.
    QVERIFY(engine.askedLocales.isEmpty());
    QVERIFY(engine.tasks.isEmpty());
}

void TestTranscriptionManager::newTranscriptionDropsTheEarlierOne()
{
    FakeService engine;
    TranscriptionManager manager(engine);
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    manager.transcribe(audioFile, first);
    engine.answerAuthorization(SpeechAuthorizationStatus::authorized);
    // The reference stays good when the list grows, because the list holds pointers to the tasks
    // and keeps this one alive.
    FakeTask& earlier = engine.lastTask();

    manager.transcribe(QUrl::fromLocalFile(QStringLiteral("/tmp/call.wav")), second);
    QVERIFY(earlier.cancelled);
    // The earlier answers, late, must not stand in for the new transcription.
    earlier.finish(QStringLiteral("from the first file"));
    // Request 0 belongs to the first transcription and request 1 to the second. If this denial got
    // through, the state would be failed instead of still asking.
    engine.answerAuthorization(SpeechAuthorizationStatus::denied, 0);
    QCOMPARE(manager.state(), State::requestingPermission());

    // Starts the second task, so lastTask() on the next line no longer means the earlier one.
    engine.answerAuthorization(SpeechAuthorizationStatus::authorized, 1);
    engine.lastTask().finish(QStringLiteral("from the second file"));
    QCOMPARE(manager.state(), State::done(QStringLiteral("from the second file")));
    QCOMPARE(manager.ownerID(), second);
}

void TestTranscriptionManager::resultNamesTheTaskItWasStartedFor()
{
    FakeService engine;
    TranscriptionManager manager(engine);
    StateLog log(manager);
    const QUuid owner = QUuid::createUuid();
    manager.transcribe(audioFile, owner);
    engine.answerAuthorization(SpeechAuthorizationStatus::authorized);
    engine.lastTask().finish(QStringLiteral("notes for the task"));

    QCOMPARE(log.states.last(), State::done(QStringLiteral("notes for the task")));
    // Observers see the owner already set when the result arrives.
    QCOMPARE(log.owners.last(), owner);

    // Going idle through setState() keeps the owner, whereas cancel() below resets it to the null
    // id.
    manager.setState(State::idle());
    QCOMPARE(manager.ownerID(), owner);
    manager.cancel();
    QCOMPARE(manager.ownerID(), QUuid());
}

void TestTranscriptionManager::answerAfterManagerIsGoneIsDropped()
{
    FakeService engine;
    auto recognizing = std::make_unique<TranscriptionManager>(engine);
    recognizing->transcribe(audioFile, QUuid::createUuid());
    engine.answerAuthorization(SpeechAuthorizationStatus::authorized);
    // Holds the task independently of the manager, so its handler can still be called after the
    // manager is destroyed.
    std::shared_ptr<FakeTask> task = engine.tasks.last();
    recognizing.reset();
    // Destroying the manager must cancel the recognition it had running.
    QVERIFY(task->cancelled);
    task->finish(QStringLiteral("orphan"));

    auto asking = std::make_unique<TranscriptionManager>(engine);
    asking->transcribe(audioFile, QUuid::createUuid());
    asking.reset();
    engine.answerAuthorization(SpeechAuthorizationStatus::authorized);
    // The one locale was asked for by the first manager. Had the answer reached the second,
    // destroyed while still asking, there would be two.
    QCOMPARE(engine.askedLocales.size(), 1);
}

// The engine is a module the app loads at the first transcription: from
// where the app looks, past paths that hold no module or another library.
void TestTranscriptionManager::engineLoadsFromItsModule_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<bool>("loads");
    const QString missing = QStringLiteral("/nonexistent/quorent-speech.so");
    // A library that exists but is no speech module, so the search has to reject it and move on to
    // the next path.
    const QString otherLibrary = QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Core.so.6");
    QTest::newRow("where the app looks") << speechEnginePaths() << true;
    QTest::newRow("past a missing file and another library")
        << (QStringList { missing, otherLibrary } + speechEnginePaths()) << true;
    QTest::newRow("nothing there") << QStringList { missing } << false;
    QTest::newRow("a library without the entry") << QStringList { otherLibrary } << false;
    QTest::newRow("no paths") << QStringList() << false;
}

void TestTranscriptionManager::engineLoadsFromItsModule()
{
    QFETCH(QStringList, paths);
    QFETCH(bool, loads);
    const LoadedSpeechEngine loaded = loadSpeechEngine(paths);
    QCOMPARE(loaded.service != nullptr, loads);
    // An error is expected only when paths were given and none worked. In the second row two paths
    // fail before the module loads, and the error must still be empty; with no paths there is
    // nothing to report.
    QCOMPARE(loaded.error.isEmpty(), loads || paths.isEmpty());
    if (!loads)
        return;
    // The module's engine answers as the local engine does: always allowed.
    // (It answers on a thread of its own.)
    std::atomic<int> status { -1 };
    loaded.service->requestAuthorization([&](SpeechAuthorizationStatus s) { status = int(s); });
    // The answer comes from the engine's thread at a time of its own, so this polls until the
    // status leaves its starting value of -1.
    QTRY_VERIFY(status >= 0);
    QCOMPARE(SpeechAuthorizationStatus(status.load()), SpeechAuthorizationStatus::authorized);
    // Loaded twice, it is one engine.
    QCOMPARE(loadSpeechEngine(speechEnginePaths()).service, loaded.service);
}

// An installed program finds the module where `cmake --install` puts it,
// under any prefix; only the places it looks count.
void TestTranscriptionManager::installedProgramFindsItsModule_data()
{
    QTest::addColumn<QString>("moduleFolder");
    QTest::addColumn<bool>("found");
    // Folders are relative to the prefix, and each row puts the module in just one of them.
    QTest::newRow("installed layout") << QStringLiteral(QUORENT_TEST_INSTALL_MODULEDIR) << true;
    QTest::newRow("beside the program") << QStringLiteral(QUORENT_TEST_INSTALL_BINDIR) << true;
    QTest::newRow("loose in the libraries' folder") << QStringLiteral(QUORENT_TEST_INSTALL_LIBDIR) << false;
}

void TestTranscriptionManager::installedProgramFindsItsModule()
{
    QFETCH(QString, moduleFolder);
    QFETCH(bool, found);
    QTemporaryDir prefix;
    QVERIFY(prefix.isValid());
    const QString programFolder = prefix.filePath(QStringLiteral(QUORENT_TEST_INSTALL_BINDIR));
    QVERIFY(QDir().mkpath(programFolder));
    // In the "beside the program" row this is the folder made just above; mkpath() also succeeds
    // for a folder that already exists.
    QVERIFY(QDir().mkpath(prefix.filePath(moduleFolder)));
    QVERIFY(QFile::copy(QStringLiteral(QUORENT_TEST_SPEECH_MODULE),
        prefix.filePath(moduleFolder + QStringLiteral("/quorent-speech.so"))));
    // Keeps only the places inside the temporary prefix, so a module in the build tree or
    // installed on the machine cannot make a row load. The added slash keeps out a sibling folder
    // whose name merely begins with the prefix.
    QStringList inPrefix;
    for (const QString& path : speechEnginePaths(programFolder))
        if (path.startsWith(prefix.path() + u'/'))
            inPrefix << path;
    const LoadedSpeechEngine loaded = loadSpeechEngine(inPrefix);
    QVERIFY2((loaded.service != nullptr) == found, qPrintable(inPrefix.join(u' ') + u' ' + loaded.error));
}

// The module the build made is for the build's own programs: an installed
// program (or a copy run from anywhere else) never looks in the build tree.
void TestTranscriptionManager::buildModuleServesOnlyTheBuildsPrograms_data()
{
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<bool>("looksInBuild");
    const QString build = QStringLiteral(QUORENT_TEST_BUILD_DIR);
    // This test program itself lies in the build tree, so its own folder must lead to the build's
    // module.
    QTest::newRow("a test of the build") << QCoreApplication::applicationDirPath() << true;
    QTest::newRow("the build's app") << build << true;
    QTest::newRow("installed") << QStringLiteral("/usr/bin") << false;
    // With a build folder of /src/build this gives /src/build-other/bin, which begins with the
    // same characters but lies outside it; a bare text comparison of the beginnings would wrongly
    // accept it.
    QTest::newRow("a folder named like the build") << build + QStringLiteral("-other/bin") << false;
}

void TestTranscriptionManager::buildModuleServesOnlyTheBuildsPrograms()
{
    QFETCH(QString, programFolder);
    QFETCH(bool, looksInBuild);
    const QString buildModule = QStringLiteral(QUORENT_TEST_SPEECH_MODULE);
    const QStringList paths = speechEnginePaths(programFolder);
    // Compares whole strings, so the path must be listed exactly as the build spells it; another
    // spelling of the same file would not count.
    QVERIFY2(paths.contains(buildModule) == looksInBuild, qPrintable(paths.join(u' ')));
}

// Creates a QCoreApplication without a display, which is enough for the posted events and the
// program folder used above.
QTEST_GUILESS_MAIN(TestTranscriptionManager)
#include "tst_transcriptionmanager.moc"
