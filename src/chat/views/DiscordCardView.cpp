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

ChatCardView::Settings discordSettings()
{
    ChatCardView::Settings s;
    s.defaultDuration = &settings::discordDefaultDurationMinutes;
    s.sendConfirmation = &settings::discordSendConfirmation;
    s.pollInterval = &settings::discordPollIntervalSeconds;
    s.queryEnabled = &settings::discordQueryEnabled;
    s.notesEnabled = &settings::discordNotesEnabled;
    return s;
}

// Discord's blurple, for the avatar.
QColor discordTint() { return QColor::fromRgbF(0.35f, 0.40f, 0.90f); }

} // namespace

DiscordCardView::DiscordCardView(DiscordManager& discord, const Context& context, QWidget* parent)
    : ChatCardView(discord, QStringLiteral("Discord"), discordSettings(), context, parent)
    , m_discord(discord)
{
    setObjectName(QStringLiteral("DiscordCardView"));
    m_serverRows = makeKeptList([this](int row, QWidget* parent) {
        return row < m_shownGuilds.size() ? serverRow(m_shownGuilds.at(row), parent) : new QWidget(parent);
    });
    m_serverRows->setHairlineInset(16);
    connect(&discord, &DiscordManager::stateChanged, this, &DiscordCardView::rebuild);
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
    m_discord.setStagedToken(token);
    if (!token.isEmpty())
        m_discord.verify(token);
}

void DiscordCardView::selectServer(const QString& guildID)
{
    m_discord.setSelectedGuildID(guildID);
    m_discord.setSelectedChannelIDs({});
}

void DiscordCardView::signOut()
{
    recordUsage(QStringLiteral("integration_disconnected"), { { QStringLiteral("type"), QStringLiteral("discord") } });
    m_discord.disconnect();
}

void DiscordCardView::buildSessionBlock(QVBoxLayout* column, QWidget* owner)
{
    if (!m_discord.isConnected()) {
        QVBoxLayout* signIn = nullptr;
        QWidget* box = block(theme(), &signIn, QMargins(16, 16, 16, 16), 16, owner);
        box->setObjectName(QStringLiteral("ChatSignInSection"));
        buildTokenStep(signIn, box);
        buildPasteRow(signIn, box);
        if (const auto& error = m_discord.verifyError())
            signIn->addWidget(makeIntegrationErrorLine(*error, box));
        column->addWidget(box);
        return;
    }
    QStringList names;
    if (const auto& name = m_discord.userName())
        names << displayName(*name, m_discord.discriminator());
    column->addWidget(accountSection(
        discordTint(), names, m_discord.tokenExpired(), m_discord.lastError().value_or(QString()),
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
    auto* step = new QVBoxLayout;
    step->setSpacing(10);
    //: Sign-in step of the Discord card
    step->addWidget(textLabel(tr("Get your Discord token"), fonts::rounded(13, QFont::DemiBold), t.foreground, owner));
    auto* steps = new QVBoxLayout;
    steps->setSpacing(4);
    steps->addWidget(new IntegrationHowToStep(QStringLiteral("1"),
        //: Discord sign-in instruction; the address is Discord's web app
        tr("Open Discord in Chrome or Firefox (discord.com/app)"), t, owner));
    steps->addWidget(new IntegrationHowToStep(QStringLiteral("2"),
        //: Sign-in instruction of the chat cards; the keys are the browsers' own
        tr("Open the browser's developer console (Ctrl+Shift+J in Chrome, Ctrl+Shift+K in Firefox)"), t, owner));
    steps->addWidget(new IntegrationHowToStep(QStringLiteral("3"),
        //: Discord sign-in instruction
        tr("Run this, then copy the token it prints:"), t, owner));
    step->addLayout(steps);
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
    const bool busy = m_discord.isVerifying();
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
    const QString staged = m_discord.stagedToken();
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
    QWidget* box = block(t, &column, QMargins(), 0, owner);
    box->setObjectName(QStringLiteral("DiscordServerPicker"));
    auto* headerHolder = new QWidget(box);
    auto* header = new QHBoxLayout(headerHolder);
    header->setContentsMargins(16, 14, 16, 8);
    //: Heading of the Discord server picker
    header->addWidget(textLabel(tr("Server"), fonts::rounded(15, QFont::DemiBold), t.foreground, box));
    header->addStretch(1);
    FaceButton::Face refreshFace;
    refreshFace.symbol = QStringLiteral("arrow.clockwise");
    refreshFace.symbolSize = 12;
    refreshFace.foreground = t.accent;
    refreshFace.fill = Qt::transparent;
    auto* refresh = new FaceButton(refreshFace, box);
    refresh->setObjectName(QStringLiteral("DiscordServerRefresh"));
    //: Tooltip of the Discord server picker's reload button
    refresh->setToolTip(tr("Refresh server list"));
    refresh->setAccessibleName(refresh->toolTip());
    connect(refresh, &QAbstractButton::clicked, &m_discord, [this] { m_discord.fetchGuilds(); });
    header->addWidget(refresh);
    column->addWidget(headerHolder);

    if (m_discord.availableGuilds().isEmpty()) {
        //: The Discord server picker when the list is empty
        QLabel* empty = textLabel(tr("No servers found."), fonts::system(12), t.secondary, box);
        empty->setObjectName(QStringLiteral("DiscordServersEmpty"));
        empty->setContentsMargins(16, 0, 16, 14);
        column->addWidget(empty);
        return box;
    }
    const std::optional<QString>& chosen = m_discord.selectedGuildID();
    m_shownGuilds = m_discord.availableGuilds();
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
    const std::optional<QString>& chosen = m_discord.selectedGuildID();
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
    if (m_discord.selectedGuildID())
        column->addWidget(channelPicker(owner));
}

chatselection::State DiscordCardView::channelState() const
{
    chatselection::State state;
    for (const DiscordChannel& channel : m_discord.availableChannels())
        state.channels.append({ channel.id, channel.name });
    state.selected = m_discord.selectedChannelIDs();
    state.monitorNone = m_discord.monitorNone();
    return state;
}

void DiscordCardView::storeChannelState(const chatselection::State& state)
{
    if (!state.monitorNone)
        m_discord.setMonitorNone(false);
    m_discord.setSelectedChannelIDs(state.selected);
    if (state.monitorNone)
        m_discord.setMonitorNone(true);
}

bool DiscordCardView::canRefreshChannels() const { return m_discord.selectedGuildID().has_value(); }

void DiscordCardView::refreshChannels()
{
    if (const auto& guild = m_discord.selectedGuildID())
        m_discord.fetchChannels(*guild);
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
