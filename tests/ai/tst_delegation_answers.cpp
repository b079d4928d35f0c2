// What a streamed delegation tells the user when the answer is not a whole
// one: a connection that failed (in the user's language, never the
// transport's own words), a model the key may not use, an answer cut at the
// token cap; and the model and cap each service is asked for. Against the
// fake Anthropic and OpenAI services.

#include "../support/FakeServices.h"
#include "ai/ClaudeDelegateManager.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "support/Catalogue.h"
#include "support/FreePort.h"
#include "support/TestCertificates.h"
#include "support/Waits.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

using Kind = DelegationStatus::Kind;

const QString service = QString::fromLatin1(KeychainStore::service);

// A task store, a keyring in memory, a manager over them and a key for the vendor.
struct Harness {
    QTemporaryDir dir;
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    ManualClock clock;
    std::unique_ptr<TaskManager> store;
    KeychainStore keychain { std::make_unique<MemoryKeychainBackend>() };
    std::unique_ptr<ClaudeDelegateManager> manager;
    bool anthropic;

    Harness(const QString& vendor, const QUrl& base)
        : anthropic(vendor == QLatin1String("anthropic"))
    {
        store = std::make_unique<TaskManager>(defaults, clock);
        (anthropic ? settings::anthropicBaseUrl : settings::openaiBaseUrl).write(defaults, base.toString());
        keychain.saveString(service,
            QLatin1String(anthropic ? ClaudeDelegateManager::anthropicAccount : ClaudeDelegateManager::openaiAccount),
            anthropic ? QStringLiteral("sk-ant-fake") : QStringLiteral("sk-fake-openai"));
        QProcessEnvironment env;
        env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
        // No tool search: the API is the route under test.
        env.insert(QStringLiteral("APP_SANDBOX_CONTAINER_ID"), QStringLiteral("test"));
        manager = std::make_unique<ClaudeDelegateManager>(defaults, *store, keychain, env);
    }
    ~Harness() { manager.reset(); }

    // Runs a new task through the vendor's API to its end.
    DelegationStatus run(Task* ran = nullptr)
    {
        Task t;
        t.id = QUuid::createUuid();
        t.title = QStringLiteral("Review the parser");
        t.createdAt = clock.now();
        t.delegationLog = QStringLiteral("earlier");
        store->addTask(t);
        if (ran)
            *ran = t;
        manager->run(t, anthropic ? DelegationMode::api : DelegationMode::openaiAPI);
        // A fake's first answer may take a while: it compiles its description then.
        if (!QTest::qWaitFor(
                [&] {
                    const auto s = manager->status(t.id);
                    return s && !s->isRunning();
                },
                quorent_test::waitDeadlineMs))
            return DelegationStatus::running();
        return *manager->status(t.id);
    }

    QString log(const QUuid& id) const
    {
        const Task* t = store->task(id);
        return t && t->delegationLog ? *t->delegationLog : QString();
    }
};

FakeServices& fakes()
{
    static FakeServices started;
    return started;
}

QString vendorName(const QString& vendor)
{
    return vendor == QLatin1String("anthropic") ? QStringLiteral("Anthropic") : QStringLiteral("OpenAI");
}

} // namespace

class TestDelegationAnswers : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        QUORENT_MAKE_TEST_CERTIFICATES(m_certificates);
        // The fakes listen over TLS too, with a certificate of the test's own
        // authority, which the request core is not told of.
        fakes().serveTls(m_certificates.certificateFile(), m_certificates.keyFile());
        QUORENT_START_FAKES(fakes(), { QStringLiteral("anthropic"), QStringLiteral("openai") });
    }
    void init()
    {
        QVERIFY(fakes().reset(QStringLiteral("anthropic")));
        QVERIFY(fakes().reset(QStringLiteral("openai")));
    }

    void failuresInTheUsersLanguage_data();
    void failuresInTheUsersLanguage();
    void refusedModelIsNamed();
    void cutAnswer_data();
    void cutAnswer();
    void modelAndCap_data();
    void modelAndCap();

private:
    TestCertificates m_certificates;
};

void TestDelegationAnswers::failuresInTheUsersLanguage_data()
{
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QString>("how"); // refused, tls, partial
    // The message as its English source, in the integration cards' catalogue context.
    QTest::addColumn<QString>("message");
    const QString unreachable = QStringLiteral("Could not reach %1. Check the connection and try again.");
    for (const char* vendor : { "anthropic", "openai" }) {
        QTest::addRow("%s: connection refused", vendor) << vendor << "refused" << unreachable;
        QTest::addRow("%s: certificate of an unknown authority", vendor) << vendor << "tls" << unreachable;
        QTest::addRow("%s: answer cut short of its length", vendor) << vendor << "partial" << unreachable;
    }
}

