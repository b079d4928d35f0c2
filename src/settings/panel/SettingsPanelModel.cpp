/*
 * Keeps the current page in step with the stored card flags. Opening or closing a card only writes
 * its flag; the page moves when the change signal comes back to settingChanged(), which compares
 * the newly selected card with the remembered one.
 */
#include "settings/panel/SettingsPanelModel.h"

#include "platform/Defaults.h"
#include "platform/Setting.h"

SettingsPanelModel::SettingsPanelModel(Defaults& defaults, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_page(settingscards::shownCard(defaults))
{
    connect(&m_defaults, &Defaults::changed, this, &SettingsPanelModel::settingChanged);
}

bool SettingsPanelModel::isShowing(SettingsCard card) const { return settingscards::flag(card).read(m_defaults); }

void SettingsPanelModel::setShowing(SettingsCard card, bool on, Transition transition)
{
    // Has to be set before the write, as settingChanged() reads it while write() is still running.
    m_animateNext = transition == Transition::animated;
    settingscards::flag(card).write(m_defaults, on);
    // A write that changed nothing leaves no animation behind for a later change.
    m_animateNext = false;
}

void SettingsPanelModel::settingChanged(const QString& key)
{
    bool isFlag = false;
    for (SettingsCard card : settingscards::order())
        isFlag = isFlag || settingscards::flag(card).key() == key;
    if (!isFlag)
        return;
    const std::optional<SettingsCard> page = settingscards::shownCard(m_defaults);
    // Turning on integrations while jira is on selects jira again, so nothing is emitted.
    if (page == m_page)
        return;
    const std::optional<SettingsCard> from = m_page;
    m_page = page;
    emit pageChanged(from, page, m_animateNext);
}
