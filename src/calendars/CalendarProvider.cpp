#include "calendars/CalendarProvider.h"

#include "calendars/ServiceAnswer.h"
#include "net/Client.h"
#include "platform/KeychainStore.h"

#include <QLoggingCategory>
#include <QMetaObject>
#include <memory>

Q_LOGGING_CATEGORY(lcCalendarFetch, "quorent.calendars.fetch", QtWarningMsg)

namespace {

// The failure the card shows came or went; what a fetch that worked only
// left out was logged by the fetch.
void logShown(const QString& provider, bool before, bool now)
{
    if (now && !before)
        qCWarning(lcCalendarFetch).noquote() << QStringLiteral("[%1] events request failed").arg(provider);
    else if (!now && before)
        qCInfo(lcCalendarFetch).noquote() << QStringLiteral("[%1] events load again").arg(provider);
}

} // namespace

struct CalendarProvider::Retrying {
    QString account;
    net::Result first;
    Answered done;
    // Orders the waits: the newest one's is shown.
    quint64 order = 0;
};

CalendarProvider::CalendarProvider(QObject* parent)
    : QObject(parent)
{
}

CalendarProvider::~CalendarProvider() = default;

net::Client& CalendarProvider::requests()
{
    if (!m_requests)
        m_requests = new net::Client(this);
    return *m_requests;
}

std::optional<QString> CalendarProvider::accountOf(const GoogleCalendarEvent& event) const
{
    if (!event.calendarName || event.calendarName->isEmpty())
        return std::nullopt;
    for (const GoogleCalendarEvent& mine : m_todaysEvents)
        if (mine.id == event.id)
            return event.calendarName;
    return std::nullopt;
}

void CalendarProvider::setTodaysEvents(QList<GoogleCalendarEvent> events)
{
    if (events == m_todaysEvents)
        return;
    m_todaysEvents = std::move(events);
    emit todaysEventsChanged(m_todaysEvents);
}

void CalendarProvider::setFetchError(const std::optional<QString>& error, bool failed)
{
    const std::optional<QString> shown = fetchError();
    const bool failing = showsFailure();
    m_fetchError = error;
    m_onlyLeftOut = error && !failed;
    logShown(providerName(), failing, showsFailure());
    if (fetchError() != shown)
        emit fetchErrorChanged(fetchError());
}

void CalendarProvider::send(net::Request request, const QString& account, Answered done)
{
    // The core answers later, never inside send(): the id is known by then.
    auto id = std::make_shared<quint64>(0);
    *id = requests().send(std::move(request), [this, id, account, done](const net::Result& result) {
        if (result.retryInMs) {
            m_retrying.insert(*id, Retrying { account, result, done, ++m_retries });
            showWaiting();
            return;
        }
        if (m_retrying.remove(*id))
            showWaiting();
        done(result);
    });
}

void CalendarProvider::dropRetries(const QString& account)
{
    QList<Retrying> dropped;
    for (auto it = m_retrying.begin(); it != m_retrying.end();) {
        if (it->account != account) {
            ++it;
            continue;
        }
        requests().cancel(it.key());
        // No retry follows: the first answer is the last.
        it->first.retryInMs.reset();
        dropped << *it;
        it = m_retrying.erase(it);
    }
    if (dropped.isEmpty())
        return;
    showWaiting();
    QMetaObject::invokeMethod(
        this,
        [dropped] {
            for (const Retrying& retrying : dropped)
                retrying.done(retrying.first);
        },
        Qt::QueuedConnection);
}

void CalendarProvider::showWaiting()
{
    const std::optional<QString> shown = fetchError();
    const bool failing = showsFailure();
    const Retrying* newest = nullptr;
    for (const Retrying& retrying : std::as_const(m_retrying))
        if (!newest || retrying.order > newest->order)
            newest = &retrying;
    m_busy = newest ? std::optional<QString>(ServiceAnswer::waitingText(providerName(), *newest->first.retryInMs))
                    : std::nullopt;
    logShown(providerName(), failing, showsFailure());
    if (fetchError() != shown)
        emit fetchErrorChanged(fetchError());
}

void CalendarProvider::readStoredSignIn(KeychainStore& keychain, const QStringList& keyringAccounts, StoredSecret each)
{
    const bool before = isAwaitingKeyring() || m_keyringError;
    m_keyringError.reset();
    const quint64 generation = m_keyringGeneration;
    for (const QString& account : keyringAccounts) {
        ++m_keyringReads;
        keychain.loadStringAsync(QString::fromLatin1(KeychainStore::service), account, this,
            [this, generation, account, each](const KeychainResult& result) {
                if (generation != m_keyringGeneration)
                    return;
                --m_keyringReads;
                if (result.failed())
                    m_keyringError = KeychainStore::readFailureText(result);
                each(account, result);
                emit keyringStateChanged();
            });
    }
    if (isAwaitingKeyring() || before)
        emit keyringStateChanged();
}

void CalendarProvider::forgetKeyringRead()
{
    ++m_keyringGeneration;
    const bool shown = isAwaitingKeyring() || m_keyringError;
    m_keyringReads = 0;
    m_keyringError.reset();
    if (shown)
        emit keyringStateChanged();
}
