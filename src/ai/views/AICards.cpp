#include "ai/views/AICards.h"

#include "ai/ClaudeDelegateManager.h"
#include "localapi/MCPConnectorManager.h"
#include "localapi/QuorentLocalServer.h"
#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "ui/CardGroup.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/PlainWidgets.h"
#include "ui/Symbols.h"
#include "ui/ToggleSwitch.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QtMath>
#include <memory>

using systemcolor::withOpacity;

namespace {

const QString anthropicConsole = QStringLiteral("https://console.anthropic.com/settings/keys");
const QString openaiConsole = QStringLiteral("https://platform.openai.com/api-keys");

QLabel* symbolLabel(const QString& name, const QColor& color, int size)
{
    auto* l = new QLabel;
    l->setPixmap(Symbols::pixmap(name, color, size));
    l->setFixedSize(size + 2, size + 2);
    return l;
}

// A section's box, as every settings card has them: as wide as the card's
// column, everything in it (texts, dots, dividers, fields) 16 inside.
QWidget* groupOf(const AppTheme& theme, QLayout* content)
{
    auto* box = new plainwidgets::RoundedFill(theme.card, 14);
    content->setContentsMargins(16, 16, 16, 16);
    box->setLayout(content);
    return box;
}

QWidget* boxed(const AppTheme& theme, QWidget* section)
{
    auto* column = new QVBoxLayout;
    column->addWidget(section);
    return groupOf(theme, column);
}

// The info line of a card: a symbol and a text that wraps.
QWidget* infoGroup(const AppTheme& theme, QLabel* text)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    QLabel* icon = symbolLabel(QStringLiteral("info.circle"), withOpacity(theme.foreground, 0.4), 13);
    icon->setContentsMargins(0, 1, 0, 0);
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(text, 1);
    return groupOf(theme, row);
}

// A button made of child widgets: the whole row takes the click. As wide as
// its row gives it (a button's own policy would keep its texts on one line
// and widen the card), as tall as its texts wrap.
class RowButton : public QAbstractButton {
public:
    RowButton() { setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred); }

protected:
    void paintEvent(QPaintEvent*) override { }
};

// A command shown whole and selectable: it wraps anywhere, since a long
// path has no space to wrap at and would widen the card past the panel.
class SetupCommandText : public QTextEdit {
public:
    SetupCommandText(const QString& text, const QFont& font, const QColor& color)
    {
        setReadOnly(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setLineWrapMode(QTextEdit::WidgetWidth);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        setTextInteractionFlags(Qt::TextSelectableByMouse);
        setContextMenuPolicy(Qt::NoContextMenu);
        setFocusPolicy(Qt::NoFocus);
        setFont(font);
        document()->setDocumentMargin(0);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Base, Qt::transparent);
        palette.setColor(QPalette::Text, color);
        setPalette(palette);
        viewport()->setAutoFillBackground(false);
        setPlainText(text);
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        std::unique_ptr<QTextDocument> copy(document()->clone());
        copy->setTextWidth(width);
        return qCeil(copy->size().height());
    }
    // Not every layout above asks for the height at a width, so the hints
    // give the height at the current width, and change with it.
    QSize sizeHint() const override { return { 200, m_height }; }
    QSize minimumSizeHint() const override { return { 40, m_height }; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QTextEdit::resizeEvent(event);
        const int height = heightForWidth(width());
        if (height != m_height) {
            m_height = height;
            updateGeometry();
        }
    }

private:
    int m_height = heightForWidth(200);
};

QLabel* upper(const QString& text, const QFont& font, const QColor& color)
{
    return aiviews::label(text.toUpper(), font, color);
}

} // namespace

// --- AI Delegation ---

