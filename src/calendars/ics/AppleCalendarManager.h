#pragma once

#include "calendars/CalendarProvider.h"
#include "calendars/ics/CalendarFolder.h"
#include "platform/Clock.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class Defaults;

// Asks the user, once, whether the app may read the local calendar folder;
// calls back with the answer on the main thread. The app shows a dialog;
// without one, access is never given.
using CalendarConsentPrompt = std::function<void(std::function<void(bool granted)>)>;

// The system calendar: the events of the chosen calendars of the local
// calendar folder (a vdir of .ics files). Access is the user's one-time
// consent; it is never asked for at launch, only by requestAccess().
class AppleCalendarManager : public CalendarProvider {
    Q_OBJECT
public:
    static constexpr auto selectedIDsKey = "appleCalendarSelectedIDs";

    explicit AppleCalendarManager(QObject* parent = nullptr);
    AppleCalendarManager(Defaults& defaults, Clock& clock, QObject* parent = nullptr);
    ~AppleCalendarManager() override;

    static AppleCalendarManager& shared();

    QString providerName() const override { return title(); }
    //: The local calendar folder, as a calendar provider is named
    static QString title() { return tr("Local Calendar"); }

    // The folder read: the setting, or the default under the data folder.
    QString rootFolder() const { return rootFolder(m_defaults); }
    static QString rootFolder(const Defaults& defaults);

    // True only while the user's consent is held.
    bool isAuthorized() const { return m_isAuthorized; }
    // The calendars of the folder, in name order, as last loaded.
    const QList<LocalCalendar>& availableCalendars() const { return m_availableCalendars; }
    // The chosen calendars, also those whose folders are missing: a choice
    // keeps its place while its folder is away (an unmounted drive).
    const QSet<QString>& selectedCalendarIDs() const { return m_selectedCalendarIDs; }
    // The row's switches change the choice here; announces only a real change.
    void setSelectedCalendarIDs(const QSet<QString>& ids);
    // The calendars a fetch reads: the chosen ones, the loaded first, then
    // those whose folders are missing (read again to be said unavailable);
    // none to mean all.
    QStringList selectedCalendars() const;
    // The chosen calendars whose folders were not there when the folder was
    // last looked at, by id: their last known titles, or their ids.
    QList<LocalCalendar> unavailableCalendars() const;

    void setConsentPrompt(CalendarConsentPrompt prompt) { m_prompt = std::move(prompt); }
    // With consent held: loads the calendars and today's events. Otherwise asks
    // once; the answer is kept, and a yes loads as above. `completion` gets the
    // answer (true at once when consent was already held).
    void requestAccess(std::function<void(bool)> completion = {});
    // Reads the folder's calendars off the main thread, then publishes them
    // and restores the saved choice.
    void loadCalendars();
    void saveSelection();
    // The events of the calendar day of `date`; `completion` runs exactly once,
    // on a later turn of the main thread, with an empty list without access.
    // What could not be read keeps its last events of that day from today's
    // list, as the list itself does.
    virtual void fetchEvents(const QDateTime& date, std::function<void(QList<GoogleCalendarEvent>)> completion);
    // Reads the current day's events of the chosen calendars into todaysEvents;
    // a folder that cannot be read is a failure (fetchError), the last events
    // kept. A chosen calendar whose folder cannot be read, or is gone, fails
    // only itself: the others' events are published, with the last ones of
    // that calendar, and the failure names it. What the read left out of a
    // calendar is said in fetchError too, a line a calendar, with no failure.
    virtual void fetchTodaysEvents();
    // The chosen calendars the newest today fetch could not read, while the
    // folder itself could be.
    const QStringList& unreadableCalendars() const { return m_unreadableCalendars; }
    // Whether the newest today fetch could not read the folder itself.
    bool folderUnavailable() const { return m_folderUnavailable; }
    // The user's message for a folder of `root` that cannot be read.
    static QString problemText(const calendarfolder::FolderProblem& problem, const QString& root);
    // One line for each of the calendars' folders that cannot be read.
    static QString problemsText(const QList<calendarfolder::FolderProblem>& problems, const QString& root);
    // What a read left out of one calendar, in a sentence naming it (its
    // title among `calendars`, else its folder's name); `maxFileBytes` the
    // bound files were read to. Of the to-dos' read with `todos`.
    static QString leftOutText(const calendarfolder::LeftOut& leftOut, const QList<LocalCalendar>& calendars,
        qint64 maxFileBytes, bool todos = false);
    // The lines of a read's failures and what it left out, one a calendar.
    static QString readText(const QList<calendarfolder::FolderProblem>& problems,
        const QList<calendarfolder::LeftOut>& leftOut, const QList<LocalCalendar>& calendars, const QString& root,
        qint64 maxFileBytes, bool todos = false);
    // Parts of a sentence joined as the interface language lists them
    // ("a, b and c"), whatever the system's language.
    static QString listText(const QStringList& parts);
    // While a today read takes a while: the calendars it reads that have no
    // read of that day yet, said on the line as being read.
    const QStringList& readingCalendars() const { return m_readingCalendars; }
    // How long a read runs before that is said, and how often a missing
    // folder is looked for.
    static constexpr qint64 readingNoticeMs = 1000;
    static constexpr qint64 returnCheckMs = 5000;

signals:
    void authorizationChanged(bool authorized);
    void availableCalendarsChanged(const QList<LocalCalendar>& calendars);
    void selectedCalendarIDsChanged(const QSet<QString>& ids);

protected:
    void setAuthorized(bool authorized);

private:
    // One read of a day of the folder, and whoever waits for it.
    struct Read;
    struct ReadResult;
    void adoptCalendars(const QList<LocalCalendar>& calendars);
    // The stored choice; nothing when none was ever saved (all calendars).
    std::optional<QSet<QString>> storedChoice() const;
    // Joins a read of the same day not yet started, or queues one.
    void read(const QDateTime& date, std::function<void(const ReadResult&)> done);
    // The read's events, and the last ones of today's list that the calendars
    // (or the folder) it could not read had on its day.
    QList<GoogleCalendarEvent> withKept(const ReadResult& result) const;
    void startNextRead();
    // The newest read's text, after the line of the calendars being read.
    void showSaid();
    // Looks for the folders a read could not find again in a while; once
    // one is back, the calendars are loaded and today read again.
    void watchForReturn(const QStringList& folders);

    Defaults& m_defaults;
    Clock& m_clock;
    CalendarConsentPrompt m_prompt;
    bool m_isAuthorized = false;
    QList<LocalCalendar> m_availableCalendars;
    bool m_calendarsLoaded = false;
    QSet<QString> m_selectedCalendarIDs;
    QStringList m_unreadableCalendars;
    bool m_folderUnavailable = false;
    // Only the newest today fetch publishes.
    quint64 m_todayGeneration = 0;
    // One read at a time; the ones asked for meanwhile wait, each day's once.
    bool m_reading = false;
    QList<std::shared_ptr<Read>> m_waiting;
    // The day of each calendar's last whole today read, and the titles of
    // the calendars seen (for a calendar whose folder went).
    QHash<QString, QDate> m_readDay;
    QHash<QString, QString> m_knownTitles;
    QStringList m_readingCalendars;
    Clock::Token m_readingNotice = 0;
    // What the newest today read said, and whether it was a failure.
    std::optional<QString> m_said;
    bool m_saidFailed = false;
    QStringList m_missingFolders;
    Clock::Token m_returnCheck = 0;
};
