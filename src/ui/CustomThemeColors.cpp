#include "ui/CustomThemeColors.h"

#include "platform/CloudKeyValueStore.h"
#include "platform/Defaults.h"
#include "platform/ICloudSetting.h"
#include "ui/AppTheme.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace {
CustomThemeColors* g_shared = nullptr;
}

CustomThemeColors::CustomThemeColors(Defaults& defaults, CloudKeyValueStore& kvStore, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_kvStore(kvStore)
{
    if (isICloudEnabled(m_defaults)) {
        m_kvStore.synchronize();
        for (const QString& key : keys()) {
            if (const auto text = m_kvStore.string(key))
                m_defaults.set(key, *text);
        }
    }
    connect(&m_kvStore, &CloudKeyValueStore::changedExternally, this, &CustomThemeColors::iCloudChanged);
}

CustomThemeColors& CustomThemeColors::shared()
{
    if (!g_shared)
        g_shared
            = new CustomThemeColors(Defaults::standard(), CloudKeyValueStore::shared(), QCoreApplication::instance());
    return *g_shared;
}

const QStringList& CustomThemeColors::keys()
{
    static const QStringList list { QLatin1String(backgroundKey), QLatin1String(cardKey), QLatin1String(accentKey),
        QLatin1String(foregroundKey), QLatin1String(secondaryKey) };
    return list;
}

QString CustomThemeColors::defaultHex(const QString& key)
{
    if (key == QLatin1String(backgroundKey))
        return QStringLiteral("#212124");
    if (key == QLatin1String(cardKey))
        return QStringLiteral("#323235");
    if (key == QLatin1String(accentKey))
        return QStringLiteral("#ED7525");
    if (key == QLatin1String(foregroundKey))
        return QStringLiteral("#FFFFFF");
    if (key == QLatin1String(secondaryKey))
        return QStringLiteral("#8E8E93");
    return QStringLiteral("#FFFFFF");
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

QColor CustomThemeColors::color(const QString& key) const
{
    const QString fallback = keys().contains(key) ? defaultHex(key) : QStringLiteral("#FFFFFF");
    return colorFromHexString(m_defaults.string(key).value_or(fallback));
}

void CustomThemeColors::setColor(const QColor& color, const QString& key)
{
    const QString hex = hexString(color);
    m_defaults.set(key, hex);
    if (isICloudEnabled(m_defaults)) {
        m_kvStore.set(key, hex);
        m_kvStore.synchronize();
    }
    bumpVersion();
    announceChange();
}

void CustomThemeColors::bumpVersion()
{
    const QString key = QLatin1String(versionKey);
    m_defaults.set(key, m_defaults.integer(key) + 1);
}

void CustomThemeColors::iCloudChanged(const QStringList& changedKeys)
{
    if (!isICloudEnabled(m_defaults))
        return;
    for (const QString& key : changedKeys) {
        if (!keys().contains(key))
            continue;
        if (const auto text = m_kvStore.string(key))
            m_defaults.set(key, *text);
    }
    bumpVersion();
    announceChange();
}

void CustomThemeColors::announceChange()
{
    QMetaObject::invokeMethod(this, &CustomThemeColors::colorsChanged, Qt::QueuedConnection);
}
