#include "ai/ClaudeDelegateManager.h"

#include "ai/DelegationPrompt.h"
#include "ai/DelegationTools.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/ServiceUrl.h"
#include "platform/SettingsCatalog.h"

#include <QPointer>
#include <QStringDecoder>
#include <QTimer>

Q_LOGGING_CATEGORY(lcAI, "quorent.ai", QtWarningMsg)

struct ClaudeDelegateManager::CliRun {
    QProcess* process = nullptr;
    Tool tool = Tool::claude;
    // One decoder per run: a character split across reads stays whole.
    QStringDecoder decoder { QStringDecoder::Utf8 };
};

struct ClaudeDelegateManager::StreamRun {
    explicit StreamRun(StreamVendor v)
        : vendor(v)
        , events(v)
    {
    }
    StreamVendor vendor;
    // The model asked for, named when the service refuses it.
    QString model;
    quint64 request = 0;
    DelegationEventStream events;
    // The first bytes as they came, read for the vendor's message when the
    // answer is an error.
    QByteArray head;
};

namespace {

QString toolName(bool claude) { return claude ? QStringLiteral("Claude") : QStringLiteral("Codex"); }

const Setting<QString>& baseUrlSetting(StreamVendor vendor)
{
    return vendor == StreamVendor::anthropic ? settings::anthropicBaseUrl : settings::openaiBaseUrl;
}

} // namespace

