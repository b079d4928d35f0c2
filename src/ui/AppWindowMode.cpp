#include "ui/AppWindowMode.h"

#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"

#include <QCoreApplication>

namespace {
AppWindowMode* g_sharedAppWindowMode = nullptr;
}

QString rawValue(DrawerPresentation presentation)
{
    return presentation == DrawerPresentation::window ? QStringLiteral("window") : QStringLiteral("panel");
}

std::optional<DrawerPresentation> drawerPresentationFromRaw(const QString& raw)
{
    if (raw == QLatin1String("panel"))
        return DrawerPresentation::panel;
    if (raw == QLatin1String("window"))
        return DrawerPresentation::window;
    return std::nullopt;
}

AppWindowMode::AppWindowMode(Defaults& defaults, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_presentation(
          drawerPresentationFromRaw(settings::drawerPresentation.read(defaults)).value_or(DrawerPresentation::panel))
{
}

AppWindowMode& AppWindowMode::shared()
{
    if (!g_sharedAppWindowMode)
        g_sharedAppWindowMode = new AppWindowMode(Defaults::standard(), QCoreApplication::instance());
    return *g_sharedAppWindowMode;
}

void AppWindowMode::setPresentation(DrawerPresentation presentation)
{
    const bool changed = presentation != m_presentation;
    m_presentation = presentation;
    emit presentationChanged(presentation);
    if (changed)
        settings::drawerPresentation.write(m_defaults, rawValue(presentation));
}

void AppWindowMode::toggle()
{
    setPresentation(
        m_presentation == DrawerPresentation::panel ? DrawerPresentation::window : DrawerPresentation::panel);
}
