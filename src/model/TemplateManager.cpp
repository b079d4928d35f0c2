/*
 * Holds the user's templates in memory, stores them in the defaults and tells the outbox about
 * local edits. Loading tries the current format, then the first one, and ends with the built-in
 * routine. An edit works on a copy of the list, which is published to listeners and then saved.
 * Local edits are reported to the outbox after that; changes fetched from the cloud are not, so
 * they are not sent back. Stored elements that could not be read are held beside the list and
 * written again with each save.
 */
#include "model/TemplateManager.h"

#include "model/SyncOutbox.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/Defaults.h"
#include "platform/JsonCoding.h"
#include "platform/Log.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

using namespace json;

namespace {

// Set by shared() and cleared by the destructor; it does not own the object.
TemplateManager* g_sharedTemplateManager = nullptr;

QString key(const char* k) { return QString::fromLatin1(k); }

QLatin1String L(const char* s) { return QLatin1String(s); }

// The one-block templates of the first stored format.
struct LegacyTemplate {
    QUuid id;
    QString title;
    QString emoji;
    QString colorKey;
    QString startTime;
    QString endTime;
    QSet<qint64> routineDays;
};

std::optional<LegacyTemplate> legacyFromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    LegacyTemplate t;
    // The duration and the icon are read only to check that the entry has the old shape; migrate()
    // does not carry them over.
    qint64 duration = 0;
    std::optional<QString> iconImage;
    if (!readRequired(o, "id", t.id, readUuid) || !readRequired(o, "title", t.title, readString)
        || !readRequired(o, "emoji", t.emoji, readString)
        || !readOptional(o.value(L("iconImage")), iconImage, readString)
        || !readRequired(o, "colorKey", t.colorKey, readString) || !readRequired(o, "duration", duration, readInt)
        || !readRequired(o, "startTime", t.startTime, readString) || !readRequired(o, "endTime", t.endTime, readString))
        return std::nullopt;
    if (!readIntSet(o.value(L("routineDays")), t.routineDays))
        return std::nullopt;
    return t;
}

// One bad entry rejects the whole list. An empty array gives an empty list rather than nothing, so
// load() then migrates to no templates at all.
std::optional<QList<LegacyTemplate>> legacyListFromJson(const QByteArray& bytes)
{
    QJsonParseError err {};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    if (err.error != QJsonParseError::NoError || !doc.isArray())
        return std::nullopt;
    QList<LegacyTemplate> out;
    for (const QJsonValue& v : doc.array()) {
        auto t = legacyFromJson(v);
        if (!t)
            return std::nullopt;
        out.append(std::move(*t));
    }
    return out;
}

// The position in the list is the color index: "green" gives 2, and an unknown key gives 0, the
// same as "red".
qint64 colorIndexForLegacyKey(const QString& colorKey)
{
    static const QStringList names { QStringLiteral("red"), QStringLiteral("blue"), QStringLiteral("green"),
        QStringLiteral("yellow"), QStringLiteral("purple") };
    const qsizetype i = names.indexOf(colorKey);
    return i < 0 ? 0 : i;
}

Template migrate(const LegacyTemplate& legacy)
{
    TemplateBlock block;
    block.title = legacy.title;
    block.emoji = legacy.emoji;
    block.colorIndex = colorIndexForLegacyKey(legacy.colorKey);
    block.startTime = legacy.startTime;
    block.endTime = legacy.endTime;

    Template t;
    // The template keeps its old id, while its block, which had none of its own, gets a fresh one
    // by default.
    t.id = legacy.id;
    t.name = legacy.title;
    t.blocks = { block };
    t.routineDays = legacy.routineDays;
    t.isActive = true;
    return t;
}

} // namespace

