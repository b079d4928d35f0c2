#include "settings/SyncStatusCard.h"

#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "settings/SettingsSymbols.h"
#include "settings/SyncSettingsDialog.h"
#include "settings/UpdatesSectionParts.h"
#include "ui/Fonts.h"
#include "ui/PlainWidgets.h"
#include "ui/Symbols.h"
#include "ui/ToggleSwitch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

// The status symbol on a faint disc of the status colour; a spinner in its
// place while syncing.
class SyncStatusBadge : public QWidget {
public:
    explicit SyncStatusBadge(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("SyncStatusBadge"));
        setFixedSize(36, 36);
    }
    void set(const QString& symbol, const QColor& color, bool spinning)
    {
        m_symbol = symbol;
        m_color = color;
        if (spinning && !m_spinner) {
            // A regular 20-pixel indicator at half its size.
            m_spinner = new UpdatesSpinner(color, 10, this);
            m_spinner->setObjectName(QStringLiteral("SyncStatusSpinner"));
            m_spinner->setGeometry(rect());
        }
        if (m_spinner)
            m_spinner->setVisible(spinning);
        update();
    }
    QString symbol() const { return m_symbol; }
    bool isSpinning() const { return m_spinner && m_spinner->isVisibleTo(this); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(systemcolor::withOpacity(m_color, 0.14));
        p.drawEllipse(rect());
        if (isSpinning())
            return;
        const int size = 18;
        const QPixmap symbol = Symbols::pixmap(m_symbol, m_color, size, devicePixelRatioF());
        p.drawPixmap(QRect((width() - size) / 2, (height() - size) / 2, size, size), symbol);
    }

private:
    QString m_symbol;
    QColor m_color;
    UpdatesSpinner* m_spinner = nullptr;
};

namespace {

// A small filled circle.
class StatusDot : public QWidget {
public:
    explicit StatusDot(QWidget* parent)
        : QWidget(parent)
    {
        setFixedSize(8, 8);
    }
    void setColor(const QColor& color)
    {
        m_color = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        p.drawEllipse(rect());
    }

private:
    QColor m_color;
};

// A hairline across the card.
class Divider : public QWidget {
public:
    Divider(const QColor& color, QWidget* parent)
        : QWidget(parent)
        , m_color(systemcolor::withOpacity(color, 0.35))
    {
        setFixedHeight(1);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), m_color); }

private:
    QColor m_color;
};

QLabel* symbolLabel(const QString& symbol, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(Symbols::pixmap(symbol, color, 12, label->devicePixelRatioF()));
    label->setFixedSize(12, 13);
    label->setAlignment(Qt::AlignBottom);
    return label;
}

// A text button without chrome, in the accent colour.
QPushButton* linkButton(const QString& text, const QColor& color, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(fonts::rounded(12, QFont::DemiBold));
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; color: %1; text-align: left; }")
                              .arg(color.name(QColor::HexArgb)));
    return button;
}

// A row of a symbol and a column beside it, aligned to the top.
QWidget* noteRow(const QString& symbol, QWidget* body, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(8);
    layout->addWidget(symbolLabel(symbol, systemcolor::red(), row), 0, Qt::AlignTop);
    layout->addWidget(body, 1);
    return row;
}

} // namespace

SyncStatusCard::SyncStatusCard(const AppTheme& theme, QWidget* parent)
    : SyncStatusCard(
        CloudSyncEngine::shared(), LocalPeerSync::shared(), Defaults::standard(), Clock::shared(), theme, parent)
{
}

