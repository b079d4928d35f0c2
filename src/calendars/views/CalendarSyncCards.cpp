#include "calendars/calendly/CalendlyManager.h"
#include "calendars/ics/AppleCalendarManager.h"
#include "calendars/ics/RemindersManager.h"
#include "calendars/views/CalendarProviderRow.h"
#include "calendars/views/CalendarSyncView.h"
#include "calendars/views/GoogleAuthCard.h"
#include "calendars/views/ProviderSymbols.h"
#include "model/Formatters.h"
#include "model/Task.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/KeyedRowList.h"
#include "ui/PlainWidgets.h"

#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

// The provider cards of the calendar sync page, made anew at each redraw.

namespace {

const QColor kGoogleBlue = QColor::fromRgbF(0.26f, 0.52f, 0.96f);
const QColor kMicrosoftBlue = QColor::fromRgbF(0.0f, 0.47f, 0.84f);
const QColor kCalendlyBlue = QColor::fromRgbF(0.0f, 0.41f, 1.0f);

using calendarsync::divider;
using calendarsync::dot;

// One account's chosen calendars, as a provider card lists them.
struct ChosenCalendars {
    QString email;
    // Each calendar's name and the colour of its dot (none: no dot).
    QList<QPair<QString, std::optional<QColor>>> calendars;
};

// The chosen calendars under the card's provider row, each account's under
// its e-mail when `withEmails`; nothing when no account has any. A hairline
// stands above the list and between the calendars of one account.
QList<CalendarListRow> chosenRows(
    const QList<ChosenCalendars>& accounts, bool withEmails, const QString& nameObjectName)
{
    QList<CalendarListRow> rows;
    const auto firstOr = [&rows](int inset) { return rows.isEmpty() ? 16 : inset; };
    for (const ChosenCalendars& account : accounts) {
        if (account.calendars.isEmpty())
            continue;
        if (withEmails) {
            CalendarListRow header;
            header.kind = CalendarListRow::Kind::account;
            header.text = account.email;
            header.dividerInset = firstOr(0);
            rows << header;
        }
        for (int i = 0; i < account.calendars.size(); ++i) {
            CalendarListRow row;
            std::tie(row.text, row.color) = account.calendars.at(i);
            row.objectName = nameObjectName;
            row.dividerInset = firstOr(i > 0 ? 20 : 0);
            rows << row;
        }
    }
    return rows;
}

// Why the provider's events could not be fetched, under its row.
void addCardError(QVBoxLayout* column, QWidget* card, const QString& text, const QString& name)
{
    QLabel* label = plainwidgets::wrappedLabel(text, fonts::system(12), systemcolor::red(), card);
    label->setObjectName(name);
    label->setContentsMargins(20, 0, 20, 10);
    column->addWidget(label);
}

// A provider's card, its "provider" property naming it, and its column.
std::pair<QWidget*, QVBoxLayout*> cardFrame(const QString& provider, const AppTheme& theme, QWidget* parent)
{
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("CalendarSyncCard"));
    card->setProperty("provider", provider);
    card->setStyleSheet(QStringLiteral("QFrame#CalendarSyncCard { background: %1; border-radius: 16px; }")
                            .arg(theme.card.name(QColor::HexArgb)));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return { card, column };
}

// A provider row as it opens: `icon` in `color`, then `title`.
CalendarProviderRow::Fields providerFields(const QString& icon, const QColor& color, const QString& title)
{
    CalendarProviderRow::Fields f;
    f.icon = icon;
    f.iconColor = color;
    f.title = title;
    return f;
}

// A provider row's status before it is connected: `about` (by default "Not
// connected") and Connect.
void showNotConnected(CalendarProviderRow::Fields& f, const AppTheme& theme, const QString& about = {})
{
    //: Status of a calendar provider without an account
    f.subtitle = about.isEmpty() ? CalendarSyncView::tr("Not connected") : about;
    f.statusColor = theme.secondary;
    //: Button of a calendar provider without an account
    f.buttonLabel = CalendarSyncView::tr("Connect");
}

