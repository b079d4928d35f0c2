#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

class Defaults;

enum class SettingType { boolean, integer, real, text };

// How a stored value of another type than the setting's own is read.
enum class SettingReading {
    // Numbers and text convert as the platform settings API converts them
    // ("YES" is true, "2.5" is 2); bytes, arrays and maps are unreadable.
    loose,
    // Only a value of the setting's own type counts; anything else is unreadable.
    strict,
};

// One declared setting, untyped: what the registry enumerates.
class SettingBase {
public:
    SettingBase(const SettingBase&) = delete;
    SettingBase& operator=(const SettingBase&) = delete;
    virtual ~SettingBase();

    // The key in the settings store, exactly as files on disk have it.
    const QString& key() const { return m_key; }
    SettingType type() const { return m_type; }
    SettingReading reading() const { return m_reading; }
    // What an absent key reads as.
    virtual QVariant defaultVariant() const = 0;
    // The bounds reads are kept in; invalid where there is none.
    virtual QVariant minimumVariant() const = 0;
    virtual QVariant maximumVariant() const = 0;

    bool isSet(const Defaults& defaults) const;
    // Removes the stored value, so reads give the default again.
    void reset(Defaults& defaults) const;

protected:
    SettingBase(const char* key, SettingType type, SettingReading reading);

private:
    QString m_key;
    SettingType m_type;
    SettingReading m_reading;
};

template <typename T> struct SettingOptions {
    SettingReading reading = SettingReading::loose;
    // What a stored value that cannot be read as T gives; the default when not given.
    std::optional<T> unreadable = std::nullopt;
    // Numbers only: every value read is kept within these.
    std::optional<T> minimum = std::nullopt;
    std::optional<T> maximum = std::nullopt;
    // Applied to every value read from the store, after the bounds; it gets
    // the default too, for values that count as unset (a stored 0, blank text).
    T (*adjust)(T value, const T& fallback) = nullptr;
};

// A typed setting: T is bool, qint64, double or QString. Declared once, in
// SettingsCatalog.h; everything reads and writes the store through it.
template <typename T> class Setting final : public SettingBase {
public:
    Setting(const char* key, T defaultValue, SettingOptions<T> options = {});

    const T& defaultValue() const { return m_default; }

    // Absent: the default. Unreadable: the declared fallback. Otherwise the
    // stored value read as T, within the bounds and adjusted.
    T read(const Defaults& defaults) const;
    // As read(), but nothing when the key is absent or its value unreadable.
    std::optional<T> stored(const Defaults& defaults) const;
    // Stores exactly `value` with T's type: a bool stays a bool, 64.0 a double.
    void write(Defaults& defaults, const T& value) const;
    // A value as a read would give it back.
    T clamped(T value) const;

    QVariant defaultVariant() const override;
    QVariant minimumVariant() const override;
    QVariant maximumVariant() const override;

private:
    std::optional<T> convert(const QVariant& raw) const;

    T m_default;
    SettingOptions<T> m_options;
};

extern template class Setting<bool>;
extern template class Setting<qint64>;
extern template class Setting<double>;
extern template class Setting<QString>;

namespace settings {
// Every setting declared in SettingsCatalog.h, in the order declared.
const QList<const SettingBase*>& all();
// The setting stored under `key`, or null for a key that is no setting.
const SettingBase* find(const QString& key);
} // namespace settings
