/*
 * Turns a fixed table into a column of clickable rows, boxed by group. The constructor first
 * filters the table into a separate list, then walks that list once, so group breaks and hairlines
 * depend on neighbours that are really shown. Each row opens its own card through the context and
 * is recorded with that card for rows().
 */
#include "settings/IntegrationsCardView.h"

#include "integrations/views/IntegrationSymbols.h"
#include "ui/CardGroup.h"

#include <QVBoxLayout>

namespace {

struct Entry {
    SettingsCard card;
    // Only compared with the neighbouring entry's number, so entries of one group must stay
    // adjacent; split up, they would get two boxes.
    int group;
    const char* symbol;
};

// In the order and groups the overview lists them: calendars, work items, chat.
const QList<Entry>& entries()
{
    static const QList<Entry> list {
        { SettingsCard::calendarSync, 1, "calendar" },
        { SettingsCard::codeReview, 2, "arrow.triangle.pull" },
        { SettingsCard::jira, 2, "ticket" },
        { SettingsCard::asana, 2, "checklist" },
        { SettingsCard::trello, 2, "rectangle.stack" },
        { SettingsCard::todoist, 2, "checkmark.circle" },
        { SettingsCard::slack, 3, "number" },
        { SettingsCard::discord, 3, "bubble.left.and.bubble.right" },
        { SettingsCard::notion, 3, "note.text" },
    };
    return list;
}

} // namespace

IntegrationsCardView::IntegrationsCardView(
    const SettingsCardContext& context, std::function<bool(SettingsCard)> available, QWidget* parent)
    : QWidget(parent)
{
    registerIntegrationSymbols();
    setObjectName(QStringLiteral("IntegrationsCardView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* frame = new SettingsCardFrame(settingsCardTitle(SettingsCard::integrations), context, this);
    column->addWidget(frame);
    QVBoxLayout* items = frame->content();
    items->setSpacing(12);

    QList<Entry> listed;
    for (const Entry& entry : entries()) {
        // An empty function lists every entry; calling it would throw.
        if (!available || available(entry.card))
            listed.append(entry);
    }
    CardGroup* group = nullptr;
    for (qsizetype i = 0; i < listed.size(); ++i) {
        const Entry& entry = listed.at(i);
        // With jira, slack and notion listed, the groups are 2, 3, 3: boxes start at i = 0 and 1,
        // and notion joins slack. The null test comes first and keeps i = 0 from reading index -1.
        if (!group || listed.at(i - 1).group != entry.group) {
            group = new CardGroup(context.theme);
            items->addWidget(group);
        }
        CardRow::Content content;
        content.icon = QLatin1String(entry.symbol);
        content.text = settingsCardTitle(entry.card);
        content.trailing = QStringLiteral("chevron.right");
        // Only between rows of one group.
        content.hairline = i + 1 < listed.size() && listed.at(i + 1).group == entry.group;
        const SettingsCard card = entry.card;
        // Captured by value, as the click comes long after the constructor's reference and loop
        // variables are gone.
        auto* row = new CardRow(content, context.theme, [context, card] { context.open(card); });
        row->setObjectName(settingscards::viewName(card) + QStringLiteral("Row"));
        group->addRow(row);
        m_rows.append({ row, card });
    }
    items->addStretch(1);
}