// The provider row of a local source: `status` and Refresh once it may be
// read, else not connected.
CalendarProviderRow::Fields localSourceFields(const QString& icon, const QColor& color, const QString& title,
    bool readable, const QString& status, const AppTheme& theme)
{
    CalendarProviderRow::Fields f = providerFields(icon, color, title);
    if (!readable) {
        showNotConnected(f, theme);
        return f;
    }
    f.subtitle = status;
    f.statusColor = systemcolor::green();
    //: Reads a local calendar source again
    f.buttonLabel = CalendarSyncView::tr("Refresh");
    return f;
}

// A provider row's status while its stored sign-in waits for the keyring.
void showKeyringWait(CalendarProviderRow::Fields& f)
{
    f.subtitle = KeychainStore::waitingText();
    f.statusColor = systemcolor::orange();
}

// The provider row of an account card once accounts are linked: their
// e-mails, red after a failed fetch, and Manage.
template <typename Account>
void showAccounts(CalendarProviderRow::Fields& f, const QList<Account>& accounts, bool failed)
{
    QStringList emails;
    for (const Account& account : accounts)
        emails << account.email;
    f.subtitle = emails.join(QStringLiteral(", "));
    f.statusColor = failed ? systemcolor::red() : systemcolor::green();
    //: Button that opens a calendar provider's accounts sheet
    f.buttonLabel = CalendarSyncView::tr("Manage");
}

// The rows of each account's chosen calendars (all of them while the
// choice is empty); `look` gives a calendar's name and dot.
template <typename Account, typename Calendar, typename Look>
QList<CalendarListRow> chosenCalendarRows(const QList<Account>& accounts,
    const QHash<QString, QSet<QString>>& chosenByAccount, const QHash<QString, QList<Calendar>>& calendarsByAccount,
    Look look, const QString& nameObjectName)
{
    QList<ChosenCalendars> shown;
    for (const Account& account : accounts) {
        const QSet<QString> chosen = chosenByAccount.value(account.id);
        ChosenCalendars calendars { account.email, {} };
        for (const Calendar& calendar : calendarsByAccount.value(account.id))
            if (chosen.isEmpty() || chosen.contains(calendar.id))
                calendars.calendars.append(look(calendar));
        shown.append(calendars);
    }
    return chosenRows(shown, accounts.size() >= 2, nameObjectName);
}

} // namespace

QWidget* CalendarSyncView::googleCard(QWidget* parent)
{
    GoogleOAuthManager& google = *m_d.google;
    const auto [card, column] = cardFrame(QStringLiteral("google"), m_d.theme, parent);
    const QList<GoogleAccount> accounts = google.accounts();
    CalendarProviderRow::Fields f
        = providerFields(QStringLiteral("g.circle.fill"), kGoogleBlue, QStringLiteral("Google Calendar"));
    if (accounts.isEmpty()) {
        showNotConnected(f, m_d.theme);
    } else if (google.isAwaitingKeyring()) {
        showAccounts(f, accounts, false);
        showKeyringWait(f);
    } else if (google.needsReauth()) {
        //: Status of Google Calendar when its grant no longer covers the calendar
        f.subtitle = tr("Reconnect required — calendar access missing");
        f.statusColor = systemcolor::orange();
        //: Button of Google Calendar when a new sign-in is needed
        f.buttonLabel = tr("Reconnect");
    } else {
        // Any failure the card shows below turns the dot red: a failed
        // calendar list too, whether or not calendars are chosen.
        showAccounts(f, accounts, google.fetchError() || google.keyringError() || google.errorMessage());
    }
    column->addWidget(new CalendarProviderRow(
        f, m_d.theme, [this] { showGoogleSheet(); }, card));
    // The last failure of any kind, and the events' own when a later success
    // of another request (the calendar list) cleared the first.
    QStringList errors;
    for (const std::optional<QString>& error : { google.keyringError(), google.errorMessage(), google.fetchError() })
        if (error && !errors.contains(*error))
            errors << *error;
    if (!errors.isEmpty())
        addCardError(column, card, errors.join(QLatin1Char('\n')), QStringLiteral("GoogleCardError"));

    showList(column, m_googleList, &m_googleRows,
        chosenCalendarRows(
            accounts, m_selectedIDsByAccount, m_allAccountCalendars,
            [](const GoogleCalendar& calendar) {
                std::optional<QColor> color;
                if (calendar.backgroundColor && QColor(*calendar.backgroundColor).isValid())
                    color = QColor(*calendar.backgroundColor);
                //: A Google calendar without a name
                return qMakePair(calendar.summary.value_or(tr("(no name)")), color);
            },
            QStringLiteral("GoogleCalendarName")),
        4);
    return card;
}

