#include "chat/views/DiscordCardView.h"

#include "chat/DiscordManager.h"
#include "chat/views/ChatCardParts.h"
#include "integrations/views/IntegrationCardParts.h"
#include "platform/SettingsCatalog.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QVBoxLayout>

using namespace chatparts;

namespace {

// Discord's blurple, for the avatar.
QColor discordTint() { return QColor::fromRgbF(0.35f, 0.40f, 0.90f); }

} // namespace

DiscordCardView::DiscordCardView(DiscordManager& discord, const Context& context, QWidget* parent)
    : ChatServiceCard(discord, QStringLiteral("Discord"),
        { &settings::discordDefaultDurationMinutes, &settings::discordSendConfirmation,
            &settings::discordPollIntervalSeconds, &settings::discordQueryEnabled, &settings::discordNotesEnabled },
        context, parent)
{
    m_serverRows = makeKeptList([this](int row, QWidget* parent) {
        return row < m_shownGuilds.size() ? serverRow(m_shownGuilds.at(row), parent) : new QWidget(parent);
    });
    m_serverRows->setHairlineInset(16);
    finishSetup();
}

QString DiscordCardView::tokenScript()
{
    return QStringLiteral(
        "(()=>{let t;webpackChunkdiscord_app.push([[Symbol()],{},e=>{for(const m of Object.values(e.c)){const "
        "x=m?.exports;const fn=x?.default?.getToken??x?.getToken;if(typeof fn!=='function')continue;const "
        "v=fn();if(typeof v==='string'&&v.length>50){t=v;break}}}]);return t})()");
}

QString DiscordCardView::displayName(const QString& userName, const std::optional<QString>& discriminator)
{
    if (discriminator && *discriminator != QLatin1String("0"))
        return userName + QLatin1Char('#') + *discriminator;
    return userName;
}

void DiscordCardView::pasteAndConnect()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data || !data->hasText())
        return;
    const QString token = clipboard->text().trimmed();
    manager().setStagedToken(token);
    if (!token.isEmpty())
        manager().verify(token);
}

void DiscordCardView::selectServer(const QString& guildID)
{
    manager().setSelectedGuildID(guildID);
    manager().setSelectedChannelIDs({});
}

void DiscordCardView::buildSessionBlock(QVBoxLayout* column, QWidget* owner)
{
    if (!manager().isConnected()) {
        addSignInBlock(column, owner, [this](QVBoxLayout* signIn, QWidget* box) {
            buildTokenStep(signIn, box);
            buildPasteRow(signIn, box);
            if (const auto& error = manager().verifyError())
                signIn->addWidget(makeIntegrationErrorLine(*error, box));
        });
        return;
    }
    QStringList names;
    if (const auto& name = manager().userName())
        names << displayName(*name, manager().discriminator());
    column->addWidget(accountSection(
        discordTint(), names, manager().tokenExpired(), manager().lastError().value_or(QString()),
        [this](QVBoxLayout* reauth, QWidget* holder) {
            QLabel* note = textLabel(
                //: Shown while Discord refuses the stored token
                tr("Session expired — paste a new token to reconnect."), fonts::system(12), theme().secondary, holder);
            note->setWordWrap(true);
            reauth->addWidget(note);
            buildTokenStep(reauth, holder);
            buildPasteRow(reauth, holder);
        },
        [this] { signOut(); }, owner));
}

void DiscordCardView::buildTokenStep(QVBoxLayout* column, QWidget* owner)
{
    const AppTheme& t = theme();
    QVBoxLayout* step = signInStep(
        //: Sign-in step of the Discord card
        tr("Get your Discord token"),
        {
            //: Discord sign-in instruction; the address is Discord's web app
            tr("Open Discord in Chrome or Firefox (discord.com/app)"),
            consoleStep(),
            //: Discord sign-in instruction
            tr("Run this, then copy the token it prints:"),
        },
        1, 10, t, owner);
    step->addWidget(new ChatCopyableCommand(tokenScript(), t, owner));
    QLabel* hint = textLabel(
        //: Discord sign-in hint; Network and Authorization are the browsers' own words
        tr("No console access? Open the Network tab, reload, click any request to discord.com/api and copy its "
           "Authorization header instead."),
        fonts::system(11), t.secondary, owner);
    hint->setWordWrap(true);
    step->addWidget(hint);
    column->addLayout(step);
}

void DiscordCardView::buildPasteRow(QVBoxLayout* column, QWidget* owner)
{
    const AppTheme& t = theme();
    const bool busy = manager().isVerifying();
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    FaceButton::Face face;
    if (busy) {
        //: The Discord paste button while the token is being checked
        face.text = tr("Connecting…");
    } else {
        face.symbol = QStringLiteral("doc.on.clipboard");
        face.symbolSize = 12;
        //: Button that takes the Discord token from the clipboard and signs in
        face.text = tr("Paste Token");
    }
    face.font = fonts::rounded(12, QFont::DemiBold);
    face.foreground = Qt::white;
    face.fill = busy ? systemcolor::withOpacity(Qt::gray, 0.4) : t.accent;
    face.corner = 8;
    face.insets = QMargins(12, 7, 12, 7);
    face.disabledOpacity = 1.0;
    auto* paste = new FaceButton(face, owner);
    paste->setObjectName(QStringLiteral("DiscordPasteButton"));
    paste->setEnabled(!busy);
    connect(paste, &QAbstractButton::clicked, this, &DiscordCardView::pasteAndConnect);
    row->addWidget(paste);
    if (busy)
        row->addWidget(spinner(QStringLiteral("DiscordVerifySpinner"), owner));
    const QString staged = manager().stagedToken();
    QLabel* status = staged.isEmpty()
        //: Status of a token field before anything was pasted
        ? textLabel(tr("Nothing pasted yet"), fonts::system(11), t.secondary, owner)
        : textLabel(IntegrationPasteField::preview(staged), fonts::monospaced(11), t.secondary, owner);
    status->setObjectName(QStringLiteral("DiscordPasteStatus"));
    row->addWidget(status);
    row->addStretch(1);
    column->addLayout(row);
}