ClaudeDelegateManager::ClaudeDelegateManager(
    Defaults& defaults, TaskManager& tasks, KeychainStore& keychain, QProcessEnvironment environment, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_tasks(tasks)
    , m_keychain(keychain)
    , m_environment(std::move(environment))
    , m_net(new net::Client(this))
{
    if (!isSandboxed()) {
        redetectClaudeCLI();
        redetectCodexCLI();
    }
}

ClaudeDelegateManager::~ClaudeDelegateManager()
{
    // Tools, shells asked for a path and stopped runs end with the manager.
    const QList<QProcess*> processes = findChildren<QProcess*>();
    for (QProcess* process : processes) {
        process->disconnect(this);
        process->kill();
        process->waitForFinished(1000);
    }
    m_net->dropAll();
    m_streams.clear();
}

ClaudeDelegateManager& ClaudeDelegateManager::shared()
{
    static ClaudeDelegateManager* manager
        = new ClaudeDelegateManager(Defaults::standard(), TaskManager::shared(), KeychainStore::shared());
    return *manager;
}

std::optional<DelegationStatus> ClaudeDelegateManager::status(const QUuid& taskID) const
{
    const auto it = m_statuses.constFind(taskID);
    return it == m_statuses.cend() ? std::nullopt : std::optional<DelegationStatus>(*it);
}

std::optional<DelegationMode> ClaudeDelegateManager::usedMode(const QUuid& taskID) const
{
    const auto it = m_usedModes.constFind(taskID);
    return it == m_usedModes.cend() ? std::nullopt : std::optional<DelegationMode>(*it);
}

bool ClaudeDelegateManager::isSandboxed() const
{
    return m_environment.contains(QStringLiteral("APP_SANDBOX_CONTAINER_ID"));
}

bool ClaudeDelegateManager::isClaudeAvailable() const { return (!isSandboxed() && m_cliPath) || apiKeySet(); }

bool ClaudeDelegateManager::isOpenAIAvailable() const { return (!isSandboxed() && m_codexPath) || openaiKeySet(); }

DelegationMode ClaudeDelegateManager::configuredMode() const
{
    if (const auto stored = settings::claudeDelegationMode.stored(m_defaults))
        if (const auto mode = delegationmode::fromRaw(*stored))
            return *mode;
    return isSandboxed() ? DelegationMode::api : DelegationMode::cli;
}

std::optional<QString> ClaudeDelegateManager::liveOutput(const QUuid& taskID) const
{
    const auto it = m_statuses.constFind(taskID);
    if (it == m_statuses.cend() || !it->isRunning())
        return std::nullopt;
    const auto buffer = m_outputBuffers.constFind(taskID);
    return buffer == m_outputBuffers.cend() ? std::nullopt : std::optional<QString>(*buffer);
}

// --- Keys and tool paths ---

void ClaudeDelegateManager::readKey(const char* account, std::function<void(const std::optional<QString>&)> done) const
{
    const QString service = QString::fromLatin1(KeychainStore::service);
    auto* self = const_cast<ClaudeDelegateManager*>(this);
    m_keychain.loadStringAsync(
        service, QLatin1String(account), self, [this, self, service, account, done](const KeychainResult& result) {
            if (!result.ok())
                return done(std::nullopt);
            if (result.text().trimmed().isEmpty()) {
                // Blank counts as no key, and is not kept.
                if (!result.text().isEmpty())
                    m_keychain.removeAsync(service, QLatin1String(account), self, [](const KeychainResult&) {});
                return done(std::nullopt);
            }
            done(result.text());
        });
}

bool ClaudeDelegateManager::keySet(const char* account, std::optional<bool>& flag) const
{
    if (flag || m_flagReads.contains(account))
        return flag.value_or(false);
    m_flagReads.insert(account);
    const quint64 generation = m_keyGeneration.value(account);
    auto returned = std::make_shared<bool>(false);
    readKey(account, [this, account, generation, returned, &flag](const std::optional<QString>& key) {
        m_flagReads.remove(account);
        if (generation != m_keyGeneration.value(account))
            return;
        flag = key.has_value();
        // An answer that came later is published, found or not (a card that
        // waited for it stops waiting); one at once is simply returned.
        if (*returned)
            emit const_cast<ClaudeDelegateManager*>(this)->availabilityChanged();
    });
    *returned = true;
    return flag.value_or(false);
}

void ClaudeDelegateManager::storeKey(const QString& key, const char* account, std::optional<bool>& flag)
{
    const QString trimmed = key.trimmed();
    const QString service = QString::fromLatin1(KeychainStore::service);
    // A read still under way tells of the key before this change, and so
    // does a change still under way.
    const quint64 generation = ++m_keyGeneration[account];
    const auto settle = [this, account, generation, &flag](bool stored) {
        if (generation != m_keyGeneration.value(account))
            return;
        const bool before = flag.value_or(false);
        flag = stored;
        if (before != stored)
            emit availabilityChanged();
    };
    // Not waited for: the flag follows once the keyring has answered.
    if (trimmed.isEmpty()) {
        m_keychain.removeAsync(
            service, QLatin1String(account), this, [settle](const KeychainResult&) { settle(false); });
        return;
    }
    // A key the keyring refused is not there to use.
    m_keychain.saveStringAsync(service, QLatin1String(account), trimmed, this,
        [settle](const KeychainResult& result) { settle(result.ok()); });
}

void ClaudeDelegateManager::setAnthropicKey(const QString& key) { storeKey(key, anthropicAccount, m_apiKeySet); }

void ClaudeDelegateManager::setOpenAIKey(const QString& key) { storeKey(key, openaiAccount, m_openaiKeySet); }

void ClaudeDelegateManager::setToolPath(Tool tool, const std::optional<QString>& path)
{
    std::optional<QString>& field = tool == Tool::claude ? m_cliPath : m_codexPath;
    if (field == path)
        return;
    field = path;
    emit availabilityChanged();
}

void ClaudeDelegateManager::setToolPathSetting(Tool tool, const QString& path)
{
    const QString trimmed = path.trimmed();
    ++m_searchGeneration[int(tool)]; // a search still under way no longer publishes
    if (!delegationtools::isExecutableFile(trimmed)) {
        setToolPath(tool, std::nullopt);
        return;
    }
    (tool == Tool::claude ? settings::claudeCLIPath : settings::codexCLIPath).write(m_defaults, trimmed);
    setToolPath(tool, trimmed);
}

void ClaudeDelegateManager::setClaudeCLIPath(const QString& path) { setToolPathSetting(Tool::claude, path); }

void ClaudeDelegateManager::setCodexPath(const QString& path) { setToolPathSetting(Tool::codex, path); }

void ClaudeDelegateManager::redetectClaudeCLI()
{
    setToolPath(Tool::claude, std::nullopt);
    findExecutable(Tool::claude);
}

void ClaudeDelegateManager::redetectCodexCLI()
{
    setToolPath(Tool::codex, std::nullopt);
    findExecutable(Tool::codex);
}

void ClaudeDelegateManager::findExecutable(Tool tool)
{
    const quint64 generation = ++m_searchGeneration[int(tool)];
    const QString name = tool == Tool::claude ? QStringLiteral("claude") : QStringLiteral("codex");
    std::optional<QString> found;
    const QString stored = (tool == Tool::claude ? settings::claudeCLIPath : settings::codexCLIPath).read(m_defaults);
    if (delegationtools::isExecutableFile(stored))
        found = stored;
    else
        found = delegationtools::findInLocations(name, delegationtools::home(m_environment));
    // The app's own PATH, as the session gave it: a login shell may reset it
    // (Debian's /etc/profile does).
    if (!found)
        found = delegationtools::findOnPath(name, m_environment);
    if (!found) {
        whichInLoginShell(tool);
        return;
    }
    // Published later also when found at once, as a search that asks the shell would.
    QTimer::singleShot(0, this, [this, tool, generation, path = *found] {
        if (generation == m_searchGeneration[int(tool)])
            setToolPath(tool, path);
    });
}

void ClaudeDelegateManager::whichInLoginShell(Tool tool)
{
    const quint64 generation = m_searchGeneration[int(tool)];
    const QString name = tool == Tool::claude ? QStringLiteral("claude") : QStringLiteral("codex");
    const QString shell = delegationtools::shell(m_environment);
    auto* process = new QProcess(this);
    process->setProcessEnvironment(m_environment);
    // A profile that reads input gets end of file instead of waiting for it.
    process->setStandardInputFile(QProcess::nullDevice());
    auto* limit = new QTimer(process);
    limit->setSingleShot(true);
    auto publish = [this, tool, generation, process](const std::optional<QString>& path) {
        process->disconnect(this);
        process->deleteLater();
        if (generation == m_searchGeneration[int(tool)])
            setToolPath(tool, path);
    };
    const int timeoutMs = m_loginShellTimeoutMs;
    connect(limit, &QTimer::timeout, this, [process, name, timeoutMs] {
        qCWarning(lcAI).nospace().noquote()
            << "The login shell did not say where " << name << " is within " << timeoutMs << " ms";
        process->kill();
    });
    connect(process, &QProcess::finished, this, [process, publish] {
        const QString output = QStringDecoder(QStringDecoder::Utf8).decode(process->readAllStandardOutput());
        publish(process->exitStatus() == QProcess::NormalExit ? delegationtools::firstPathLine(output) : std::nullopt);
    });
    connect(process, &QProcess::errorOccurred, this, [publish](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            publish(std::nullopt);
    });
    limit->start(timeoutMs);
    process->start(
        shell, { QStringLiteral("-l"), QStringLiteral("-c"), delegationtools::loginShellCommand(shell, name) });
}

// --- The OpenAI API's model ---

QString ClaudeDelegateManager::openaiModel() const { return settings::openaiModel.read(m_defaults); }

QString ClaudeDelegateManager::chosenOpenAIModel() const
{
    // Not stored() (a blank value reads as the default there): what was typed.
    return settings::openaiModel.isSet(m_defaults) ? m_defaults.value(settings::openaiModel.key()).toString().trimmed()
                                                   : QString();
}

void ClaudeDelegateManager::setOpenAIModel(const QString& model)
{
    const QString trimmed = model.trimmed();
    if (trimmed.isEmpty())
        settings::openaiModel.reset(m_defaults);
    else
        settings::openaiModel.write(m_defaults, trimmed);
}

// --- Runs ---

void ClaudeDelegateManager::delegateToClaude(const Task& task)
{
    const DelegationMode mode = !isSandboxed() && m_cliPath ? DelegationMode::cli : DelegationMode::api;
    if (!m_statuses.contains(task.id))
        run(task, mode);
}

void ClaudeDelegateManager::delegateToOpenAI(const Task& task)
{
    const DelegationMode mode = !isSandboxed() && m_codexPath ? DelegationMode::codexCLI : DelegationMode::openaiAPI;
    if (!m_statuses.contains(task.id))
        run(task, mode);
}

void ClaudeDelegateManager::run(const Task& task, DelegationMode mode)
{
    const QUuid id = task.id;
    // One run per task: whatever still runs for it is stopped first.
    if (const auto old = m_processes.take(id))
        stopProcess(old->process);
    stopStream(id);
    m_outputBuffers.insert(id, QString());
    m_usedModes.insert(id, mode);
    setStatus(id, DelegationStatus::running());
    ++m_runGeneration[id];
    const QString prompt = delegationprompt::buildPrompt(task);
    switch (mode) {
    case DelegationMode::cli:
        if (isSandboxed() || !m_cliPath)
            return fail(
                id, tr("Claude Code CLI not found. Set the path in Settings → Claude Code, or switch to API mode."));
        return runCLI(Tool::claude, *m_cliPath, prompt, id, {});
    case DelegationMode::api:
        return withKey(
            id, anthropicAccount, [id, prompt](ClaudeDelegateManager& self, const std::optional<QString>& key) {
                if (!key)
                    return self.fail(id, tr("No Anthropic API key set. Go to Settings → Claude Code to add it."));
                self.sendRequest(StreamVendor::anthropic, id, prompt, *key);
            });
    case DelegationMode::codexCLI:
        if (isSandboxed() || !m_codexPath)
            return fail(id, tr("Codex CLI not found. Set the path in Settings → ChatGPT, or switch to API mode."));
        return withKey(id, openaiAccount, [id, prompt](ClaudeDelegateManager& self, const std::optional<QString>& key) {
            if (!self.m_codexPath)
                return self.fail(
                    id, tr("Codex CLI not found. Set the path in Settings → ChatGPT, or switch to API mode."));
            QList<std::pair<QString, QString>> extra;
            if (key)
                extra.append({ QStringLiteral("OPENAI_API_KEY"), *key });
            self.runCLI(Tool::codex, *self.m_codexPath, prompt, id, extra);
        });
    case DelegationMode::openaiAPI:
        return withKey(id, openaiAccount, [id, prompt](ClaudeDelegateManager& self, const std::optional<QString>& key) {
            if (!key)
                return self.fail(id, tr("No OpenAI API key set. Go to Settings → ChatGPT to add it."));
            self.sendRequest(StreamVendor::openai, id, prompt, *key);
        });
    }
}

void ClaudeDelegateManager::withKey(const QUuid& taskID, const char* account,
    std::function<void(ClaudeDelegateManager&, const std::optional<QString>&)> then)
{
    const quint64 runNumber = m_runGeneration.value(taskID);
    readKey(account, [this, taskID, runNumber, then](const std::optional<QString>& key) {
        // A run cancelled or started again meanwhile is not this one.
        const auto status = m_statuses.constFind(taskID);
        if (m_runGeneration.value(taskID) != runNumber || status == m_statuses.cend() || !status->isRunning())
            return;
        then(*this, key);
    });
}

void ClaudeDelegateManager::cancel(const QUuid& taskID)
{
    ++m_runGeneration[taskID];
    if (const auto run = m_processes.take(taskID))
        stopProcess(run->process);
    stopStream(taskID);
    m_outputBuffers.remove(taskID);
    m_usedModes.remove(taskID);
    if (m_statuses.remove(taskID))
        emit statusChanged(taskID);
}

void ClaudeDelegateManager::appendOutput(const QString& text, const QUuid& taskID)
{
    m_outputBuffers[taskID] += text;
    const auto it = m_statuses.constFind(taskID);
    if (it != m_statuses.cend() && it->isRunning())
        emit statusChanged(taskID);
}

void ClaudeDelegateManager::setStatus(const QUuid& taskID, const DelegationStatus& status)
{
    m_statuses.insert(taskID, status);
    emit statusChanged(taskID);
}

void ClaudeDelegateManager::fail(const QUuid& taskID, const QString& message)
{
    setStatus(taskID, DelegationStatus::failed(message));
}

void ClaudeDelegateManager::finishWithText(const QUuid& taskID, const QString& finalText, bool cut)
{
    DelegationStatus status = delegationprompt::classifyOutput(finalText);
    status.cut = cut;
    setStatus(taskID, status);
    if (!finalText.isEmpty())
        m_tasks.setDelegationLog(taskID, finalText);
}

// --- The command-line route ---

void ClaudeDelegateManager::runCLI(Tool tool, const QString& path, const QString& prompt, const QUuid& taskID,
    const QList<std::pair<QString, QString>>& extra)
{
    auto run = std::make_shared<CliRun>();
    run->tool = tool;
    auto* process = new QProcess(this);
    run->process = process;
    process->setProgram(path);
    if (tool == Tool::claude)
        process->setArguments({ QStringLiteral("--print"), QStringLiteral("--output-format"), QStringLiteral("text") });
    else
        process->setArguments(
            { QStringLiteral("--approval-mode"), QStringLiteral("full-auto"), QStringLiteral("-q"), prompt });
    process->setProcessEnvironment(delegationtools::processEnvironment(m_environment, extra));
    const QByteArray input = tool == Tool::claude ? prompt.toUtf8() : QByteArray();
    connect(process, &QProcess::started, this, [process, input] {
        // QProcess writes as the pipe takes it, so a long prompt never blocks.
        if (!input.isEmpty())
            process->write(input);
        process->closeWriteChannel();
    });
    connect(process, &QProcess::readyReadStandardOutput, this, [this, taskID, process] { cliOutput(taskID, process); });
    connect(process, &QProcess::finished, this,
        [this, taskID, process](int code, QProcess::ExitStatus status) { finishCLI(taskID, process, code, status); });
    connect(process, &QProcess::errorOccurred, this, [this, taskID, process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            cliLaunchFailed(taskID, process);
    });
    m_processes.insert(taskID, run);
    process->start();
}

void ClaudeDelegateManager::cliOutput(const QUuid& taskID, QProcess* process)
{
    const auto run = m_processes.value(taskID);
    if (!run || run->process != process)
        return;
    const QByteArray bytes = process->readAllStandardOutput();
    if (bytes.isEmpty())
        return;
    const QString text = run->decoder.decode(bytes);
    if (!text.isEmpty())
        appendOutput(text, taskID);
}

void ClaudeDelegateManager::finishCLI(
    const QUuid& taskID, QProcess* process, int exitCode, QProcess::ExitStatus exitStatus)
{
    process->deleteLater();
    const auto run = m_processes.value(taskID);
    if (!run || run->process != process)
        return;
    m_processes.remove(taskID);
    const QString tail = run->decoder.decode(process->readAllStandardOutput());
    const QString errors
        = QString(QStringDecoder(QStringDecoder::Utf8).decode(process->readAllStandardError())).trimmed();
    const QString finalText = (m_outputBuffers.take(taskID) + tail).trimmed();
    const bool failedExit = exitStatus != QProcess::NormalExit || exitCode != 0;
    if (failedExit && finalText.isEmpty()) {
        if (!errors.isEmpty())
            return fail(taskID, errors);
        //: An AI delegation error. 1: the tool's name (Claude or Codex). 2: the exit code.
        return fail(taskID, tr("%1 exited with code %2.").arg(toolName(run->tool == Tool::claude)).arg(exitCode));
    }
    finishWithText(taskID, finalText);
}

void ClaudeDelegateManager::cliLaunchFailed(const QUuid& taskID, QProcess* process)
{
    process->deleteLater();
    const auto run = m_processes.value(taskID);
    if (!run || run->process != process)
        return;
    m_processes.remove(taskID);
    const QString path = process->program();
    // A tool that is still there may start next time (a busy file, a passing
    // lack of resources): only a path that no longer holds one is forgotten.
    if (!delegationtools::isExecutableFile(path))
        setToolPath(run->tool, std::nullopt);
    qCWarning(lcAI) << "Could not launch" << toolName(run->tool == Tool::claude) << "-" << process->errorString();
    //: An AI delegation error. 1: the tool's name (Claude or Codex). 2: the system's reason.
    fail(taskID, tr("Could not launch %1: %2").arg(toolName(run->tool == Tool::claude), process->errorString()));
}

void ClaudeDelegateManager::stopProcess(QProcess* process)
{
    process->disconnect(this);
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->terminate();
    // One that ignores the request is ended for good.
    QTimer::singleShot(5000, process, [process] { process->kill(); });
}

// --- The streaming route ---

void ClaudeDelegateManager::sendRequest(
    StreamVendor vendor, const QUuid& taskID, const QString& prompt, const QString& apiKey)
{
    const QString vendorName = delegationstream::vendorName(vendor);
    const QUrl base = serviceurl::read(baseUrlSetting(vendor), m_defaults);
    if (base.isEmpty()) {
        //: An AI delegation error. Placeholder is the vendor name, a product name.
        return fail(taskID, tr("The %1 address in the settings is not usable.").arg(vendorName));
    }
    net::Request r(serviceurl::join(base, delegationstream::path(vendor)), "POST");
    if (vendor == StreamVendor::anthropic) {
        r.request.setRawHeader("x-api-key", apiKey.toUtf8());
        r.request.setRawHeader("anthropic-version", "2023-06-01");
        r.request.setRawHeader("content-type", "application/json");
    } else {
        r.request.setRawHeader("Authorization", "Bearer " + apiKey.toUtf8());
        r.request.setRawHeader("Content-Type", "application/json");
    }
    const QString model
        = (vendor == StreamVendor::anthropic ? settings::anthropicModel : settings::openaiModel).read(m_defaults);
    r.body = delegationstream::requestBody(vendor, model, prompt);
    r.maxBytes = net::limit::stream;
    // The longest wait for more data, not for the whole answer, which may take long.
    r.stallMs = m_streamIdleTimeoutMs;
    r.deadlineMs = 60 * 60 * 1000;
    // A refusal to wait is the user's to retry.
    r.retry = false;
    auto stream = std::make_shared<StreamRun>(vendor);
    stream->model = model;
    const std::weak_ptr<StreamRun> weak = stream;
    r.onData = [this, taskID, weak](const QByteArray& bytes) {
        if (const auto run = weak.lock())
            streamData(taskID, *run, bytes);
    };
    stopStream(taskID);
    m_streams.insert(taskID, stream);
    stream->request = m_net->send(std::move(r), [this, taskID, weak](const net::Result& result) {
        if (const auto run = weak.lock())
            finishAPI(taskID, run, result);
    });
}

void ClaudeDelegateManager::stopStream(const QUuid& taskID)
{
    if (const auto old = m_streams.take(taskID))
        m_net->cancel(old->request);
}

void ClaudeDelegateManager::streamData(const QUuid& taskID, StreamRun& stream, const QByteArray& bytes)
{
    if (m_streams.value(taskID).get() != &stream)
        return;
    constexpr qsizetype keptHead = 64 * 1024;
    if (stream.head.size() < keptHead)
        stream.head += bytes.left(keptHead - stream.head.size());
    const int skippedBefore = stream.events.skippedLines();
    for (const QString& text : stream.events.feed(bytes))
        appendOutput(text, taskID);
    if (stream.events.skippedLines() != skippedBefore)
        qCInfo(lcAI) << delegationstream::vendorName(stream.vendor) << "stream: skipped"
                     << stream.events.skippedLines() - skippedBefore << "data line(s) that are no JSON object";
}

void ClaudeDelegateManager::finishAPI(
    const QUuid& taskID, const std::shared_ptr<StreamRun>& stream, const net::Result& result)
{
    if (m_streams.value(taskID) != stream)
        return; // a cancelled or replaced request
    m_streams.remove(taskID);
    const int status = result.status;
    const QString vendor = delegationstream::vendorName(stream->vendor);
    // A redirect elsewhere ends with its 3xx status, yet its failure is what the user needs to read.
    if (status != 0 && status != 200 && result.failure != net::Failure::otherAddress) {
        qCWarning(lcAI) << vendor << "answered the delegation with HTTP" << status;
        const auto message = delegationstream::apiErrorMessage(stream->head);
        if (status == 401) {
            // The vendor's own words ("Unauthorized") do not say which key; this does.
            // Each vendor's key is entered on its own card.
            const QString key = stream->vendor == StreamVendor::openai
                //: AI delegation error. Placeholder is the vendor name, a product name; ChatGPT is a settings
                //: card title.
                ? tr("Invalid %1 API key — check Settings → ChatGPT.").arg(vendor)
                //: AI delegation error. Placeholder is the vendor name, a product name; Claude Code is a settings
                //: card title.
                : tr("Invalid %1 API key — check Settings → Claude Code.").arg(vendor);
            return fail(taskID, message ? key + QStringLiteral(" (") + *message + u')' : key);
        }
        // OpenAI refuses a model the key may not use as one that does not exist.
        if (stream->vendor == StreamVendor::openai
            && delegationstream::apiErrorCode(stream->head) == QLatin1String("model_not_found"))
            //: AI delegation error. Placeholder is the model's name (e.g. gpt-6-luna); ChatGPT is a settings card
            //: title, where the model is chosen.
            return fail(taskID,
                tr("This OpenAI key cannot use the model “%1”. Choose another model in Settings → ChatGPT, then try "
                   "again.")
                    .arg(stream->model));
        if (message)
            return fail(taskID, *message);
        if (status == 429)
            //: AI delegation error: the vendor's API is throttling us
            return fail(taskID, tr("Rate limited — try again shortly."));
        //: AI delegation error. 1: the vendor name, a product name. 2: the HTTP status code.
        return fail(taskID, tr("%1 API error (HTTP %2).").arg(vendor).arg(status));
    }
    if (!result.ok()) {
        qCWarning(lcAI) << vendor << "delegation request failed:" << int(result.failure) << result.transportError;
        if (result.failure == net::Failure::stalled)
            //: AI delegation error. 1: the vendor name, a product name; %n: seconds.
            return fail(taskID,
                tr("%1 sent nothing for %n second(s).", nullptr, qMax(1, m_streamIdleTimeoutMs / 1000)).arg(vendor));
        // The transport's own words (libcurl's English) are for the log above.
        return fail(taskID, net::failureMessage(result, vendor));
    }
    const QString finalText = m_outputBuffers.take(taskID).trimmed();
    const bool cut = stream->events.cut();
    if (finalText.isEmpty() && cut)
        // A reasoning model may spend the whole cap before it writes.
        //: AI delegation error. Placeholder is the vendor name, a product name.
        return fail(taskID, tr("%1 reached its length limit before it wrote an answer.").arg(vendor));
    if (finalText.isEmpty())
        //: AI delegation error. Placeholder is the vendor name, a product name.
        return fail(taskID, tr("Empty response from %1. Check your API key.").arg(vendor));
    if (cut)
        qCInfo(lcAI) << vendor << "ended the answer at the token cap";
    finishWithText(taskID, finalText, cut);
}
