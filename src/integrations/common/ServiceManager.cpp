/*
 * Keeps the connection state that the integration clients share and turns keyring and request
 * outcomes into it, announcing changes with stateChanged(). A sign-in runs from beginVerify() or
 * beginCheck() through storeSecret() to completeConnection(), and failVerify() ends it with a
 * message. At launch readSecrets() walks the keyring accounts one after another and reports back
 * once. List requests leave through send() and end in setFetchFailure() or clearFetchFailure().
 * m_connection ties a delayed keyring answer to the connection it was asked for, and
 * resetConnection() bumps it.
 */
#include "integrations/common/ServiceManager.h"

#include "integrations/common/FilterSelection.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/ServiceUrl.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcIntegration, "quorent.integrations", QtWarningMsg)

namespace integrations {

ServiceManager::ServiceManager(Defaults& defaults, KeychainStore& keychain, const QString& product, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_keychain(keychain)
    , m_product(product)
    , m_net(this)
{
}

void ServiceManager::setStagedToken(const QString& token) { setStagedText(m_stagedToken, token); }

void ServiceManager::setStagedText(QString& field, const QString& text)
{
    if (text == field)
        return;
    field = text;
    emit stateChanged();
}

void ServiceManager::chooseSelection(QSet<QString>& selection, const QSet<QString>& ids, const char* key)
{
    // Compared before the assignment; afterwards the two sets would be equal and no change would
    // be announced.
    const bool changed = ids != selection;
    selection = ids;
    filterselection::store(m_defaults, QLatin1String(key), selection);
    if (changed)
        emit stateChanged();
}

QUrl ServiceManager::serviceUrl(const Setting<QString>& base, const QString& path) const
{
    const QUrl url = serviceurl::read(base, m_defaults);
    return url.isEmpty() ? QUrl() : serviceurl::join(url, path);
}

net::Request ServiceManager::bearerRequest(
    const Setting<QString>& base, const QString& path, const QString& token, const QUrlQuery& query) const
{
    QUrl url = serviceUrl(base, path);
    // A query set on an empty URL would make it non-empty, and a refused address could no longer
    // be told by isEmpty().
    if (!url.isEmpty() && !query.isEmpty())
        url.setQuery(query);
    net::Request request(url);
    request.request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    request.request.setRawHeader("Accept", "application/json");
    request.expect = net::Expect::json;
    return request;
}

void ServiceManager::send(int slot, net::Request request, std::function<void(const Answer&)> handle)
{
    // These three replace whatever the caller put in the request: with slot 1 (checkSlot) retry
    // becomes false, with slot 2 true.
    request.slot = slot;
    request.retry = slot != checkSlot;
    request.stallMs = m_timeoutMs;
    m_net.send(std::move(request), std::move(handle));
}

std::optional<QString> ServiceManager::storedSecret(const char* account) const
{
    if (m_awaitingKeyring)
        return std::nullopt;
    const KeychainResult result
        = m_keychain.loadString(QString::fromLatin1(KeychainStore::service), QString::fromLatin1(account));
    if (!result.ok())
        return std::nullopt;
    return result.text();
}

void ServiceManager::restoreSecrets(const QStringList& accounts, std::function<void(bool found)> restored)
{
    // readSecrets() takes the first account without a check, so an empty list must end here; the
    // callback then runs before this returns and nothing is emitted.
    if (accounts.isEmpty())
        return restored(false);
    m_awaitingKeyring = true;
    readSecrets(accounts, m_connection, std::move(restored));
}

void ServiceManager::restoreConnection(
    const QStringList& accounts, const Setting<QString>& displayName, std::function<void()> restored)
{
    // No emit here: readSecrets() emits right after this callback, once the name and whatever
    // `restored` loads are in place.
    restoreSecrets(accounts, [this, &displayName, restored = std::move(restored)](bool found) {
        m_isConnected = found;
        if (!found)
            return;
        m_displayName = displayName.stored(m_defaults);
        if (restored)
            restored();
    });
}

void ServiceManager::readSecrets(QStringList accounts, quint64 connection, std::function<void(bool found)> restored)
{
    // Takes one account and hands the rest to the next round. With {a, b}, a stored `a` leads to a
    // read of {b}, and a stored `b` leaves the list empty and gives restored(true); when `a` is
    // not there, restored(false) runs at once and `b` is not asked for.
    const QString account = accounts.takeFirst();
    m_keychain.loadStringAsync(QString::fromLatin1(KeychainStore::service), account, this,
        [this, accounts, connection, restored](const KeychainResult& result) {
            // m_awaitingKeyring is left alone: resetConnection() has cleared it already, and a
            // newer read may have set it again.
            if (connection != m_connection)
                return;
            if (result.ok() && !accounts.isEmpty())
                return readSecrets(accounts, connection, restored);
            // Cleared before the callback, as storedSecret() gives none while it is set.
            m_awaitingKeyring = false;
            if (result.failed())
                m_verifyError = KeychainStore::readFailureText(result);
            restored(result.ok());
            emit stateChanged();
        });
}

void ServiceManager::setFetchFailure(const Answer& answer, const QString& refused)
{
    qCWarning(lcIntegration).noquote()
        << QStringLiteral("[%1] list request failed, status %2").arg(m_product).arg(answer.status);
    // Assigned on each failure, so a 500 that follows a 401 takes the mark away again; `refused`
    // is used for 401 and 403 alone.
    m_signInRefused = answer.status == 401 || answer.status == 403;
    m_fetchError = m_signInRefused && !refused.isEmpty() ? refused : listFailureMessage(answer, m_product);
    emit stateChanged();
}

void ServiceManager::failFetch(const Answer& answer, const QString& refused)
{
    // Dropped first, so that the one signal from setFetchFailure() shows the message and the ended
    // fetch together.
    m_isFetchingList = false;
    setFetchFailure(answer, refused);
}

void ServiceManager::beginFetch()
{
    m_isFetchingList = true;
    emit stateChanged();
}

void ServiceManager::endFetch()
{
    if (!m_isFetchingList)
        return;
    m_isFetchingList = false;
    emit stateChanged();
}

void ServiceManager::clearFetchFailure()
{
    if (m_fetchError)
        qCInfo(lcIntegration).noquote() << QStringLiteral("[%1] lists load again").arg(m_product);
    m_fetchError.reset();
    m_signInRefused = false;
}

void ServiceManager::beginVerify()
{
    m_isVerifying = true;
    m_verifyError.reset();
    emit stateChanged();
}

std::optional<QString> ServiceManager::beginCheck(const QString& secret)
{
    const QString trimmed = secret.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    beginVerify();
    return trimmed;
}

bool ServiceManager::storeSecret(const QString& account, const QString& secret, const QString& failure)
{
    const KeychainResult saved = m_keychain.saveString(QString::fromLatin1(KeychainStore::service), account, secret);
    if (!saved.ok())
        failVerify(failure.arg(saved.error));
    return saved.ok();
}

void ServiceManager::failVerify(const QString& message)
{
    m_isVerifying = false;
    m_verifyError = message;
    emit stateChanged();
}

void ServiceManager::failCheck(const Answer& answer, const char* check, const QString& message)
{
    qCWarning(lcIntegration).noquote()
        << QStringLiteral("%1 failed, status %2").arg(QLatin1String(check)).arg(answer.status);
    failVerify(verifyFailureText(answer, message));
}

void ServiceManager::failCheck(
    const Answer& answer, const char* check, const QMap<int, QString>& byStatus, const QString& otherwise)
{
    failCheck(answer, check, byStatus.value(answer.status, otherwise));
}

QString ServiceManager::verifyFailureText(const Answer& answer, const QString& message) const
{
    if (answer.failure == net::Failure::otherAddress || answer.failure == net::Failure::tooLarge)
        return net::failureMessage(answer, m_product);
    return message;
}

void ServiceManager::completeConnection(const Setting<QString>& displayName, const QString& name, const QString& type)
{
    // Call this after storeSecret() succeeded. The fields are settled before the signal, so a
    // listener sees the finished connection, and a list failure left from before is cleared with
    // them.
    displayName.write(m_defaults, name);
    m_isVerifying = false;
    m_verifyError.reset();
    m_isConnected = true;
    m_displayName = name;
    m_stagedToken.clear();
    clearFetchFailure();
    emit stateChanged();
    recordConnected(type);
}

void ServiceManager::resetConnection()
{
    // The client drops its requests, but a keyring read is not one of them; the new number makes
    // readSecrets() ignore its answer. Nothing is emitted, so a caller can clear its own lists
    // first and emit once.
    m_net.dropAll();
    ++m_connection;
    m_isConnected = false;
    m_awaitingKeyring = false;
    m_displayName.reset();
    m_fetchError.reset();
    m_signInRefused = false;
    m_isFetchingList = false;
    // Answers in flight are dropped and never end their request: the
    // spinners end here.
    m_isVerifying = false;
}

void ServiceManager::signOut(
    std::initializer_list<const char*> accounts, std::initializer_list<const SettingBase*> forgotten)
{
    for (const char* account : accounts)
        m_keychain.remove(QString::fromLatin1(KeychainStore::service), QString::fromLatin1(account));
    for (const SettingBase* setting : forgotten)
        setting->reset(m_defaults);
    resetConnection();
}

void ServiceManager::recordConnected(const QString& type)
{
    // Calling an empty std::function would throw.
    if (m_recordUsage)
        m_recordUsage(QStringLiteral("integration_connected"), { { QStringLiteral("type"), type } });
}

} // namespace integrations
