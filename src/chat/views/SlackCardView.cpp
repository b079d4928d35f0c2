#include "chat/views/SlackCardView.h"

#include "chat/SlackManager.h"
#include "chat/views/ChatCardParts.h"
#include "integrations/views/IntegrationCardParts.h"
#include "platform/SettingsCatalog.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace chatparts;

namespace {

// Slack's aubergine, for the avatar.
QColor slackTint() { return QColor::fromRgbF(0.44f, 0.16f, 0.55f); }

} // namespace

SlackCardView::SlackCardView(SlackManager& slack, const Context& context, QWidget* parent)
    : ChatServiceCard(slack, QStringLiteral("Slack"),
        { &settings::slackDefaultDurationMinutes, &settings::slackSendConfirmation, &settings::slackPollIntervalSeconds,
            &settings::slackQueryEnabled, &settings::slackNotesEnabled },
        context, parent)
{
    finishSetup();
}

QString SlackCardView::tokenScript()
{
    return QStringLiteral("JSON.parse(localStorage.localConfig_v2).teams[Object.keys(JSON.parse(localStorage."
                          "localConfig_v2).teams)[0]].token");
}

bool SlackCardView::canConnect() const
{
    return !manager().stagedToken().isEmpty() && !manager().stagedCookie().isEmpty();
}

void SlackCardView::connectSession() { manager().verify(manager().stagedToken(), manager().stagedCookie()); }

void SlackCardView::buildSessionBlock(QVBoxLayout* column, QWidget* owner)
{
    if (!manager().isConnected()) {
        addSignInBlock(column, owner, [this](QVBoxLayout* signIn, QWidget* box) { buildSignIn(signIn, box); });
        return;
    }
    QStringList names;
    if (const auto name = manager().userName())
        //: The Slack account row: the user's name after an at sign
        names << tr("@%1").arg(*name);
    if (const auto workspace = manager().workspaceName())
        names << *workspace;
    column->addWidget(accountSection(
        slackTint(), names, manager().tokenExpired(), manager().lastError(),
        [this](QVBoxLayout* reauth, QWidget* holder) { buildReauth(reauth, holder); }, [this] { signOut(); }, owner));
}

void SlackCardView::buildSignIn(QVBoxLayout* column, QWidget* owner)
{
    const AppTheme& t = theme();
    QVBoxLayout* tokenStep = signInStep(
        //: First sign-in step of the Slack card
        tr("Step 1 — Copy your session token"),
        {
            //: Slack sign-in instruction
            tr("Open Slack in Chrome or Firefox (app.slack.com)"),
            consoleStep(),
            //: Slack sign-in instruction; Paste and Token are the button and caption below
            tr("Run this, copy the text it prints, then click Paste under Token:"),
        },
        1, 8, t, owner);
    tokenStep->addWidget(new ChatCopyableCommand(tokenScript(), t, owner));
    //: Caption of the Slack session token field
    tokenStep->addWidget(pasteField(tr("Token"), false, owner));
    column->addLayout(tokenStep);

    column->addWidget(new HairlineDivider(systemcolor::withOpacity(t.secondary, 0.3), owner));

    QVBoxLayout* cookieStep = signInStep(
        //: Second sign-in step of the Slack card
        tr("Step 2 — Copy your session cookie"),
        {
            //: Slack sign-in instruction; the arrows lead through the browsers' developer tools
            tr("In the developer tools open Application → Cookies → https://app.slack.com (in Firefox: Storage → "
               "Cookies)"),
            //: Slack sign-in instruction; d is the cookie's name, Paste and Cookie the button and caption below
            tr("Find the cookie named \"d\", copy its value, then click Paste under Cookie:"),
        },
        4, 8, t, owner);
    //: Caption of the Slack session cookie field
    cookieStep->addWidget(pasteField(tr("Cookie"), true, owner));
    column->addLayout(cookieStep);

    if (!manager().verifyError().isEmpty())
        column->addWidget(makeIntegrationErrorLine(manager().verifyError(), owner));

    //: Button of the Slack card that checks the pasted session
    QWidget* button = sessionButton(tr("Connect"), canConnect() ? t.accent : systemcolor::withOpacity(Qt::gray, 0.4),
        QStringLiteral("SlackConnectButton"), owner);
    column->addWidget(button, 0, Qt::AlignLeft);
}

