#include "calendars/apple/AppleCalendarManager.h"
#include "calendars/apple/RemindersManager.h"
#include "calendars/calendly/CalendlyManager.h"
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

QWidget* cardFrame(const AppTheme& theme, QVBoxLayout** column, QWidget* parent)
{
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("CalendarSyncCard"));
    card->setStyleSheet(QStringLiteral("QFrame#CalendarSyncCard { background: %1; border-radius: 16px; }")
                            .arg(theme.card.name(QColor::HexArgb)));
    *column = new QVBoxLayout(card);
    (*column)->setContentsMargins(0, 0, 0, 0);
    (*column)->setSpacing(0);
    return card;
}

} // namespace

QWidget* CalendarSyncView::googleCard(QWidget* parent)
{
    GoogleOAuthManager& google = *m_d.google;
    QVBoxLayout* column = nullptr;
    QWidget* card = cardFrame(m_d.theme, &column, parent);
    card->setProperty("provider", QStringLiteral("google"));
    const QList<GoogleAccount> accounts = google.accounts();
    CalendarProviderRow::Fields f;
    f.icon = QStringLiteral("g.circle.fill");
    f.iconColor = kGoogleBlue;
    f.title = QStringLiteral("Google Calendar");
    if (accounts.isEmpty()) {
        //: Status of a calendar provider without an account
        f.subtitle = tr("Not connected");
        f.statusColor = m_d.theme.secondary;
        //: Button of a calendar provider without an account
        f.buttonLabel = tr("Connect");
    } else if (google.needsReauth()) {
        //: Status of Google Calendar when its grant no longer covers the calendar
        f.subtitle = tr("Reconnect required — calendar access missing");
        f.statusColor = systemcolor::orange();
        //: Button of Google Calendar when a new sign-in is needed
        f.buttonLabel = tr("Reconnect");
    } else {
        QStringList emails;
        for (const GoogleAccount& account : accounts)
            emails << account.email;
        f.subtitle = emails.join(QStringLiteral(", "));
        f.statusColor = google.fetchError() ? systemcolor::red() : systemcolor::green();
        //: Button that opens the Google accounts sheet
        f.buttonLabel = tr("Manage");
    }
    column->addWidget(new CalendarProviderRow(
        f, m_d.theme, [this] { showGoogleSheet(); }, card));
    // The last failure of any kind, and the events' own when a later success
    // of another request (the calendar list) cleared the first.
    QStringList errors;
    for (const std::optional<QString>& error : { google.errorMessage(), google.fetchError() })
        if (error && !errors.contains(*error))
            errors << *error;
    if (!errors.isEmpty())
        addCardError(column, card, errors.join(QLatin1Char('\n')), QStringLiteral("GoogleCardError"));

    QList<ChosenCalendars> chosenByAccount;
    for (const GoogleAccount& account : accounts) {
        const QSet<QString> chosen = m_selectedIDsByAccount.value(account.id);
        ChosenCalendars shown { account.email, {} };
        for (const GoogleCalendar& calendar : m_allAccountCalendars.value(account.id)) {
            if (!chosen.isEmpty() && !chosen.contains(calendar.id))
                continue;
            std::optional<QColor> color;
            if (calendar.backgroundColor && QColor(*calendar.backgroundColor).isValid())
                color = QColor(*calendar.backgroundColor);
            //: A Google calendar without a name
            shown.calendars.append({ calendar.summary.value_or(tr("(no name)")), color });
        }
        chosenByAccount.append(shown);
    }
    showList(column, m_googleList, &m_googleRows,
        chosenRows(chosenByAccount, accounts.size() >= 2, QStringLiteral("GoogleCalendarName")));
    if (!m_googleRows.isEmpty())
        column->addSpacing(4);
    return card;
}

QWidget* CalendarSyncView::calendarCard(QWidget* parent)
{
    AppleCalendarManager& calendar = *m_d.calendar;
    QVBoxLayout* column = nullptr;
    QWidget* card = cardFrame(m_d.theme, &column, parent);
    card->setProperty("provider", QStringLiteral("calendar"));
    CalendarProviderRow::Fields f;
    f.icon = QStringLiteral("calendar");
    f.iconColor = m_d.theme.foreground;
    //: Card of the local calendar folder (.ics files) on the calendar sync page
    f.title = tr("Local Calendar");
    if (calendar.isAuthorized()) {
        const int n = int(calendar.availableCalendars().size());
        //: Status of the local calendar folder
        f.subtitle = tr("%n calendar(s) available", nullptr, n);
        f.statusColor = systemcolor::green();
        //: Reads the local calendars again
        f.buttonLabel = tr("Refresh");
    } else {
        f.subtitle = tr("Not connected");
        f.statusColor = m_d.theme.secondary;
        f.buttonLabel = tr("Connect");
    }
    AppleCalendarManager* manager = m_d.calendar;
    column->addWidget(new CalendarProviderRow(
        f, m_d.theme,
        [manager] {
            if (manager->isAuthorized()) {
                manager->loadCalendars();
                manager->fetchTodaysEvents();
            } else {
                manager->requestAccess();
            }
        },
        card));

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
    }
    showList(column, m_localList, &m_localRows, rows);
    return card;
}

