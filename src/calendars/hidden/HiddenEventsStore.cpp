/*
 * Keeps the hidden items as an ordered list plus a set of their ids for lookup, and mirrors the
 * list to the settings as one JSON value. The constructor loads once, trying the JSON form and
 * then the older list of ids. Each change updates the list and the set together, saves the whole
 * list and only then signals, so a listener finds memory and settings in agreement.
 */
#include "calendars/hidden/HiddenEventsStore.h"

#include "platform/Defaults.h"
#include "platform/JsonCoding.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

namespace {
HiddenEventsStore* g_sharedHiddenEventsStore = nullptr;

QLatin1String L(const char* s) { return QLatin1String(s); }

// The current form: a JSON array of items, all of which must decode.
std::optional<QList<HiddenItem>> decodeItems(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return std::nullopt;
    QList<HiddenItem> items;
    for (const QJsonValue& v : doc.array()) {
        auto item = HiddenItem::fromJson(v);
        // Skipping a bad item would yield a shortened list that the next save() writes over the
        // stored one; failing lets load() set the whole value aside.
        if (!item)
            return std::nullopt;
        items << *item;
    }
    return items;
}

// The older form: a plain array of ids, each its own name.
std::optional<QList<HiddenItem>> decodeIDs(const QVariant& stored)
{
    if (stored.metaType().id() != QMetaType::QVariantList)
        return std::nullopt;
    QList<HiddenItem> items;
    for (const QVariant& v : stored.toList()) {
        if (v.metaType().id() != QMetaType::QString)
            return std::nullopt;
        // A stored "abc" becomes an item with id and name "abc", empty source and subtitle, and no
        // fallback marks.
        items << HiddenItem { v.toString(), v.toString(), {}, {} };
    }
    return items;
}
} // namespace

QJsonObject HiddenItem::toJson() const
{
    QJsonObject o { { L("id"), id }, { L("name"), name }, { L("source"), source }, { L("subtitle"), subtitle } };
    // An unset mark is left out rather than written as false: shownItem() compares the text with
    // the English fallback only when there is no mark.
    if (nameIsFallback)
        o.insert(L("nameIsFallback"), *nameIsFallback);
    if (sourceIsFallback)
        o.insert(L("sourceIsFallback"), *sourceIsFallback);
    return o;
}

std::optional<HiddenItem> HiddenItem::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    HiddenItem item;
    if (!json::readString(o.value(L("id")), item.id) || !json::readString(o.value(L("name")), item.name)
        || !json::readString(o.value(L("source")), item.source)
        || !json::readString(o.value(L("subtitle")), item.subtitle))
        return std::nullopt;
    for (const auto& [member, mark] : { std::pair { "nameIsFallback", &item.nameIsFallback },
             std::pair { "sourceIsFallback", &item.sourceIsFallback } })
        if (const QJsonValue v = o.value(L(member)); v.isBool())
            *mark = v.toBool();
    return item;
}

HiddenEventsStore::HiddenEventsStore(Defaults& defaults, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
{
    load();
}

HiddenEventsStore::~HiddenEventsStore()
{
    // Other instances can be built through the public constructor, and their end must not clear
    // the shared pointer.
    if (g_sharedHiddenEventsStore == this)
        g_sharedHiddenEventsStore = nullptr;
}

HiddenEventsStore& HiddenEventsStore::shared()
{
    if (!g_sharedHiddenEventsStore)
        g_sharedHiddenEventsStore = new HiddenEventsStore(Defaults::standard(), QCoreApplication::instance());
    return *g_sharedHiddenEventsStore;
}

void HiddenEventsStore::load()
{
    const QString k = QString::fromLatin1(key);
    const QVariant stored = m_defaults.value(k);
    std::optional<QList<HiddenItem>> items;
    if (stored.metaType().id() == QMetaType::QByteArray)
        items = decodeItems(stored.toByteArray());
    // Bytes that failed to decode fail here too, since they are not a variant list, and so reach
    // the set-aside step.
    if (!items)
        items = decodeIDs(stored);
    if (!items && stored.isValid()) {
        // Nothing is hidden, but keep the bytes: the next hide would replace them.
        m_defaults.setAside(k, QStringLiteral("HiddenEventsStore"));
    }
    // Nothing is written back: an older form stays until the next change.
    m_items = items.value_or(QList<HiddenItem>());
    m_hiddenIDs.clear();
    for (const HiddenItem& item : m_items)
        m_hiddenIDs.insert(item.id);
}

void HiddenEventsStore::hide(const HiddenItem& item)
{
    if (m_hiddenIDs.contains(item.id))
        return;
    m_items << item;
    m_hiddenIDs.insert(item.id);
    save();
    emit itemsChanged(m_items);
}

void HiddenEventsStore::unhide(const QString& id)
{
    // A stored list may repeat an id, which the set holds once. Loading "a", "a" gives two items
    // and one id, so both items must go with it.
    const qsizetype removed = m_items.removeIf([&id](const HiddenItem& item) { return item.id == id; });
    m_hiddenIDs.remove(id);
    save();
    if (removed > 0)
        emit itemsChanged(m_items);
}

void HiddenEventsStore::unhideAll()
{
    const bool had = !m_items.isEmpty();
    m_items.clear();
    m_hiddenIDs.clear();
    save();
    if (had)
        emit itemsChanged(m_items);
}

void HiddenEventsStore::save()
{
    QJsonArray array;
    for (const HiddenItem& item : m_items)
        array.append(item.toJson());
    // Stored as a QByteArray, the type load() checks for before decoding JSON. An empty list is
    // written as "[]", which loads as no items.
    m_defaults.set(QString::fromLatin1(key), QJsonDocument(array).toJson(QJsonDocument::Compact));
}