// A delegation that could not reach the service says so as every card does,
// in the user's language; the transport's own English never shows.
void TestDelegationAnswers::failuresInTheUsersLanguage()
{
    QFETCH(QString, vendor);
    QFETCH(QString, how);
    QFETCH(QString, message);
    const Catalogue german(QStringLiteral("de"));
    QVERIFY(german.loaded);

    QUrl base = fakes().baseUrl(vendor, how == QLatin1String("tls"));
    if (how == QLatin1String("refused"))
        base = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(freePort()));
    if (how == QLatin1String("partial"))
        QVERIFY(!fakes().misbehave(vendor, QJsonObject { { "mode", "cut" } }).isEmpty());
    Harness h(vendor, base);
    const DelegationStatus status = h.run();
    QCOMPARE(status.kind, Kind::failed);
    const QString expected
        = QCoreApplication::translate("IntegrationAnswer", message.toUtf8().constData()).arg(vendorName(vendor));
    QVERIFY2(expected != message.arg(vendorName(vendor)), "the German catalogue is not in effect");
    QCOMPARE(status.text, expected);
}

// A model the key may not use is named, with where to change it; the next
// run asks for the model set there.
void TestDelegationAnswers::refusedModelIsNamed()
{
    QVERIFY(fakes().setState(QStringLiteral("openai"),
        QJsonObject { { "unavailableModels", QJsonArray { QStringLiteral("gpt-6-luna") } } }, true));
    Harness h(QStringLiteral("openai"), fakes().baseUrl(QStringLiteral("openai")));
    Task task;
    const DelegationStatus refused = h.run(&task);
    QCOMPARE(refused.kind, Kind::failed);
    QCOMPARE(refused.text,
        ClaudeDelegateManager::tr("This OpenAI key cannot use the model “%1”. Choose another model in Settings → "
                                  "ChatGPT, then try again.")
            .arg(QStringLiteral("gpt-6-luna")));
    QCOMPARE(h.log(task.id), QStringLiteral("earlier"));

    settings::openaiModel.write(h.defaults, QStringLiteral("gpt-5.6-terra"));
    h.manager->run(task, DelegationMode::openaiAPI);
    QTRY_VERIFY(!h.manager->status(task.id)->isRunning());
    QCOMPARE(h.manager->status(task.id)->kind, Kind::completed);
    const QJsonArray requests = fakes().requests(QStringLiteral("openai"));
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.at(0)[QLatin1String("body")][QLatin1String("model")].toString(), QStringLiteral("gpt-6-luna"));
    QCOMPARE(requests.at(1)[QLatin1String("body")][QLatin1String("model")].toString(), QStringLiteral("gpt-5.6-terra"));
    QUORENT_VERIFY_NO_VIOLATIONS(fakes());
}

void TestDelegationAnswers::cutAnswer_data()
{
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<QString>("text"); // the answer, or the message
    QTest::addColumn<QString>("log");

    const QString part = QStringLiteral("## Plan\n1. Read the parser\n2. Write the");
    QTest::newRow("openai: cut at the cap")
        << "openai" << QJsonObject { { "reply", part }, { "finishReason", "length" } } << Kind::completed << true
        << part << part;
    QTest::newRow("openai: whole") << "openai" << QJsonObject { { "reply", part } } << Kind::completed << false << part
                                   << part;
    // The reasoning took the whole cap: nothing was written.
    QTest::newRow("openai: cap reached before any text")
        << "openai" << QJsonObject { { "reply", "" }, { "finishReason", "length" } } << Kind::failed << false
        << ClaudeDelegateManager::tr("%1 reached its length limit before it wrote an answer.").arg("OpenAI")
        << "earlier";
    QTest::newRow("anthropic: cut at the cap")
        << "anthropic" << QJsonObject { { "reply", part }, { "stopReason", "max_tokens" } } << Kind::completed << true
        << part << part;
    QTest::newRow("anthropic: whole") << "anthropic" << QJsonObject { { "reply", part } } << Kind::completed << false
                                      << part << part;
    // A cut answer that asks the user for something still does.
    const QString asks = QStringLiteral("I need more information about the API and");
    QTest::newRow("anthropic: cut, asking for input")
        << "anthropic" << QJsonObject { { "reply", asks }, { "stopReason", "max_tokens" } } << Kind::needsInput << true
        << asks << asks;
}