SyncStatusCard::SyncStatusCard(CloudSyncEngine& engine, LocalPeerSync& peers, Defaults& defaults, Clock& clock,
    const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
    , m_engine(&engine)
    , m_peers(&peers)
    , m_defaults(defaults)
    , m_clock(clock)
    , m_theme(theme)
    , m_now(clock.now())
    , m_status(engine.status())
    , m_lastSyncDate(engine.lastSyncDate())
{
    setObjectName(QStringLiteral("SyncStatusCard"));
    registerSettingsSymbols();
    build();
    connect(&engine, &CloudSyncEngine::statusChanged, this,
        [this](const CloudSyncEngine::Status& status) { showStatus(status, m_lastSyncDate); });
    connect(&engine, &CloudSyncEngine::lastSyncDateChanged, this,
        [this](const QDateTime& date) { showStatus(m_status, date); });
    connect(&peers, &LocalPeerSync::stateChanged, this, &SyncStatusCard::refreshPeers);
    connect(&m_defaults, &Defaults::changed, this, &SyncStatusCard::settingChanged);
    // The last sync's words move on with the time.
    m_ticker = new ClockTimer(m_clock, this);
    m_ticker->setInterval(tickerIntervalMs);
    connect(m_ticker, &ClockTimer::timeout, this, &SyncStatusCard::tick);
    m_ticker->start();
    refresh();
}

SyncStatusCard::~SyncStatusCard() = default;

const RelativeDateTimeFormatter& SyncStatusCard::relativeFormatter()
{
    static const RelativeDateTimeFormatter formatter;
    return formatter;
}

QColor SyncStatusCard::statusColor(const CloudSyncEngine::Status& status, const AppTheme& theme)
{
    using Kind = CloudSyncEngine::Status::Kind;
    switch (status.kind()) {
    case Kind::disabled:
        return theme.secondary;
    case Kind::signedOut:
    case Kind::failed:
        return systemcolor::red();
    case Kind::syncing:
    case Kind::upToDate:
        return systemcolor::green();
    case Kind::offline:
        return systemcolor::orange();
    }
    return theme.secondary;
}

QString SyncStatusCard::statusIcon(const CloudSyncEngine::Status& status)
{
    using Kind = CloudSyncEngine::Status::Kind;
    switch (status.kind()) {
    case Kind::disabled:
        return QStringLiteral("icloud.slash.fill");
    case Kind::signedOut:
        return QStringLiteral("person.crop.circle.badge.exclamationmark");
    case Kind::syncing:
        return QStringLiteral("arrow.triangle.2.circlepath.icloud.fill");
    case Kind::upToDate:
        return QStringLiteral("checkmark.icloud.fill");
    case Kind::offline:
        return QStringLiteral("bolt.horizontal.icloud.fill");
    case Kind::failed:
        return QStringLiteral("exclamationmark.icloud.fill");
    }
    return {};
}

QString SyncStatusCard::lastSyncText() const
{
    if (!m_lastSyncDate)
        //: Last sync time when there has been no sync yet
        return tr("Never");
    // This machine's clock now, and never a future time: a date written by a
    // skewed clock or a later run reads as just now.
    return relativeFormatter().localizedString(std::min(*m_lastSyncDate, m_now), m_now);
}

void SyncStatusCard::build()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* header = new UpdatesCard(m_theme.card, 18, this);
    header->setObjectName(QStringLiteral("SyncStatusHeader"));
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(16, 16, 16, 16);
    headerLayout->setSpacing(12);
    m_badge = new SyncStatusBadge(header);
    headerLayout->addWidget(m_badge, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(7);
    auto* dot = new StatusDot(header);
    m_dot = dot;
    titleRow->addWidget(dot, 0, Qt::AlignVCenter);
    m_title = plainwidgets::wrappedLabel(QString(), fonts::system(15, QFont::DemiBold), m_theme.foreground, header);
    m_title->setObjectName(QStringLiteral("SyncStatusTitle"));
    titleRow->addWidget(m_title, 1);
    texts->addLayout(titleRow);
    m_lastSynced = plainwidgets::wrappedLabel(QString(), fonts::system(12), m_theme.secondary, header);
    m_lastSynced->setObjectName(QStringLiteral("SyncLastSynced"));
    texts->addWidget(m_lastSynced);
    headerLayout->addLayout(texts, 1);
    headerLayout->addSpacing(8);
    m_syncNow = new UpdatesCapsuleButton(fonts::rounded(13, QFont::DemiBold), QMargins(14, 6, 14, 6), header);
    m_syncNow->setObjectName(QStringLiteral("SyncNowButton"));
    //: Button that fetches and sends sync changes at once
    m_syncNow->setText(tr("Sync Now"));
    connect(m_syncNow, &QAbstractButton::clicked, this, &SyncStatusCard::syncNow);
    headerLayout->addWidget(m_syncNow, 0, Qt::AlignVCenter);
    column->addWidget(header);

    // No sync folder or server: what to do, and the way there.
    auto* hintBody = new QWidget(this);
    auto* hintLayout = new QVBoxLayout(hintBody);
    hintLayout->setContentsMargins(0, 0, 0, 0);
    hintLayout->setSpacing(6);
    auto* hintText = plainwidgets::wrappedLabel(QString(), fonts::system(12), m_theme.secondary, hintBody);
    //: Hint on the sync card when no sync folder or server is chosen on this computer
    hintText->setText(tr("This computer has no sync folder or server yet. Choose the folder your computers share, "
                         "or a server — Quorent will start syncing automatically."));
    hintLayout->addWidget(hintText);
    //: Button on the sync card that opens the sync settings (folder or server)
    auto* openSettings = linkButton(tr("Open Sync Settings"), m_theme.accent, hintBody);
    openSettings->setObjectName(QStringLiteral("SyncOpenSettingsButton"));
    connect(openSettings, &QPushButton::clicked, this, &SyncStatusCard::openSyncSettings);
    hintLayout->addWidget(openSettings, 0, Qt::AlignLeft);
    m_signInHint = noteRow(QStringLiteral("exclamationmark.circle.fill"), hintBody, this);
    m_signInHint->setObjectName(QStringLiteral("SyncSignInHint"));
    column->addWidget(m_signInHint);

    // The server refused the sign-in: its reason, and the way to a new password.
    auto* refusedBody = new QWidget(this);
    auto* refusedLayout = new QVBoxLayout(refusedBody);
    refusedLayout->setContentsMargins(0, 0, 0, 0);
    refusedLayout->setSpacing(6);
    m_refusedText = plainwidgets::wrappedLabel(QString(), fonts::system(12), m_theme.secondary, refusedBody);
    m_refusedText->setObjectName(QStringLiteral("SyncRefusedText"));
    refusedLayout->addWidget(m_refusedText);
    //: Button on the sync card when the sync server refused the password: opens the sync settings
    auto* enterPassword = linkButton(tr("Enter the Password Again…"), m_theme.accent, refusedBody);
    enterPassword->setObjectName(QStringLiteral("SyncEnterPasswordButton"));
    connect(enterPassword, &QPushButton::clicked, this, &SyncStatusCard::openSyncSettings);
    refusedLayout->addWidget(enterPassword, 0, Qt::AlignLeft);
    m_refusedRow = noteRow(QStringLiteral("exclamationmark.circle.fill"), refusedBody, this);
    m_refusedRow->setObjectName(QStringLiteral("SyncRefusedRow"));
    column->addWidget(m_refusedRow);

    m_errorText = plainwidgets::wrappedLabel(QString(), fonts::system(12), m_theme.secondary, this);
    m_errorText->setObjectName(QStringLiteral("SyncErrorText"));
    m_errorRow = noteRow(QStringLiteral("exclamationmark.triangle.fill"), m_errorText, this);
    m_errorRow->setObjectName(QStringLiteral("SyncErrorRow"));
    column->addWidget(m_errorRow);

    // Where the machines sync through, and the way to choose it.
    auto* location = new QWidget(this);
    auto* locationLayout = new QHBoxLayout(location);
    locationLayout->setContentsMargins(4, 0, 4, 0);
    locationLayout->setSpacing(8);
    m_location = plainwidgets::textLabel(QString(), fonts::system(12), m_theme.secondary, location);
    m_location->setObjectName(QStringLiteral("SyncLocation"));
    m_location->setTextInteractionFlags(Qt::TextSelectableByMouse);
    locationLayout->addWidget(m_location, 1);
    //: Button on the sync card that opens the sync settings to choose the sync folder or server
    auto* choose = linkButton(tr("Choose…"), m_theme.accent, location);
    choose->setObjectName(QStringLiteral("SyncChooseButton"));
    connect(choose, &QPushButton::clicked, this, &SyncStatusCard::openSyncSettings);
    locationLayout->addWidget(choose);
    column->addWidget(location);

    column->addWidget(new Divider(m_theme.secondary, this));

    auto* fast = new QWidget(this);
    auto* fastLayout = new QVBoxLayout(fast);
    fastLayout->setContentsMargins(4, 0, 4, 0);
    fastLayout->setSpacing(6);
    auto* switchRow = new QHBoxLayout;
    auto* switchLabel = plainwidgets::textLabel(QString(), fonts::system(13, QFont::Medium), m_theme.foreground, fast);
    //: Switch on the sync card for the fast sync between computers on the same network
    switchLabel->setText(tr("Fast sync on this network"));
    switchRow->addWidget(switchLabel, 1);
    m_fastSwitch = new ToggleSwitch(m_theme, fast);
    m_fastSwitch->setObjectName(QStringLiteral("SyncFastSwitch"));
    m_fastSwitch->setCheckable(true);
    m_fastSwitch->setAccessibleName(switchLabel->text());
    m_fastSwitch->setChecked(settings::localNetworkSyncEnabled.read(m_defaults));
    // The switch writes the setting; the change of the setting does the rest.
    connect(m_fastSwitch, &QAbstractButton::toggled, this,
        [this](bool on) { settings::localNetworkSyncEnabled.write(m_defaults, on); });
    switchRow->addWidget(m_fastSwitch, 0, Qt::AlignVCenter);
    fastLayout->addLayout(switchRow);
    auto* description = plainwidgets::wrappedLabel(QString(), fonts::system(12), m_theme.secondary, fast);
    //: Description of the fast sync switch on the sync card
    description->setText(tr("When your computers are on the same network, changes land in a second or two instead of "
                            "waiting for the next sync. They find each other through Avahi, which must be running. "
                            "Only a “something changed” signal is sent — never your tasks."));
    fastLayout->addWidget(description);
    m_peerStatus = plainwidgets::textLabel(QString(), fonts::system(12, QFont::Medium), m_theme.secondary, fast);
    m_peerStatus->setObjectName(QStringLiteral("SyncPeerStatus"));
    fastLayout->addWidget(m_peerStatus);
    column->addWidget(fast);
}

void SyncStatusCard::showStatus(const CloudSyncEngine::Status& status, const std::optional<QDateTime>& lastSyncDate)
{
    // The ticker's time may be up to its interval old: a sync just now
    // would read as one in the future.
    m_now = m_clock.now();
    m_status = status;
    m_lastSyncDate = lastSyncDate;
    refresh();
}

void SyncStatusCard::refresh()
{
    using Kind = CloudSyncEngine::Status::Kind;
    const QColor color = statusColor(m_status, m_theme);
    m_badge->set(statusIcon(m_status), color, m_status.kind() == Kind::syncing);
    static_cast<StatusDot*>(m_dot)->setColor(color);
    m_title->setText(m_status.statusText());
    //: Second line of the sync card; %1 is when the last sync was ("2 minutes ago", "Never")
    m_lastSynced->setText(tr("Last synced: %1").arg(lastSyncText()));

    const bool unavailable = m_status.kind() == Kind::disabled || m_status.kind() == Kind::signedOut;
    m_syncNow->setEnabled(!unavailable);
    m_syncNow->setFill(unavailable ? systemcolor::withOpacity(m_theme.secondary, 0.4) : m_theme.accent);
    //: Tooltip of the Sync Now button while sync is off or no sync folder or server is chosen
    const QString unavailableTip = tr("Sync is unavailable right now");
    //: Tooltip of the Sync Now button
    const QString availableTip = tr("Fetch and send changes now");
    m_syncNow->setToolTip(unavailable ? unavailableTip : availableTip);

    const bool refused = m_status.kind() == Kind::signedOut && !m_status.reason().isEmpty();
    m_signInHint->setVisible(m_status.kind() == Kind::signedOut && !refused);
    m_refusedRow->setVisible(refused);
    if (refused)
        m_refusedText->setText(m_status.reason());
    m_errorRow->setVisible(m_status.kind() == Kind::failed);
    if (m_status.kind() == Kind::failed)
        //: Sentence under a failed sync; %1 is the error message
        m_errorText->setText(
            tr("%1 Your data is safe on this computer — Quorent will retry automatically.").arg(m_status.reason()));
    refreshLocation();
    refreshPeers();
}

void SyncStatusCard::refreshLocation()
{
    if (settings::syncBackend.read(m_defaults) == QLatin1String("webdav")) {
        const QString server = settings::webDavServerUrl.read(m_defaults);
        const QString user = settings::webDavUserName.read(m_defaults);
        if (server.isEmpty())
            //: On the sync card when the sync goes through a server that is not set yet
            m_location->setText(tr("No sync server chosen"));
        else if (user.isEmpty())
            //: On the sync card, the WebDAV server this computer syncs through; %1 is its address
            m_location->setText(tr("Sync server: %1").arg(server));
        else
            //: On the sync card, the WebDAV server this computer syncs through; %1 is the user name, %2 its address
            m_location->setText(tr("Sync server (%1): %2").arg(user, server));
        m_location->setToolTip(server);
        return;
    }
    const QString folder = settings::syncFolderPath.read(m_defaults);
    //: On the sync card when this computer has no sync folder
    const QString none = tr("No sync folder chosen");
    //: On the sync card, the folder this computer syncs through; %1 is its path
    m_location->setText(folder.isEmpty() ? none : tr("Sync folder: %1").arg(folder));
    m_location->setToolTip(folder);
}

void SyncStatusCard::refreshPeers()
{
    const bool on = m_fastSwitch->isChecked();
    m_peerStatus->setVisible(on);
    if (on && m_peers)
        m_peerStatus->setText(m_peers->state().statusText());
}

void SyncStatusCard::tick()
{
    m_now = m_clock.now();
    m_lastSynced->setText(tr("Last synced: %1").arg(lastSyncText()));
}

void SyncStatusCard::settingChanged(const QString& key)
{
    if (key == settings::syncFolderPath.key() || key == settings::syncBackend.key()
        || key == settings::webDavServerUrl.key() || key == settings::webDavUserName.key()) {
        refreshLocation();
    } else if (key == settings::localNetworkSyncEnabled.key()) {
        const bool on = settings::localNetworkSyncEnabled.read(m_defaults);
        if (m_fastSwitch->isChecked() != on) {
            const QSignalBlocker quiet(m_fastSwitch);
            m_fastSwitch->setChecked(on);
        }
        applyFastSyncSwitch();
        refreshPeers();
    }
}

void SyncStatusCard::syncNow()
{
    if (m_engine)
        QMetaObject::invokeMethod(m_engine.data(), &CloudSyncEngine::syncNow, Qt::QueuedConnection);
}

void SyncStatusCard::openSyncSettings()
{
    if (m_opener) {
        m_opener();
        return;
    }
    auto* dialog = new SyncSettingsDialog(m_defaults, m_theme, window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void SyncStatusCard::setSyncSettingsOpener(std::function<void()> opener) { m_opener = std::move(opener); }

void SyncStatusCard::applyFastSyncSwitch()
{
    if (!m_peers)
        return;
    if (m_peers->isEnabled())
        m_peers->start();
    else
        m_peers->turnOff();
}
