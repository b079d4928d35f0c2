/*
 * Draws the sheet for linking Google accounts from the state a GoogleOAuthManager holds, and
 * redraws it whole on the manager's signals. Actions such as chooseAccount and disconnectSelected
 * change the manager, not the widgets, and the change comes back through the signals connected in
 * the constructor. A new selection goes through selectionChanged, which asks for an access token,
 * then fetchCalendars, which hands its answer to the manager for rebuild to read. The card itself
 * keeps the missing-token message, the confirmation callback and pointers to some current widgets.
 * The constructor draws but requests nothing; appear() starts the first fetch.
 */
#include "calendars/views/GoogleAuthCard.h"

#include "calendars/views/CalendarListRows.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/PlainWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

bool askToDisconnect(QWidget* over)
{
    QMessageBox box(over);
    box.setIcon(QMessageBox::Warning);
    box.setTextFormat(Qt::PlainText);
    //: Confirmation before a Google account is removed from the calendar sync page
    box.setText(GoogleAuthCard::tr("Are you sure you want to disconnect this Google account?\nYour calendar data for "
                                   "this account will be removed from Quorent."));
    //: Button of the confirmation that removes the Google account
    QPushButton* yes = box.addButton(GoogleAuthCard::tr("Disconnect"), QMessageBox::DestructiveRole);
    box.addButton(QMessageBox::Cancel);
    // Blocks in an event loop of its own until the box closes. Escape and the window's close
    // button count as Cancel, so only a click on the destructive button returns true.
    box.exec();
    return box.clickedButton() == yes;
}

} // namespace

GoogleAuthCard::GoogleAuthCard(
    GoogleOAuthManager& manager, const AppTheme& theme, std::function<void()> onBack, QWidget* parent)
    : CalendarAccountSheet(QStringLiteral("GoogleAuthCard"), theme, std::move(onBack), parent)
    , m_manager(manager)
    , m_confirm(&askToDisconnect)
{
    const auto redraw = [this] { rebuild(); };
    connect(&manager.accountsManager(), &GoogleAccountsManager::accountsChanged, this, redraw);
    connect(&manager, &GoogleOAuthManager::selectedAccountChanged, this,
        [this](const std::optional<GoogleAccount>& account) { selectionChanged(account); });
    connect(&manager, &GoogleOAuthManager::calendarsChanged, this, redraw);
    connect(&manager, &GoogleOAuthManager::selectedCalendarIDsChanged, this, redraw);
    connect(&manager, &GoogleOAuthManager::authorizedChanged, this, redraw);
    connect(&manager, &GoogleOAuthManager::signingInChanged, this, redraw);
    connect(&manager, &GoogleOAuthManager::errorMessageChanged, this, redraw);
    connect(&manager, &CalendarProvider::keyringStateChanged, this, redraw);
    connect(&manager, &GoogleOAuthManager::signedIn, this, redraw);
    rebuild();
}

// The base destructor could no longer reach this override, as virtual calls there stop at the base
// class, so the sign-in is stopped here.
GoogleAuthCard::~GoogleAuthCard() { stopSignIn(); }

void GoogleAuthCard::stopSignIn()
{
    if (m_manager.isSigningIn())
        m_manager.stopAuthorization();
}

void GoogleAuthCard::appear()
{
    const QList<GoogleAccount> accounts = m_manager.accounts();
    const std::optional<GoogleAccount> selected = m_manager.selectedAccount();
    // With neither accounts nor a selection, or with calendars already loaded for the selection,
    // no branch runs and the sheet stays as drawn.
    if (!selected && !accounts.isEmpty())
        m_manager.selectAccount(accounts.first());
    else if (selected && m_manager.calendars().isEmpty())
        // Nothing to choose from yet: ask for the list instead of an empty sheet.
        selectionChanged(selected);
}

void GoogleAuthCard::addAccount() { m_manager.startAuthorization(); }

