#include "platform/Log.h"
#include "platform/ck/CkFolderBackend.h"
#include "sync/CkWebDavParts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <algorithm>

using namespace ckwebdav;

// --- Account -------------------------------------------------------------------------------

void CkWebDavBackend::fetchAccount(QObject* context, Reply<CkAccountInfo> reply)
{
    QPointer<QObject> guard(context);
    enqueue([this, guard, reply = std::move(reply)](Finished finished) {
        if (!isAllowedUrl(m_options.baseUrl) || !CkFolderBackend::isSafeName(m_options.containerIdentifier))
            return answer<CkAccountInfo>(guard, reply, finished, CkAccountInfo { CkAccountStatus::noAccount, {} });
        readAccount(1, [this, guard, reply, finished](CkResult<CkAccountInfo> account) {
            noteAccount(account);
            answer<CkAccountInfo>(guard, reply, finished, account);
        });
    });
}

void CkWebDavBackend::readAccount(
    int attempts, std::function<void(CkResult<CkAccountInfo>)> done, std::function<void()> missing)
{
    send("GET", childUrl(containerUrl(), QStringLiteral("account.json")), {}, {},
        [this, attempts, done = std::move(done), missing = std::move(missing)](const Answer& a) {
            if (a.error)
                return done(*a.error);
            if (a.status == 404)
                return missing ? missing() : createAccount(attempts, done);
            if (a.status != 200)
                return done(statusError(a.status));
            if (looksForeign(a))
                return done(notWebDav());
            static const QRegularExpression valid(QStringLiteral("^_[0-9a-f]{64}$"));
            const QJsonObject o = QJsonDocument::fromJson(a.body).object();
            const QString name = o.value(L("userRecordName")).toString();
            if (a.body.size() <= 4096 && o.value(L("format")).toString() == L(kAccountFormat)
                && o.value(L("version")).toInt() == kFormatVersion && valid.match(name).hasMatch())
                return done(CkAccountInfo { CkAccountStatus::available, name });
            qCWarning(lcSyncArea).noquote() << "[CkWebDavBackend] the account file on the server cannot be read";
            done(badAccountFile());
        });
}

void CkWebDavBackend::createAccount(int attempts, std::function<void(CkResult<CkAccountInfo>)> done)
{
    // A conditional PUT is not atomic on every server (Apache checks, then
    // writes), so two first machines could each write a name of their own.
    // MKCOL is: the machine that makes the claim writes the account, the
    // others wait for it.
    const QUrl claim = childUrl(containerUrl(), QStringLiteral("account.claim"), true);
    makeCollections({ m_options.baseUrl, containerUrl() },
        [this, attempts, claim, done = std::move(done)](std::optional<CkError> error) {
            if (error)
                return done(*error);
            send("MKCOL", claim, {}, {}, [this, attempts, claim, done](const Answer& a) {
                if (a.error)
                    return done(*a.error);
                if (a.status == 401 || a.status == 507 || a.status >= 500)
                    return done(statusError(a.status));
                if (a.status >= 200 && a.status < 300)
                    return writeAccount(attempts, done);
                if (a.status == 405)
                    return awaitAccount(attempts, 0, done);
                // Apache answers 403 to the loser of two MKCOLs at once; other
                // servers may refuse claims altogether, and then it is written.
                send("PROPFIND", claim, { { "Depth", "0" } }, {}, [this, attempts, done](const Answer& p) {
                    if (p.error)
                        return done(*p.error);
                    if (p.status == 207)
                        return awaitAccount(attempts, 0, done);
                    writeAccount(attempts, done);
                });
            });
        });
}

void CkWebDavBackend::awaitAccount(int attempts, int waitedMs, std::function<void(CkResult<CkAccountInfo>)> done)
{
    readAccount(attempts, done, [this, attempts, waitedMs, done] {
        // A claim without an account for this long: its machine went away
        // before writing it. Write it here; If-None-Match still keeps the
        // first account if it comes after all.
        if (waitedMs >= m_options.accountClaimWaitMs)
            return writeAccount(attempts, done);
        const int step = std::clamp(waitedMs, 100, 1000);
        QTimer::singleShot(
            step, this, [this, attempts, waitedMs, step, done] { awaitAccount(attempts, waitedMs + step, done); });
    });
}

void CkWebDavBackend::writeAccount(int attempts, std::function<void(CkResult<CkAccountInfo>)> done)
{
    const QString name = u'_' + randomHex(32);
    const QJsonObject o { { L("format"), L(kAccountFormat) }, { L("version"), kFormatVersion },
        { L("userRecordName"), name } };
    send("PUT", childUrl(containerUrl(), QStringLiteral("account.json")),
        { { "If-None-Match", "*" }, { "Content-Type", "application/json" } }, QJsonDocument(o).toJson(),
        [this, attempts, name, done](const Answer& a) {
            if (a.error)
                return done(*a.error);
            if (a.status >= 200 && a.status < 300)
                return done(CkAccountInfo { CkAccountStatus::available, name });
            // Another machine made it first: that one holds.
            if (a.status == 412 && attempts > 0)
                return readAccount(attempts - 1, done);
            if (a.status == 409)
                return done(folderMissing());
            done(statusError(a.status));
        });
}

void CkWebDavBackend::noteAccount(const CkResult<CkAccountInfo>& account)
{
    // Only answers count: a server out of reach for a while changes no account.
    if (!account.ok())
        return;
    const bool changed = m_lastAccount && *m_lastAccount != account.value();
    m_lastAccount = account.value();
    if (changed) {
        qCDebug(lcSyncArea).noquote() << "[CkWebDavBackend] the server's account changed";
        emit accountChanged();
    }
}