QWidget* CalendarSyncView::calendarCard(QWidget* parent)
{
    AppleCalendarManager& calendar = *m_d.calendar;
    const auto [card, column] = cardFrame(QStringLiteral("calendar"), m_d.theme, parent);
    AppleCalendarManager* manager = m_d.calendar;
    // A folder that could not be read shows as any provider's failure; a
    // calendar's folder leaves the others available, and so does what a read
    // left out of a calendar, said on a line of its own.
    const std::optional<QString> failure = calendar.isAuthorized() ? calendar.fetchError() : std::nullopt;
    //: Status of the local calendar folder
    QString status = tr("%n calendar(s) available", nullptr, int(calendar.availableCalendars().size()));
    if (failure && calendar.folderUnavailable())
        //: Status of the local calendar folder when it could not be read
        status = tr("Folder unavailable");
    CalendarProviderRow::Fields fields = localSourceFields(QStringLiteral("calendar"), m_d.theme.foreground,
        //: Card of the local calendar folder (.ics files) on the calendar sync page
        tr("Local Calendar"), calendar.isAuthorized(), status, m_d.theme);
    if (failure)
        fields.statusColor = systemcolor::red();
    column->addWidget(new CalendarProviderRow(
        fields, m_d.theme,
        [manager] {
            if (manager->isAuthorized()) {
                manager->loadCalendars();
                manager->fetchTodaysEvents();
            } else {
                manager->requestAccess();
            }
        },
        card));
    if (failure)
        addCardError(column, card, *failure, QStringLiteral("LocalCalendarCardError"));

    auto* folderRow = new QHBoxLayout;
    folderRow->setContentsMargins(20, 0, 20, 10);
    folderRow->setSpacing(8);
    QLabel* path = plainwidgets::wrappedLabel(
        QDir::toNativeSeparators(calendar.rootFolder()), fonts::system(12), m_d.theme.secondary, card);
    path->setObjectName(QStringLiteral("CalendarFolderPath"));
    folderRow->addWidget(path, 1);
    FaceButton::Face face;
    //: Opens a folder chooser for the local calendar folder
    face.text = tr("Choose Folder…");
    face.font = fonts::system(12, QFont::DemiBold);
    face.foreground = m_d.theme.accent;
    face.fill = systemcolor::withOpacity(m_d.theme.accent, 0.12);
    face.corner = 8;
    face.insets = QMargins(10, 5, 10, 5);
    auto* choose = new FaceButton(face, card);
    choose->setObjectName(QStringLiteral("ChooseCalendarFolder"));
    choose->setAccessibleName(face.text);
    connect(choose, &QAbstractButton::clicked, this, [this] { chooseCalendarFolder(); });
    folderRow->addWidget(choose);
    column->addLayout(folderRow);

    QList<CalendarListRow> rows;
    if (calendar.isAuthorized()) {
        const QSet<QString> chosen = calendar.selectedCalendarIDs();
        for (const LocalCalendar& local : calendar.availableCalendars()) {
            CalendarListRow row;
            row.kind = CalendarListRow::Kind::toggle;
            row.id = local.id;
            row.text = local.title;
            row.checked = chosen.contains(local.id);
            if (local.color)
                row.color = QColor(*local.color);
            row.objectName = QStringLiteral("LocalCalendarToggle");
            row.dividerInset = rows.isEmpty() ? 16 : 20;
            rows << row;
        }
        // A chosen calendar whose folder is away keeps its place, switched on, until it is back or switched off.
        for (const LocalCalendar& away : calendar.unavailableCalendars()) {
            CalendarListRow row;
            row.kind = CalendarListRow::Kind::toggle;
            row.id = away.id;
            //: A chosen local calendar whose folder is missing (an unmounted drive, say). %1 is its name
            row.text = tr("%1 (unavailable)").arg(away.title);
            row.checked = true;
            row.objectName = QStringLiteral("LocalCalendarToggle");
            row.dividerInset = rows.isEmpty() ? 16 : 20;
            rows << row;
        }
    }
    showList(column, m_localList, &m_localRows, rows);
    return card;
}