void GoogleAuthCard::chooseAccount(int index)
{
    const QList<GoogleAccount> accounts = m_manager.accounts();
    // The index counts in accounts(), the order in which rebuild() filled the picker; -1 or a
    // position past the end is ignored.
    if (index < 0 || index >= accounts.size())
        return;
    // Picking the entry already selected is no change of selection, so the token check and the
    // fetch are run directly, which makes it a way to retry.
    if (m_manager.selectedAccount() == accounts.at(index))
        selectionChanged(accounts.at(index));
    else
        m_manager.selectAccount(accounts.at(index));
}

// Redraws at once, and again when the token answer arrives. The token only has to exist: its value
// goes unused here, and fetchCalendars gets the account. Without an account there is just the
// redraw.
void GoogleAuthCard::selectionChanged(const std::optional<GoogleAccount>& account)
{
    if (account) {
        // The keyring is asked without waiting for it; the sheet is drawn again with its answer.
        m_manager.withAccessToken(*account, this, [this, account = *account](const std::optional<QString>& token) {
            if (token) {
                m_keychainError.reset();
                fetchCalendars(account);
            } else {
                //: Shown on the Google accounts sheet; %1 is the e-mail, %2 the account id
                m_keychainError = tr("No access token found in the keyring for account %1 (%2). Please reconnect "
                                     "this account.")
                                      .arg(account.email, account.id);
            }
            rebuild();
        });
    }
    rebuild();
}

void GoogleAuthCard::fetchCalendars(const GoogleAccount& account)
{
    // The answer can arrive after the card is gone, hence the weak pointer; the queued step tests
    // it again before touching members.
    QPointer<GoogleAuthCard> self(this);
    m_manager.fetchCalendars(account, [self, account](QList<GoogleCalendar> calendars) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, account, calendars] {
                // An answer for an account no longer selected is dropped.
                if (!self || self->m_manager.selectedAccount() != account)
                    return;
                // The calendars go in before the ticks that refer to them. The change signals of
                // both lead to rebuild(), so no redraw is called here.
                self->m_manager.setCalendars(calendars);
                // Nothing stored is no choice made: every calendar shows ticked.
                self->m_manager.setSelectedCalendarIDs(self->m_manager.chosenCalendarIDs(account.id, calendars));
            },
            Qt::QueuedConnection);
    });
}

void GoogleAuthCard::setCalendarChosen(const QString& calendarID, bool on)
{
    const std::optional<GoogleAccount> account = m_manager.selectedAccount();
    if (!account)
        return;
    // Works on a copy of the current choice: with {a, b} ticked, turning b off gives {a}.
    QSet<QString> ids = m_manager.selectedCalendarIDs();
    if (on)
        ids.insert(calendarID);
    else
        ids.remove(calendarID);
    // The live set decides the ticks on the sheet; the saved one is filed under the account id,
    // the same key fetchCalendars passes to chosenCalendarIDs. Updating just one would let the two
    // drift apart.
    m_manager.setSelectedCalendarIDs(ids);
    m_manager.saveSelectedCalendarIDs(ids, account->id);
    // Today's events follow the new choice at once.
    m_manager.refreshTodaysEvents();
}

void GoogleAuthCard::disconnectSelected()
{
    // Copied before the question is asked: the dialog runs an event loop in which the selection
    // could change, and the account removed must be the one selected at the click. An empty
    // m_confirm removes nothing.
    const std::optional<GoogleAccount> account = m_manager.selectedAccount();
    if (!account || !m_confirm || !m_confirm(this))
        return;
    m_manager.disconnect(*account);
    const QList<GoogleAccount> left = m_manager.accounts();
    // With A and B linked, disconnecting A selects B; disconnecting the last account passes
    // nullopt.
    m_manager.selectAccount(left.isEmpty() ? std::nullopt : std::optional<GoogleAccount>(left.first()));
    rebuild();
}

QList<QCheckBox*> GoogleAuthCard::calendarToggles() const
{
    // Found by the object name rebuild() gives each toggle, so the list follows the current
    // content and needs no member to reset.
    return content() ? content()->findChildren<QCheckBox*>(QStringLiteral("GoogleCalendarToggle"))
                     : QList<QCheckBox*>();
}

