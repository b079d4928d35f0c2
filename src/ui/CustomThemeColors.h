#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>

class CloudKeyValueStore;
class Defaults;

// The five colours of the Custom theme. They live in the settings store and
// are mirrored to the cloud key-value store so every machine of the user
// shares them. Each change, local or from another machine, raises
// "customTheme_version" so that whoever watches the settings re-applies the theme.
class CustomThemeColors : public QObject {
    Q_OBJECT
public:
    static constexpr auto backgroundKey = "customTheme_background";
    static constexpr auto cardKey = "customTheme_card";
    static constexpr auto accentKey = "customTheme_accent";
    static constexpr auto foregroundKey = "customTheme_foreground";
    static constexpr auto secondaryKey = "customTheme_secondary";
    static constexpr auto versionKey = "customTheme_version";

    // Copies the colours the cloud store holds into the settings (when cloud
    // sync is on) and follows its external changes from then on.
    CustomThemeColors(Defaults& defaults, CloudKeyValueStore& kvStore, QObject* parent = nullptr);

    static CustomThemeColors& shared();

    // The five keys in their fixed order, and each key's default text.
    static const QStringList& keys();
    static QString defaultHex(const QString& key);

    // "#" and six upper-case hex digits; "#FFFFFF" for an invalid colour.
    static QString hexString(const QColor& color);

    QColor color(const QString& key) const;
    void setColor(const QColor& color, const QString& key);
    void bumpVersion();

signals:
    // Sent from the event loop after a colour changed here or elsewhere.
    void colorsChanged();

private:
    void iCloudChanged(const QStringList& changedKeys);
    void announceChange();

    Defaults& m_defaults;
    CloudKeyValueStore& m_kvStore;
};
