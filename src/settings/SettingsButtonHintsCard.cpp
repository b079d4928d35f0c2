/*
 * Builds the settings card with two hint switches and keeps them in step with the stored settings.
 * A user's toggle goes straight to the matching setting, and `Defaults::changed` leads back
 * through `refresh()`, which sets both switches from the store. The store is thus the only source
 * of truth, and the view holds no copy of the values. `context.defaults` must be non-null and
 * outlive the card.
 */
#include "settings/SettingsButtonHintsCard.h"

#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "settings/SettingsCardParts.h"
#include "ui/Fonts.h"
#include "ui/ToggleSwitch.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

ButtonHintsCardView::ButtonHintsCardView(const SettingsCardContext& context, QWidget* parent)
    : QWidget(parent)
    , m_defaults(context.defaults)
{
    setObjectName(QStringLiteral("ButtonHintsCardView"));
    const AppTheme& theme = context.theme;
    Defaults& defaults = *m_defaults;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    //: Title of the button hints card in the settings
    auto* frame = new SettingsCardFrame(tr("Button Hints"), context, this);
    column->addWidget(frame);
    QVBoxLayout* items = frame->content();
    QWidget* body = items->parentWidget();
    items->setSpacing(18);

    // Created without a parent, because `settingscard::row` moves the control into the row it
    // builds.
    m_buttonHints = new ToggleSwitch(theme);
    m_buttonHints->setObjectName(QStringLiteral("ButtonHintsSwitch"));
    //: Switch: hint bubbles beside the drawer's buttons
    QWidget* first = settingscard::row(
        tr("Show Button Hints"), fonts::system(17, QFont::DemiBold), QString(), QFont(), m_buttonHints, theme, body);
    first->setContentsMargins(0, 2, 0, 2);
    items->addWidget(first);
    m_calendarHints = new ToggleSwitch(theme);
    m_calendarHints->setObjectName(QStringLiteral("CalendarEventHintsSwitch"));
    //: Switch: hints on calendar events
    QWidget* second = settingscard::row(
        tr("Show Calendar Event Hints"), fonts::system(16), QString(), QFont(), m_calendarHints, theme, body);
    second->setContentsMargins(0, 2, 0, 2);
    items->addWidget(second);
    QLabel* note = settingscard::label(
        //: Explanation on the button hints card
        tr("Control contextual hints for Quorent's buttons and calendar events. These hints help you learn what "
           "each feature does."),
        fonts::system(14), theme.secondary, body, true);
    note->setContentsMargins(0, 10, 0, 0);
    items->addWidget(note);
    items->addStretch(1);

    // The lambda's reference is bound to the `Defaults` object itself, not to the local name, so
    // it stays valid after the constructor returns.
    connect(m_buttonHints, &QAbstractButton::toggled, this,
        [&defaults](bool on) { settings::showButtonHints.write(defaults, on); });
    connect(m_calendarHints, &QAbstractButton::toggled, this,
        [&defaults](bool on) { settings::showCalendarEventHints.write(defaults, on); });
    connect(&defaults, &Defaults::changed, this, &ButtonHintsCardView::refresh);
    refresh();
}

void ButtonHintsCardView::refresh()
{
    // `setChecked` emits `toggled` when the state changes, which would write the value just read
    // back into the store. The blockers stop that until the function ends.
    const QSignalBlocker a(m_buttonHints), b(m_calendarHints);
    m_buttonHints->setChecked(settings::showButtonHints.read(*m_defaults));
    m_calendarHints->setChecked(settings::showCalendarEventHints.read(*m_defaults));
}
