#pragma once

// Parts every integration settings card shares, so the cards look alike.
// They hold no state of their own beyond what they show and talk to no
// service: the card places them and supplies the actions.
//
//   IntegrationPasteField        a captioned token field filled only from the
//                                clipboard; shows at most the first 4
//                                characters of what it holds, then "…".
//   IntegrationHowToStep         one numbered line of a "How it works" list.
//   makeIntegrationHowTo         the "How it works" box with its numbered steps.
//   makeIntegrationConnectedBadge  the green dot and "Connected" of an account row,
//                                  or a red dot and "Sign-in refused" or
//                                  "Request failed".
//   makeIntegrationSignOutButton   the red "Sign Out" button; the card connects
//                                  clicked() to its own sign-out sequence.
//   makeIntegrationErrorLine     a red mark and a message, shown verbatim.
//   makeIntegrationBox           the rounded card-coloured box the sections sit in.
//   redrawIntegrationContent     draws a card's content afresh.
//   fetchWhenSignInArrives       asks a shown card's client for its lists once
//                                the keyring hands over the stored sign-in.
//   addIntegrationConnectIntro, addIntegrationConnectRow
//                                the opening and the Connect button of a
//                                connect box.
//   makeIntegrationAccountRow, addIntegrationSignOutRow
//                                the account box of a connected card.
//   makeIntegrationListHeader, makeIntegrationListError, makeIntegrationListEmpty
//                                the head, failure line and empty line of a
//                                card's list of items.
//   addIntegrationFilterHead, addIntegrationFilterToggle
//                                the head and the check box rows of a card's
//                                filter box.
//   lcIntegrationViews           what a card shows, at debug level, so a run
//                                of the app can be followed from outside.
//
// Colours come from the card's AppTheme. Texts from a service are shown as
// plain text.

#include "ui/AppTheme.h"
#include "ui/FaceWidgets.h"
#include "ui/KeyedRowList.h"

#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcIntegrationViews)

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

class IntegrationPasteField : public QWidget {
    Q_OBJECT
public:
    IntegrationPasteField(const QString& label, const AppTheme& theme, QWidget* parent = nullptr);

    QString value() const { return m_value; }
    // Shows `value` without telling valueChanged (the owner's own value).
    void setValue(const QString& value);
    // What the status shows for a value: empty for none, else at most its
    // first 4 characters and "…", so a token never shows on screen.
    static QString preview(const QString& value);

    QAbstractButton* pasteButton() const { return m_paste; }

public slots:
    // Takes the clipboard's text, trimmed; does nothing when it holds no text.
    void paste();

signals:
    void valueChanged(const QString& value);

private:
    void showValue();

    AppTheme m_theme;
    QString m_value;
    QAbstractButton* m_paste;
    QLabel* m_tick;
    QLabel* m_status;
};

class IntegrationHowToStep : public QWidget {
    Q_OBJECT
public:
    // `n` is shown verbatim ("1", "2", …); `text` wraps and is never cut.
    IntegrationHowToStep(const QString& n, const QString& text, const AppTheme& theme, QWidget* parent = nullptr);
};

// The box headed "How it works" that lists `steps`, numbered from 1.
QWidget* makeIntegrationHowTo(const QStringList& steps, const AppTheme& theme, QWidget* parent = nullptr);
// How an account's link to its service stands, as its badge says it.
enum class IntegrationLink {
    connected,
    // The service refused the stored sign-in.
    signInRefused,
    // The last request failed otherwise (unreachable, an error status, an
    // answer that could not be read): the card shows why.
    failed,
};
// Says "Connected" only while `link` is connected.
QWidget* makeIntegrationConnectedBadge(
    const AppTheme& theme, QWidget* parent = nullptr, IntegrationLink link = IntegrationLink::connected);
// `text` and `name` in place of "Sign Out" and its name, when given.
QAbstractButton* makeIntegrationSignOutButton(
    QWidget* parent = nullptr, const QString& text = {}, const QString& name = {});
// Object name "IntegrationErrorText" on the message label.
QWidget* makeIntegrationErrorLine(const QString& message, QWidget* parent = nullptr);
// The frame of a service card: `card` gets a column with 30-point margins
// that starts with a header titled `title`, whose close button calls `close`.
// Returns that column.
QVBoxLayout* makeIntegrationCardFrame(
    QWidget* card, const QString& title, const AppTheme& theme, const std::function<void()>& close);
// A scrolling column that fills the rest of the card's column, its content
// inset 4 points at the sides and `top`/`bottom` points at the ends.
QVBoxLayout* addIntegrationScrollColumn(QVBoxLayout* cardColumn, QWidget* card, int top, int bottom);
// A capsule with a plain text, `sidePadding` pixels either side of it: status
// chips and count badges.
QLabel* makeIntegrationChip(const QString& text, const QFont& font, const QColor& textColor, const QColor& fillColor,
    int sidePadding, QWidget* parent = nullptr);
// The face of a card's Connect button: white on the accent once `ready`,
// on grey before.
FaceButton::Face makeIntegrationConnectFace(const AppTheme& theme, bool ready);
// A box with the theme's card colour and 14 px corners; `column` gets its
// content (spacing and margins as given).
QWidget* makeIntegrationBox(
    const AppTheme& theme, QVBoxLayout** column, int padding, int spacing, QWidget* parent = nullptr);
