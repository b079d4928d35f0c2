#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>
#include <QUrl>
#include <QWaitCondition>
#include <optional>

class Clock;
class ClockTimer;
class Defaults;
class AnalyticsUploader;

// Anonymous usage events (a name and a few text properties, never task
// content), queued in memory and uploaded in batches until the user opts
// out. `track` may be called from any thread; uploads run one after another
// on the collector's own thread. With no endpoint configured nothing leaves
// the machine: batches are dropped instead of sent.
class AnalyticsCollector : public QObject {
    Q_OBJECT
public:
    static constexpr auto eventsPath = "/api/analytics/events";

    static constexpr int flushThreshold = 20;
    static constexpr qint64 flushIntervalMs = 300'000;
    static constexpr int maxQueuedAfterFailure = 500;
    static constexpr qint64 retryMaxAgeSecs = 604'800;
    static constexpr int requestTimeoutMs = 10'000;
    // How long quitting waits for the last upload's answer: short enough
    // that a logout's SIGTERM still ends the app within two seconds.
    static constexpr int quitWaitMs = 1'000;

    struct PendingEvent {
        QString name;
        QMap<QString, QString> properties;
        QDateTime occurredAt;
    };

    AnalyticsCollector(Defaults& defaults, Clock& clock, QObject* parent = nullptr);
    ~AnalyticsCollector() override;

    static AnalyticsCollector& shared();

    QString platform() const;
    void setPlatform(const QString& platform);
    QString apiBase() const;
    void setApiBase(const QString& apiBase);
    QString appToken() const;
    void setAppToken(const QString& token);

    bool isEnabled() const;
    void setOptIn(bool on);
    // The installation's anonymous id, created and stored on first use.
    QString installId();

    void track(const QString& name, const QMap<QString, QString>& properties = {});
    void startFlushTimer();
    // Hands the queued events to the upload thread.
    void flush();
    // Sends the queued events now and waits (at most `waitMs`) for the
    // answer, so events are not lost when the app quits right after.
    void flushSync(int waitMs = quitWaitMs);

    // The upload's endpoint, when the base is a usable URL: https, or plain
    // http to this machine only.
    static std::optional<QUrl> endpointUrl(const QString& apiBase);
    QByteArray makeRequestBody(const QList<PendingEvent>& events);

    QList<PendingEvent> pendingEvents() const;
    int uploadsInFlight() const;

private:
    void sendPendingEvents();
    void uploadFinished(const QList<PendingEvent>& batch, bool retry, quint64 optOutCount);

    Defaults& m_defaults;
    Clock& m_clock;

    mutable QMutex m_lock;
    QList<PendingEvent> m_pendingEvents;
    QString m_platform = QStringLiteral("linux");
    QString m_apiBase;
    QString m_appToken;
    QString m_installId;
    int m_inFlight = 0;
    // Opt-outs so far; a batch sent before the latest one is not retried.
    quint64 m_optOutCount = 0;
    QWaitCondition m_idle;

    ClockTimer* m_flushTimer = nullptr;
    QThread m_thread;
    AnalyticsUploader* m_uploader = nullptr;
};
