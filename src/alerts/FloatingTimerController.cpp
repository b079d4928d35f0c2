/*
 * Keeps one timer panel in step with the running block each time update is called. A stale
 * dismissal is dropped first, then the conditions for showing are checked, and only then is the
 * panel hidden, rebuilt or raised. The panel's own actions come back through handleOpen and
 * dismissCurrent, and the id stored by the latter is what later updates compare with the running
 * block.
 */
#include "alerts/FloatingTimerController.h"

#include "alerts/FloatingTimerWindow.h"
#include "analytics/AnalyticsCollector.h"
#include "model/DayIndex.h"
#include "model/TaskManager.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"

#include <QPointer>

void FloatingTimerController::LaterDeleter::operator()(QObject* object) const
{
    // The panel may be replaced from inside one of its own clicks.
    if (object)
        object->deleteLater();
}

FloatingTimerController::FloatingTimerController(TaskManager& store, Recorder recorder, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_recorder(std::move(recorder))
{
    // Filling in an empty recorder here lets update call m_recorder without a check.
    if (!m_recorder)
        m_recorder = [](const QString& name) { AnalyticsCollector::shared().track(name); };
}

FloatingTimerController::~FloatingTimerController()
{
    // The deleter only queues the deletion, so the panel is hidden at once here.
    if (m_panel)
        m_panel->orderOut();
}

bool FloatingTimerController::isEnabled() const { return settings::floatingTimerEnabled.read(m_store.defaults()); }

bool FloatingTimerController::isPanelVisible() const { return m_panel && m_panel->isVisible(); }

void FloatingTimerController::update(const std::optional<Task>& runningTask, bool drawerVisible, const AppTheme& theme,
    std::optional<ColorScheme> colorScheme)
{
    // A dismissal lasts only as long as the block it was made for.
    if (m_dismissedTaskID && (!runningTask || runningTask->id != *m_dismissedTaskID))
        m_dismissedTaskID.reset();

    const bool shouldShow
        = isEnabled() && runningTask && !drawerVisible && (!m_dismissedTaskID || *m_dismissedTaskID != runningTask->id);
    if (!shouldShow) {
        if (isPanelVisible())
            m_panel->orderOut();
        return;
    }

    // The card copies its theme when it is built, so a new theme needs a new panel.
    if (m_panel && m_builtForTheme != theme.name) {
        m_panel->orderOut();
        m_panel.reset();
    }
    if (!m_panel) {
        QPointer<FloatingTimerController> self(this);
        m_panel.reset(new FloatingTimerWindow(
            m_store, theme, colorScheme,
            [self] {
                if (self)
                    self->handleOpen();
            },
            [self] {
                if (self)
                    self->dismissCurrent();
            }));
        m_builtForTheme = theme.name;
    }
    if (!m_panel->isVisible()) {
        m_panel->orderFront();
        // Recorded on each change from hidden to shown, including after a rebuild, and not on each
        // update.
        m_recorder(QLatin1String(shownEvent));
    }
}

// No dismissal is stored, so the card can return for the same block once the drawer is hidden
// again.
void FloatingTimerController::handleOpen()
{
    if (isPanelVisible())
        m_panel->orderOut();
    if (onOpenRequested)
        onOpenRequested();
}

void FloatingTimerController::dismissCurrent()
{
    const Task* running = DayIndex::of(m_store).runningTask(m_store.clock().now());
    // Uses the block running at the moment of the click; if none is, any earlier dismissal is
    // cleared.
    m_dismissedTaskID = running ? std::optional<QUuid>(running->id) : std::nullopt;
    if (isPanelVisible())
        m_panel->orderOut();
}
