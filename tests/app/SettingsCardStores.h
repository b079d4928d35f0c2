/*
 * Gives settings card tests a full set of connected stores, kept in files of a temporary directory
 * and run on a manually driven clock. The helper functions fill option structs with pointers to
 * stores that already exist, and the struct at the end builds everything in dependency order. A
 * test then asks it for a context, which points back into those same stores.
 */
#pragma once

#include "analytics/AnalyticsCollector.h"
#include "hotkeys/HotKeyManager.h"
#include "language/AppLanguageManager.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/CloudKeyValueStore.h"
#include "platform/Defaults.h"
#include "platform/GlobalHotKeys.h"
#include "settings/SettingsCardHost.h"
#include "settings/SettingsView.h"
#include "settings/panel/SettingsPanelModel.h"
#include "sync/CloudSyncEngine.h"
#include "sync/LocalPeerSync.h"
#include "ui/AppTheme.h"
#include "ui/CustomThemeColors.h"

#include <QTemporaryDir>

// The stores behind the settings cards, of the test's own, for the tests
// that draw the cards.
namespace settingscardstores {

// Reports itself available and accepts every registration without grabbing a key, so no shortcut
// is refused.
class FakeHotKeys : public GlobalHotKeyBackend {
public:
    bool isAvailable() const override { return true; }
    QString unavailableReason() const override { return {}; }
    Result registerHotKey(int, quint32, Qt::KeyboardModifiers) override { return { true, {} }; }
    void unregisterHotKey(int) override { }
};

inline CloudSyncEngineOptions engineOptions(Clock& clock)
{
    CloudSyncEngineOptions o;
    o.clock = &clock;
    return o;
}

// The options hold plain pointers, so all three objects must outlive the peer sync built from
// them.
inline LocalPeerSync::Options peerOptions(Defaults& defaults, Clock& clock, CloudSyncEngine& engine)
{
    LocalPeerSync::Options o;
    o.defaults = &defaults;
    o.clock = &clock;
    o.cloud = &engine;
    o.watchSystem = false;
    return o;
}

} // namespace settingscardstores

struct SettingsCardStores {
    QTemporaryDir dir;
    ManualClock clock { QDateTime(QDate(2026, 3, 2), QTime(9, 0)) };
    Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    CloudKeyValueStore kv { dir.filePath(QStringLiteral("kv.json")), clock };
    CustomThemeColors colors { defaults, kv };
    AppLanguageManager languages { defaults };
    SettingsPanelModel panel { defaults };
    TaskManager tasks { defaults, clock };
    // Declared after the settings and the clock and before the peer sync, which takes a pointer to
    // it.
    CloudSyncEngine engine { defaults, settingscardstores::engineOptions(clock) };
    LocalPeerSync peers { settingscardstores::peerOptions(defaults, clock, engine) };
    AnalyticsCollector collector { defaults, clock };
    HotKeyManager hotKeys { defaults, new settingscardstores::FakeHotKeys };

    // The context points into this struct, which must therefore outlive whatever uses it.
    SettingsCardContext context(SettingsCard card, const AppTheme& theme)
    {
        SettingsCardContext c;
        c.card = card;
        c.theme = theme;
        c.defaults = &defaults;
        c.panel = &panel;
        c.size = SettingsView::cardSize;
        return c;
    }
};
