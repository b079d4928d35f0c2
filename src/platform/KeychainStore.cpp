#include "platform/KeychainStore.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QEventLoop>
#include <QPointer>
#include <QStringDecoder>
#include <QThread>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {

KeychainStore* g_sharedKeychainStore = nullptr;

QString context(const char* what, const QString& service, const QString& account)
{
    return QStringLiteral("%1 failed for %2/%3").arg(QLatin1String(what), service, account);
}

bool isUtf8Text(const QByteArray& data)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(data);
    return !decoder.hasError() && !data.contains('\0');
}

KeychainResult unavailable()
{
    return KeychainResult::failure(int(QKeychain::NoBackendAvailable),
        //: Error shown when no desktop keyring (Secret Service) can be reached.
        QCoreApplication::translate("KeychainStore", "No keyring service is available."));
}

// Every keyring QtKeychain reaches here (the Secret Service, KWallet) is a
// session bus service. Without a bus the answer is known at once, without
// loading the keyring's libraries (libsecret, GIO) and their threads.
bool sessionBusReachable()
{
    if (QDBusConnection::sessionBus().isConnected())
        return true;
    // The shared connection is made once; a bus that came up since is tried afresh.
    const QString probe = QStringLiteral("quorent-keyring-probe");
    const bool connected = QDBusConnection::connectToBus(QDBusConnection::SessionBus, probe).isConnected();
    QDBusConnection::disconnectFromBus(probe);
    return connected;
}

KeychainResult resultOf(QKeychain::Job* done)
{
    switch (done->error()) {
    case QKeychain::NoError:
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done))
            return KeychainResult::success(read->binaryData());
        return KeychainResult::success();
    case QKeychain::EntryNotFound:
        return KeychainResult::missing();
    default:
        return KeychainResult::failure(int(done->error()), done->errorString());
    }
}

KeychainResult noAnswer()
{
    return KeychainResult::failure(-2,
        //: Error shown when the desktop keyring (Secret Service) did not respond.
        QCoreApplication::translate("KeychainStore", "The keyring did not answer in time."));
}

KeychainResult notMainThread()
{
    return KeychainResult::failure(-1,
        //: Internal error: the app asked the keyring from a background thread.
        QCoreApplication::translate("KeychainStore", "The keyring can only be used from the main thread."));
}

bool onMainThread()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

using Liveness = SecretServiceKeychainBackend::Liveness;

// Asks the Secret Service a question any running keyring answers at once,
// locked or not, and never starts one that is not running; `done` learns
// whether a reply (an error too) came within `timeoutMs`.
void askKeyring(int timeoutMs, QObject* context, std::function<void(bool answered)> done)
{
    QDBusMessage get = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.secrets"),
        QStringLiteral("/org/freedesktop/secrets"), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    get << QStringLiteral("org.freedesktop.Secret.Service") << QStringLiteral("Collections");
    get.setAutoStartService(false);
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(get, timeoutMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
        [done = std::move(done)](QDBusPendingCallWatcher* finished) {
            finished->deleteLater();
            const QDBusMessage reply = finished->reply();
            const bool noReply = reply.type() == QDBusMessage::ErrorMessage
                && (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply")
                    || reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.Timeout"));
            done(!noReply);
        });
}

} // namespace

struct SecretServiceKeychainBackend::Liveness {
    bool silent = false;
    bool asking = false;
};

