#include "settings/SettingsCardHost.h"

#include "settings/panel/SettingsPanelModel.h"
#include "ui/CardGroup.h"
#include "ui/ClearScrollArea.h"
#include "ui/Fonts.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

bool SettingsCardContext::isShowing() const { return panel && panel->isShowing(card); }

void SettingsCardContext::setShowing(bool on) const
{
    if (panel)
        panel->setShowing(card, on);
}

void SettingsCardContext::open(SettingsCard other) const
{
    if (panel)
        panel->setShowing(other, true);
}

SettingsCardRegistry& SettingsCardRegistry::shared()
{
    static SettingsCardRegistry registry;
    return registry;
}

QWidget* SettingsCardRegistry::make(const SettingsCardContext& context) const
{
    const auto factory = m_factories.constFind(context.card);
    QWidget* card = factory != m_factories.cend() ? (*factory)(context) : makeSettingsPlaceholderCard(context);
    if (card->objectName().isEmpty())
        card->setObjectName(settingscards::viewName(context.card));
    return card;
}

// Product names read the same in every language.
QString settingsCardTitle(SettingsCard card)
{
    switch (card) {
    case SettingsCard::appearance:
        //: Settings row and card: colours, opacity, language
        return QCoreApplication::translate("SettingsCard", "Appearance");
    case SettingsCard::autostart:
        //: Settings row: start the app at login
        return QCoreApplication::translate("SettingsCard", "Autostart");
    case SettingsCard::buttonHints:
        //: Settings row: hint bubbles over buttons
        return QCoreApplication::translate("SettingsCard", "Button Hints");
    case SettingsCard::storage:
        //: Settings row: sync storage
        return QCoreApplication::translate("SettingsCard", "Storage");
    case SettingsCard::calendarSync:
        //: Settings card of the connected calendars
        return QCoreApplication::translate("SettingsCard", "Calendar Sync");
    case SettingsCard::clockSettings:
        //: Settings row: clock format, day start, focus hours
        return QCoreApplication::translate("SettingsCard", "Clock & Schedule");
    case SettingsCard::codeReview:
        //: Settings card for GitHub and GitLab
        return QCoreApplication::translate("SettingsCard", "Code Review");
    case SettingsCard::jira:
        return QStringLiteral("Jira");
    case SettingsCard::asana:
        return QStringLiteral("Asana");
    case SettingsCard::trello:
        return QStringLiteral("Trello");
    case SettingsCard::todoist:
        return QStringLiteral("Todoist");
    case SettingsCard::slack:
        return QStringLiteral("Slack");
    case SettingsCard::discord:
        return QStringLiteral("Discord");
    case SettingsCard::notion:
        return QStringLiteral("Notion");
    case SettingsCard::aiDelegation:
        //: Settings row: handing tasks to an AI assistant
        return QCoreApplication::translate("SettingsCard", "AI Delegation");
    case SettingsCard::claudeCode:
        return QStringLiteral("Claude Code");
    case SettingsCard::chatGPT:
        return QStringLiteral("ChatGPT");
    case SettingsCard::hiddenItems:
        //: Settings row: calendar items hidden from the timeline
        return QCoreApplication::translate("SettingsCard", "Hidden Items");
    case SettingsCard::shortcuts:
        //: Settings row: global keyboard shortcuts
        return QCoreApplication::translate("SettingsCard", "Shortcuts");
    case SettingsCard::integrations:
        //: Settings row: connected services
        return QCoreApplication::translate("SettingsCard", "Integrations");
    case SettingsCard::notifications:
        //: Settings row: block-end alerts
        return QCoreApplication::translate("SettingsCard", "Notifications");
    case SettingsCard::updates:
        //: Settings row: checking for a new version of the app
        return QCoreApplication::translate("SettingsCard", "Updates");
    }
    return QString();
}

SettingsCardFrame::SettingsCardFrame(const QString& title, const SettingsCardContext& context, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new CardHeader(title, context.theme, this);
    header->setContentsMargins(34, 30, 34, 16);
    connect(header, &CardHeader::closeRequested, this, [context] { context.setShowing(false); });
    column->addWidget(header);

    auto* body = new QWidget;
    m_content = new QVBoxLayout(body);
    m_content->setContentsMargins(30, 0, 30, 30);
    m_content->setSpacing(22);
    auto* scroll = new ClearScrollArea(body, this);
    column->addWidget(scroll, 1);
}

QWidget* makeSettingsPlaceholderCard(const SettingsCardContext& context, QWidget* body)
{
    auto* frame = new SettingsCardFrame(settingsCardTitle(context.card), context);
    if (body) {
        frame->content()->addWidget(body);
        frame->content()->addStretch(1);
        return frame;
    }
    auto* note = new QLabel(frame);
    note->setObjectName(QStringLiteral("SettingsPlaceholderNote"));
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setFont(fonts::system(13));
    //: Text of a settings card whose part of the app is not built yet
    note->setText(QCoreApplication::translate("SettingsCard", "These settings are not available in this version."));
    QPalette palette = note->palette();
    palette.setColor(QPalette::WindowText, context.theme.secondary);
    note->setPalette(palette);
    frame->content()->addWidget(note);
    frame->content()->addStretch(1);
    return frame;
}
