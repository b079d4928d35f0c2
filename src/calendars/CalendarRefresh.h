#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>

class CalendarProvider;

// One "Refresh Calendar" round over the connected providers: fetching
// until each has finished its today fetch, then done, or failed with the
// first provider's message.
class CalendarRefresh : public QObject {
    Q_OBJECT
public:
    enum class State { idle, fetching, done, failed };

    explicit CalendarRefresh(QObject* parent = nullptr);
    static CalendarRefresh& shared();

    // Waits for these providers (call before asking them to fetch, as one
    // may answer at once). A new round replaces one still running.
    void start(const QList<CalendarProvider*>& providers);

    State state() const { return m_state; }
    // The first provider's error of a failed round.
    QString error() const { return m_error; }
    // What the refresh control shows; empty while idle.
    QString statusText() const;

signals:
    void stateChanged();

private:
    void finishOne(CalendarProvider* provider, const QString& error);
    void disconnectAll();

    State m_state = State::idle;
    QString m_error;
    QList<CalendarProvider*> m_pending;
    QList<QMetaObject::Connection> m_connections;
};
