#include "calendars/apple/AppleCalendarManager.h"

#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QStandardPaths>
#include <QThreadPool>

namespace {
AppleCalendarManager* g_sharedAppleCalendarManager = nullptr;

// Runs `fn` on the main thread on a later turn, whoever is still there.
void onMainThread(std::function<void()> fn)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
}
} // namespace

AppleCalendarManager::AppleCalendarManager(QObject* parent)
    : AppleCalendarManager(Defaults::standard(), Clock::shared(), parent)
{
}

AppleCalendarManager::AppleCalendarManager(Defaults& defaults, Clock& clock, QObject* parent)
    : CalendarProvider(parent)
    , m_defaults(defaults)
    , m_clock(clock)
{
    // Consent given in an earlier run counts again; nothing is asked here.
    m_isAuthorized = settings::localCalendarEventsAccess.read(m_defaults);
    if (m_isAuthorized)
        loadCalendars();
    // A folder or consent set while the app runs (the settings page, another
    // machine's settings) is read at once, not on the next launch.
    connect(&m_defaults, &Defaults::changed, this, [this](const QString& key) {
        if (key == settings::localCalendarFolder.key()) {
            if (m_isAuthorized) {
                loadCalendars();
                fetchTodaysEvents();
            }
        } else if (key == settings::localCalendarEventsAccess.key()) {
            const bool granted = settings::localCalendarEventsAccess.read(m_defaults);
            if (granted == m_isAuthorized)
                return;
            setAuthorized(granted);
            if (granted) {
                loadCalendars();
                fetchTodaysEvents();
            } else {
                ++m_todayGeneration;
                setTodaysEvents({});
            }
        }
    });
}

AppleCalendarManager::~AppleCalendarManager()
{
    if (g_sharedAppleCalendarManager == this)
        g_sharedAppleCalendarManager = nullptr;
}

AppleCalendarManager& AppleCalendarManager::shared()
{
    if (!g_sharedAppleCalendarManager)
        g_sharedAppleCalendarManager = new AppleCalendarManager(QCoreApplication::instance());
    return *g_sharedAppleCalendarManager;
}

QString AppleCalendarManager::rootFolder(const Defaults& defaults)
{
    const QString set = settings::localCalendarFolder.read(defaults);
    if (!set.isEmpty())
        return QDir::cleanPath(QDir::fromNativeSeparators(set));
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("calendars"));
}

void AppleCalendarManager::setAuthorized(bool authorized)
{
    if (authorized == m_isAuthorized)
        return;
    m_isAuthorized = authorized;
    emit authorizationChanged(authorized);
}

void AppleCalendarManager::setSelectedCalendarIDs(const QSet<QString>& ids)
{
    if (ids == m_selectedCalendarIDs)
        return;
    m_selectedCalendarIDs = ids;
    emit selectedCalendarIDsChanged(m_selectedCalendarIDs);
}

QStringList AppleCalendarManager::selectedCalendars() const
{
    // An empty choice, or one naming no loaded calendar, means all of them.
    QStringList ids;
    for (const LocalCalendar& calendar : m_availableCalendars)
        if (m_selectedCalendarIDs.contains(calendar.id))
            ids << calendar.id;
    return ids;
}

void AppleCalendarManager::requestAccess(std::function<void(bool)> completion)
{
    if (m_isAuthorized) {
        loadCalendars();
        fetchTodaysEvents();
        if (completion)
            completion(true);
        return;
    }
    if (!m_prompt) {
        if (completion)
            onMainThread([completion] { completion(false); });
        return;
    }
    QPointer<AppleCalendarManager> self(this);
    m_prompt([self, completion](bool granted) {
        if (self) {
            settings::localCalendarEventsAccess.write(self->m_defaults, granted);
            self->setAuthorized(granted);
            if (granted) {
                self->loadCalendars();
                self->fetchTodaysEvents();
            }
        }
        if (completion)
            completion(granted);
    });
}

void AppleCalendarManager::loadCalendars()
{
    QPointer<AppleCalendarManager> self(this);
    const QString root = rootFolder();
    QThreadPool::globalInstance()->start([self, root] {
        QList<LocalCalendar> calendars = calendarfolder::calendars(root);
        onMainThread([self, calendars = std::move(calendars)] {
            if (self)
                self->adoptCalendars(calendars);
        });
    });
}

void AppleCalendarManager::adoptCalendars(const QList<LocalCalendar>& calendars)
{
    if (calendars != m_availableCalendars) {
        m_availableCalendars = calendars;
        emit availableCalendarsChanged(m_availableCalendars);
    }
    const QString key = QString::fromLatin1(selectedIDsKey);
    QSet<QString> loaded;
    for (const LocalCalendar& calendar : calendars)
        loaded.insert(calendar.id);
    const QVariant stored = m_defaults.value(key);
    if (!stored.isValid() || stored.metaType().id() != QMetaType::QVariantList) {
        // Never saved: every calendar, and nothing written back.
        setSelectedCalendarIDs(loaded);
        return;
    }
    QSet<QString> chosen;
    for (const QVariant& v : stored.toList())
        if (v.metaType().id() == QMetaType::QString && loaded.contains(v.toString()))
            chosen.insert(v.toString());
    setSelectedCalendarIDs(chosen);
}

void AppleCalendarManager::saveSelection()
{
    QVariantList ids;
    QStringList sorted(m_selectedCalendarIDs.cbegin(), m_selectedCalendarIDs.cend());
    sorted.sort();
    for (const QString& id : sorted)
        ids << id;
    m_defaults.set(QString::fromLatin1(selectedIDsKey), ids);
}

void AppleCalendarManager::fetchEvents(
    const QDateTime& date, std::function<void(QList<GoogleCalendarEvent>)> completion)
{
    const QDateTime local = date.toLocalTime();
    const QDateTime start(local.date(), QTime(0, 0));
    const QDateTime end(local.date().addDays(1), QTime(0, 0));
    if (!m_isAuthorized || !start.isValid() || !end.isValid()) {
        onMainThread([completion] { completion({}); });
        return;
    }
    const QString root = rootFolder();
    const QStringList calendars = selectedCalendars();
    calendarfolder::Limits limits;
    limits.maxFileBytes = settings::localCalendarMaxFileBytes.read(m_defaults);
    QThreadPool::globalInstance()->start([root, calendars, start, end, limits, completion] {
        QList<GoogleCalendarEvent> events = calendarfolder::events(root, calendars, start, end, limits);
        onMainThread([completion, events = std::move(events)] { completion(events); });
    });
}

void AppleCalendarManager::fetchTodaysEvents()
{
    QPointer<AppleCalendarManager> self(this);
    const quint64 generation = ++m_todayGeneration;
    fetchEvents(m_clock.now(), [self, generation](QList<GoogleCalendarEvent> events) {
        if (self && generation == self->m_todayGeneration) {
            self->setTodaysEvents(events);
            emit self->todayFetchFinished(QString());
        }
        qCDebug(lcCalendars) << "[AppleCalendarManager] Fetched" << events.size()
                             << "Apple Calendar event(s) for today.";
    });
}
