#pragma once

#include <QObject>
#include <QString>
#include <optional>

class Defaults;

// Docked: a panel sliding in from the screen edge. Detached: an ordinary window.
enum class DrawerPresentation { panel, window };

QString rawValue(DrawerPresentation presentation);
// Exactly "panel" or "window"; anything else gives nothing.
std::optional<DrawerPresentation> drawerPresentationFromRaw(const QString& raw);

// The user's window mode, kept under "drawerPresentation" across launches.
class AppWindowMode : public QObject {
    Q_OBJECT
public:
    explicit AppWindowMode(Defaults& defaults, QObject* parent = nullptr);
    static AppWindowMode& shared();

    DrawerPresentation presentation() const { return m_presentation; }
    // Always announces; stores the raw value only when the mode changes.
    void setPresentation(DrawerPresentation presentation);
    void toggle();

signals:
    void presentationChanged(DrawerPresentation presentation);

private:
    Defaults& m_defaults;
    DrawerPresentation m_presentation;
};
