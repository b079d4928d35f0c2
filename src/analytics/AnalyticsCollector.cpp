/*
 * Queues usage events and uploads them in batches from a thread of its own, as long as the user's
 * opt-in setting is on. track() adds to the queue; a full queue, the flush timer or a direct call
 * then hands sendPendingEvents() to the uploader object on that thread. It takes the whole queue,
 * posts it as JSON, and uploadFinished() either drops the batch or puts its recent events back.
 * One mutex guards the queue, the connection settings, the count of uploads under way and the
 * opt-out counter shared by the threads.
 */
#include "analytics/AnalyticsCollector.h"

#include "net/Client.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QNetworkRequest>
#include <QSysInfo>
#include <QUuid>

// Lives on the collector's thread and owns the request path used there.
class AnalyticsUploader : public QObject {
public:
    // Created on the first call, which must come from the collector's thread, so that the client
    // belongs to that thread; as a child it is deleted with the uploader.
    net::Client& network()
    {
        if (!m_network)
            m_network = new net::Client(this);
        return *m_network;
    }

private:
    net::Client* m_network = nullptr;
};

namespace {
AnalyticsCollector* g_sharedAnalyticsCollector = nullptr;
}

AnalyticsCollector::AnalyticsCollector(Defaults& defaults, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_clock(clock)
{
    m_thread.setObjectName(QStringLiteral("quorent-analytics"));
    // Has no parent because Qt does not move an object with a parent to another thread; the
    // finished signal below takes care of deleting it.
    m_uploader = new AnalyticsUploader;
    m_uploader->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_uploader, &QObject::deleteLater);
    m_thread.start(QThread::LowPriority);
}

// Waits for the thread to end before the members its work uses go away. It does not flush, so
// events still in the queue are lost unless flushSync() was called before.
AnalyticsCollector::~AnalyticsCollector()
{
    m_thread.quit();
    m_thread.wait();
    if (g_sharedAnalyticsCollector == this)
        g_sharedAnalyticsCollector = nullptr;
}

AnalyticsCollector& AnalyticsCollector::shared()
{
    if (!g_sharedAnalyticsCollector)
        g_sharedAnalyticsCollector
            = new AnalyticsCollector(Defaults::standard(), Clock::shared(), QCoreApplication::instance());
    return *g_sharedAnalyticsCollector;
}

// The accessors here lock because the upload thread reads the same values, and they return copies
// that stay valid after the unlock.
QString AnalyticsCollector::platform() const
{
    QMutexLocker locker(&m_lock);
    return m_platform;
}

void AnalyticsCollector::setPlatform(const QString& platform)
{
    QMutexLocker locker(&m_lock);
    m_platform = platform;
}

QString AnalyticsCollector::apiBase() const
{
    QMutexLocker locker(&m_lock);
    return m_apiBase;
}

void AnalyticsCollector::setApiBase(const QString& apiBase)
{
    QMutexLocker locker(&m_lock);
    m_apiBase = apiBase;
}

QString AnalyticsCollector::appToken() const
{
    QMutexLocker locker(&m_lock);
    return m_appToken;
}

void AnalyticsCollector::setAppToken(const QString& token)
{
    QMutexLocker locker(&m_lock);
    m_appToken = token;
}

bool AnalyticsCollector::isEnabled() const { return settings::analyticsOptIn.read(m_defaults); }

void AnalyticsCollector::setOptIn(bool on)
{
    // Turned off before the queue is emptied, so that later calls to track() already refuse new
    // events.
    settings::analyticsOptIn.write(m_defaults, on);
    if (!on) {
        QMutexLocker locker(&m_lock);
        m_pendingEvents.clear();
        // Batches on their way now must not come back into the queue.
        ++m_optOutCount;
    }
}

