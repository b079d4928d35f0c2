#include "platform/Defaults.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>

namespace {
Defaults* g_standard = nullptr;
constexpr int kWriteCoalesceMs = 50;
constexpr qint64 kMaxExactJsonInteger = 9007199254740992LL; // 2^53
} // namespace

namespace typedvalue {

bool isStorable(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return true;
    case QMetaType::QVariantList:
        for (const QVariant& v : value.toList())
            if (!isStorable(v))
                return false;
        return true;
    case QMetaType::QStringList:
        return true;
    case QMetaType::QVariantMap: {
        const QVariantMap m = value.toMap();
        for (auto it = m.cbegin(); it != m.cend(); ++it)
            if (!isStorable(it.value()))
                return false;
        return true;
    }
    default:
        return false;
    }
}

static QJsonObject tagged(const char* type, const QJsonValue& v)
{
    return QJsonObject{{QStringLiteral("type"), QLatin1String(type)}, {QStringLiteral("value"), v}};
}

QJsonValue encode(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return tagged("bool", value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        const qint64 n = value.toLongLong();
        if (n > kMaxExactJsonInteger || n < -kMaxExactJsonInteger)
            return tagged("integer", QString::number(n));
        return tagged("integer", double(n));
    }
    case QMetaType::Double:
        return tagged("double", value.toDouble());
    case QMetaType::QString:
        return tagged("string", value.toString());
    case QMetaType::QByteArray:
        return tagged("data", QString::fromLatin1(value.toByteArray().toBase64()));
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        QJsonArray items;
        for (const QVariant& v : value.toList())
            items.append(encode(v));
        return tagged("array", items);
    }
    case QMetaType::QVariantMap: {
        QJsonObject items;
        const QVariantMap m = value.toMap();
        for (auto it = m.cbegin(); it != m.cend(); ++it)
            items.insert(it.key(), encode(it.value()));
        return tagged("map", items);
    }
    default:
        return QJsonValue();
    }
}

std::optional<QVariant> decode(const QJsonValue& json)
{
    if (!json.isObject())
        return std::nullopt;
    const QJsonObject o = json.toObject();
    const QString type = o.value(QStringLiteral("type")).toString();
    const QJsonValue v = o.value(QStringLiteral("value"));
    if (type == QLatin1String("bool") && v.isBool())
        return QVariant(v.toBool());
    if (type == QLatin1String("integer")) {
        if (v.isDouble())
            return QVariant(qint64(v.toDouble()));
        bool ok = false;
        const qint64 n = v.toString().toLongLong(&ok);
        if (ok)
            return QVariant(n);
        return std::nullopt;
    }
    if (type == QLatin1String("double") && v.isDouble())
        return QVariant(v.toDouble());
    if (type == QLatin1String("string") && v.isString())
        return QVariant(v.toString());
    if (type == QLatin1String("data") && v.isString()) {
        auto decoded = QByteArray::fromBase64Encoding(v.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return std::nullopt;
        return QVariant(*decoded);
    }
    if (type == QLatin1String("array") && v.isArray()) {
        QVariantList list;
        for (const QJsonValue& item : v.toArray()) {
            auto d = decode(item);
            if (!d)
                return std::nullopt;
            list.append(*d);
        }
        return QVariant(list);
    }
    if (type == QLatin1String("map") && v.isObject()) {
        QVariantMap map;
        const QJsonObject items = v.toObject();
        for (auto it = items.begin(); it != items.end(); ++it) {
            auto d = decode(it.value());
            if (!d)
                return std::nullopt;
            map.insert(it.key(), *d);
        }
        return QVariant(map);
    }
    return std::nullopt;
}

std::optional<bool> looseBool(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::LongLong:
    case QMetaType::Int:
        return v.toLongLong() != 0;
    case QMetaType::Double:
        return v.toDouble() != 0.0;
    case QMetaType::QString: {
        // Y, y, T, t or a non-zero digit at the start reads as true.
        const QString s = v.toString().trimmed();
        if (s.isEmpty())
            return false;
        const QChar c = s.at(0);
        if (c == u'Y' || c == u'y' || c == u'T' || c == u't')
            return true;
        if (c == u'+' || c == u'-' || c.isDigit()) {
            for (QChar d : s)
                if (d.isDigit() && d != u'0')
                    return true;
        }
        return false;
    }
    default:
        return std::nullopt;
    }
}