QWidget* DiscordCardView::serverPicker(QWidget* owner)
{
    const AppTheme& t = theme();
    QVBoxLayout* column = nullptr;
    QWidget* box = pickerBlock(
        QStringLiteral("DiscordServerPicker"),
        //: Heading of the Discord server picker
        tr("Server"), QStringLiteral("DiscordServerRefresh"),
        //: Tooltip of the Discord server picker's reload button
        tr("Refresh server list"), [this] { manager().fetchGuilds(); }, &column, owner);

    if (manager().availableGuilds().isEmpty()) {
        // After a failure nothing is known of the list: the account section says why.
        if (lastFailure().isEmpty()) {
            //: The Discord server picker when the list is empty
            QLabel* empty = textLabel(tr("No servers found."), fonts::system(12), t.secondary, box);
            empty->setObjectName(QStringLiteral("DiscordServersEmpty"));
            empty->setContentsMargins(16, 0, 16, 14);
            column->addWidget(empty);
        } else {
            column->addSpacing(6);
        }
        return box;
    }
    const std::optional<QString>& chosen = manager().selectedGuildID();
    m_shownGuilds = manager().availableGuilds();
    QStringList keys;
    keys.reserve(m_shownGuilds.size());
    for (const DiscordGuild& guild : std::as_const(m_shownGuilds))
        keys << guild.id + QChar(0x1f) + guild.name + (chosen && *chosen == guild.id ? QStringLiteral("+") : QString());
    m_serverRows->setKeys(keys);
    m_serverRows->attach(column);
    column->addSpacing(6);
    return box;
}

QWidget* DiscordCardView::serverRow(const DiscordGuild& guild, QWidget* parent)
{
    const AppTheme& t = theme();
    const std::optional<QString>& chosen = manager().selectedGuildID();
    FaceButton::Face face;
    face.text = guild.name;
    face.font = fonts::rounded(13);
    face.foreground = t.foreground;
    face.fill = Qt::transparent;
    face.expands = true;
    face.insets = QMargins(16, 10, 16, 10);
    face.spacing = 8;
    const bool ticked = chosen && *chosen == guild.id;
    // An unticked row keeps the mark's room, so every name starts at the left.
    face.trailingSymbol = QStringLiteral("checkmark");
    face.trailingSymbolSize = 12;
    face.trailingColor = ticked ? t.accent : QColor(Qt::transparent);
    auto* row = new FaceButton(face, parent);
    row->setObjectName(QStringLiteral("DiscordServerRow"));
    row->setProperty("id", guild.id);
    row->setProperty("ticked", ticked);
    const QString id = guild.id;
    connect(row, &QAbstractButton::clicked, this, [this, id] { selectServer(id); });
    return row;
}

void DiscordCardView::buildSessionBlocks(QVBoxLayout* column, QWidget* owner)
{
    column->addWidget(serverPicker(owner));
    if (manager().selectedGuildID())
        column->addWidget(channelPicker(owner));
}

bool DiscordCardView::canRefreshChannels() const { return manager().selectedGuildID().has_value(); }

QString DiscordCardView::lastFailure() const { return manager().lastError().value_or(QString()); }

void DiscordCardView::refreshChannels()
{
    if (const auto& guild = manager().selectedGuildID())
        manager().fetchChannels(*guild);
}

ChatCardView::Texts DiscordCardView::texts() const
{
    Texts texts;
    //: The Discord channel picker when the server has no text channel
    texts.noChannels = tr("No text channels found.");
    //: Summary of the Discord channel picker when every channel is watched
    texts.allChannels = tr("Monitoring all channels in this server.");
    // An example message: shown as it is written in the chat.
    texts.noteSummaryLine = QStringLiteral("note: your note text  ← reply to task message");
    //: Command group of the Discord card
    texts.noteGroupTitle = tr("Add a note (reply to task message)");
    //: Help of the create commands; the quoted words are the commands and stay in English
    texts.createHelp
        = tr("Prefix required: \"create task\", \"add task\", or \"new task\". Duration defaults to the value set "
             "below.");
    //: Help of the Discord questions; the quoted words are the commands and stay in English
    texts.queryHelp = tr("\"current\" shows the active task + notes. \"next\" shows the upcoming task.");
    //: Help of Discord's note replies; "note:" stays in English
    texts.noteHelp
        = tr("Reply to any Quorent-created task message with \"note:\" to attach a note. You'll get 👍📝 to confirm.");
    return texts;
}