// Taken from memory, then from the settings, and created only if both are empty. The lock is held
// throughout, so two threads cannot each create an id.
QString AnalyticsCollector::installId()
{
    QMutexLocker locker(&m_lock);
    if (m_installId.isEmpty()) {
        m_installId = settings::analyticsInstallId.read(m_defaults);
        if (m_installId.isEmpty()) {
            m_installId = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
            settings::analyticsInstallId.write(m_defaults, m_installId);
        }
    }
    return m_installId;
}

void AnalyticsCollector::track(const QString& name, const QMap<QString, QString>& properties)
{
    if (!isEnabled())
        return;
    // Stamped now and not at upload; uploadFinished() later judges the event's age by this time.
    PendingEvent event { name, properties, m_clock.now() };
    qsizetype countBefore = 0;
    {
        QMutexLocker locker(&m_lock);
        countBefore = m_pendingEvents.size();
        m_pendingEvents.append(std::move(event));
    }
    // countBefore leaves out the new event, hence the minus one. The flush comes after the lock is
    // released, and while the queue stays at the threshold or above, each further event asks for
    // another.
    if (countBefore >= flushThreshold - 1)
        flush();
}

void AnalyticsCollector::startFlushTimer()
{
    // Created once, so repeated calls do not connect flush() twice.
    if (!m_flushTimer) {
        m_flushTimer = new ClockTimer(m_clock, this);
        connect(m_flushTimer, &ClockTimer::timeout, this, &AnalyticsCollector::flush);
    }
    m_flushTimer->start(flushIntervalMs);
}

// Returns at once; the queued call runs on the uploader's thread whichever thread asks.
void AnalyticsCollector::flush()
{
    QMetaObject::invokeMethod(
        m_uploader, [this] { sendPendingEvents(); }, Qt::QueuedConnection);
}

void AnalyticsCollector::flushSync(int waitMs)
{
    if (QThread::currentThread() == &m_thread) {
        // The answers arrive on this very thread: waiting here would only block them.
        sendPendingEvents();
        return;
    }
    // Blocks until the batch has been handed over, so m_inFlight already includes it when the wait
    // below begins. waitMs limits only that wait, not this call.
    QMetaObject::invokeMethod(
        m_uploader, [this] { sendPendingEvents(); }, Qt::BlockingQueuedConnection);

    QDeadlineTimer deadline(waitMs);
    QMutexLocker locker(&m_lock);
    // Checked again after each wake-up, since every finished upload wakes the waiters while others
    // may still be running.
    while (m_inFlight > 0) {
        if (!m_idle.wait(&m_lock, deadline))
            break;
    }
}

// Trailing slashes are cut first, so a base with or without them gives the same URL. A base that
// is blank, has no host or carries a user name or password gives nothing.
std::optional<QUrl> AnalyticsCollector::endpointUrl(const QString& apiBase)
{
    QString base = apiBase.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    if (base.isEmpty())
        return std::nullopt;
    const QUrl url(base + QLatin1String(eventsPath), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return url;
    if (scheme == QLatin1String("http")) {
        // Plain http only to this machine, so events never cross a network unencrypted.
        const QString host = url.host();
        // A host name that is not an IP literal makes a null address, which is not loopback, so
        // over http only localhost and literal loopback addresses pass.
        if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback())
            return url;
    }
    return std::nullopt;
}