namespace {

// While the keyring counts as silent: asks it again, without waiting, so a
// keyring that comes back is used from the next call on.
void askAgain(const std::shared_ptr<Liveness>& liveness, int timeoutMs)
{
    if (std::exchange(liveness->asking, true))
        return;
    askKeyring(timeoutMs, QCoreApplication::instance(), [liveness](bool answered) {
        liveness->asking = false;
        if (answered)
            liveness->silent = false;
    });
}

// Starts one QtKeychain job; its result, or the lack of one within the
// time, goes to `done` from the event loop.
void startJob(QKeychain::Job* job, int timeoutMs, const std::shared_ptr<Liveness>& liveness, QObject* context,
    const KeychainBackend::Done& done)
{
    if (!onMainThread()) {
        delete job;
        return done(notMainThread());
    }
    if (!sessionBusReachable()) {
        delete job;
        return done(unavailable());
    }
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    auto answered = std::make_shared<bool>(false);
    // The job ends itself whenever the keyring answers, also after the time ran out.
    QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
    QObject::connect(
        job, &QKeychain::Job::finished, context, [answered, done, liveness, context](QKeychain::Job* finished) {
            const KeychainResult result = resultOf(finished);
            // An item read or written: the keyring answers again.
            if (!result.failed())
                liveness->silent = false;
            if (std::exchange(*answered, true))
                return;
            // Handed over on a later turn: QtKeychain runs one job at a time
            // and counts this one as running until its handlers return, so a
            // job started from `done` would wait behind the ones queued
            // meanwhile, which wait for this one.
            QMetaObject::invokeMethod(
                context, [done, result] { done(result); }, Qt::QueuedConnection);
        });
    QTimer::singleShot(timeoutMs, context, [answered, done] {
        if (std::exchange(*answered, true))
            return;
        done(noAnswer());
    });
    job->start();
}

// Runs one QtKeychain job to its end in a local event loop; a silent
// keyring ends it early (see SecretServiceKeychainBackend).
KeychainResult runJob(QKeychain::Job* job, int timeoutMs, int silenceMs, const std::shared_ptr<Liveness>& liveness)
{
    if (!onMainThread()) {
        delete job;
        return notMainThread();
    }
    if (!sessionBusReachable()) {
        delete job;
        return unavailable();
    }
    if (liveness->silent) {
        delete job;
        askAgain(liveness, silenceMs);
        return noAnswer();
    }
    job->setAutoDelete(false);
    job->setInsecureFallback(false);

    QEventLoop loop;
    bool finished = false;
    bool silent = false;
    KeychainResult result;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* done) {
        finished = true;
        result = resultOf(done);
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    if (!finished) {
        askKeyring(silenceMs, &loop, [&](bool answered) {
            if (answered || finished)
                return;
            silent = true;
            loop.quit();
        });
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (silent)
        liveness->silent = true;
    if (!finished) {
        // The keyring still holds callbacks into the job: let it end on its own.
        QObject::disconnect(job, nullptr, &loop, nullptr);
        job->setAutoDelete(true);
        return noAnswer();
    }
    delete job;
    return result;
}

} // namespace

// --- Secret Service ---------------------------------------------------------

SecretServiceKeychainBackend::SecretServiceKeychainBackend(int timeoutMs, int silenceMs)
    : m_timeoutMs(timeoutMs)
    , m_silenceMs(silenceMs)
    , m_liveness(std::make_shared<Liveness>())
{
}

SecretServiceKeychainBackend::~SecretServiceKeychainBackend() = default;

bool SecretServiceKeychainBackend::isSilent() const { return m_liveness->silent; }

KeychainResult SecretServiceKeychainBackend::read(const QString& service, const QString& account)
{
    auto* job = new QKeychain::ReadPasswordJob(service);
    job->setKey(account);
    return runJob(job, m_timeoutMs, m_silenceMs, m_liveness);
}

KeychainResult SecretServiceKeychainBackend::write(
    const QString& service, const QString& account, const QByteArray& data)
{
    // The Secret Service replaces the item with the same attributes in place,
    // so a failed write leaves the old value. Text and bytes are items of
    // different types, though, and a read finds a text item first: bytes
    // written beside an old text value would never be read back, and removing
    // that value first would lose it when the write then fails. That change
    // of form is refused; the caller removes the old value itself.
    const bool text = isUtf8Text(data);
    if (!text) {
        const KeychainResult current = read(service, account);
        if (current.failed())
            return current;
        if (current.ok() && isUtf8Text(current.data))
            return KeychainResult::failure(-4,
                //: Error shown when a secret stored as text would be replaced by binary data.
                QCoreApplication::translate(
                    "KeychainStore", "The keyring holds this item as text; remove it before storing data."));
    }
    auto* job = new QKeychain::WritePasswordJob(service);
    job->setKey(account);
    // Text is stored as text, so other keyring tools show the value as it is.
    if (text)
        job->setTextData(QString::fromUtf8(data));
    else
        job->setBinaryData(data);
    return runJob(job, m_timeoutMs, m_silenceMs, m_liveness);
}

KeychainResult SecretServiceKeychainBackend::remove(const QString& service, const QString& account)
{
    auto* job = new QKeychain::DeletePasswordJob(service);
    job->setKey(account);
    return runJob(job, m_timeoutMs, m_silenceMs, m_liveness);
}

void SecretServiceKeychainBackend::readAsync(
    const QString& service, const QString& account, QObject* context, Done done)
{
    auto* job = new QKeychain::ReadPasswordJob(service);
    job->setKey(account);
    startJob(job, m_timeoutMs, m_liveness, context, done);
}

void SecretServiceKeychainBackend::writeAsync(
    const QString& service, const QString& account, const QByteArray& data, QObject* context, Done done)
{
    if (!isUtf8Text(data)) {
        // The change of form the blocking write refuses needs a read first.
        readAsync(service, account, context,
            [this, service, account, data, context = QPointer<QObject>(context), done](const KeychainResult& current) {
                if (current.failed())
                    return done(current);
                if (current.ok() && isUtf8Text(current.data))
                    return done(KeychainResult::failure(-4,
                        QCoreApplication::translate(
                            "KeychainStore", "The keyring holds this item as text; remove it before storing data.")));
                if (!context)
                    return;
                auto* job = new QKeychain::WritePasswordJob(service);
                job->setKey(account);
                job->setBinaryData(data);
                startJob(job, m_timeoutMs, m_liveness, context, done);
            });
        return;
    }
    auto* job = new QKeychain::WritePasswordJob(service);
    job->setKey(account);
    job->setTextData(QString::fromUtf8(data));
    startJob(job, m_timeoutMs, m_liveness, context, done);
}

void SecretServiceKeychainBackend::removeAsync(
    const QString& service, const QString& account, QObject* context, Done done)
{
    auto* job = new QKeychain::DeletePasswordJob(service);
    job->setKey(account);
    startJob(job, m_timeoutMs, m_liveness, context, done);
}

// --- Default forms ----------------------------------------------------------

void KeychainBackend::removeAsync(const QString& service, const QString& account, QObject*, Done done)
{
    done(remove(service, account));
}

void KeychainBackend::readAsync(const QString& service, const QString& account, QObject*, Done done)
{
    done(read(service, account));
}

void KeychainBackend::writeAsync(
    const QString& service, const QString& account, const QByteArray& data, QObject*, Done done)
{
    done(write(service, account, data));
}

// --- In memory --------------------------------------------------------------

KeychainResult MemoryKeychainBackend::read(const QString& service, const QString& account)
{
    if (m_unavailable)
        return unavailable();
    const auto it = m_items.constFind({ service, account });
    return it == m_items.cend() ? KeychainResult::missing() : KeychainResult::success(*it);
}

KeychainResult MemoryKeychainBackend::write(const QString& service, const QString& account, const QByteArray& data)
{
    if (m_unavailable)
        return unavailable();
    m_items.insert({ service, account }, data);
    return KeychainResult::success();
}

KeychainResult MemoryKeychainBackend::remove(const QString& service, const QString& account)
{
    if (m_unavailable)
        return unavailable();
    return m_items.remove({ service, account }) ? KeychainResult::success() : KeychainResult::missing();
}

// --- Store ------------------------------------------------------------------

KeychainStore::KeychainStore(std::unique_ptr<KeychainBackend> backend)
    : m_backend(std::move(backend))
{
}

KeychainStore::~KeychainStore()
{
    if (g_sharedKeychainStore == this)
        g_sharedKeychainStore = nullptr;
}

KeychainStore& KeychainStore::shared()
{
    if (!g_sharedKeychainStore) {
        static KeychainStore standard(std::make_unique<SecretServiceKeychainBackend>());
        g_sharedKeychainStore = &standard;
    }
    return *g_sharedKeychainStore;
}

void KeychainStore::setShared(KeychainStore* store) { g_sharedKeychainStore = store; }

KeychainResult KeychainStore::readData(const QString& service, const QString& account) const
{
    KeychainResult result = m_backend->read(service, account);
    if (result.failed())
        logFailure("read", service, account, result);
    return result;
}

KeychainResult KeychainStore::loadString(const QString& service, const QString& account) const
{
    KeychainResult result = readData(service, account);
    if (result.ok() && !isUtf8Text(result.data)) {
        qCWarning(lcKeychain).noquote()
            << QStringLiteral("[KeychainStore] value of %1/%2 is not UTF-8 text").arg(service, account);
        return KeychainResult::failure(-3,
            //: Error shown when a stored secret cannot be read as text.
            QCoreApplication::translate("KeychainStore", "The stored value is not text."));
    }
    return result;
}

KeychainResult KeychainStore::save(const QString& service, const QString& account, const QByteArray& data) const
{
    // Written in place: never removed first, so a failed write keeps the old secret.
    KeychainResult result = m_backend->write(service, account, data);
    if (result.failed())
        logFailure("save", service, account, result);
    return result;
}

KeychainResult KeychainStore::saveString(const QString& service, const QString& account, const QString& text) const
{
    return save(service, account, text.toUtf8());
}

KeychainResult KeychainStore::remove(const QString& service, const QString& account) const
{
    KeychainResult result = m_backend->remove(service, account);
    if (result.failed())
        logFailure("delete", service, account, result);
    return result;
}

void KeychainStore::loadStringAsync(
    const QString& service, const QString& account, QObject* context, KeychainBackend::Done done) const
{
    m_backend->readAsync(service, account, context, [this, service, account, done](const KeychainResult& result) {
        if (result.failed())
            logFailure("read", service, account, result);
        if (result.ok() && !isUtf8Text(result.data))
            return done(KeychainResult::failure(
                -3, QCoreApplication::translate("KeychainStore", "The stored value is not text.")));
        done(result);
    });
}

void KeychainStore::saveStringAsync(const QString& service, const QString& account, const QString& text,
    QObject* context, KeychainBackend::Done done) const
{
    m_backend->writeAsync(
        service, account, text.toUtf8(), context, [this, service, account, done](const KeychainResult& result) {
            if (result.failed())
                logFailure("save", service, account, result);
            done(result);
        });
}

void KeychainStore::removeAsync(
    const QString& service, const QString& account, QObject* context, KeychainBackend::Done done) const
{
    m_backend->removeAsync(service, account, context, [this, service, account, done](const KeychainResult& result) {
        if (result.failed())
            logFailure("delete", service, account, result);
        done(result);
    });
}

QString KeychainStore::waitingText()
{
    //: Status line of a service card while the desktop keyring has not yet handed over the stored sign-in
    return QCoreApplication::translate("KeychainStore", "Waiting for the keyring…");
}

QString KeychainStore::readFailureText(const KeychainResult& result)
{
    //: Shown on a service card when the stored sign-in could not be read; %1 is the keyring's reason
    return QCoreApplication::translate("KeychainStore", "The keyring could not be read: %1").arg(result.error);
}

void KeychainStore::logFailure(
    const char* operation, const QString& service, const QString& account, const KeychainResult& result) const
{
    const QString message = result.error.isEmpty() ? QStringLiteral("unknown") : result.error;
    const QString line = QStringLiteral("[KeychainStore] %1 — error %2: %3")
                             .arg(context(operation, service, account))
                             .arg(result.code)
                             .arg(message);
    bool first = false;
    {
        const QMutexLocker locker(&m_loggedMutex);
        const QString kind = QStringLiteral("%1 %2 %3").arg(QLatin1String(operation)).arg(result.code).arg(message);
        if (!m_logged.contains(kind)) {
            m_logged.insert(kind);
            first = true;
        }
    }
    if (first)
        qCWarning(lcKeychain).noquote() << line;
    else
        qCDebug(lcKeychain).noquote() << line;
}