void SlackCardView::buildReauth(QVBoxLayout* column, QWidget* owner)
{
    const AppTheme& t = theme();
    QLabel* note = textLabel(
        //: Shown while Slack refuses the stored session
        tr("Session expired — paste a new token and cookie to reconnect."), fonts::system(12), t.secondary, owner);
    note->setWordWrap(true);
    column->addWidget(note);
    column->addWidget(new ChatCopyableCommand(tokenScript(), t, owner));
    column->addWidget(pasteField(tr("Token"), false, owner));
    column->addWidget(pasteField(tr("Cookie"), true, owner));
    //: Button of the Slack card that signs in again with the pasted session
    QWidget* button = sessionButton(tr("Refresh Session"),
        canConnect() ? systemcolor::orange() : systemcolor::withOpacity(Qt::gray, 0.4),
        QStringLiteral("SlackRefreshSessionButton"), owner);
    column->addWidget(button, 0, Qt::AlignLeft);
}

QWidget* SlackCardView::pasteField(const QString& caption, bool cookie, QWidget* owner)
{
    auto* field = new IntegrationPasteField(caption, theme(), owner);
    field->setObjectName(cookie ? QStringLiteral("SlackCookieField") : QStringLiteral("SlackTokenField"));
    field->setValue(cookie ? manager().stagedCookie() : manager().stagedToken());
    if (cookie)
        connect(field, &IntegrationPasteField::valueChanged, &manager(), &SlackManager::setStagedCookie);
    else
        connect(field, &IntegrationPasteField::valueChanged, &manager(), &SlackManager::setStagedToken);
    return field;
}

QWidget* SlackCardView::sessionButton(const QString& title, const QColor& fill, const QString& name, QWidget* owner)
{
    auto* holder = new QWidget(owner);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    FaceButton::Face face;
    //: A chat sign-in button while the session is being checked
    face.text = manager().isVerifying() ? tr("Verifying…") : title;
    face.font = fonts::rounded(14, QFont::DemiBold);
    face.foreground = Qt::white;
    face.fill = fill;
    face.corner = 10;
    face.insets = QMargins(20, 9, 20, 9);
    face.disabledOpacity = 1.0;
    auto* button = new FaceButton(face, holder);
    button->setObjectName(name);
    button->setEnabled(canConnect() && !manager().isVerifying());
    connect(button, &QAbstractButton::clicked, this, &SlackCardView::connectSession);
    row->addWidget(button);
    if (manager().isVerifying())
        row->addWidget(spinner(QStringLiteral("SlackVerifySpinner"), holder));
    row->addStretch(1);
    return holder;
}

void SlackCardView::buildSessionBlocks(QVBoxLayout* column, QWidget* owner) { column->addWidget(channelPicker(owner)); }

void SlackCardView::refreshChannels() { manager().fetchChannels(); }

QString SlackCardView::lastFailure() const { return manager().lastError(); }

ChatCardView::Texts SlackCardView::texts() const
{
    Texts texts;
    //: The Slack channel picker when the list is empty
    texts.noChannels = tr("No channels found. Make sure your token has channels:read scope.");
    //: Summary of the Slack channel picker when every channel is watched
    texts.allChannels = tr("Monitoring all channels you're a member of.");
    // An example message: shown as it is written in the chat.
    texts.noteSummaryLine = QStringLiteral("note: your note text  ← reply in thread");
    //: Command group of the Slack card
    texts.noteGroupTitle = tr("Add a note (reply in thread)");
    //: Help of the create commands; the quoted words are the commands and stay in English
    texts.createHelp
        = tr("Prefix required: \"create task\", \"add task\", or \"new task\". Date defaults to today. Duration "
             "defaults to the value set below.");
    //: Help of the Slack questions; the quoted words are the commands and stay in English
    texts.queryHelp
        = tr("\"current\" shows the active task + its notes. \"next\" shows the upcoming task. \"notes\" shows notes "
             "for the current task, or for a specific task by name.");
    //: Help of Slack's note replies; "note:" stays in English
    texts.noteHelp
        = tr("Reply in the thread of any Quorent-created task with \"note:\" to attach a note. You'll get 👍📝 to "
             "confirm.");
    return texts;
}
