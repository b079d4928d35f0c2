#include "calendars/views/CalendarSyncView.h"

#include "calendars/calendly/CalendlyManager.h"
#include "calendars/ics/AppleCalendarManager.h"
#include "calendars/ics/RemindersManager.h"
#include "calendars/views/CalendarAccountSheet.h"
#include "calendars/views/CalendarProviderRow.h"
#include "calendars/views/GoogleAuthCard.h"
#include "calendars/views/ProviderSymbols.h"
#include "model/Formatters.h"
#include "model/Task.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/KeyedRowList.h"
#include "ui/PlainWidgets.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <memory>

namespace {

QString chooseWithDialog(QWidget* over, const QString& current)
{
    //: Title of the dialog that picks the folder of .ics calendars
    return QFileDialog::getExistingDirectory(over, CalendarSyncView::tr("Choose the Calendar Folder"), current);
}

// The choice among an account's calendars: the stored one (an empty one
// included), else all of them.
template <typename Calendar>
QSet<QString> choiceOf(const std::optional<QSet<QString>>& stored, const QList<Calendar>& calendars)
{
    if (stored)
        return *stored;
    QSet<QString> choice;
    for (const Calendar& calendar : calendars)
        choice.insert(calendar.id);
    return choice;
}

// Keeps an account's calendars and the choice among them; with nothing
// stored, `storeAll` (when given) stores that all are chosen. An empty list
// (none had, or none could be had) is no choice to store.
template <typename Calendar>
void keepCalendars(QHash<QString, QList<Calendar>>& calendarsByAccount, QHash<QString, QSet<QString>>& chosenByAccount,
    const QString& accountID, const QList<Calendar>& calendars, const std::optional<QSet<QString>>& stored,
    const std::function<void(const QSet<QString>&)>& storeAll = {})
{
    const QSet<QString> choice = choiceOf(stored, calendars);
    calendarsByAccount.insert(accountID, calendars);
    chosenByAccount.insert(accountID, choice);
    if (!stored && !calendars.isEmpty() && storeAll)
        storeAll(choice);
}

// An Outlook account's calendars are not chosen on this page: an empty
// stored list is read as none stored.
std::optional<QSet<QString>> outlookChoice(const QSet<QString>& stored)
{
    return stored.isEmpty() ? std::nullopt : std::optional<QSet<QString>>(stored);
}

// Takes an accounts sheet off the page: hidden now, deleted later (the
// click that closes it may still run). False when none shows.
template <typename Sheet> bool dropSheet(QPointer<Sheet>& sheet)
{
    if (!sheet)
        return false;
    Sheet* gone = sheet;
    sheet = nullptr;
    gone->hide();
    gone->deleteLater();
    return true;
}

} // namespace

CalendarSyncView::CalendarSyncView(const Dependencies& d, QWidget* parent)
    : QWidget(parent)
    , m_d(d)
{
    setObjectName(QStringLiteral("CalendarSyncView"));
    registerProviderSymbols();
    if (!m_d.chooseFolder)
        m_d.chooseFolder = &chooseWithDialog;
    m_outer = new QVBoxLayout(this);
    m_outer->setContentsMargins(0, 0, 0, 0);
    m_googleList = makeList(&m_googleRows);
    m_localList = makeList(&m_localRows);
    m_outlookList = makeList(&m_outlookRows);
    const auto redraw = [this] {
        if (m_rebuildQueued)
            return;
        m_rebuildQueued = true;
        QMetaObject::invokeMethod(
            this, [this] { rebuild(); }, Qt::QueuedConnection);
    };
    if (m_d.google) {
        connect(&m_d.google->accountsManager(), &GoogleAccountsManager::accountsChanged, this, redraw);
        connect(m_d.google, &GoogleOAuthManager::needsReauthChanged, this, redraw);
        connect(m_d.google, &GoogleOAuthManager::errorMessageChanged, this, redraw);
        connect(m_d.google, &CalendarProvider::fetchErrorChanged, this, redraw);
        connect(m_d.google, &CalendarProvider::keyringStateChanged, this, redraw);
    }
    if (m_d.calendar) {
        connect(m_d.calendar, &AppleCalendarManager::authorizationChanged, this, redraw);
        connect(m_d.calendar, &AppleCalendarManager::availableCalendarsChanged, this, redraw);
        connect(m_d.calendar, &AppleCalendarManager::selectedCalendarIDsChanged, this, redraw);
        connect(m_d.calendar, &CalendarProvider::fetchErrorChanged, this, redraw);
    }
    if (m_d.reminders) {
        connect(m_d.reminders, &RemindersManager::authorizationChanged, this, redraw);
        connect(m_d.reminders, &RemindersManager::remindersChanged, this, redraw);
        connect(m_d.reminders, &RemindersManager::fetchErrorChanged, this, redraw);
    }
    if (m_d.outlook) {
        connect(m_d.outlook, &OutlookOAuthManager::accountsChanged, this, redraw);
        connect(m_d.outlook, &CalendarProvider::fetchErrorChanged, this, redraw);
        connect(m_d.outlook, &CalendarProvider::keyringStateChanged, this, redraw);
    }
    if (m_d.calendly) {
        m_calendlyConnected = m_d.calendly->isConnected();
        connect(m_d.calendly, &CalendlyManager::stateChanged, this, [this, redraw] {
            const bool connected = m_d.calendly->isConnected();
            // Connecting closes the form; disconnecting leaves it closed.
            if (connected && !m_calendlyConnected)
                m_showCalendlyConnect = false;
            m_calendlyConnected = connected;
            redraw();
        });
        connect(m_d.calendly, &CalendarProvider::todaysEventsChanged, this, redraw);
        connect(m_d.calendly, &CalendarProvider::fetchErrorChanged, this, redraw);
    }
    rebuild();
}