QWidget* CalendarSyncView::remindersCard(QWidget* parent)
{
    RemindersManager& reminders = *m_d.reminders;
    const auto [card, column] = cardFrame(QStringLiteral("reminders"), m_d.theme, parent);
    RemindersManager* manager = m_d.reminders;
    // A folder, or a calendar's folder, that could not be read, as on the calendar's card.
    const std::optional<QString> failure = reminders.isAuthorized() ? reminders.fetchError() : std::nullopt;
    CalendarProviderRow::Fields fields = localSourceFields(QStringLiteral("checklist"), systemcolor::orange(),
        //: Card of the open to-dos of the local calendar folder
        tr("Local To-dos"), reminders.isAuthorized(),
        //: Status of the local to-dos
        tr("%n incomplete reminder(s)", nullptr, int(reminders.reminders().size())), m_d.theme);
    if (failure)
        fields.statusColor = systemcolor::red();
    column->addWidget(new CalendarProviderRow(
        fields, m_d.theme,
        [manager] {
            if (manager->isAuthorized())
                manager->fetchReminders();
            else
                manager->requestAccess();
        },
        card));
    if (failure)
        addCardError(column, card, *failure, QStringLiteral("LocalTodosCardError"));
    const QList<LocalReminder>& all = reminders.reminders();
    if (reminders.isAuthorized() && !all.isEmpty()) {
        column->addWidget(divider(card, 16, m_d.theme));
        const int shown = std::min<int>(20, int(all.size()));
        for (int i = 0; i < shown; ++i) {
            const LocalReminder reminder = all.at(i);
            auto* row = new QHBoxLayout;
            row->setContentsMargins(20, 8, 20, 8);
            auto* text = new QVBoxLayout;
            text->setSpacing(2);
            //: A to-do without a title
            QLabel* title = plainwidgets::wrappedLabel(reminder.title.value_or(tr("(untitled)")),
                fonts::rounded(14, QFont::Medium), m_d.theme.foreground, card);
            title->setWordWrap(false);
            text->addWidget(title);
            if (reminder.due)
                text->addWidget(
                    plainwidgets::wrappedLabel(QLocale().toString(reminder.due->date(), QLocale::ShortFormat),
                        fonts::system(11), m_d.theme.secondary, card));
            row->addLayout(text, 1);
            FaceButton::Face face;
            //: Schedules a to-do as a task
            face.text = tr("Add");
            face.font = fonts::system(13, QFont::DemiBold);
            face.foreground = Qt::white;
            face.fill = m_d.theme.accent;
            face.corner = 8;
            face.insets = QMargins(12, 5, 12, 5);
            auto* add = new FaceButton(face, card);
            connect(add, &QAbstractButton::clicked, this, [manager, reminder] { manager->scheduleAsTask(reminder); });
            row->addWidget(add);
            column->addLayout(row);
            if (i + 1 < shown)
                column->addWidget(divider(card, 20, m_d.theme));
        }
    }
    return card;
}