std::optional<qint64> looseInteger(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    case QMetaType::LongLong:
    case QMetaType::Int:
        return v.toLongLong();
    case QMetaType::Double:
        return qint64(v.toDouble());
    case QMetaType::QString: {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok ? qint64(d) : 0;
    }
    default:
        return std::nullopt;
    }
}

std::optional<double> looseDouble(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return v.toBool() ? 1.0 : 0.0;
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
        return v.toDouble();
    case QMetaType::QString: {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok ? d : 0.0;
    }
    default:
        return std::nullopt;
    }
}

std::optional<QString> looseString(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
        return v.toString();
    default:
        return std::nullopt;
    }
}

} // namespace typedvalue

Defaults::Defaults(QString filePath, QObject* parent)
    : QObject(parent)
    , m_path(std::move(filePath))
{
    m_writeTimer = new QTimer(this);
    m_writeTimer->setSingleShot(true);
    m_writeTimer->setInterval(kWriteCoalesceMs);
    connect(m_writeTimer, &QTimer::timeout, this, [this] { flush(); });
    load();
}

Defaults::~Defaults()
{
    flush();
    if (g_standard == this)
        g_standard = nullptr;
}

QString Defaults::standardFilePath()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return base + QStringLiteral("/Quorent/defaults.json");
}

Defaults& Defaults::standard()
{
    if (!g_standard) {
        g_standard = new Defaults(standardFilePath(), QCoreApplication::instance());
        if (auto* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, g_standard, [] {
                if (g_standard)
                    g_standard->flush();
            });
    }
    return *g_standard;
}

void Defaults::setStandard(Defaults* defaults)
{
    g_standard = defaults;
}

void Defaults::load()
{
    QFile file(m_path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcSettings).noquote() << "[Defaults] cannot read" << m_path << "-" << file.errorString();
        m_lastError = file.errorString();
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject()) {
        // Keep the unreadable file so the next write does not destroy it.
        const QString aside = m_path + QStringLiteral(".unreadable-")
            + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
        QFile::copy(m_path, aside);
        qCWarning(lcSettings).noquote() << "[Defaults] settings file unreadable; copied to" << aside;
        return;
    }
    const QJsonObject values = doc.object().value(QStringLiteral("values")).toObject();
    for (auto it = values.begin(); it != values.end(); ++it) {
        auto v = typedvalue::decode(it.value());
        if (v)
            m_values.insert(it.key(), *v);
        else
            qCWarning(lcSettings).noquote() << "[Defaults] skipped unreadable value for" << it.key();
    }
}

bool Defaults::contains(const QString& key) const
{
    QReadLocker l(&m_lock);
    return m_values.contains(key);
}

QStringList Defaults::keys() const
{
    QReadLocker l(&m_lock);
    return m_values.keys();
}

QVariant Defaults::value(const QString& key) const
{
    QReadLocker l(&m_lock);
    return m_values.value(key);
}

std::optional<bool> Defaults::storedBool(const QString& key) const
{
    const QVariant v = value(key);
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool();
    return std::nullopt;
}

bool Defaults::boolValue(const QString& key, bool fallback) const
{
    return typedvalue::looseBool(value(key)).value_or(fallback);
}

qint64 Defaults::integer(const QString& key, qint64 fallback) const
{
    return typedvalue::looseInteger(value(key)).value_or(fallback);
}

double Defaults::doubleValue(const QString& key, double fallback) const
{
    return typedvalue::looseDouble(value(key)).value_or(fallback);
}

std::optional<QString> Defaults::string(const QString& key) const
{
    return typedvalue::looseString(value(key));
}

QByteArray Defaults::data(const QString& key) const
{
    const QVariant v = value(key);
    if (v.metaType().id() == QMetaType::QByteArray)
        return v.toByteArray();
    return {};
}

QVariantList Defaults::array(const QString& key) const
{
    const QVariant v = value(key);
    if (v.metaType().id() == QMetaType::QVariantList)
        return v.toList();
    return {};
}

