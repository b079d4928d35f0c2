/*
 * Ties one switch to the login entry and keeps a stored setting in step with it. A toggle runs
 * setLoginItem, which tries the change, updates the error text and hands the resulting state to
 * showState. That method alone sets the switch and the setting, and the constructor calls it too,
 * so merely opening the card brings an outdated setting in line.
 */
#include "settings/SettingsAutostartCard.h"

#include "platform/SettingsCatalog.h"
#include "settings/SettingsCardParts.h"
#include "ui/Fonts.h"
#include "ui/ToggleSwitch.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

// The defaults pointer is not owned and is dereferenced during construction, so it must be
// non-null and outlive the card.
AutostartCardView::AutostartCardView(const SettingsCardContext& context, LoginItem loginItem, QWidget* parent)
    : QWidget(parent)
    , m_defaults(context.defaults)
    , m_loginItem(std::move(loginItem))
{
    setObjectName(QStringLiteral("AutostartCardView"));
    const AppTheme& theme = context.theme;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    //: Title of the start-at-login card in the settings
    auto* frame = new SettingsCardFrame(tr("Autostart On Login"), context, this);
    column->addWidget(frame);
    QVBoxLayout* items = frame->content();
    QWidget* body = items->parentWidget();
    items->setSpacing(18);

    items->addWidget(settingscard::label(
        //: Explanation on the start-at-login card
        tr("Enable Quorent to automatically start when you log in to this computer."), fonts::system(15),
        theme.foreground, body, true));
    m_switch = new ToggleSwitch(theme);
    m_switch->setObjectName(QStringLiteral("StartAtLoginSwitch"));
    //: Switch on the start-at-login card
    QWidget* row = settingscard::row(
        tr("Start Quorent at login"), fonts::system(17, QFont::DemiBold), QString(), QFont(), m_switch, theme, body);
    row->setContentsMargins(0, 8, 0, 8);
    items->addWidget(row);
    m_error = settingscard::label(QString(), fonts::system(13), systemcolor::red(), body, true);
    m_error->setObjectName(QStringLiteral("AutostartError"));
    m_error->hide();
    items->addWidget(m_error);
    items->addStretch(1);

    connect(m_switch, &QAbstractButton::toggled, this, &AutostartCardView::setLoginItem);
    // The entry can be added or removed outside the app; the card shows it.
    showState(m_loginItem.isRegistered());
}

void AutostartCardView::setLoginItem(bool enabled)
{
    const LoginItem::Result result = m_loginItem.setRegistered(enabled);
    if (result.ok) {
        m_error->hide();
    } else {
        //: Shown under the start-at-login switch when the change failed. Placeholder: the reason
        m_error->setText(tr("Start at login could not be changed: %1").arg(result.error));
        m_error->show();
    }
    // Success takes the requested value as the new state; failure asks the entry again. If turning
    // on fails and no entry exists, false goes to showState and the switch drops back to off, with
    // the error still showing.
    showState(result.ok ? enabled : m_loginItem.isRegistered());
}

void AutostartCardView::showState(bool registered)
{
    {
        // Without the blocker, a changed check state would emit toggled and run setLoginItem
        // again, turning mere display into another attempt to change the entry.
        const QSignalBlocker blocker(m_switch);
        m_switch->setChecked(registered);
    }
    // An equal value is not rewritten, unless nothing was stored yet: an unset setting can read as
    // equal, and this makes it explicit.
    if (settings::autostartEnabled.read(*m_defaults) != registered || !settings::autostartEnabled.isSet(*m_defaults))
        settings::autostartEnabled.write(*m_defaults, registered);
}

QWidget* makeAutostartCard(const SettingsCardContext& context)
{
    return new AutostartCardView(context, LoginItem::forThisApp());
}
