#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>

class AppleCalendarManager;
class CalendarProvider;
class CalendlyManager;
class GoogleOAuthManager;
class OutlookOAuthManager;

// One "Refresh Calendar" round over the connected providers: fetching
// until each has finished its today fetch, then done, or failed naming every
// provider that could not fetch.
class CalendarRefresh : public QObject {
    Q_OBJECT
public:
    enum class State { idle, fetching, done, failed };

    // The providers a refresh asks; a missing one is left out.
    struct Providers {
        GoogleOAuthManager* google = nullptr;
        AppleCalendarManager* apple = nullptr;
        OutlookOAuthManager* outlook = nullptr;
        CalendlyManager* calendly = nullptr;
        // The app's shared providers.
        static Providers shared();
    };

    explicit CalendarRefresh(QObject* parent = nullptr);
    static CalendarRefresh& shared();

    // Waits for these providers (call before asking them to fetch, as one
    // may answer at once). A new round replaces one still running.
    void start(const QList<CalendarProvider*>& providers);
    // A round over every connected provider and the local calendar folder:
    // waits for each, then asks each for today's events (Google for the
    // chosen account's calendar list first).
    void refreshAll(const Providers& providers);

    State state() const { return m_state; }
    // The first provider's error of a failed round.
    QString error() const { return m_error; }
    // The names of the providers that failed in the last round, in the order they answered.
    const QStringList& failedProviders() const { return m_failedProviders; }
    // What the refresh control shows; empty while idle.
    QString statusText() const;

signals:
    void stateChanged();

private:
    void finishOne(CalendarProvider* provider, const QString& error);
    void disconnectAll();

    State m_state = State::idle;
    QString m_error;
    QStringList m_errors;
    QStringList m_failedProviders;
    QList<CalendarProvider*> m_pending;
    QList<QMetaObject::Connection> m_connections;
};