QWidget* CalendarSyncView::outlookCard(QWidget* parent)
{
    const auto [card, column] = cardFrame(QStringLiteral("outlook"), m_d.theme, parent);
    const QList<OutlookAccount> accounts = m_d.outlook->accounts();
    CalendarProviderRow::Fields f
        = providerFields(QStringLiteral("envelope.badge.clock"), kMicrosoftBlue, QStringLiteral("Outlook Calendar"));
    const OutlookOAuthManager& outlook = *m_d.outlook;
    if (accounts.isEmpty()) {
        //: Status of the Outlook card without an account
        showNotConnected(f, m_d.theme, tr("Microsoft 365 / Outlook"));
    } else {
        showAccounts(f, accounts, outlook.fetchError() || outlook.keyringError());
        if (outlook.isAwaitingKeyring())
            showKeyringWait(f);
    }
    column->addWidget(new CalendarProviderRow(
        f, m_d.theme, [this] { showOutlookSheet(); }, card));
    if (!accounts.isEmpty()) {
        QStringList errors;
        for (const std::optional<QString>& error : { outlook.keyringError(), outlook.fetchError() })
            if (error)
                errors << *error;
        if (!errors.isEmpty())
            addCardError(column, card, errors.join(QLatin1Char('\n')), QStringLiteral("OutlookCardError"));
    }

    showList(column, m_outlookList, &m_outlookRows,
        chosenCalendarRows(
            accounts, m_outlookSelectedByAccount, m_outlookCalendarsByAccount,
            [](const OutlookCalendar& calendar) {
                const QColor color = calendar.hexColor ? QColor(*calendar.hexColor) : QColor();
                return qMakePair(calendar.name,
                    std::optional<QColor>(color.isValid() ? color : systemcolor::withOpacity(kMicrosoftBlue, 0.7)));
            },
            QStringLiteral("OutlookCalendarName")),
        4);
    return card;
}

