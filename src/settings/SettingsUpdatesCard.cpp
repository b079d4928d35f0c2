/*
 * Builds the updates page of the settings panel: a titled frame with an UpdatesSection, held at
 * the top by a stretch.
 */
#include "settings/SettingsUpdatesCard.h"

#include "settings/UpdatesSection.h"

#include <QVBoxLayout>

QWidget* makeUpdatesCard(const SettingsCardContext& context, UpdateChecker& checker)
{
    auto* frame = new SettingsCardFrame(settingsCardTitle(SettingsCard::updates), context);
    frame->content()->addWidget(new UpdatesSection(checker, context.theme, frame));
    frame->content()->addStretch(1);
    return frame;
}
