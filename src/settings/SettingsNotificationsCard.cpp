/*
 * Builds the card for how a block's end is announced and how timers count, and keeps its controls
 * in step with the stored settings. A change made by the user is written straight to the matching
 * setting. The store's changed signal then leads back to refresh, which reads the settings again
 * and puts them into the controls. The constructor creates all four controls before it connects
 * that signal, because refresh uses their pointers without a null check.
 */
#include "settings/SettingsNotificationsCard.h"

#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "settings/AppearanceCardView.h"
#include "settings/SettingsCardParts.h"
#include "ui/Fonts.h"
#include "ui/ToggleSwitch.h"

#include <QSignalBlocker>
#include <QVBoxLayout>

NotificationsCardView::NotificationsCardView(const SettingsCardContext& context, QWidget* parent)
    : QWidget(parent)
    , m_defaults(context.defaults)
{
    setObjectName(QStringLiteral("NotificationsCardView"));
    const AppTheme& theme = context.theme;
    Defaults& defaults = *m_defaults;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    //: Title of the notifications card in the settings
    auto* frame = new SettingsCardFrame(tr("Notifications"), context, this);
    column->addWidget(frame);
    QVBoxLayout* items = frame->content();
    QWidget* body = items->parentWidget();
    items->setContentsMargins(38, 18, 38, 30);

    const QFont titleFont = fonts::system(17, QFont::DemiBold);
    const QFont subtitleFont = fonts::system(12);
    const auto toggle = [&](const Setting<bool>& setting, const char* name) {
        auto* button = new ToggleSwitch(theme);
        button->setObjectName(QLatin1String(name));
        // Both captures refer to objects outside the constructor: the setting passed in and the
        // store behind m_defaults. They must live as long as the connection, so a temporary
        // Setting may not be passed to this helper.
        connect(
            button, &QAbstractButton::toggled, this, [&setting, &defaults](bool on) { setting.write(defaults, on); });
        return button;
    };

    m_center = toggle(settings::notificationsCenterEnabled, "NotificationCenterSwitch");
    //: Switch on the notifications card
    items->addWidget(settingscard::row(
        tr("Enable Desktop Notifications"), titleFont, QString(), subtitleFont, m_center, theme, body));
    m_popup = toggle(settings::popupWindowEnabled, "PopupWindowSwitch");
    //: Switch on the notifications card: a small window when a block ends
    items->addWidget(
        settingscard::row(tr("Show Popup Window"), titleFont, QString(), subtitleFont, m_popup, theme, body));
    m_fullscreen = toggle(settings::fullscreenAlertsEnabled, "FullscreenAlertsSwitch");
    //: Switch on the notifications card: a full-screen alert when a block ends
    items->addWidget(settingscard::row(tr("Fullscreen Alerts"), titleFont,
        //: Subtitle of the full-screen alert switch
        tr("Hard to miss overlay when a block ends"), subtitleFont, m_fullscreen, theme, body));
    items->addWidget(settingscard::divider(theme, body, 0));

    // The second string of each pair stays untranslated, so the stored mode does not depend on the
    // interface language.
    m_timerDisplay = new SettingsSegmentedPicker(
        {
            //: Timer display: time left
            { tr("Countdown"), QStringLiteral("countdown") },
            //: Timer display: time elapsed
            { tr("Stopwatch"), QStringLiteral("stopwatch") },
        },
        theme, 185);
    m_timerDisplay->setObjectName(QStringLiteral("TimerDisplayPicker"));
    connect(m_timerDisplay, &SettingsSegmentedPicker::picked, this,
        [&defaults](const QString& value) { settings::timerDisplayMode.write(defaults, value); });
    //: Setting on the notifications card: how running timers count
    items->addWidget(settingscard::row(tr("Timer Display"), titleFont,
        //: Subtitle of the timer display setting
        tr("Countdown shows time left; Stopwatch counts up"), subtitleFont, m_timerDisplay, theme, body));
    items->addStretch(1);

    // The signal carries the changed key, which refresh does not take, so a change to any setting
    // makes the card read all four of its own again.
    connect(&defaults, &Defaults::changed, this, &NotificationsCardView::refresh);
    // The controls got no values above; this first call fills them.
    refresh();
}

void NotificationsCardView::refresh()
{
    {
        // setChecked emits toggled when the state changes, and the constructor's handler would
        // write the value back to the store it was just read from. The blockers last until the end
        // of this inner block.
        const QSignalBlocker a(m_center), b(m_popup), c(m_fullscreen);
        m_center->setChecked(settings::notificationsCenterEnabled.read(*m_defaults));
        m_popup->setChecked(settings::popupWindowEnabled.read(*m_defaults));
        m_fullscreen->setChecked(settings::fullscreenAlertsEnabled.read(*m_defaults));
    }
    m_timerDisplay->setValue(settings::timerDisplayMode.read(*m_defaults));
}