// An answer the token cap ended is told apart from a whole one.
void TestDelegationAnswers::cutAnswer()
{
    QFETCH(QString, vendor);
    QFETCH(QJsonObject, state);
    QFETCH(Kind, kind);
    QFETCH(bool, cut);
    QFETCH(QString, text);
    QFETCH(QString, log);

    QVERIFY(fakes().setState(vendor, state, true));
    Harness h(vendor, fakes().baseUrl(vendor));
    Task task;
    const DelegationStatus status = h.run(&task);
    QVERIFY2(status.kind == kind, qPrintable(status.text));
    QCOMPARE(status.cut, cut);
    QCOMPARE(status.text, text);
    QCOMPARE(h.log(task.id), log);
    QUORENT_VERIFY_NO_VIOLATIONS(fakes());
}

void TestDelegationAnswers::modelAndCap_data()
{
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QDateTime>("serviceDay");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("capField");
    QTest::addColumn<int>("cap");

    // A reasoning model's hidden reasoning counts against its cap: the answer
    // keeps its 8,096 tokens, and the reasoning gets the 25,000 OpenAI's
    // reasoning guide advises reserving. A model without reasoning keeps the
    // 8,096 (gpt-4o writes at most 16,384, and refuses a larger cap).
    const QDateTime today(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC);
    const QDateTime afterShutdown(QDate(2027, 1, 15), QTime(12, 0), Qt::UTC);
    QTest::newRow("OpenAI by default") << "openai" << QString() << today << "gpt-6-luna"
                                       << "max_completion_tokens" << 33096;
    QTest::newRow("OpenAI by default, after gpt-4o's shutdown")
        << "openai" << QString() << afterShutdown << "gpt-6-luna"
        << "max_completion_tokens" << 33096;
    QTest::newRow("OpenAI as set") << "openai"
                                   << "gpt-5.6-terra" << today << "gpt-5.6-terra"
                                   << "max_completion_tokens" << 33096;
    QTest::newRow("OpenAI set to an o-series model") << "openai"
                                                     << "o4-mini" << today << "o4-mini"
                                                     << "max_completion_tokens" << 33096;
    QTest::newRow("OpenAI set to gpt-4o before its shutdown") << "openai"
                                                              << "gpt-4o" << today << "gpt-4o"
                                                              << "max_completion_tokens" << 8096;
    QTest::newRow("OpenAI set to gpt-4.1") << "openai"
                                           << "gpt-4.1" << today << "gpt-4.1"
                                           << "max_completion_tokens" << 8096;
    QTest::newRow("OpenAI set blank: the default") << "openai"
                                                   << "  " << today << "gpt-6-luna"
                                                   << "max_completion_tokens" << 33096;
    QTest::newRow("Anthropic by default") << "anthropic" << QString() << today << "claude-opus-4-6"
                                          << "max_tokens" << 8096;
    QTest::newRow("Anthropic as set") << "anthropic"
                                      << "claude-sonnet-4-6" << today << "claude-sonnet-4-6"
                                      << "max_tokens" << 8096;
}

// The model each service is asked for: a setting, by default one the service
// still serves (OpenAI shuts gpt-4o down on 14 January 2027), with a token
// cap that leaves a reasoning model room to reason.
void TestDelegationAnswers::modelAndCap()
{
    QFETCH(QString, vendor);
    QFETCH(QString, setting);
    QFETCH(QDateTime, serviceDay);
    QFETCH(QString, model);
    QFETCH(QString, capField);
    QFETCH(int, cap);

    QVERIFY(fakes().setClock(vendor, serviceDay.toMSecsSinceEpoch()));
    Harness h(vendor, fakes().baseUrl(vendor));
    if (!setting.isNull())
        h.defaults.set(
            vendor == QLatin1String("anthropic") ? QStringLiteral("anthropicModel") : QStringLiteral("openaiModel"),
            setting);
    const DelegationStatus status = h.run();
    QVERIFY2(status.kind == Kind::completed, qPrintable(status.text));

    const QJsonArray requests = fakes().requests(vendor);
    QCOMPARE(requests.size(), 1);
    const QJsonObject body = requests.first().toObject().value(QLatin1String("body")).toObject();
    QCOMPARE(body.value(QLatin1String("model")).toString(), model);
    QCOMPARE(body.value(capField).toInt(), cap);
    QCOMPARE(body.keys().size(), 4);
    QUORENT_VERIFY_NO_VIOLATIONS(fakes());
}

QTEST_MAIN(TestDelegationAnswers)
#include "tst_delegation_answers.moc"
