#include "platform/Setting.h"

#include "platform/Defaults.h"
// Whoever enumerates the registry links this file, and with it every
// declaration of the catalogue.
#include "platform/SettingsCatalog.h"

#include <algorithm>
#include <type_traits>

namespace {

// Filled while the program's globals are built, before main; read-only after.
QList<const SettingBase*>& registry()
{
    static QList<const SettingBase*> list;
    return list;
}

template <typename T> constexpr SettingType typeOf()
{
    if constexpr (std::is_same_v<T, bool>)
        return SettingType::boolean;
    else if constexpr (std::is_same_v<T, qint64>)
        return SettingType::integer;
    else if constexpr (std::is_same_v<T, double>)
        return SettingType::real;
    else
        return SettingType::text;
}

template <typename T> std::optional<T> strictly(const QVariant& raw)
{
    const int id = raw.metaType().id();
    if constexpr (std::is_same_v<T, bool>) {
        if (id == QMetaType::Bool)
            return raw.toBool();
    } else if constexpr (std::is_same_v<T, qint64>) {
        if (id == QMetaType::LongLong || id == QMetaType::Int)
            return raw.toLongLong();
    } else if constexpr (std::is_same_v<T, double>) {
        if (id == QMetaType::Double)
            return raw.toDouble();
    } else {
        if (id == QMetaType::QString)
            return raw.toString();
    }
    return std::nullopt;
}

template <typename T> std::optional<T> loosely(const QVariant& raw)
{
    if constexpr (std::is_same_v<T, bool>)
        return typedvalue::looseBool(raw);
    else if constexpr (std::is_same_v<T, qint64>)
        return typedvalue::looseInteger(raw);
    else if constexpr (std::is_same_v<T, double>)
        return typedvalue::looseDouble(raw);
    else
        return typedvalue::looseString(raw);
}

template <typename T> QVariant variantOf(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

} // namespace

SettingBase::SettingBase(const char* key, SettingType type, SettingReading reading)
    : m_key(QString::fromLatin1(key))
    , m_type(type)
    , m_reading(reading)
{
    registry().append(this);
}

SettingBase::~SettingBase() { registry().removeOne(this); }

bool SettingBase::isSet(const Defaults& defaults) const { return defaults.contains(m_key); }

void SettingBase::reset(Defaults& defaults) const { defaults.remove(m_key); }

template <typename T>
Setting<T>::Setting(const char* key, T defaultValue, SettingOptions<T> options)
    : SettingBase(key, typeOf<T>(), options.reading)
    , m_default(std::move(defaultValue))
    , m_options(std::move(options))
{
    static_assert(
        std::is_same_v<T, bool> || std::is_same_v<T, qint64> || std::is_same_v<T, double> || std::is_same_v<T, QString>,
        "a setting holds a bool, qint64, double or QString");
}

template <typename T> std::optional<T> Setting<T>::convert(const QVariant& raw) const
{
    return m_options.reading == SettingReading::strict ? strictly<T>(raw) : loosely<T>(raw);
}

template <typename T> T Setting<T>::clamped(T value) const
{
    if constexpr (!std::is_same_v<T, bool> && !std::is_same_v<T, QString>) {
        if (m_options.minimum)
            value = std::max(value, *m_options.minimum);
        if (m_options.maximum)
            value = std::min(value, *m_options.maximum);
    }
    if (m_options.adjust)
        value = m_options.adjust(std::move(value), m_default);
    return value;
}

template <typename T> T Setting<T>::read(const Defaults& defaults) const
{
    const QVariant raw = defaults.value(key());
    if (!raw.isValid())
        return m_default;
    if (std::optional<T> value = convert(raw))
        return clamped(std::move(*value));
    return m_options.unreadable.value_or(m_default);
}

template <typename T> std::optional<T> Setting<T>::stored(const Defaults& defaults) const
{
    if (std::optional<T> value = convert(defaults.value(key())))
        return clamped(std::move(*value));
    return std::nullopt;
}

template <typename T> void Setting<T>::write(Defaults& defaults, const T& value) const
{
    defaults.set(key(), QVariant::fromValue(value));
}

template <typename T> QVariant Setting<T>::defaultVariant() const { return QVariant::fromValue(m_default); }

template <typename T> QVariant Setting<T>::minimumVariant() const { return variantOf(m_options.minimum); }

template <typename T> QVariant Setting<T>::maximumVariant() const { return variantOf(m_options.maximum); }

template class Setting<bool>;
template class Setting<qint64>;
template class Setting<double>;
template class Setting<QString>;

namespace settings {

const QList<const SettingBase*>& all() { return registry(); }

const SettingBase* find(const QString& key)
{
    const auto& list = registry();
    const auto it = std::find_if(list.begin(), list.end(), [&key](const SettingBase* s) { return s->key() == key; });
    return it == list.end() ? nullptr : *it;
}

} // namespace settings
