#pragma once

#include "model/Task.h"
#include "ui/AppTheme.h"

#include <QObject>
#include <QString>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

class FloatingTimerWindow;
class TaskManager;

// Decides, once a second, whether the floating timer is up: only while a
// block runs, the drawer is hidden, "floatingTimerEnabled" is on and the
// user has not hidden the card for that block. The panel is built on first
// need, kept while hidden, and rebuilt when the theme's name changes.
class FloatingTimerController : public QObject {
    Q_OBJECT
public:
    static constexpr auto shownEvent = "floating_timer_shown";
    // Records a usage event by name.
    using Recorder = std::function<void(const QString& name)>;

    // Without a recorder, events go to the shared usage collector.
    explicit FloatingTimerController(TaskManager& store, Recorder recorder = {}, QObject* parent = nullptr);
    ~FloatingTimerController() override;

    // Asked to open the drawer (double click or the open button).
    std::function<void()> onOpenRequested;

    void update(const std::optional<Task>& runningTask, bool drawerVisible, const AppTheme& theme,
        std::optional<ColorScheme> colorScheme);
    // The card's open action: hides the card and asks for the drawer.
    void handleOpen();
    // The card's hide action: away for the rest of the running block.
    void dismissCurrent();

    // Only a stored boolean true turns it on.
    bool isEnabled() const;

    FloatingTimerWindow* panel() const { return m_panel.get(); }
    bool isPanelVisible() const;
    std::optional<QString> builtForTheme() const { return m_builtForTheme; }
    std::optional<QUuid> dismissedTaskID() const { return m_dismissedTaskID; }

private:
    struct LaterDeleter {
        void operator()(QObject* object) const;
    };

    TaskManager& m_store;
    Recorder m_recorder;
    std::unique_ptr<FloatingTimerWindow, LaterDeleter> m_panel;
    std::optional<QString> m_builtForTheme;
    std::optional<QUuid> m_dismissedTaskID;
};