// Must be called without m_lock held: installId() and platform() lock it themselves, and it is not
// recursive.
QByteArray AnalyticsCollector::makeRequestBody(const QList<PendingEvent>& events)
{
    QJsonArray list;
    for (const PendingEvent& event : events) {
        QJsonObject object { { QStringLiteral("name"), event.name },
            { QStringLiteral("occurredAt"), isoFormatter().format(event.occurredAt) } };
        if (!event.properties.isEmpty()) {
            QJsonObject properties;
            for (auto it = event.properties.cbegin(); it != event.properties.cend(); ++it)
                properties.insert(it.key(), it.value());
            object.insert(QStringLiteral("properties"), properties);
        }
        list.append(object);
    }
    const QString version = QCoreApplication::applicationVersion();
    const QJsonObject body {
        { QStringLiteral("installId"), installId() },
        { QStringLiteral("platform"), platform() },
        { QStringLiteral("appVersion"), version.isEmpty() ? QStringLiteral("0") : version },
        { QStringLiteral("osVersion"), QSysInfo::prettyProductName() },
        { QStringLiteral("events"), list },
    };
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

QList<AnalyticsCollector::PendingEvent> AnalyticsCollector::pendingEvents() const
{
    QMutexLocker locker(&m_lock);
    return m_pendingEvents;
}

int AnalyticsCollector::uploadsInFlight() const
{
    QMutexLocker locker(&m_lock);
    return m_inFlight;
}

// Runs on the collector's thread.
void AnalyticsCollector::sendPendingEvents()
{
    // Asked again here because the user may have opted out after the flush was queued.
    if (!isEnabled())
        return;
    QList<PendingEvent> batch;
    QString base;
    QString token;
    quint64 optOutCount = 0;
    {
        QMutexLocker locker(&m_lock);
        if (m_pendingEvents.isEmpty())
            return;
        // Empties the queue in one step, so events tracked from now on form the next batch. The
        // opt-out counter is read under the same lock, so that an opt-out after this point shows
        // as a changed count.
        batch.swap(m_pendingEvents);
        base = m_apiBase;
        token = m_appToken;
        optOutCount = m_optOutCount;
    }

    const auto url = endpointUrl(base);
    if (!url)
        return;
    const QByteArray body = makeRequestBody(batch);
    if (body.isEmpty())
        return;

    net::Request request(*url, "POST");
    request.request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    if (!token.isEmpty())
        request.request.setRawHeader("X-App-Token", token.toUtf8());
    request.body = body;
    request.stallMs = requestTimeoutMs;
    // The batch is kept for a later upload on its own terms (below).
    request.retry = false;

    {
        QMutexLocker locker(&m_lock);
        // Counted before sending, so the answer's decrement cannot come first.
        ++m_inFlight;
    }
    m_uploader->network().send(std::move(request), [this, batch, optOutCount](const net::Result& result) {
        // A redirect elsewhere is an answer like any other below 500: the batch
        // is done. A wait asked for (429) keeps it for the next upload.
        const bool retry = result.status != 0 ? result.status >= 500 || result.status == 429 : true;
        uploadFinished(batch, retry, optOutCount);
    });
}

// Runs on the collector's thread.
void AnalyticsCollector::uploadFinished(const QList<PendingEvent>& batch, bool retry, quint64 optOutCount)
{
    QList<PendingEvent> kept;
    bool optedOutSince = false;
    {
        QMutexLocker locker(&m_lock);
        optedOutSince = m_optOutCount != optOutCount;
    }
    // A failed batch is kept for later only while the user has not opted
    // out since it was sent, even if collection is back on by now.
    if (retry && !optedOutSince) {
        // Age runs from when the event happened, not from the last attempt, so repeated failures
        // do not extend its life.
        const QDateTime cutoff = m_clock.now().addSecs(-retryMaxAgeSecs);
        for (const PendingEvent& event : batch)
            if (event.occurredAt > cutoff)
                kept.append(event);
    }
    QMutexLocker locker(&m_lock);
    if (!kept.isEmpty()) {
        // The failed events go before newer ones to keep the queue in order, and the cut drops the
        // oldest. With a cap of 3, failed 1, 2 and queued 3, 4 would leave 2, 3, 4.
        kept.append(m_pendingEvents);
        if (kept.size() > maxQueuedAfterFailure)
            kept = kept.mid(kept.size() - maxQueuedAfterFailure);
        m_pendingEvents = std::move(kept);
    }
    // Lowered under the same lock as the requeue, so a waiter that sees zero also finds the kept
    // events back in the queue.
    --m_inFlight;
    m_idle.wakeAll();
}