QWidget* CalendarSyncView::calendlyCard(QWidget* parent)
{
    CalendlyManager& calendly = *m_d.calendly;
    const auto [card, column] = cardFrame(QStringLiteral("calendly"), m_d.theme, parent);
    CalendarProviderRow::Fields f
        = providerFields(QStringLiteral("calendar.badge.clock"), kCalendlyBlue, QStringLiteral("Calendly"));
    if (calendly.isConnected()) {
        // Without a known name or e-mail the row says "Connected" only while
        // the last request worked.
        QString unnamed;
        if (calendly.fetchError())
            //: Status of Calendly when its last request failed and no name or e-mail is known; why shows below
            unnamed = tr("Request failed");
        else
            //: Status of Calendly when connected without a known name or e-mail
            unnamed = tr("Connected");
        f.subtitle = calendly.userEmail().value_or(calendly.userName().value_or(unnamed));
        f.statusColor = calendly.fetchError() ? systemcolor::red() : systemcolor::green();
        //: Disconnects Calendly
        f.buttonLabel = tr("Disconnect");
    } else if (isCalendlyAccountWaiting()) {
        // Connected when the app last ran: the row keeps Disconnect while the
        // keyring has not handed over the token.
        showKeyringWait(f);
        f.buttonLabel = tr("Disconnect");
    } else {
        //: Status of Calendly when not connected
        showNotConnected(f, m_d.theme, tr("Scheduled meetings from Calendly"));
    }
    column->addWidget(new CalendarProviderRow(
        f, m_d.theme, [this] { pressCalendly(); }, card));
    if (const std::optional<QString>& error = calendly.fetchError(); error && calendly.isConnected())
        addCardError(column, card, *error, QStringLiteral("CalendlyCardError"));
    if (const std::optional<QString>& error = calendly.keyringError(); error && !calendly.isConnected())
        addCardError(column, card, *error, QStringLiteral("CalendlyKeyringError"));

    if (m_showCalendlyConnect && !calendly.isConnected()) {
        column->addWidget(divider(card, 16, m_d.theme));
        auto* form = new QVBoxLayout;
        form->setContentsMargins(20, 12, 20, 12);
        form->setSpacing(10);
        const QColor dim = systemcolor::withOpacity(m_d.theme.foreground, 0.5);
        //: First step of connecting Calendly
        form->addWidget(
            plainwidgets::wrappedLabel(tr("1. Go to Calendly → Integrations → API & Webhooks → Personal Access Tokens"),
                fonts::system(11), dim, card));
        //: Second step of connecting Calendly
        form->addWidget(plainwidgets::wrappedLabel(
            tr("2. Create a token — when prompted for scopes, select \"Default\" (or check all "
               "read scopes). Copy it, then:"),
            fonts::system(11), dim, card));
        FaceButton::Face face;
        const bool verifying = calendly.isVerifying();
        face.symbol = verifying ? QString() : QStringLiteral("doc.on.clipboard");
        face.symbolSize = 12;
        //: Paste button of the Calendly form while the token is being checked
        face.text = verifying ? tr("Connecting…") : tr("Paste Token");
        face.font = fonts::rounded(12, QFont::DemiBold);
        face.foreground = Qt::white;
        face.fill = m_d.theme.accent;
        face.corner = 8;
        face.insets = QMargins(12, 7, 12, 7);
        auto* paste = new FaceButton(face, card);
        paste->setObjectName(QStringLiteral("CalendlyPasteToken"));
        paste->setEnabled(!verifying);
        connect(paste, &QAbstractButton::clicked, this, [this] { pasteCalendlyToken(); });
        form->addWidget(paste, 0, Qt::AlignLeft);
        if (const std::optional<QString>& error = calendly.verifyError()) {
            QLabel* label = plainwidgets::wrappedLabel(*error, fonts::system(11), systemcolor::red(), card);
            label->setObjectName(QStringLiteral("CalendlyError"));
            form->addWidget(label);
        }
        column->addLayout(form);
    }

    const QList<GoogleCalendarEvent> events = calendly.todaysEvents();
    const bool use24Hour = settings::use24HourClock.read(m_d.defaults ? *m_d.defaults : Defaults::standard());
    if (calendly.isConnected() && !events.isEmpty()) {
        column->addWidget(divider(card, 16, m_d.theme));
        for (int i = 0; i < events.size(); ++i) {
            const GoogleCalendarEvent& event = events.at(i);
            auto* row = new QHBoxLayout;
            row->setContentsMargins(20, 8, 20, 8);
            row->setSpacing(10);
            row->addWidget(dot(kCalendlyBlue, card));
            auto* text = new QVBoxLayout;
            text->setSpacing(1);
            //: A Calendly meeting without a title
            QLabel* title = plainwidgets::wrappedLabel(
                event.summary.value_or(tr("Meeting")), fonts::rounded(14), m_d.theme.foreground, card);
            title->setObjectName(QStringLiteral("CalendlyMeeting"));
            text->addWidget(title);
            //: Start and end time of a Calendly meeting
            QLabel* time = plainwidgets::wrappedLabel(
                tr("%1 – %2").arg(formatClockTime(event.start, use24Hour), formatClockTime(event.end, use24Hour)),
                fonts::system(11), systemcolor::withOpacity(m_d.theme.foreground, 0.5), card);
            time->setObjectName(QStringLiteral("CalendlyMeetingTime"));
            text->addWidget(time);
            row->addLayout(text, 1);
            column->addLayout(row);
            if (i + 1 < events.size())
                column->addWidget(divider(card, 20, m_d.theme));
        }
    }
    return card;
}