QWidget* CalendarSyncView::remindersCard(QWidget* parent)
{
    RemindersManager& reminders = *m_d.reminders;
    QVBoxLayout* column = nullptr;
    QWidget* card = cardFrame(m_d.theme, &column, parent);
    card->setProperty("provider", QStringLiteral("reminders"));
    CalendarProviderRow::Fields f;
    f.icon = QStringLiteral("checklist");
    f.iconColor = systemcolor::orange();
    //: Card of the open to-dos of the local calendar folder
    f.title = tr("Local To-dos");
    if (reminders.isAuthorized()) {
        const int n = int(reminders.reminders().size());
        //: Status of the local to-dos
        f.subtitle = tr("%n incomplete reminder(s)", nullptr, n);
        f.statusColor = systemcolor::green();
        f.buttonLabel = tr("Refresh");
    } else {
        f.subtitle = tr("Not connected");
        f.statusColor = m_d.theme.secondary;
        f.buttonLabel = tr("Connect");
    }
    RemindersManager* manager = m_d.reminders;
    column->addWidget(new CalendarProviderRow(
        f, m_d.theme,
        [manager] {
            if (manager->isAuthorized())
                manager->fetchReminders();
            else
                manager->requestAccess();
        },
        card));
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
    QVBoxLayout* column = nullptr;
    QWidget* card = cardFrame(m_d.theme, &column, parent);
    card->setProperty("provider", QStringLiteral("outlook"));
    const QList<OutlookAccount> accounts = m_d.outlook->accounts();
    CalendarProviderRow::Fields f;
    f.icon = QStringLiteral("envelope.badge.clock");
    f.iconColor = kMicrosoftBlue;
    f.title = QStringLiteral("Outlook Calendar");
    if (accounts.isEmpty()) {
        //: Status of the Outlook card without an account
        f.subtitle = tr("Microsoft 365 / Outlook");
        f.statusColor = m_d.theme.secondary;
        f.buttonLabel = tr("Connect");
    } else {
        QStringList emails;
        for (const OutlookAccount& account : accounts)
            emails << account.email;
        f.subtitle = emails.join(QStringLiteral(", "));
        f.statusColor = m_d.outlook->fetchError() ? systemcolor::red() : systemcolor::green();
        f.buttonLabel = tr("Manage");
    }
    column->addWidget(new CalendarProviderRow(
        f, m_d.theme, [this] { showOutlookSheet(); }, card));
    if (const std::optional<QString>& error = m_d.outlook->fetchError(); error && !accounts.isEmpty())
        addCardError(column, card, *error, QStringLiteral("OutlookCardError"));

    QList<ChosenCalendars> chosenByAccount;
    for (const OutlookAccount& account : accounts) {
        const QSet<QString> chosen = m_outlookSelectedByAccount.value(account.id);
        ChosenCalendars shown { account.email, {} };
        for (const OutlookCalendar& calendar : m_outlookCalendarsByAccount.value(account.id)) {
            if (!chosen.isEmpty() && !chosen.contains(calendar.id))
                continue;
            const QColor color = calendar.hexColor ? QColor(*calendar.hexColor) : QColor();
            shown.calendars.append(
                { calendar.name, color.isValid() ? color : systemcolor::withOpacity(kMicrosoftBlue, 0.7) });
        }
        chosenByAccount.append(shown);
    }
    showList(column, m_outlookList, &m_outlookRows,
        chosenRows(chosenByAccount, accounts.size() >= 2, QStringLiteral("OutlookCalendarName")));
    if (!m_outlookRows.isEmpty())
        column->addSpacing(4);
    return card;
}

QWidget* CalendarSyncView::calendlyCard(QWidget* parent)
{
    CalendlyManager& calendly = *m_d.calendly;
    QVBoxLayout* column = nullptr;
    QWidget* card = cardFrame(m_d.theme, &column, parent);
    card->setProperty("provider", QStringLiteral("calendly"));
    CalendarProviderRow::Fields f;
    f.icon = QStringLiteral("calendar.badge.clock");
    f.iconColor = kCalendlyBlue;
    f.title = QStringLiteral("Calendly");
    if (calendly.isConnected()) {
        //: Status of Calendly when connected without a known name or e-mail
        f.subtitle = calendly.userEmail().value_or(calendly.userName().value_or(tr("Connected")));
        f.statusColor = calendly.fetchError() ? systemcolor::red() : systemcolor::green();
        //: Disconnects Calendly
        f.buttonLabel = tr("Disconnect");
    } else if (calendly.isAwaitingKeyring()) {
        f.subtitle = KeychainStore::waitingText();
        f.statusColor = systemcolor::orange();
        f.buttonLabel = tr("Connect");
    } else {
        //: Status of Calendly when not connected
        f.subtitle = tr("Scheduled meetings from Calendly");
        f.statusColor = m_d.theme.secondary;
        f.buttonLabel = tr("Connect");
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
            QLabel* time = plainwidgets::wrappedLabel(formatClockRange(event.start, event.end, use24Hour),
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
