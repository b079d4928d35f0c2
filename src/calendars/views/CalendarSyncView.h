#pragma once

#include "calendars/google/GoogleOAuthManager.h"
#include "calendars/microsoft/OutlookOAuthManager.h"
#include "calendars/views/CalendarListRows.h"
#include "calendars/views/GoogleAuthCard.h"
#include "calendars/views/OutlookAuthCard.h"
#include "ui/AppTheme.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>

class AppleCalendarManager;
class CalendlyManager;
class Defaults;
class KeyedRowList;
class QVBoxLayout;
class RemindersManager;

// The calendar sync page: a header and one card per calendar provider, or in
// their place the Google accounts sheet. Views only: accounts, calendars and
// choices belong to the managers; the page keeps a display copy of each
// Google account's calendar list and choice.
class CalendarSyncView : public QWidget {
    Q_OBJECT
public:
    // Asks the user for the local calendar folder, starting at `current`;
    // empty when the user cancels.
    using ChooseFolder = std::function<QString(QWidget* over, const QString& current)>;

    struct Dependencies {
        GoogleOAuthManager* google = nullptr;
        AppleCalendarManager* calendar = nullptr;
        RemindersManager* reminders = nullptr;
        OutlookOAuthManager* outlook = nullptr;
        CalendlyManager* calendly = nullptr;
        // Usage events (connected, disconnected) of the Calendly card.
        std::function<void(const QString& event, const QMap<QString, QString>& properties)> recordUsage;
        Defaults* defaults = nullptr;
        AppTheme theme;
        std::function<void()> onBack;
        // A folder dialog when not given.
        ChooseFolder chooseFolder;
    };

    explicit CalendarSyncView(const Dependencies& d, QWidget* parent = nullptr);

    void showGoogleSheet();
    void closeGoogleSheet();
    GoogleAuthCard* googleSheet() const { return m_sheet; }
    void showOutlookSheet();
    void closeOutlookSheet();
    OutlookAuthCard* outlookSheet() const { return m_outlookSheet; }
    // The Calendly card's button: disconnects (also while the keyring has
    // not yet handed over the token of the account connected last time), or
    // opens and closes the form.
    void pressCalendly();
    // Hands the clipboard's text to Calendly; nothing without text.
    void pasteCalendlyToken();
    bool isCalendlyFormOpen() const { return m_showCalendlyConnect; }
    // Lets the user pick the local calendar folder, keeps it and reads it.
    void chooseCalendarFolder();

    const QHash<QString, QList<GoogleCalendar>>& allAccountCalendars() const { return m_allAccountCalendars; }
    const QHash<QString, QSet<QString>>& selectedIDsByAccount() const { return m_selectedIDsByAccount; }

    // What the page does each time it comes into sight.
    void refreshOnAppear();
    void loadGoogleCalendars();
    void loadOutlookCalendars();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void storeFetchedGoogleCalendars(const QList<GoogleCalendar>& calendars, const GoogleAccount& account);
    void rebuild();
    QWidget* buildPage();
    QWidget* googleCard(QWidget* parent);
    QWidget* calendarCard(QWidget* parent);
    QWidget* remindersCard(QWidget* parent);
    QWidget* outlookCard(QWidget* parent);
    QWidget* calendlyCard(QWidget* parent);
    void storeFetchedOutlookCalendars(const QList<OutlookCalendar>& calendars, const OutlookAccount& account);
    // A list of calendars kept across redraws: rows are made only in view of
    // the page, and a redraw keeps those whose row looks the same.
    KeyedRowList* makeList(const QList<CalendarListRow>* rows);
    // Shows `rows` at the end of `column`, `spaceAfter` points under them;
    // an empty list frees its rows.
    void showList(QVBoxLayout* column, KeyedRowList* list, QList<CalendarListRow>* shown,
        const QList<CalendarListRow>& rows, int spaceAfter = 0);
    void toggleLocalCalendar(const QString& id, bool on);
    // Calendly was connected when the app last ran and the keyring has not
    // answered yet: its profile is stored, its token not yet read.
    bool isCalendlyAccountWaiting() const;

    Dependencies m_d;
    QVBoxLayout* m_outer;
    QPointer<QWidget> m_page;
    QPointer<GoogleAuthCard> m_sheet;
    QPointer<OutlookAuthCard> m_outlookSheet;
    QHash<QString, QList<OutlookCalendar>> m_outlookCalendarsByAccount;
    QHash<QString, QSet<QString>> m_outlookSelectedByAccount;
    bool m_showCalendlyConnect = false;
    bool m_calendlyConnected = false;
    QHash<QString, QList<GoogleCalendar>> m_allAccountCalendars;
    QHash<QString, QSet<QString>> m_selectedIDsByAccount;
    bool m_rebuildQueued = false;
    QList<CalendarListRow> m_googleRows;
    QList<CalendarListRow> m_localRows;
    QList<CalendarListRow> m_outlookRows;
    KeyedRowList* m_googleList = nullptr;
    KeyedRowList* m_localList = nullptr;
    KeyedRowList* m_outlookList = nullptr;
    // Where the page is scrolled to, kept over its rebuilds.
    int m_scrollPlace = 0;
};
