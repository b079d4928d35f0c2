#pragma once

#include "hotkeys/HotKeyBinding.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <functional>

class Defaults;
class GlobalHotKeyBackend;

// Keeps the stored shortcut of each action registered with the system and
// turns a pressed combination into the action's callback and `triggered`.
// Tests build their own instance over their own settings and backend.
class HotKeyManager : public QObject {
    Q_OBJECT
public:
    // Takes ownership of `backend`.
    HotKeyManager(Defaults& defaults, GlobalHotKeyBackend* backend, QObject* parent = nullptr);
    ~HotKeyManager() override;

    // Needs the GUI application to exist (it picks the windowing backend).
    static HotKeyManager& shared();

    // Set by the app at launch; an empty one does nothing.
    std::function<void()> onTogglePanel;
    std::function<void()> onPeekPanel;
    std::function<void()> onQuickTask;
    std::function<void()> onCalendarSync;
    std::function<void()> onOpacityUp;
    std::function<void()> onOpacityDown;
    std::function<void()> onOpenTodos;
    std::function<void()> onOpenLogbook;
    std::function<void()> onOpenWeek;
    std::function<void()> onOpenTemplates;
    std::function<void()> onOpenAnalytics;

    // The stored binding, or the default when nothing readable is stored.
    HotKeyBinding binding(ShortcutAction action) const;
    // Stores the binding and registers every action again.
    void setBinding(const HotKeyBinding& binding, ShortcutAction action);
    // Drops every registration, then registers each enabled binding with a key.
    void registerAll();
    // Calls the action's callback, then emits `triggered`.
    void fire(ShortcutAction action);
    // A pressed combination from the backend: ids 1 to 11 fire their action on
    // a later turn of the event loop and count as handled.
    bool handleHotKeyEvent(int id);

    bool isAvailable() const;
    QString unavailableReason() const;
    bool isRegistered(ShortcutAction action) const { return m_hotKeyRefs.contains(int(action)); }
    // Why the action's enabled binding is not registered; empty otherwise.
    QString registrationError(ShortcutAction action) const { return m_errors.value(int(action)); }

signals:
    void triggered(ShortcutAction action);
    // After `registerAll()`: registrations and their errors may have changed.
    void registrationsChanged();

private:
    std::function<void()>& callback(ShortcutAction action);

    Defaults& m_defaults;
    GlobalHotKeyBackend* m_backend;
    // Registered action ids (the "hot-key references").
    QSet<int> m_hotKeyRefs;
    QHash<int, QString> m_errors;
    mutable QSet<int> m_reportedUnreadable;
};