void CalendarSyncView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        refreshOnAppear();
}

void CalendarSyncView::refreshOnAppear()
{
    loadGoogleCalendars();
    loadOutlookCalendars();
    if (m_d.reminders && m_d.reminders->isAuthorized())
        m_d.reminders->fetchReminders();
    if (m_d.calendly && m_d.calendly->isConnected())
        m_d.calendly->fetchTodaysEvents();
}

void CalendarSyncView::loadOutlookCalendars()
{
    OutlookOAuthManager* outlook = m_d.outlook;
    if (!outlook)
        return;
    for (const OutlookAccount& account : outlook->accounts()) {
        const QList<OutlookCalendar> cached = outlook->cachedCalendars(account.id);
        const std::optional<QSet<QString>> stored = outlookChoice(outlook->selectedCalendarIDs(account.id));
        if (cached.isEmpty()) {
            QPointer<CalendarSyncView> self(this);
            outlook->fetchCalendars(account, [self, account](QList<OutlookCalendar> calendars) {
                if (self)
                    self->storeFetchedOutlookCalendars(calendars, account);
            });
            continue;
        }
        keepCalendars(m_outlookCalendarsByAccount, m_outlookSelectedByAccount, account.id, cached, stored);
    }
    rebuild();
}

void CalendarSyncView::storeFetchedOutlookCalendars(
    const QList<OutlookCalendar>& calendars, const OutlookAccount& account)
{
    // A late answer for an account disconnected meanwhile is dropped.
    if (!m_d.outlook->accounts().contains(account))
        return;
    OutlookOAuthManager* outlook = m_d.outlook;
    keepCalendars(m_outlookCalendarsByAccount, m_outlookSelectedByAccount, account.id, calendars,
        outlookChoice(outlook->selectedCalendarIDs(account.id)),
        [outlook, &account](const QSet<QString>& all) { outlook->setSelectedCalendarIDs(all, account.id); });
    rebuild();
}

void CalendarSyncView::showOutlookSheet()
{
    if (m_outlookSheet || m_sheet || !m_d.outlook)
        return;
    m_outlookSheet = new OutlookAuthCard(
        *m_d.outlook, m_d.theme, [this] { closeOutlookSheet(); }, this);
    rebuild();
}

void CalendarSyncView::closeOutlookSheet()
{
    if (dropSheet(m_outlookSheet))
        refreshOnAppear();
}

void CalendarSyncView::pressCalendly()
{
    if (!m_d.calendly)
        return;
    if (m_d.calendly->isConnected() || isCalendlyAccountWaiting()) {
        if (m_d.recordUsage)
            m_d.recordUsage(
                QStringLiteral("integration_disconnected"), { { QStringLiteral("type"), QStringLiteral("calendly") } });
        m_d.calendly->disconnectAccount();
        m_showCalendlyConnect = false;
    } else {
        m_showCalendlyConnect = !m_showCalendlyConnect;
    }
    rebuild();
}

bool CalendarSyncView::isCalendlyAccountWaiting() const
{
    return m_d.calendly && m_d.calendly->isAwaitingKeyring() && m_d.calendly->hasStoredAccount();
}

void CalendarSyncView::pasteCalendlyToken()
{
    if (!m_d.calendly)
        return;
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    m_d.calendly->connectAccount(text);
    if (m_d.recordUsage)
        m_d.recordUsage(
            QStringLiteral("integration_connected"), { { QStringLiteral("type"), QStringLiteral("calendly") } });
}

