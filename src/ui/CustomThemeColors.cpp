#include "ui/CustomThemeColors.h"

#include "platform/CloudKeyValueStore.h"
#include "platform/Defaults.h"
#include "platform/ICloudSetting.h"
#include "platform/SettingsCatalog.h"
#include "ui/AppTheme.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace {
CustomThemeColors* g_sharedCustomThemeColors = nullptr;
}

CustomThemeColors::CustomThemeColors(Defaults& defaults, CloudKeyValueStore& kvStore, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_kvStore(kvStore)
{
    if (isICloudEnabled(m_defaults)) {
        m_kvStore.synchronize();
        for (const Setting<QString>* colour : settings::customThemeColours) {
            if (const auto text = m_kvStore.string(colour->key()))
                colour->write(m_defaults, *text);
        }
    }
    connect(&m_kvStore, &CloudKeyValueStore::changedExternally, this, &CustomThemeColors::iCloudChanged);
}

CustomThemeColors& CustomThemeColors::shared()
{
    if (!g_sharedCustomThemeColors)
        g_sharedCustomThemeColors
            = new CustomThemeColors(Defaults::standard(), CloudKeyValueStore::shared(), QCoreApplication::instance());
    return *g_sharedCustomThemeColors;
}

QString CustomThemeColors::hexString(const QColor& color)
{
    if (!color.isValid())
        return QStringLiteral("#FFFFFF");
    const QColor rgb = color.toRgb();
    auto channel = [](float component) { return std::clamp(int(std::lround(double(component) * 255.0)), 0, 255); };
    return QStringLiteral("#%1%2%3")
        .arg(channel(rgb.redF()), 2, 16, QLatin1Char('0'))
        .arg(channel(rgb.greenF()), 2, 16, QLatin1Char('0'))
        .arg(channel(rgb.blueF()), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QColor CustomThemeColors::color(const Setting<QString>& colour) const
{
    return colorFromHexString(colour.read(m_defaults));
}

void CustomThemeColors::setColor(const QColor& color, const Setting<QString>& colour)
{
    const QString hex = hexString(color);
    colour.write(m_defaults, hex);
    if (isICloudEnabled(m_defaults)) {
        m_kvStore.set(colour.key(), hex);
        m_kvStore.synchronize();
    }
    bumpVersion();
    announceChange();
}

void CustomThemeColors::bumpVersion()
{
    settings::customThemeVersion.write(m_defaults, settings::customThemeVersion.read(m_defaults) + 1);
}

void CustomThemeColors::iCloudChanged(const QStringList& changedKeys)
{
    if (!isICloudEnabled(m_defaults))
        return;
    for (const QString& key : changedKeys) {
        for (const Setting<QString>* colour : settings::customThemeColours) {
            if (colour->key() != key)
                continue;
            if (const auto text = m_kvStore.string(key))
                colour->write(m_defaults, *text);
        }
    }
    bumpVersion();
    announceChange();
}

void CustomThemeColors::announceChange()
{
    QMetaObject::invokeMethod(this, &CustomThemeColors::colorsChanged, Qt::QueuedConnection);
}
