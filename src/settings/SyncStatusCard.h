#pragma once

#include "sync/CloudSyncEngine.h"
#include "sync/LocalPeerSync.h"
#include "ui/AppTheme.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class Clock;
class ClockTimer;
class Defaults;
class QLabel;
class QToolButton;
class RelativeDateTimeFormatter;
class SyncStatusBadge;
class ToggleSwitch;
class UpdatesCapsuleButton;

// The state of sync as the settings show it: the cloud sync engine's status
// and last sync, Sync Now, a hint when no sync folder or server is chosen,
// the error of a failed sync, where the machines sync through (with the way
// to choose it), and the switch of the fast local-network sync with its
// state. It keeps nothing but a clock: everything comes from the engine, the
// local peer sync and the settings, which it observes.
class SyncStatusCard : public QWidget {
    Q_OBJECT
public:
    // Over the shared engine, local peer sync, settings and clock.
    explicit SyncStatusCard(const AppTheme& theme, QWidget* parent = nullptr);
    SyncStatusCard(CloudSyncEngine& engine, LocalPeerSync& peers, Defaults& defaults, Clock& clock,
        const AppTheme& theme, QWidget* parent = nullptr);
    ~SyncStatusCard() override;

    static constexpr qint64 tickerIntervalMs = 30000;

    static QColor statusColor(const CloudSyncEngine::Status& status, const AppTheme& theme);
    static QString statusIcon(const CloudSyncEngine::Status& status);
    // One formatter for every card, made on first use.
    static const RelativeDateTimeFormatter& relativeFormatter();

    // "Never", or the last sync relative to the card's clock.
    QString lastSyncText() const;
    // Draws a status and last sync; the card calls it whenever the engine
    // publishes either.
    void showStatus(const CloudSyncEngine::Status& status, const std::optional<QDateTime>& lastSyncDate);
    const CloudSyncEngine::Status& status() const { return m_status; }

    // Asks the engine to fetch and send on a later turn; returns at once.
    void syncNow();
    // Opens the sync settings, where the sync folder or server is chosen.
    void openSyncSettings();
    // Starts or stops the local peer sync after its switch changed.
    void applyFastSyncSwitch();
    // Replaces how the sync settings are opened (the sync settings dialog).
    void setSyncSettingsOpener(std::function<void()> opener);

private:
    void build();
    void refresh();
    void refreshPeers();
    void refreshLocation();
    void tick();
    void settingChanged(const QString& key);

    QPointer<CloudSyncEngine> m_engine;
    QPointer<LocalPeerSync> m_peers;
    Defaults& m_defaults;
    Clock& m_clock;
    AppTheme m_theme;
    QDateTime m_now;
    ClockTimer* m_ticker = nullptr;
    CloudSyncEngine::Status m_status;
    std::optional<QDateTime> m_lastSyncDate;
    std::function<void()> m_opener;

    SyncStatusBadge* m_badge = nullptr;
    QWidget* m_dot = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_lastSynced = nullptr;
    UpdatesCapsuleButton* m_syncNow = nullptr;
    QWidget* m_signInHint = nullptr;
    QWidget* m_refusedRow = nullptr;
    QLabel* m_refusedText = nullptr;
    QWidget* m_errorRow = nullptr;
    QLabel* m_errorText = nullptr;
    QLabel* m_location = nullptr;
    ToggleSwitch* m_fastSwitch = nullptr;
    QLabel* m_peerStatus = nullptr;
};
