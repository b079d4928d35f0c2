#pragma once

#include <QColor>
#include <QObject>
#include <QString>

class CloudKeyValueStore;
class Defaults;
template <typename T> class Setting;

// The five colours of the Custom theme. They live in the settings store and
// are mirrored to the cloud key-value store so every machine of the user
// shares them. Each change, local or from another machine, raises
// "customTheme_version" so that whoever watches the settings re-applies the theme.
// The colours are the settings of `settings::customThemeColours`.
class CustomThemeColors : public QObject {
    Q_OBJECT
public:
    // Copies the colours the cloud store holds into the settings (when cloud
    // sync is on) and follows its external changes from then on.
    CustomThemeColors(Defaults& defaults, CloudKeyValueStore& kvStore, QObject* parent = nullptr);

    static CustomThemeColors& shared();

    // "#" and six upper-case hex digits; "#FFFFFF" for an invalid colour.
    static QString hexString(const QColor& color);

    QColor color(const Setting<QString>& colour) const;
    void setColor(const QColor& color, const Setting<QString>& colour);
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
