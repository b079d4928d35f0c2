#include "calendars/ics/AppleCalendarManager.h"

#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QStandardPaths>
#include <QThreadPool>
#include <algorithm>

struct AppleCalendarManager::ReadResult {
    QList<GoogleCalendarEvent> events;
    // The folder itself cannot be read: no events.
    std::optional<calendarfolder::FolderProblem> problem;
    // Chosen calendars whose folders cannot be read; the others' events are there.
    QList<calendarfolder::FolderProblem> unreadable;
    // What was left out of the calendars read.
    QList<calendarfolder::LeftOut> leftOut;
    QString root;
    qint64 maxFileBytes = 0;
    QDateTime start;
    QDateTime end;

    // The ids of the calendars that could not be read.
    QStringList unreadableIds() const
    {
        QStringList ids;
        for (const calendarfolder::FolderProblem& calendar : unreadable)
            ids << QFileInfo(calendar.calendarFolder).fileName();
        return ids;
    }
};

struct AppleCalendarManager::Read {
    QString root;
    QStringList calendars;
    QDateTime start;
    QDateTime end;
    calendarfolder::Limits limits;
    QList<std::function<void(const ReadResult&)>> waiting;

    bool sameAs(const Read& other) const
    {
        return root == other.root && calendars == other.calendars && start == other.start && end == other.end
            && limits.maxFileBytes == other.limits.maxFileBytes;
    }
};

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
    // The stored choice holds from the start: a read asked for before the
    // calendars are listed reads the chosen ones.
    m_selectedCalendarIDs = storedChoice().value_or(QSet<QString>());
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
                m_clock.cancel(std::exchange(m_readingNotice, 0));
                m_readingCalendars.clear();
                watchForReturn({});
                setTodaysEvents({});
            }
        }
    });
}

AppleCalendarManager::~AppleCalendarManager()
{
    if (g_sharedAppleCalendarManager == this)
        g_sharedAppleCalendarManager = nullptr;
    m_clock.cancel(m_readingNotice);
    m_clock.cancel(m_returnCheck);
    // Reads not started answer with nothing, as every fetch answers once.
    for (const std::shared_ptr<Read>& read : std::as_const(m_waiting))
        for (const auto& done : read->waiting)
            onMainThread([done] { done(ReadResult()); });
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
    // An empty choice means all of them.
    QStringList ids;
    for (const LocalCalendar& calendar : m_availableCalendars)
        if (m_selectedCalendarIDs.contains(calendar.id))
            ids << calendar.id;
    QStringList others;
    for (const QString& id : m_selectedCalendarIDs)
        if (!ids.contains(id))
            others << id;
    others.sort();
    return ids + others;
}

std::optional<QSet<QString>> AppleCalendarManager::storedChoice() const
{
    const QVariant stored = m_defaults.value(QString::fromLatin1(selectedIDsKey));
    if (!stored.isValid() || stored.metaType().id() != QMetaType::QVariantList)
        return std::nullopt;
    QSet<QString> chosen;
    for (const QVariant& v : stored.toList())
        if (v.metaType().id() == QMetaType::QString && !v.toString().isEmpty())
            chosen.insert(v.toString());
    return chosen;
}

QList<LocalCalendar> AppleCalendarManager::unavailableCalendars() const
{
    if (!m_calendarsLoaded)
        return {};
    QStringList missing;
    for (const QString& id : m_selectedCalendarIDs)
        if (std::none_of(m_availableCalendars.cbegin(), m_availableCalendars.cend(),
                [&id](const LocalCalendar& calendar) { return calendar.id == id; }))
            missing << id;
    missing.sort();
    QList<LocalCalendar> calendars;
    for (const QString& id : std::as_const(missing))
        calendars << LocalCalendar { id, m_knownTitles.value(id, id), std::nullopt };
    return calendars;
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
    calendarfolder::readerThread().start([self, root] {
        QList<LocalCalendar> calendars = calendarfolder::calendars(root);
        if (calendarfolder::readsCancelled())
            return;
        onMainThread([self, calendars = std::move(calendars)] {
            if (self)
                self->adoptCalendars(calendars);
        });
    });
}