// Builds the widgets anew from the manager's state, so anything that must survive a redraw belongs
// in the manager or a member, not in a widget.
void GoogleAuthCard::rebuild()
{
    QVBoxLayout* column = renewContent(QMargins(28, 5, 28, 0));
    const AppTheme& t = theme();
    QWidget* page = content();
    //: Returns from the Google accounts sheet to the calendar sync page
    column->addWidget(
        makeBackButton(tr("Back"), 17, QMargins(0, 8, 0, 0), QStringLiteral("GoogleBack")), 0, Qt::AlignLeft);

    //: Title of the Google accounts sheet
    column->addWidget(
        plainwidgets::wrappedLabel(tr("Google Accounts"), fonts::system(22, QFont::Bold), t.foreground, page));

    // Greys and disables the button while a sign-in runs, so a second click can't start another on
    // top of it.
    const bool adding = m_manager.isSigningIn();
    FaceButton::Face addFace = solidFace(QStringLiteral("plus"), 16,
        //: Starts the browser sign-in that links another Google account
        tr("Add Google Account"), fonts::system(16, QFont::DemiBold), adding ? QColor(Qt::gray) : t.accent, 10,
        QMargins(12, 10, 12, 10));
    addFace.expands = true;
    auto* add = new FaceButton(addFace, page);
    add->setObjectName(QStringLiteral("GoogleAddAccount"));
    add->setEnabled(!adding);
    connect(add, &QAbstractButton::clicked, this, [this] { addAccount(); });
    m_add = add;
    column->addWidget(add);
    if (adding) {
        //: Shown while the Google sign-in waits in the browser
        column->addWidget(plainwidgets::wrappedLabel(
            tr("Complete the Google sign-in in your browser..."), fonts::system(14), t.secondary, page));
    }

    const QList<GoogleAccount> accounts = m_manager.accounts();
    const std::optional<GoogleAccount> selected = m_manager.selectedAccount();
    // These two are created only under conditions, so they are cleared first; otherwise picker()
    // and disconnectButton() would hand out widgets of the previous content. m_add is replaced on
    // each pass.
    m_picker = nullptr;
    m_disconnect = nullptr;
    if (!accounts.isEmpty()) {
        m_picker = new QComboBox(page);
        m_picker->setObjectName(QStringLiteral("GoogleAccountPicker"));
        //: Label of the picker of linked Google accounts
        m_picker->setAccessibleName(tr("Google Account"));
        m_picker->setFixedWidth(320);
        // Matched by id: with accounts a, b, c and b selected, current becomes 1. Without a match
        // it stays 0, so the picker shows the first account even when none is selected.
        int current = 0;
        for (int i = 0; i < accounts.size(); ++i) {
            m_picker->addItem(accounts.at(i).email);
            if (selected && accounts.at(i).id == selected->id)
                current = i;
        }
        m_picker->setCurrentIndex(current);
        // Unlike currentIndexChanged, activated reports only the user's picks, so setting the
        // index during a redraw can't loop back into chooseAccount. It also fires for the entry
        // already shown.
        connect(m_picker, &QComboBox::activated, this, [this](int index) { chooseAccount(index); });
        column->addWidget(m_picker);
        if (selected) {
            auto* disconnect
                = new FaceButton(solidFace(QStringLiteral("trash"), 16,
                                     //: Removes the selected Google account (after a confirmation)
                                     tr("Disconnect Account"), fonts::system(16, QFont::DemiBold),
                                     systemcolor::withOpacity(systemcolor::red(), 0.9), 11, QMargins(18, 9, 18, 9)),
                    page);
            disconnect->setObjectName(QStringLiteral("GoogleDisconnect"));
            connect(disconnect, &QAbstractButton::clicked, this, [this] { disconnectSelected(); });
            m_disconnect = disconnect;
            column->addWidget(disconnect, 0, Qt::AlignLeft);
        }
    }
    const auto addError = [&](const QString& text, const QString& name) {
        QLabel* label = plainwidgets::wrappedLabel(text, fonts::system(13, QFont::DemiBold), systemcolor::red(), page);
        label->setObjectName(name);
        label->setContentsMargins(8, 8, 8, 8);
        // HexArgb keeps the alpha; the default #RRGGBB form would drop it and paint solid red
        // behind the red text.
        label->setStyleSheet(QStringLiteral("background: %1; border-radius: 11px;")
                                 .arg(systemcolor::withOpacity(systemcolor::red(), 0.13).name(QColor::HexArgb)));
        column->addWidget(label);
    };
    // The three failures are independent and can show together: the keyring, the account's missing
    // token, the service.
    if (const std::optional<QString>& error = m_manager.keyringError())
        addError(*error, QStringLiteral("GoogleKeyringError"));
    if (m_keychainError)
        addError(*m_keychainError, QStringLiteral("GoogleKeychainError"));
    if (const std::optional<QString>& error = m_manager.errorMessage())
        addError(*error, QStringLiteral("GoogleServiceError"));

    if (selected && !m_manager.calendars().isEmpty()) {
        //: Heading of the Google calendar toggles
        column->addWidget(
            plainwidgets::wrappedLabel(tr("Choose Calendars"), fonts::system(16, QFont::DemiBold), t.foreground, page));
        auto* toggles = new QVBoxLayout;
        toggles->setSpacing(6);
        toggles->setContentsMargins(2, 0, 0, 3);
        const QSet<QString> chosen = m_manager.selectedCalendarIDs();
        for (const GoogleCalendar& calendar : m_manager.calendars()) {
            //: A Google calendar without a name
            auto* toggle = new QCheckBox(calendar.summary.value_or(tr("(no name)")), page);
            toggle->setObjectName(QStringLiteral("GoogleCalendarToggle"));
            toggle->setProperty("calendarID", calendar.id);
            // A missing or unparsable colour just leaves the toggle without its dot.
            if (calendar.backgroundColor) {
                const QColor color(*calendar.backgroundColor);
                if (color.isValid())
                    toggle->setIcon(QIcon(calendarsync::dotPixmap(color, 16)));
            }
            // Set before the signal is connected; the other way round, drawing a ticked calendar
            // would itself run setCalendarChosen, which saves and refreshes.
            toggle->setChecked(chosen.contains(calendar.id));
            const QString id = calendar.id;
            connect(toggle, &QCheckBox::toggled, this, [this, id](bool on) { setCalendarChosen(id, on); });
            toggles->addWidget(toggle);
        }
        column->addLayout(toggles);
    }

    // Signed in, on every visit and after a restart; but a failure is the
    // news: the success is not shown under it, nor before the keyring has
    // handed over the stored sign-in, nor for an account without its token.
    const bool connected = !m_manager.isAwaitingKeyring() && m_manager.isAuthorized() && !m_manager.errorMessage()
        && !m_manager.keyringError() && !m_keychainError;
    // The first match wins; a service error or a missing token is logged as plain "not connected".
    qCDebug(lcCalendarViews).noquote() << QStringLiteral("[GoogleAuthCard] shows: %1")
                                              .arg(QLatin1String(m_manager.isAwaitingKeyring()
                                                      ? "waiting for the keyring"
                                                      : m_manager.keyringError() ? "a keyring failure"
                                                      : connected                ? "connected"
                                                                                 : "not connected"));
    // Authorized but with an error matches no branch: the error labels above speak for themselves,
    // and the prompt to connect would mislead.
    if (m_manager.isAwaitingKeyring()) {
        column->addWidget(plainwidgets::keyringWaitingLine(t, page));
    } else if (connected) {
        //: Status on the Google accounts sheet while an account is signed in
        column->addWidget(plainwidgets::wrappedLabel(
            tr("Google Calendar Connected!"), fonts::system(17, QFont::Bold), systemcolor::green(), page));
        //: Status on the Google accounts sheet while an account is signed in
        column->addWidget(
            plainwidgets::wrappedLabel(tr("You can close this window."), fonts::system(14), t.secondary, page));
    } else if (!m_manager.isAuthorized()) {
        //: Status on the Google accounts sheet before a sign-in
        column->addWidget(
            plainwidgets::wrappedLabel(tr("To view and sync your upcoming events, connect your Google account."),
                fonts::system(15), t.secondary, page));
    }
    column->addStretch(1);
}
