#pragma once

#include "app/AppDelegate.h"
#include "app/FloatingTimerBridge.h"
#include "app/StorageAlerts.h"

#include <QObject>
#include <memory>

// The application itself: creates the one delegate and declares no window;
// every window is made by the delegate and its controllers.
class QuorentApp : public QObject {
    Q_OBJECT
public:
    explicit QuorentApp(QObject* parent = nullptr);
    ~QuorentApp() override;

    AppDelegate& delegate() { return *m_delegate; }
    // The chosen theme's name ("selectedTheme", default "System").
    QString selectedThemeRaw() const;
    // Once the delegate has saved at quit: the stores try once more, all at
    // once, and what still cannot be saved is named in the log. Runs once.
    // Once the quit's clock runs (quitdeadline::begin), no longer than it allows.
    void saveAtQuit();

private:
    std::unique_ptr<FloatingTimerBridge> m_floatingTimer;
    std::unique_ptr<AppDelegate> m_delegate;
    StorageAlerts* m_storageAlerts = nullptr;
    bool m_savedAtQuit = false;
};