void CalendarSyncView::loadGoogleCalendars()
{
    GoogleOAuthManager* google = m_d.google;
    if (!google)
        return;
    const QList<GoogleAccount> accounts = google->accounts();
    if (!google->selectedAccount() && !accounts.isEmpty())
        google->selectAccount(accounts.first());
    for (const GoogleAccount& account : accounts) {
        const QList<GoogleCalendar> cached = google->cachedCalendars(account.id);
        const std::optional<QSet<QString>> stored = google->storedCalendarChoice(account.id);
        if (!cached.isEmpty()) {
            keepCalendars(m_allAccountCalendars, m_selectedIDsByAccount, account.id, cached, stored);
        } else {
            QPointer<CalendarSyncView> self(this);
            google->fetchCalendars(account, [self, account](QList<GoogleCalendar> calendars) {
                QMetaObject::invokeMethod(
                    self.data(),
                    [self, account, calendars] {
                        if (self)
                            self->storeFetchedGoogleCalendars(calendars, account);
                    },
                    Qt::QueuedConnection);
            });
        }
        const std::optional<GoogleAccount> selected = google->selectedAccount();
        if (selected && selected->id == account.id) {
            google->setCalendars(cached);
            google->setSelectedCalendarIDs(choiceOf(stored, cached));
        }
    }
    rebuild();
}

void CalendarSyncView::storeFetchedGoogleCalendars(const QList<GoogleCalendar>& calendars, const GoogleAccount& account)
{
    // A late answer for an account disconnected meanwhile is dropped.
    if (!m_d.google->accountsManager().accounts().contains(account))
        return;
    GoogleOAuthManager* google = m_d.google;
    keepCalendars(m_allAccountCalendars, m_selectedIDsByAccount, account.id, calendars,
        google->storedCalendarChoice(account.id),
        [google, &account](const QSet<QString>& all) { google->saveSelectedCalendarIDs(all, account.id); });
    rebuild();
}

void CalendarSyncView::showGoogleSheet()
{
    if (m_sheet || !m_d.google)
        return;
    m_sheet = new GoogleAuthCard(
        *m_d.google, m_d.theme, [this] { closeGoogleSheet(); }, this);
    loadGoogleCalendars();
    m_sheet->appear();
}

void CalendarSyncView::closeGoogleSheet()
{
    if (!dropSheet(m_sheet))
        return;
    loadGoogleCalendars();
    refreshOnAppear();
}

void CalendarSyncView::chooseCalendarFolder()
{
    if (!m_d.calendar || !m_d.defaults)
        return;
    const QString chosen = m_d.chooseFolder(window(), m_d.calendar->rootFolder());
    if (chosen.isEmpty())
        return;
    settings::localCalendarFolder.write(*m_d.defaults, chosen);
    // Reading a folder the user picked still needs the one-time consent.
    if (m_d.calendar->isAuthorized()) {
        m_d.calendar->loadCalendars();
        m_d.calendar->fetchTodaysEvents();
    } else {
        m_d.calendar->requestAccess();
    }
    if (m_d.reminders && m_d.reminders->isAuthorized())
        m_d.reminders->fetchReminders();
    rebuild();
}

void CalendarSyncView::rebuild()
{
    m_rebuildQueued = false;
    // The lists outlive the page, with the rows they have made.
    for (KeyedRowList* list : { m_googleList, m_localList, m_outlookList })
        list->detach(this);
    if (m_page) {
        m_page->hide();
        m_page->deleteLater();
    }
    if (m_sheet || m_outlookSheet) {
        m_page = nullptr;
        QWidget* sheet = m_sheet ? static_cast<QWidget*>(m_sheet.data()) : m_outlookSheet.data();
        if (m_outer->indexOf(sheet) < 0)
            m_outer->addWidget(sheet, 0, Qt::AlignHCenter | Qt::AlignTop);
        sheet->show();
        return;
    }
    m_page = buildPage();
    m_outer->addWidget(m_page, 0, Qt::AlignHCenter);
    m_page->show();
    // The new page opens where the user scrolled to: a change (a pasted
    // token's error) must not jump to the top, away from itself.
    if (auto* scroll = m_page->findChild<QScrollArea*>()) {
        QScrollBar* bar = scroll->verticalScrollBar();
        const int place = m_scrollPlace;
        // The range grows as the page is laid out; the place is taken as soon as it fits.
        auto restoring = std::make_shared<QMetaObject::Connection>();
        *restoring = connect(bar, &QScrollBar::rangeChanged, bar, [bar, place, restoring](int, int maximum) {
            bar->setValue(std::min(place, maximum));
            if (maximum >= place)
                QObject::disconnect(*restoring);
        });
        connect(bar, &QScrollBar::valueChanged, this, [this, restoring, page = m_page.data()](int value) {
            // Only the user's scrolling of the page on screen, not a page still
            // finding its place or one going away.
            if (page == m_page && page->isVisible() && !*restoring)
                m_scrollPlace = value;
        });
        // The page may be laid out already.
        bar->setValue(std::min(place, bar->maximum()));
        if (bar->maximum() >= place)
            QObject::disconnect(*restoring);
    }
}

