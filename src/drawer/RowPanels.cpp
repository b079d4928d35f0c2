/*
 * Keeps the one registry through which features supply panels and rows, and builds the fallback
 * panel: a bold title, the task's title and a note that the feature is unavailable.
 */
#include "drawer/RowPanels.h"

#include "drawer/RowParts.h"
#include "ui/DisplayText.h"
#include "ui/Fonts.h"

#include <QCoreApplication>
#include <QVBoxLayout>

RowPanels& RowPanels::shared()
{
    // Built on the first call, so a maker can be installed without relying on the order of static
    // initialisation.
    static RowPanels panels;
    return panels;
}

QWidget* makePlaceholderPanel(const QString& title, const RowPanelContext& context)
{
    // Returned without a parent, so the caller takes ownership.
    auto* panel = new QWidget;
    panel->setMinimumWidth(240);
    auto* box = new QVBoxLayout(panel);
    box->setContentsMargins(14, 12, 14, 12);
    box->setSpacing(6);
    box->addWidget(makeTextLabel(title, fonts::rounded(14, QFont::Bold), context.theme.foreground, panel));
    QLabel* taskTitle = makeTextLabel(displaytext::capped(context.task.title, displaytext::maxWrappedCharacters),
        fonts::system(12), context.theme.secondary, panel);
    taskTitle->setWordWrap(true);
    box->addWidget(taskTitle);
    QLabel* note = makeTextLabel(
        //: Shown in a task's popover for a feature this build does not offer yet.
        QCoreApplication::translate("RowPanels", "Not available in this version."), fonts::system(12),
        withAlpha(context.theme.secondary, 0.8), panel);
    note->setWordWrap(true);
    box->addWidget(note);
    return panel;
}