// Draws a card's content afresh: `build` fills the column of a new widget (no
// margins, `spacing` between the sections, a stretch after them) that takes
// the place of `content` in `holder` and shows at once, not on the layout's
// next turn. The old content may hold the button whose click led here: it is
// hidden now and deleted later.
void redrawIntegrationContent(
    QWidget*& content, QVBoxLayout* holder, int spacing, const std::function<void(QVBoxLayout*)>& build);

// Says at debug level what `card` (its object name, and a tab's name after
// it) shows of its client's sign-in: waiting for the keyring, connected (or
// refused), or the connect box.
void logIntegrationSignIn(const QString& card, bool awaitingKeyring, bool connected, bool signInRefused = false);

// Calls `fetch` each time `client`'s read of its stored sign-in from the
// keyring ends while `card` is shown: a card opened before the keyring
// answered asks for its lists then, as its opening would have.
template <typename Client> void fetchWhenSignInArrives(QWidget* card, Client* client, std::function<void()> fetch)
{
    auto awaiting = std::make_shared<bool>(client->isAwaitingKeyring());
    QObject::connect(client, &Client::stateChanged, card, [card, client, awaiting, fetch = std::move(fetch)] {
        const bool answered = std::exchange(*awaiting, client->isAwaitingKeyring()) && !*awaiting;
        if (answered && card->isVisible())
            fetch();
    });
}

// The opening of a connect box: `title` over the wrapped line `howTo`.
void addIntegrationConnectIntro(
    QVBoxLayout* column, const QString& title, const QString& howTo, const AppTheme& theme, QWidget* parent);
// The Connect button "<prefix>ConnectButton", reading `verifyingText` while
// `verifying` and `connectText` before, enabled once `ready` and not
// verifying; while verifying the busy bar "<prefix>VerifySpinner" stands
// beside it. The card connects the returned button's clicked().
QAbstractButton* addIntegrationConnectRow(QVBoxLayout* column, const QString& prefix, bool ready, bool verifying,
    const QString& connectText, const QString& verifyingText, const AppTheme& theme, QWidget* parent);
// The account row of a connected card: the service's tile (`symbol` in
// `tint`), the account `name` (object name `nameObjectName`) over `detail`,
// and the badge of `link`. The tile's fill is the tint at `tileOpacity`.
QWidget* makeIntegrationAccountRow(const QString& symbol, const QColor& tint, const QString& name,
    const QString& nameObjectName, const QString& detail, const AppTheme& theme, QWidget* parent,
    IntegrationLink link = IntegrationLink::connected, qreal tileOpacity = 0.15);
// A centred Sign Out button (or one reading `text`, named `name`) with room
// above and below; the card connects it.
QAbstractButton* addIntegrationSignOutRow(
    QVBoxLayout* column, QWidget* parent, const QString& text = {}, const QString& name = {});
// The head of a card's list: `title` and, at the right, the busy bar
// `spinnerName` while `busy`, else a refresh button `refreshName` with the
// tooltip `refreshTip`, put in `*refresh` for the card to connect (null
// while busy).
QWidget* makeIntegrationListHeader(const QString& title, bool busy, const QString& spinnerName,
    const QString& refreshName, const QString& refreshTip, QAbstractButton** refresh, const AppTheme& theme,
    QWidget* parent);
// A list's failure line, inset as the list's rows are.
QWidget* makeIntegrationListError(const QString& message, QWidget* parent);
// A list's line when it holds nothing, named `name`.
QLabel* makeIntegrationListEmpty(const QString& text, const QString& name, const AppTheme& theme, QWidget* parent);
// The head of a filter box ("<prefix>FilterBox"): the button over the whole
// row ("<prefix>FilterButton", reading `text`) that opens and closes the list,
// the chip `countText` ("<prefix>FilterCount",
// `chipPadding` either side, placed with `chipAlignment`) unless it is empty,
// and a chevron that shows whether the list is `open`. The card connects the
// returned button.
QAbstractButton* addIntegrationFilterHead(QVBoxLayout* box, const QString& prefix, const QString& text,
    const QString& countText, bool open, const AppTheme& theme, QWidget* parent, int chipPadding = 7,
    Qt::Alignment chipAlignment = {});
// A text field named `name` on a faint fill, in `font`, holding `value`
// under `placeholder`.
QLineEdit* makeIntegrationTextField(const QString& name, const QString& placeholder, const QString& value,
    const QFont& font, const AppTheme& theme, QWidget* parent);
// A button that shows only the symbol `symbol`, `size` points, in `color`.
FaceButton* makeIntegrationSymbolButton(const QString& symbol, int size, const QColor& color, QWidget* parent);
// Scrolls the scroll area `widget` lies in so that as much of it shows as fits,
// its top first; nothing when it is not on screen.
void revealIntegrationWidget(QWidget* widget);
// A divider and a check box row of a filter list: `text`, named `name`,
// holding `id` in its "id" property. The card connects it.
QCheckBox* addIntegrationFilterToggle(QVBoxLayout* box, const QString& text, const QString& name, const QString& id,
    bool checked, const AppTheme& theme, QWidget* parent);