void AppleCalendarManager::adoptCalendars(const QList<LocalCalendar>& calendars)
{
    for (const LocalCalendar& calendar : calendars)
        m_knownTitles.insert(calendar.id, calendar.title);
    QSet<QString> loaded;
    for (const LocalCalendar& calendar : calendars)
        loaded.insert(calendar.id);
    // Never saved: every calendar, and nothing written back. A chosen
    // calendar whose folder is away keeps its place, to be read once it is back.
    const QSet<QString> chosen = storedChoice().value_or(loaded);
    const bool changed = calendars != m_availableCalendars || !m_calendarsLoaded;
    m_availableCalendars = calendars;
    m_calendarsLoaded = true;
    setSelectedCalendarIDs(chosen);
    if (changed)
        emit availableCalendarsChanged(m_availableCalendars);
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

QString AppleCalendarManager::problemText(const calendarfolder::FolderProblem& problem, const QString& root)
{
    const QString folder = QDir::toNativeSeparators(problem.calendarFolder.isEmpty() ? root : problem.calendarFolder);
    const QString providerName = title();
    switch (problem.kind) {
    case calendarfolder::FolderProblem::Kind::missing:
        //: The local calendar folder is gone. %1 names the provider ("Local Calendar"), %2 the folder
        return tr("%1 could not read %2: the folder does not exist.").arg(providerName, folder);
    case calendarfolder::FolderProblem::Kind::notAFolder:
        //: A file stands where the local calendar folder should be. %1 names the provider, %2 the folder
        return tr("%1 could not read %2: it is not a folder.").arg(providerName, folder);
    case calendarfolder::FolderProblem::Kind::unreadable:
        break;
    }
    //: The local calendar folder cannot be listed. %1 names the provider, %2 the folder, %3 the system's reason
    return tr("%1 could not read %2: %3.").arg(providerName, folder, problem.reason);
}

QString AppleCalendarManager::problemsText(const QList<calendarfolder::FolderProblem>& problems, const QString& root)
{
    QStringList lines;
    for (const calendarfolder::FolderProblem& problem : problems)
        lines << problemText(problem, root);
    return lines.join(QLatin1Char('\n'));
}

QString AppleCalendarManager::leftOutText(
    const calendarfolder::LeftOut& leftOut, const QList<LocalCalendar>& calendars, qint64 maxFileBytes, bool todos)
{
    QString name = leftOut.calendarId;
    for (const LocalCalendar& calendar : calendars)
        if (calendar.id == leftOut.calendarId)
            name = calendar.title;
    const QLocale locale;
    QStringList parts;
    if (leftOut.largeFiles > 0)
        //: Part of what a read of the local calendar folder left out. %1 is a size such as "64 MiB"
        parts << tr("%n file(s) larger than %1", nullptr, leftOut.largeFiles)
                     .arg(locale.formattedDataSize(maxFileBytes, 0, QLocale::DataSizeIecFormat));
    if (leftOut.unreadFiles > 0) {
        QStringList reasons;
        for (const calendarfolder::FileFailure& failure : leftOut.failures) {
            switch (failure.kind) {
            case calendarfolder::FileFailure::Kind::link:
                //: Why a file of the local calendar folder was not read
                reasons << tr("a link is not followed");
                break;
            case calendarfolder::FileFailure::Kind::notAFile:
                //: Why a file of the local calendar folder was not read: a pipe or device stands there
                reasons << tr("not a regular file");
                break;
            case calendarfolder::FileFailure::Kind::system:
                reasons << failure.reason;
                break;
            }
        }
        //: Part of what a read of the local calendar folder left out: files that could not be opened or read.
        //: %1 gives the system's reasons, such as "Permission denied"
        parts << tr("%n file(s) it could not read (%1)", nullptr, leftOut.unreadFiles).arg(listText(reasons));
    }
    if (leftOut.cutFiles > 0)
        //: Part of what a read of the local calendar folder left out
        parts << tr("the rest of %n file(s) that need more work than one read allows", nullptr, leftOut.cutFiles);
    if (leftOut.capped && todos)
        //: Part of what a read of the local to-dos left out: the soonest due are kept
        parts << tr("the to-dos due latest, past the most one calendar lists");
    else if (leftOut.capped)
        //: Part of what a read of the local calendar folder left out
        parts << tr("the events past the most one calendar lists");
    const QString zones = listText(leftOut.zones);
    if (!zones.isEmpty() && todos)
        //: Part of what a read of the local to-dos left out. %1 names the time zones
        parts
            << tr("the due times in %n time zone(s) it cannot use (%1)", nullptr, int(leftOut.zones.size())).arg(zones);
    else if (!zones.isEmpty())
        //: Part of what a read of the local calendar folder left out. %1 names the time zones
        parts << tr("the events in %n time zone(s) it cannot use (%1)", nullptr, int(leftOut.zones.size())).arg(zones);
    if (leftOut.unreadable > 0 && todos)
        //: Part of what a read of the local to-dos left out
        parts << tr("%n to-do(s) it could not read", nullptr, leftOut.unreadable);
    else if (leftOut.unreadable > 0)
        //: Part of what a read of the local calendar folder left out
        parts << tr("%n event(s) it could not read", nullptr, leftOut.unreadable);
    //: What a read left out of one calendar. %1 names the provider ("Local Calendar"), %2 the calendar, %3 lists
    //: what was left out
    return tr("%1 left out part of “%2”: %3.").arg(title(), name, listText(parts));
}

QString AppleCalendarManager::listText(const QStringList& parts)
{
    if (parts.isEmpty())
        return QString();
    QString text = parts.last();
    if (parts.size() >= 2)
        //: Joins the last two parts of a list, such as "a and b"; %1 and %2 are the parts
        text = tr("%1 and %2").arg(parts.at(parts.size() - 2), text);
    for (qsizetype i = parts.size() - 3; i >= 0; --i)
        //: Joins a part to the rest of a list, such as "a, b and c"; %1 is the part, %2 the rest
        text = tr("%1, %2").arg(parts.at(i), text);
    return text;
}

QString AppleCalendarManager::readText(const QList<calendarfolder::FolderProblem>& problems,
    const QList<calendarfolder::LeftOut>& leftOut, const QList<LocalCalendar>& calendars, const QString& root,
    qint64 maxFileBytes, bool todos)
{
    QStringList lines;
    if (!problems.isEmpty())
        lines << problemsText(problems, root);
    for (const calendarfolder::LeftOut& calendar : leftOut)
        lines << leftOutText(calendar, calendars, maxFileBytes, todos);
    return lines.join(QLatin1Char('\n'));
}

void AppleCalendarManager::read(const QDateTime& date, std::function<void(const ReadResult&)> done)
{
    auto next = std::make_shared<Read>();
    const QDateTime local = date.toLocalTime();
    next->start = QDateTime(local.date(), QTime(0, 0));
    next->end = QDateTime(local.date().addDays(1), QTime(0, 0));
    next->root = rootFolder();
    next->calendars = selectedCalendars();
    next->limits = calendarfolder::Limits::forApp(settings::localCalendarMaxFileBytes.read(m_defaults));
    for (const std::shared_ptr<Read>& waiting : std::as_const(m_waiting)) {
        if (waiting->sameAs(*next)) {
            waiting->waiting << std::move(done);
            return;
        }
    }
    next->waiting << std::move(done);
    m_waiting << next;
    startNextRead();
}

void AppleCalendarManager::startNextRead()
{
    if (m_reading || m_waiting.isEmpty())
        return;
    m_reading = true;
    std::shared_ptr<Read> read = m_waiting.takeFirst();
    QPointer<AppleCalendarManager> self(this);
    calendarfolder::readerThread().start(
        [self, read] {
            qCDebug(lcCalendars) << "[AppleCalendarManager] Reading the calendar folder";
            QElapsedTimer timer;
            timer.start();
            ReadResult result;
            result.root = read->root;
            result.start = read->start;
            result.end = read->end;
            result.maxFileBytes = read->limits.maxFileBytes;
            // A folder that cannot be read fails the read; a calendar's folder only itself.
            result.events = calendarfolder::events(
                read->root, read->calendars, read->start, read->end, read->limits, &result.unreadable, &result.leftOut);
            result.problem = calendarfolder::folderItself(result.unreadable);
            // Abandoned at quit: nobody waits for it any more.
            if (calendarfolder::readsCancelled())
                return;
            qCDebug(lcCalendars).noquote()
                << QStringLiteral("[AppleCalendarManager] Read the calendar folder in %1 ms").arg(timer.elapsed());
            onMainThread([self, read, result = std::move(result)] {
                for (const auto& done : std::as_const(read->waiting))
                    done(result);
                if (self) {
                    self->m_reading = false;
                    self->startNextRead();
                }
            });
        });
}

QList<GoogleCalendarEvent> AppleCalendarManager::withKept(const ReadResult& result) const
{
    const QStringList unreadable = result.unreadableIds();
    QList<GoogleCalendarEvent> events = result.events;
    for (const GoogleCalendarEvent& kept : todaysEvents())
        if ((result.problem || unreadable.contains(kept.calendarId)) && kept.start < result.end
            && (kept.end > result.start || kept.start >= result.start))
            events << kept;
    std::stable_sort(events.begin(), events.end(),
        [](const GoogleCalendarEvent& a, const GoogleCalendarEvent& b) { return a.start < b.start; });
    return events;
}

void AppleCalendarManager::fetchEvents(
    const QDateTime& date, std::function<void(QList<GoogleCalendarEvent>)> completion)
{
    const QDateTime local = date.toLocalTime();
    if (!m_isAuthorized || !QDateTime(local.date(), QTime(0, 0)).isValid()
        || !QDateTime(local.date().addDays(1), QTime(0, 0)).isValid()) {
        onMainThread([completion] { completion({}); });
        return;
    }
    // What cannot be read keeps its last events of the day, as today's list does.
    QPointer<AppleCalendarManager> self(this);
    read(date,
        [self, completion](const ReadResult& result) { completion(self ? self->withKept(result) : result.events); });
}

void AppleCalendarManager::showSaid()
{
    QStringList lines;
    if (!m_readingCalendars.isEmpty()) {
        QStringList names;
        for (const QString& name : std::as_const(m_readingCalendars))
            names << QStringLiteral("“%1”").arg(name);
        //: Said while a read of the local calendar folder takes a while and these calendars have nothing of the
        //: day to show yet. %1 names the provider ("Local Calendar"), %2 the calendars
        lines << tr("%1 is still reading %2.").arg(title(), listText(names));
    }
    if (m_said)
        lines << *m_said;
    setFetchError(lines.isEmpty() ? std::nullopt : std::optional(lines.join(QLatin1Char('\n'))), m_saidFailed);
}

void AppleCalendarManager::watchForReturn(const QStringList& folders)
{
    m_missingFolders = folders;
    if (folders.isEmpty()) {
        m_clock.cancel(std::exchange(m_returnCheck, 0));
        return;
    }
    if (m_returnCheck)
        return;
    QPointer<AppleCalendarManager> self(this);
    m_returnCheck = m_clock.callAfter(returnCheckMs, this, [self] {
        self->m_returnCheck = 0;
        const QStringList folders = self->m_missingFolders;
        // Looked at where the folder is read: a folder on a sleeping disk holds up no window.
        calendarfolder::readerThread().start([self, folders] {
            const bool back = std::any_of(folders.cbegin(), folders.cend(),
                [](const QString& folder) { return !calendarfolder::folderProblem(folder); });
            if (calendarfolder::readsCancelled())
                return;
            onMainThread([self, back] {
                if (!self || !self->m_isAuthorized)
                    return;
                if (!back) {
                    self->watchForReturn(self->m_missingFolders);
                    return;
                }
                self->loadCalendars();
                self->fetchTodaysEvents();
            });
        });
    });
}

void AppleCalendarManager::fetchTodaysEvents()
{
    QPointer<AppleCalendarManager> self(this);
    const quint64 generation = ++m_todayGeneration;
    const QDate day = m_clock.now().toLocalTime().date();
    QStringList ids = selectedCalendars();
    if (ids.isEmpty())
        for (const LocalCalendar& calendar : std::as_const(m_availableCalendars))
            ids << calendar.id;
    const auto publish = [self, generation, day, ids](const ReadResult& result) {
        if (self && generation == self->m_todayGeneration) {
            self->m_clock.cancel(std::exchange(self->m_readingNotice, 0));
            self->m_readingCalendars.clear();
            // The last events stay for what could not be read; the failure is
            // shown as any provider's, with what the read left out beside it.
            const QString said = result.problem ? problemText(*result.problem, result.root)
                                                : readText(result.unreadable, result.leftOut,
                                                    self->m_availableCalendars, result.root, result.maxFileBytes);
            self->m_folderUnavailable = result.problem.has_value();
            self->m_unreadableCalendars = result.problem ? QStringList() : result.unreadableIds();
            if (!result.problem) {
                self->setTodaysEvents(self->withKept(result));
                for (const QString& id : ids)
                    if (!self->m_unreadableCalendars.contains(id))
                        self->m_readDay.insert(id, day);
            }
            const bool failed = result.problem || !result.unreadable.isEmpty();
            self->m_said = said.isEmpty() ? std::nullopt : std::optional(said);
            self->m_saidFailed = failed;
            self->showSaid();
            // A folder that went (an unmounted drive) is read again once it is back.
            QStringList missing;
            for (const calendarfolder::FolderProblem& problem : result.unreadable)
                if (problem.kind == calendarfolder::FolderProblem::Kind::missing)
                    missing << (problem.calendarFolder.isEmpty() ? result.root : problem.calendarFolder);
            if (self->m_isAuthorized)
                self->watchForReturn(missing);
            // A read that worked, whatever it left out, is no failed fetch.
            emit self->todayFetchFinished(result.problem ? said : problemsText(result.unreadable, result.root));
        }
        qCDebug(lcCalendars) << "[AppleCalendarManager] Fetched" << result.events.size()
                             << "Apple Calendar event(s) for today.";
    };
    if (!m_isAuthorized) {
        onMainThread([publish] { publish(ReadResult()); });
        return;
    }
    // A read that takes a while says which calendars have nothing of the day yet.
    m_clock.cancel(std::exchange(m_readingNotice, 0));
    m_readingNotice = m_clock.callAfter(readingNoticeMs, this, [self, generation, day, ids] {
        if (generation != self->m_todayGeneration)
            return;
        self->m_readingNotice = 0;
        QStringList names;
        for (const QString& id : ids)
            if (self->m_readDay.value(id) != day)
                names << self->m_knownTitles.value(id, id);
        if (names.isEmpty())
            return;
        self->m_readingCalendars = names;
        self->showSaid();
    });
    read(m_clock.now(), publish);
}
