#pragma once

#include <QObject>
#include <QString>

class Defaults;

// Sync nudges between the user's machines on the local network. No peer
// transport runs in this build, so there is never a verified peer and a
// nudge reaches no one; `nudgeRequested` lets callers see that one was asked.
// Its published state is what the sync status card shows.
class LocalPeerSync : public QObject {
    Q_OBJECT
public:
    class State {
    public:
        enum class Kind { off, starting, listening, connected, unavailable };

        State() = default;
        static State off() { return State(Kind::off); }
        static State starting() { return State(Kind::starting); }
        static State listening() { return State(Kind::listening); }
        static State connected(int count) { return State(Kind::connected, count); }
        static State unavailable(QString message) { return State(Kind::unavailable, 0, std::move(message)); }

        Kind kind() const { return m_kind; }
        int count() const { return m_count; }
        const QString& message() const { return m_message; }
        // The line to show; the message of `unavailable` as it is.
        QString statusText() const;

        friend bool operator==(const State&, const State&) = default;

    private:
        explicit State(Kind kind, int count = 0, QString message = {})
            : m_kind(kind)
            , m_count(count)
            , m_message(std::move(message))
        {
        }
        Kind m_kind = Kind::off;
        int m_count = 0;
        QString m_message;
    };

    // Over the app's settings store unless one is given.
    explicit LocalPeerSync(QObject* parent = nullptr);
    explicit LocalPeerSync(Defaults& defaults, QObject* parent = nullptr);
    ~LocalPeerSync() override;

    static LocalPeerSync& shared();

    // The setting `localNetworkSyncEnabled`.
    bool isEnabled() const;
    const State& state() const { return m_state; }
    void setState(const State& state);

    // Applies the switch: off when it is off; with no transport in this
    // build, unavailable when it is on.
    void start();
    // Tears the current run down; the state stays as it is.
    void stop();
    // The switch turned off: stops and shows off.
    void turnOff();
    void broadcastNudge();

signals:
    void nudgeRequested();
    void stateChanged(const LocalPeerSync::State& state);

private:
    Defaults* m_defaults = nullptr;
    State m_state;
};
