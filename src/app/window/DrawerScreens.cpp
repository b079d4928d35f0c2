#include "app/window/DrawerScreens.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

DrawerScreens::~DrawerScreens() = default;

std::optional<QRect> DrawerScreens::mainScreenFrame() const
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->geometry();
    return std::nullopt;
}

namespace {

const QScreen* screenOf(const QWidget* window)
{
    const QScreen* screen = window ? window->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

} // namespace

std::optional<QRect> DrawerScreens::screenFrame(const QWidget* window) const
{
    if (const QScreen* screen = screenOf(window))
        return screen->geometry();
    return std::nullopt;
}

std::optional<QRect> DrawerScreens::visibleFrame(const QWidget* window) const
{
    if (const QScreen* screen = screenOf(window))
        return screen->availableGeometry();
    return std::nullopt;
}

std::optional<QRect> DrawerScreens::dockedArea() const
{
    const std::optional<QRect> main = mainScreenFrame();
    if (!main)
        return std::nullopt;
    return visibleFrame(nullptr).value_or(*main);
}

const DrawerScreens& DrawerScreens::system()
{
    static const DrawerScreens screens;
    return screens;
}