KeyedRowList* CalendarSyncView::makeList(const QList<CalendarListRow>* rows)
{
    auto* list = new KeyedRowList(
        [this, rows](int row, QWidget* parent) {
            const CalendarListRow& shown = rows->at(row);
            QWidget* widget = calendarsync::makeRow(shown, m_d.theme, parent);
            if (shown.kind == CalendarListRow::Kind::toggle) {
                const QString id = shown.id;
                connect(widget->findChild<QCheckBox*>(), &QCheckBox::toggled, this,
                    [this, id](bool on) { toggleLocalCalendar(id, on); });
            }
            return widget;
        },
        m_d.theme, this);
    list->setSeparateRows(0);
    list->hide();
    return list;
}

void CalendarSyncView::showList(QVBoxLayout* column, KeyedRowList* list, QList<CalendarListRow>* shown,
    const QList<CalendarListRow>& rows, int spaceAfter)
{
    // The rows first: setting the keys makes the changed rows from them.
    *shown = rows;
    QStringList keys;
    keys.reserve(rows.size());
    for (const CalendarListRow& row : rows)
        keys << row.key();
    list->setKeys(keys);
    if (rows.isEmpty())
        return;
    list->attach(column);
    if (spaceAfter > 0)
        column->addSpacing(spaceAfter);
}

void CalendarSyncView::toggleLocalCalendar(const QString& id, bool on)
{
    AppleCalendarManager* manager = m_d.calendar;
    QSet<QString> ids = manager->selectedCalendarIDs();
    if (on)
        ids.insert(id);
    else
        ids.remove(id);
    manager->setSelectedCalendarIDs(ids);
    manager->saveSelection();
    manager->fetchTodaysEvents();
}

QWidget* CalendarSyncView::buildPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("CalendarSyncPage"));
    page->setFixedWidth(410);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(20, 20, 20, 8);
    header->setSpacing(8);
    auto* back = new FaceButton(calendarsync::backFace(
                                    //: Returns from the calendar sync page
                                    tr("Back"), 15, m_d.theme.accent),
        page);
    back->setObjectName(QStringLiteral("CalendarSyncBack"));
    connect(back, &QAbstractButton::clicked, this, [this] {
        if (m_d.onBack)
            m_d.onBack();
    });
    header->addWidget(back);
    header->addStretch(1);
    //: Title of the calendar sync page
    QLabel* title
        = plainwidgets::wrappedLabel(tr("Calendar Sync"), fonts::rounded(20, QFont::Bold), m_d.theme.foreground, page);
    title->setObjectName(QStringLiteral("CalendarSyncTitle"));
    header->addWidget(title);
    header->addStretch(1);
    FaceButton::Face closeFace;
    closeFace.symbol = QStringLiteral("xmark");
    closeFace.symbolSize = 15;
    closeFace.symbolColor = systemcolor::withOpacity(m_d.theme.foreground, 0.7);
    closeFace.fill = systemcolor::withOpacity(m_d.theme.foreground, 0.08);
    closeFace.circle = true;
    closeFace.insets = QMargins(8, 8, 8, 8);
    auto* close = new FaceButton(closeFace, page);
    close->setObjectName(QStringLiteral("CalendarSyncClose"));
    //: Closes the calendar sync page
    close->setAccessibleName(tr("Close"));
    connect(close, &QAbstractButton::clicked, back, &QAbstractButton::click);
    header->addWidget(close);
    column->addLayout(header);

    auto* scroll = new QScrollArea(page);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* cards = new QWidget;
    cards->setAutoFillBackground(false);
    auto* stack = new QVBoxLayout(cards);
    stack->setContentsMargins(16, 4, 16, 0);
    stack->setSpacing(12);
    if (m_d.google)
        stack->addWidget(googleCard(cards));
    if (m_d.calendar)
        stack->addWidget(calendarCard(cards));
    if (m_d.reminders)
        stack->addWidget(remindersCard(cards));
    if (m_d.outlook)
        stack->addWidget(outlookCard(cards));
    if (m_d.calendly)
        stack->addWidget(calendlyCard(cards));
    stack->addStretch(1);
    stack->addSpacing(20);
    scroll->setWidget(cards);
    column->addWidget(scroll, 1);
    return page;
}
