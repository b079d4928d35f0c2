#include "app/shell/RowPanelWiring.h"

#include "drawer/RowPanels.h"
#include "editor/transcript/TranscriptView.h"

void installRowPanels(RowPanels& panels)
{
    panels.transcript = [](const RowPanelContext& context) -> QWidget* {
        return TranscriptView::make(context.task, context.theme, context.close);
    };
}
