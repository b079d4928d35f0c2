#include "calendars/CalendarRefresh.h"

#include "calendars/CalendarProvider.h"

CalendarRefresh::CalendarRefresh(QObject* parent)
    : QObject(parent)
{
}

CalendarRefresh& CalendarRefresh::shared()
{
    static CalendarRefresh* refresh = new CalendarRefresh;
    return *refresh;
}

void CalendarRefresh::disconnectAll()
{
    for (const QMetaObject::Connection& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_pending.clear();
}

void CalendarRefresh::start(const QList<CalendarProvider*>& providers)
{
    disconnectAll();
    m_error.clear();
    for (CalendarProvider* provider : providers) {
        if (!provider || m_pending.contains(provider))
            continue;
        m_pending << provider;
        m_connections << connect(provider, &CalendarProvider::todayFetchFinished, this,
            [this, provider](const QString& error) { finishOne(provider, error); });
        // A provider that goes away will not answer: do not wait for it.
        m_connections << connect(
            provider, &QObject::destroyed, this, [this, provider] { finishOne(provider, QString()); });
    }
    m_state = m_pending.isEmpty() ? State::done : State::fetching;
    emit stateChanged();
}

void CalendarRefresh::finishOne(CalendarProvider* provider, const QString& error)
{
    const qsizetype index = m_pending.indexOf(provider);
    if (index < 0)
        return;
    m_pending.removeAt(index);
    if (!error.isEmpty() && m_error.isEmpty())
        m_error = error;
    if (!m_pending.isEmpty())
        return;
    disconnectAll();
    m_state = m_error.isEmpty() ? State::done : State::failed;
    emit stateChanged();
}

QString CalendarRefresh::statusText() const
{
    switch (m_state) {
    case State::idle:
        return QString();
    case State::fetching:
        //: Status of the calendar refresh while the providers are asked
        return tr("Refreshing calendars…");
    case State::done:
        //: Status of the calendar refresh once every provider answered
        return tr("Calendars refreshed");
    case State::failed:
        //: Status of a calendar refresh that failed; %1 is the provider's message
        return tr("Calendar refresh failed: %1").arg(m_error);
    }
    return QString();
}