AIDelegationCardView::AIDelegationCardView(
    const AICardContext& context, Defaults& defaults, ClaudeDelegateManager& manager, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_defaults(defaults)
    , m_manager(manager)
{
    setObjectName(QStringLiteral("AIDelegationCardView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    //: Title of the settings card that switches AI delegation on
    m_frame = new AICardFrame(tr("AI Delegation"), context, this);
    column->addWidget(m_frame);
    connect(&m_manager, &ClaudeDelegateManager::availabilityChanged, this, &AIDelegationCardView::rebuild);
    connect(&m_defaults, &Defaults::changed, this, [this](const QString& key) {
        if (key == settings::claudeDelegationEnabled.key() || key == settings::preferredDelegationProvider.key()
            || key == settings::openaiModel.key())
            rebuild();
    });
    rebuild();
}

void AIDelegationCardView::rebuild()
{
    m_frame->clear();
    QVBoxLayout* items = m_frame->content();
    const AppTheme& theme = m_context.theme;
    const bool claude = m_manager.isClaudeAvailable();
    const bool openai = m_manager.isOpenAIAvailable();

    auto* enableRow = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    //: Switch on the AI Delegation card
    texts->addWidget(aiviews::label(tr("Enable Task Delegation"), fonts::system(13, QFont::Medium), theme.foreground));
    texts->addWidget(aiviews::label(tr("Shows a ✦ button on tasks to hand them off to an AI assistant."),
        fonts::system(11), withOpacity(theme.foreground, 0.55), true));
    if (!claude && !openai) {
        QLabel* hint = aiviews::label(tr("Configure Claude Code or ChatGPT in Settings first."), fonts::system(11),
            withOpacity(systemcolor::orange(), 0.9), true);
        hint->setObjectName(QStringLiteral("AIDelegationSetupHint"));
        texts->addWidget(hint);
    }
    enableRow->addLayout(texts, 1);
    auto* toggle = new ToggleSwitch(theme);
    toggle->setObjectName(QStringLiteral("AIDelegationSwitch"));
    toggle->setChecked(settings::claudeDelegationEnabled.read(m_defaults));
    toggle->setEnabled(claude || openai);
    connect(toggle, &QAbstractButton::toggled, this,
        [this](bool on) { settings::claudeDelegationEnabled.write(m_defaults, on); });
    enableRow->addWidget(toggle);
    items->addWidget(groupOf(theme, enableRow));

    const QString stored = settings::preferredDelegationProvider.read(m_defaults);
    if (claude && openai) {
        auto* choice = new QVBoxLayout;
        choice->setSpacing(10);
        //: Caption over the choice of AI assistant
        choice->addWidget(
            upper(tr("Default Provider"), fonts::system(11, QFont::DemiBold), withOpacity(theme.foreground, 0.5)));
        const auto option = [&](const QString& name, const QString& description, const QColor& color,
                                const QString& value) {
            const bool selected = stored == value;
            auto* button = new RowButton;
            button->setObjectName(QStringLiteral("AIDelegationOption_") + value);
            button->setCheckable(true);
            button->setChecked(selected);
            auto* line = new QHBoxLayout(button);
            line->setContentsMargins(0, 2, 0, 2);
            line->setSpacing(10);
            QLabel* mark = symbolLabel(selected ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
                selected ? color : withOpacity(theme.foreground, 0.3), 16);
            line->addWidget(mark);
            auto* texts = new QVBoxLayout;
            texts->setSpacing(1);
            texts->addWidget(aiviews::label(name, fonts::system(13, QFont::Medium), theme.foreground));
            texts->addWidget(aiviews::label(description, fonts::system(11), withOpacity(theme.foreground, 0.5), true));
            line->addLayout(texts, 1);
            for (QWidget* child : button->findChildren<QWidget*>())
                child->setAttribute(Qt::WA_TransparentForMouseEvents);
            connect(button, &QAbstractButton::clicked, this,
                [this, value] { settings::preferredDelegationProvider.write(m_defaults, value); });
            choice->addWidget(button);
        };
        option(QStringLiteral("Claude"),
            //: Leave Anthropic, Claude and Claude Code CLI untranslated
            tr("Anthropic's Claude — uses Claude Code CLI or Anthropic API"), theme.accent, QStringLiteral("claude"));
        choice->addWidget(aiviews::divider(withOpacity(theme.foreground, 0.2)));
        // What a task sent to ChatGPT runs on: the codex tool when it is found
        // (with the model Codex is set to), else the OpenAI API's model.
        const bool codex = !m_manager.isSandboxed() && m_manager.codexPath();
        option(QStringLiteral("ChatGPT"),
            codex ? //: Leave OpenAI and Codex CLI untranslated
                tr("OpenAI — uses Codex CLI, with the model set for Codex")
                  : //: Leave OpenAI untranslated. Placeholder is the model's name, e.g. gpt-6-luna
                tr("OpenAI's %1 — uses the OpenAI API").arg(m_manager.openaiModel()),
            aiviews::chatGPTGreen(), QStringLiteral("chatgpt"));
        QWidget* group = groupOf(theme, choice);
        group->setObjectName(QStringLiteral("AIDelegationProviderChoice"));
        items->addWidget(group);
    } else if (claude || openai) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(aiviews::dot(claude ? systemcolor::green() : aiviews::chatGPTGreen()));
        QLabel* status = aiviews::label(
            claude ? tr("Using Claude") : tr("Using ChatGPT"), fonts::system(13, QFont::Medium), theme.foreground);
        status->setObjectName(QStringLiteral("AIDelegationSingleProvider"));
        row->addWidget(status);
        // Takes the rest of the row, and wraps rather than push the card
        // past the panel in a long language.
        QLabel* hint
            = aiviews::label(claude ? tr("Add ChatGPT to enable switching") : tr("Add Claude to enable switching"),
                fonts::system(11), withOpacity(theme.foreground, 0.4), true);
        hint->setObjectName(QStringLiteral("AIDelegationSwitchingHint"));
        hint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(hint, 1);
        items->addWidget(groupOf(theme, row));
    }
    items->addWidget(infoGroup(theme,
        aiviews::label(tr("You can also switch providers on the fly from the ✦ button on any task, without changing "
                          "this default."),
            fonts::system(12), withOpacity(theme.foreground, 0.65), true)));
    items->addStretch(1);
}

// --- AI Connectors ---

ClaudeCodeCardView::ClaudeCodeCardView(const AICardContext& context, const Dependencies& d, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_d(d)
{
    setObjectName(QStringLiteral("ClaudeCodeCardView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    //: Title of the settings card of the local task API and the AI assistants' connectors
    m_frame = new AICardFrame(tr("AI Connectors"), context, this);
    column->addWidget(m_frame);
    m_enabled = settings::claudeCodeEnabled.read(*m_d.defaults);
    connect(m_d.manager, &ClaudeDelegateManager::availabilityChanged, this, &ClaudeCodeCardView::rebuild);
    connect(m_d.connectors, &MCPConnectorManager::statusChanged, this, [this] {
        if (!m_building)
            rebuild();
    });
    connect(m_d.defaults, &Defaults::changed, this, &ClaudeCodeCardView::settingChanged);
    if (m_d.server)
        connect(m_d.server, &QuorentLocalServer::stateChanged, this, [this] {
            if (!m_building)
                rebuild();
        });
    rebuild();
}

QString ClaudeCodeCardView::setupCommand() const { return QStringLiteral("node ") + m_d.scriptPath; }

void ClaudeCodeCardView::settingChanged(const QString& key)
{
    if (key == settings::claudeCodeEnabled.key()) {
        const bool on = settings::claudeCodeEnabled.read(*m_d.defaults);
        if (on == m_enabled)
            return;
        m_enabled = on;
        on ? m_d.server->start() : m_d.server->stop();
        if (m_d.track)
            m_d.track(on ? QStringLiteral("integration_connected") : QStringLiteral("integration_disconnected"),
                { { QStringLiteral("type"), QStringLiteral("claude_code") } });
        rebuild();
    } else if (key == settings::mcpServerPort.key()) {
        rebuild();
    }
}

void ClaudeCodeCardView::rebuild()
{
    if (m_building)
        return;
    m_building = true;
    const AppTheme& theme = m_context.theme;
    const qint64 port = settings::mcpServerPort.read(*m_d.defaults);
    const bool detailsAppear = m_enabled && !m_detailsShown;
    m_detailsShown = m_enabled;
    if (detailsAppear) {
        m_portFieldText = QString::number(port);
        m_d.connectors->refreshStatuses();
    }
    m_frame->clear();
    m_portField = nullptr;
    m_portHint = nullptr;
    QVBoxLayout* items = m_frame->content();
    ClaudeDelegateManager& manager = *m_d.manager;

    if (!manager.isSandboxed()) {
        CLIConfigSection::Args cli;
        cli.label = QStringLiteral("Claude Code");
        cli.path = manager.cliPath();
        cli.pathField = &m_cliPathField;
        cli.onRedetect = [&manager] { manager.redetectClaudeCLI(); };
        cli.onApply = [this, &manager] { manager.setClaudeCLIPath(m_cliPathField); };
        //: Install hint under the claude tool's path field
        cli.hint = tr("Install via: npm install -g @anthropic-ai/claude-code");
        items->addWidget(boxed(theme, new CLIConfigSection(cli, theme)));
    }
    APIKeySection::Args key;
    key.providerName = QStringLiteral("Anthropic");
    key.keyPrefix = QStringLiteral("sk-ant-");
    key.isKeySet = manager.apiKeySet();
    key.awaitingKeyring = manager.apiKeyAwaitingKeyring();
    key.toolFound = !manager.isSandboxed() && manager.cliPath().has_value();
    key.consoleURL = anthropicConsole;
    //: Link to the web page where Anthropic API keys are made
    key.consoleLinkLabel = tr("Open Anthropic Console");
    key.onPaste = [&manager] {
        const QString pasted = aiviews::pastedKey();
        if (!pasted.isEmpty())
            manager.setAnthropicKey(pasted);
    };
    // The manager deletes the keyring item, without waiting for the keyring.
    key.onClear = [&manager] { manager.setAnthropicKey(QString()); };
    items->addWidget(boxed(theme, new APIKeySection(key, theme)));

    auto* switchRow = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    //: Switch of the local task API
    texts->addWidget(aiviews::label(tr("Enable Local API"), fonts::system(13, QFont::Medium), theme.foreground));
    texts->addWidget(aiviews::label(
        tr("Lets AI assistants on this computer read and manage your tasks. Nothing leaves your machine."),
        fonts::system(11), withOpacity(theme.foreground, 0.55), true));
    switchRow->addLayout(texts, 1);
    auto* toggle = new ToggleSwitch(theme);
    toggle->setObjectName(QStringLiteral("LocalApiSwitch"));
    toggle->setChecked(m_enabled);
    connect(toggle, &QAbstractButton::toggled, this,
        [this](bool on) { settings::claudeCodeEnabled.write(*m_d.defaults, on); });
    switchRow->addWidget(toggle);
    items->addWidget(groupOf(theme, switchRow));

    if (m_enabled) {
        auto* details = new QVBoxLayout;
        details->setSpacing(8);
        auto* statusRow = new QHBoxLayout;
        statusRow->setSpacing(8);
        const bool waiting = m_d.server && m_d.server->isWaitingForKeyring();
        statusRow->addWidget(aiviews::dot(waiting ? systemcolor::orange() : systemcolor::green()));
        QLabel* status = aiviews::label(waiting
                //: Status of the local task API while its start waits for the desktop keyring to answer
                ? tr("Waiting for the keyring to hand over the API token…")
                //: Status of the local task API; the number is its port
                : tr("Local API on port %1").arg(port),
            fonts::system(12), withOpacity(theme.foreground, 0.8), true);
        status->setObjectName(QStringLiteral("LocalApiStatus"));
        statusRow->addWidget(status);
        statusRow->addStretch(1);
        details->addLayout(statusRow);
        details->addWidget(aiviews::divider(withOpacity(theme.foreground, 0.3)));
        auto* portRow = new QHBoxLayout;
        portRow->setSpacing(6);
        //: Label of the local task API's port field
        portRow->addWidget(aiviews::label(tr("Port"), fonts::system(11), withOpacity(theme.foreground, 0.55)));
        m_portField = new QLineEdit;
        m_portField->setObjectName(QStringLiteral("LocalApiPortField"));
        m_portField->setFrame(false);
        m_portField->setFont(fonts::monospaced(11));
        m_portField->setAlignment(Qt::AlignCenter);
        m_portField->setFixedWidth(55 + 10);
        m_portField->setPlaceholderText(QStringLiteral("47821"));
        m_portField->setStyleSheet(
            QStringLiteral("QLineEdit { background: %1; border-radius: 4px; color: %2; "
                           "padding: 2px 5px; }")
                .arg(withOpacity(theme.foreground, 0.08).name(QColor::HexArgb), theme.foreground.name()));
        m_portField->setText(m_portFieldText);
        portRow->addWidget(m_portField);
        portRow->addStretch(1);
        //: Hint beside the port field: Return applies the typed port
        m_portHint = aiviews::label(tr("Press ↵ to apply"), fonts::system(10), withOpacity(theme.foreground, 0.35));
        m_portHint->setObjectName(QStringLiteral("LocalApiPortHint"));
        m_portHint->setVisible(m_portFieldText != QString::number(port));
        portRow->addWidget(m_portHint);
        details->addLayout(portRow);
        connect(m_portField, &QLineEdit::textEdited, this, [this](const QString& text) {
            m_portFieldText = text;
            if (m_portHint)
                m_portHint->setVisible(text != QString::number(settings::mcpServerPort.read(*m_d.defaults)));
        });
        connect(m_portField, &QLineEdit::returnPressed, this, &ClaudeCodeCardView::applyPort);
        items->addWidget(groupOf(theme, details));

        auto* connectorsColumn = new QVBoxLayout;
        connectorsColumn->setSpacing(10);
        //: Heading over the list of AI assistants Quorent can be registered with
        connectorsColumn->addWidget(
            upper(tr("Connect an assistant"), fonts::system(12, QFont::DemiBold), withOpacity(theme.foreground, 0.6)));
        for (MCPClient client : MCPConnectorManager::allClients()) {
            const auto& statuses = m_d.connectors->statuses();
            const MCPConnectorStatus status = statuses.value(client, MCPConnectorStatus {});
            MCPConnectorManager* connectors = m_d.connectors;
            connectorsColumn->addWidget(new ConnectorRow(
                client, status, theme, [connectors, client] { connectors->connectClient(client); },
                [connectors, client] { connectors->disconnectClient(client); }));
        }
        connectorsColumn->addWidget(
            aiviews::label(tr("Restart the assistant after connecting so it picks up the change."), fonts::system(11),
                withOpacity(theme.foreground, 0.5), true));
        items->addWidget(groupOf(theme, connectorsColumn));

        auto* manual = new QVBoxLayout;
        manual->setSpacing(8);
        //: Heading of the manual set-up of the connector
        manual->addWidget(
            upper(tr("Set up by hand"), fonts::system(12, QFont::DemiBold), withOpacity(theme.foreground, 0.6)));
        manual->addWidget(aiviews::label(tr("For an assistant not listed above, point it at this MCP server:"),
            fonts::system(12), withOpacity(theme.foreground, 0.75), true));
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("SetupCommandBox"));
        box->setAttribute(Qt::WA_StyledBackground);
        box->setStyleSheet(QStringLiteral("#SetupCommandBox { background: %1; border-radius: 6px; }")
                               .arg(withOpacity(theme.foreground, 0.06).name(QColor::HexArgb)));
        auto* boxRow = new QHBoxLayout(box);
        boxRow->setContentsMargins(8, 8, 8, 8);
        boxRow->setSpacing(6);
        auto* command
            = new SetupCommandText(setupCommand(), fonts::monospaced(10), withOpacity(theme.foreground, 0.85));
        command->setObjectName(QStringLiteral("SetupCommand"));
        boxRow->addWidget(command, 1);
        boxRow->addSpacing(4);
        FaceButton::Face f;
        f.symbol = m_copiedCommand ? QStringLiteral("checkmark") : QStringLiteral("doc.on.doc");
        f.symbolSize = 11;
        f.foreground = m_copiedCommand ? systemcolor::green() : theme.accent;
        f.fill = Qt::transparent;
        auto* copy = new FaceButton(f);
        copy->setObjectName(QStringLiteral("SetupCommandCopy"));
        connect(copy, &QAbstractButton::clicked, this, &ClaudeCodeCardView::copyCommand);
        boxRow->addWidget(copy);
        manual->addWidget(box);
        manual->addWidget(aiviews::label(tr("ChatGPT is not listed: it only accepts MCP servers reachable over the "
                                            "internet, and Quorent's runs entirely on this computer."),
            fonts::system(11), withOpacity(theme.foreground, 0.5), true));
        items->addWidget(groupOf(theme, manual));
    }
    items->addStretch(1);
    m_building = false;
}

void ClaudeCodeCardView::applyPort()
{
    const qint64 current = settings::mcpServerPort.read(*m_d.defaults);
    const std::optional<quint16> port = aiviews::parsePort(m_portFieldText);
    if (!port) {
        m_portFieldText = QString::number(current);
        if (m_portField)
            m_portField->setText(m_portFieldText);
        if (m_portHint)
            m_portHint->setVisible(false);
        return;
    }
    if (*port == current)
        return;
    settings::mcpServerPort.write(*m_d.defaults, *port);
    m_d.server->restart(*port);
}

void ClaudeCodeCardView::copyCommand()
{
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(setupCommand());
    }
    m_copiedCommand = true;
    rebuild();
    QTimer::singleShot(2000, this, [this] {
        m_copiedCommand = false;
        rebuild();
    });
}

// --- ChatGPT ---

ChatGPTCardView::ChatGPTCardView(
    const AICardContext& context, ClaudeDelegateManager& manager, KeychainStore& keychain, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_manager(manager)
    , m_keychain(keychain)
{
    setObjectName(QStringLiteral("ChatGPTCardView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_frame = new AICardFrame(QStringLiteral("ChatGPT"), context, this);
    column->addWidget(m_frame);
    m_modelField = m_manager.chosenOpenAIModel();
    connect(&m_manager, &ClaudeDelegateManager::availabilityChanged, this, &ChatGPTCardView::rebuild);
    rebuild();
}

void ChatGPTCardView::rebuild()
{
    m_frame->clear();
    QVBoxLayout* items = m_frame->content();
    const AppTheme& theme = m_context.theme;
    APIKeySection::Args key;
    key.providerName = QStringLiteral("OpenAI");
    key.keyPrefix = QStringLiteral("sk-");
    key.isKeySet = m_manager.openaiKeySet();
    key.awaitingKeyring = m_manager.openaiKeyAwaitingKeyring();
    key.toolFound = !m_manager.isSandboxed() && m_manager.codexPath().has_value();
    key.consoleURL = openaiConsole;
    //: Link to the web page where OpenAI API keys are made
    key.consoleLinkLabel = tr("Open OpenAI Platform");
    key.onPaste = [this] {
        const QString pasted = aiviews::pastedKey();
        if (!pasted.isEmpty())
            m_manager.setOpenAIKey(pasted);
    };
    key.onClear = [this] { m_manager.setOpenAIKey(QString()); };
    items->addWidget(boxed(theme, new APIKeySection(key, theme)));
    items->addWidget(modelBox());
    if (!m_manager.isSandboxed()) {
        CLIConfigSection::Args cli;
        cli.label = QStringLiteral("Codex");
        cli.path = m_manager.codexPath();
        cli.pathField = &m_codexPathField;
        cli.onRedetect = [this] { m_manager.redetectCodexCLI(); };
        cli.onApply = [this] { m_manager.setCodexPath(m_codexPathField); };
        //: Install hint under the codex tool's path field
        cli.hint = tr("Install via: npm install -g @openai/codex");
        items->addWidget(boxed(theme, new CLIConfigSection(cli, theme)));
    }
    //: The bold part of the ChatGPT card's note: the settings card where delegation is switched on and the
    //: provider chosen. Placeholder is that card's title.
    const QString where = tr("Settings → %1").arg(AIDelegationCardView::tr("AI Delegation"));
    QLabel* note = aiviews::label(QString(), fonts::system(12), withOpacity(theme.foreground, 0.65), true);
    note->setObjectName(QStringLiteral("ChatGPTNote"));
    note->setTextFormat(Qt::RichText);
    //: Placeholder is the bold "Settings → AI Delegation". ✦ is the task's AI button.
    note->setText(tr("To delegate tasks to ChatGPT, turn on Task Delegation in %1. With Claude set up as well, choose "
                     "ChatGPT there as the default provider, or from the ✦ button on a task.")
                      .toHtmlEscaped()
                      .arg(QStringLiteral("<b>") + where.toHtmlEscaped() + QStringLiteral("</b>")));
    items->addWidget(infoGroup(theme, note));
    items->addStretch(1);
}

QWidget* ChatGPTCardView::modelBox()
{
    const AppTheme& theme = m_context.theme;
    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    //: Caption of the field that names the model tasks are sent to through the OpenAI API
    column->addWidget(aiviews::label(tr("OpenAI API Model"), fonts::system(13, QFont::Medium), theme.foreground));
    auto* field = new QLineEdit;
    field->setObjectName(QStringLiteral("OpenAIModelField"));
    field->setFrame(false);
    field->setFont(fonts::monospaced(11));
    // Empty means the default, which the placeholder names.
    field->setPlaceholderText(settings::openaiModel.defaultValue());
    field->setTextMargins(7, 4, 7, 4);
    field->setStyleSheet(QStringLiteral("QLineEdit { background: %1; border-radius: 5px; color: %2; }")
                             .arg(withOpacity(theme.foreground, 0.07).name(QColor::HexArgb), theme.foreground.name()));
    field->setText(m_modelField);
    // Each change is the model at once: a Retry in a task's popover asks for it.
    connect(field, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_modelField = text;
        m_manager.setOpenAIModel(text);
    });
    column->addWidget(field);
    //: Under the OpenAI API model field. Placeholder is the default model's name, e.g. gpt-6-luna
    column->addWidget(aiviews::label(tr("Tasks sent through the OpenAI API use this model; Codex CLI uses its own. "
                                        "Leave it empty for the default, %1.")
                                         .arg(settings::openaiModel.defaultValue()),
        fonts::system(10), withOpacity(theme.foreground, 0.4), true));
    QWidget* box = groupOf(theme, column);
    box->setObjectName(QStringLiteral("OpenAIModelBox"));
    return box;
}