QVariantMap Defaults::map(const QString& key) const
{
    const QVariant v = value(key);
    if (v.metaType().id() == QMetaType::QVariantMap)
        return v.toMap();
    return {};
}

static QVariant normalized(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QVariant(value.toLongLong());
    case QMetaType::QStringList: {
        QVariantList list;
        for (const QString& s : value.toStringList())
            list.append(s);
        return list;
    }
    case QMetaType::QVariantList: {
        QVariantList list;
        for (const QVariant& v : value.toList())
            list.append(normalized(v));
        return list;
    }
    case QMetaType::QVariantMap: {
        QVariantMap map;
        const QVariantMap in = value.toMap();
        for (auto it = in.cbegin(); it != in.cend(); ++it)
            map.insert(it.key(), normalized(it.value()));
        return map;
    }
    default:
        return value;
    }
}

void Defaults::set(const QString& key, const QVariant& value)
{
    if (!value.isValid()) {
        remove(key);
        return;
    }
    if (!typedvalue::isStorable(value)) {
        qCWarning(lcSettings).noquote() << "[Defaults] refused a value of type" << value.typeName() << "for" << key;
        return;
    }
    const QVariant stored = normalized(value);
    {
        QWriteLocker l(&m_lock);
        auto it = m_values.find(key);
        if (it != m_values.end() && it->metaType() == stored.metaType() && *it == stored)
            return;
        m_values.insert(key, stored);
        m_dirty = true;
        ++m_generation;
    }
    scheduleWrite();
    emitChanged(key);
}

void Defaults::remove(const QString& key)
{
    {
        QWriteLocker l(&m_lock);
        if (!m_values.remove(key))
            return;
        m_dirty = true;
        ++m_generation;
    }
    scheduleWrite();
    emitChanged(key);
}

QString Defaults::setAside(const QString& key, const QString& component)
{
    const QVariant raw = value(key);
    if (!raw.isValid())
        return {};
    const QString sibling = key + QStringLiteral(".unreadable-")
        + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    set(sibling, raw);
    qCWarning(lcSettings).noquote() << QStringLiteral("[%1] stored value of \"%2\" could not be read; kept a copy under \"%3\"")
                                          .arg(component, key, sibling);
    return sibling;
}

void Defaults::scheduleWrite()
{
    if (QThread::currentThread() == thread())
        m_writeTimer->start();
    else
        QMetaObject::invokeMethod(m_writeTimer, qOverload<>(&QTimer::start), Qt::QueuedConnection);
}

void Defaults::emitChanged(const QString& key)
{
    if (QThread::currentThread() == thread())
        emit changed(key);
    else
        QMetaObject::invokeMethod(this, [this, key] { emit changed(key); }, Qt::QueuedConnection);
}

bool Defaults::hasPendingWrite() const
{
    QReadLocker l(&m_lock);
    return m_dirty;
}

QString Defaults::lastError() const
{
    QReadLocker l(&m_lock);
    return m_lastError;
}

bool Defaults::flush()
{
    QJsonObject values;
    quint64 generation = 0;
    {
        QReadLocker l(&m_lock);
        if (!m_dirty)
            return true;
        generation = m_generation;
        for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
            values.insert(it.key(), typedvalue::encode(it.value()));
    }
    if (QThread::currentThread() == thread())
        m_writeTimer->stop();

    const QJsonObject root{{QStringLiteral("format"), QStringLiteral("quorent-defaults")},
                           {QStringLiteral("version"), 1},
                           {QStringLiteral("values"), values}};
    const QFileInfo info(m_path);
    QDir().mkpath(info.absolutePath());
    QFile::setPermissions(info.absolutePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QSaveFile file(m_path);
    QString error;
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
    } else {
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Compact);
        if (file.write(bytes) != bytes.size()) {
            error = file.errorString();
            file.cancelWriting();
        } else if (!file.commit()) {
            error = file.errorString();
        }
    }
    QWriteLocker l(&m_lock);
    if (!error.isEmpty()) {
        m_lastError = error;
        qCWarning(lcSettings).noquote() << "[Defaults] could not write" << m_path << "-" << error;
        return false;
    }
    m_lastError.clear();
    // A change made while we wrote stays dirty for the next write.
    m_dirty = m_generation != generation;
    return true;
}