TemplateManager::TemplateManager(Defaults& defaults, Clock& clock, TaskManager& tasks, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_clock(clock)
    , m_tasks(tasks)
    , m_outbox(&SyncOutbox::none())
{
    // The signal sent by this first load comes before anyone can connect, so listeners have to
    // read the initial list themselves.
    load();
}

TemplateManager::~TemplateManager()
{
    // An instance made apart from shared() leaves the shared pointer alone.
    if (g_sharedTemplateManager == this)
        g_sharedTemplateManager = nullptr;
}

TemplateManager& TemplateManager::shared()
{
    // The application object becomes the parent and deletes the manager, so it should exist before
    // the first call.
    if (!g_sharedTemplateManager)
        g_sharedTemplateManager = new TemplateManager(
            Defaults::standard(), Clock::shared(), TaskManager::shared(), QCoreApplication::instance());
    return *g_sharedTemplateManager;
}

const DateFormat& TemplateManager::dayKeyFormatter()
{
    // Built once, with the time zone of the first call. The pattern goes down to the hour, so two
    // hours of one day give different keys.
    static const DateFormat formatter = DateFormat::withPattern(
        QStringLiteral("yyyy-MM-dd-HH"), QStringLiteral("en_US_POSIX"), QTimeZone::systemTimeZone());
    return formatter;
}

QUuid TemplateManager::sampleTemplateId()
{
    static const QUuid id = QUuid::fromString(QLatin1String("D98E6BFB-7267-4AA4-945D-A0B75169A04E"));
    return id;
}

QList<Template> TemplateManager::defaultTemplates()
{
    // Fixed ids: the sample seeded on each of the user's machines is one
    // record, so sync never shows it twice.
    auto block = [](const char* id, const char* title, const QString& emoji, qint64 color, const char* start,
                     const char* end) {
        TemplateBlock b;
        b.id = QUuid::fromString(QLatin1String(id));
        b.title = QString::fromUtf8(title);
        b.emoji = emoji;
        b.colorIndex = color;
        b.startTime = QString::fromLatin1(start);
        b.endTime = QString::fromLatin1(end);
        return b;
    };
    // No routine days are set, so the sample does not place itself on any weekday even though it
    // is active by default.
    Template routine;
    routine.id = sampleTemplateId();
    routine.name = QStringLiteral("Morning Routine");
    routine.blocks = {
        block("D52107B8-A724-4F75-B782-8893953BB2AC", "Morning Meeting", QString(), 1, "10:00 AM", "11:00 AM"),
        block(
            "9939DFFE-F072-4FAC-BDDC-F3BB9F3E3E68", "Tea and break", QStringLiteral("🫖"), 3, "11:00 AM", "11:30 AM"),
        block("9444AA8F-10FD-4EBD-B18E-9B3A014E44A0", "Emails and admin", QString(), 2, "11:30 AM", "11:50 AM"),
    };
    return { routine };
}

void TemplateManager::load()
{
    const QString storage = key(storageKey);
    const QVariant stored = m_defaults.value(storage);
    // A value that exists but cannot be read takes this branch too, so it is set aside instead of
    // being treated as absent.
    if (stored.isValid() || m_defaults.isUnreadable(storage)) {
        QList<Template> list;
        QList<json::KeptElement> unreadable;
        // A stored empty array passes and stays empty: a user who removed every template does not
        // get the sample back.
        if (stored.metaType().id() == QMetaType::QByteArray
            && Template::readList(stored.toByteArray(), list, unreadable)) {
            if (!unreadable.isEmpty())
                qCWarning(lcStore).noquote() << QStringLiteral(
                    "[TemplateManager] %1 stored template(s) could not be read; they are kept as stored")
                                                    .arg(unreadable.size());
            // None readable: the built-in routine, with the others kept for the save.
            if (list.isEmpty() && !unreadable.isEmpty())
                list = defaultTemplates();
            // Set before publish(), because a listener that saves in response would otherwise
            // write the list without these elements.
            m_unreadable = std::move(unreadable);
            publish(std::move(list));
            return;
        }
        // The migration or a later save would replace them: keep a copy.
        m_defaults.setAside(storage, QStringLiteral("TemplateManager"));
    }

    const QVariant legacy = m_defaults.value(key(legacyStorageKey));
    if (legacy.metaType().id() == QMetaType::QByteArray) {
        if (const auto old = legacyListFromJson(legacy.toByteArray())) {
            QList<Template> migrated;
            for (const LegacyTemplate& t : *old)
                migrated.append(migrate(t));
            publish(std::move(migrated));
            // Stores the result under the current key, so the next start takes the first branch.
            // The old value stays where it is.
            save();
            return;
        }
    }
    // Not saved: until something else saves, each start builds the sample again, with the same
    // ids.
    publish(defaultTemplates());
}

void TemplateManager::publish(QList<Template> templates)
{
    m_templates = std::move(templates);
    // Sent after the member is replaced, so a listener that calls back sees the new list.
    emit templatesChanged(m_templates);
}

// Only replaces the list and notifies; saving and reporting to the outbox are left to the caller.
void TemplateManager::setTemplates(QList<Template> templates) { publish(std::move(templates)); }

void TemplateManager::save() { m_defaults.set(key(storageKey), Template::listToJson(m_templates, m_unreadable)); }

// Null selects the empty outbox, so m_outbox can be used without a check. The manager does not own
// it, so it has to outlive its use here.
void TemplateManager::setOutbox(SyncOutbox* outbox) { m_outbox = outbox ? outbox : &SyncOutbox::none(); }

// The id is not compared with those in the list, so the caller must bring a new one. The report
// comes last, when the template is already in the list and saved.
void TemplateManager::addTemplate(const Template& item)
{
    QList<Template> list = m_templates;
    list.append(item);
    publish(std::move(list));
    save();
    reportChanged(item.id);
}

void TemplateManager::updateTemplate(const Template& item)
{
    const auto it
        = std::find_if(m_templates.cbegin(), m_templates.cend(), [&](const Template& t) { return t.id == item.id; });
    if (it == m_templates.cend())
        return;
    QList<Template> list = m_templates;
    // The index comes from m_templates, which is unchanged until publish(); the copy has the same
    // order.
    list[it - m_templates.cbegin()] = item;
    publish(std::move(list));
    save();
    reportChanged(item.id);
}

void TemplateManager::reportChanged(const QUuid& id)
{
    m_outbox->recordChanged(QString::fromLatin1(recordTypeName), id);
}

// Reports a deletion, not an edit, and leaves the list as it is; taking the template out is a
// separate step.
void TemplateManager::queueCloudChange(const QUuid& id)
{
    m_outbox->recordDeleted(QString::fromLatin1(recordTypeName), id);
}

// --- From the cloud ----------------------------------------------------------

void TemplateManager::applyFetched(const Template& item)
{
    // An unknown id is appended, so new templates from the cloud stand in order of arrival.
    QList<Template> list = m_templates;
    const auto it = std::find_if(list.begin(), list.end(), [&](const Template& t) { return t.id == item.id; });
    // The last record received wins, whole.
    if (it != list.end())
        *it = item;
    else
        list.append(item);
    publish(std::move(list));
    save();
}

void TemplateManager::removeFetched(const QUuid& id)
{
    QList<Template> list = m_templates;
    // An id that is not in the list ends here without a signal or a save, so a repeated deletion
    // has no effect. Elements kept as unreadable are not searched.
    if (list.removeIf([&](const Template& t) { return t.id == id; }) == 0)
        return;
    publish(std::move(list));
    save();
}
