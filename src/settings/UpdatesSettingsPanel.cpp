/*
 * Lays out a fixed title bar above a scrolling area that holds the updates section. The section
 * gets the checker and the theme and does its own drawing; the panel only keeps a pointer to it
 * for callers. Closing is left to the caller's callback, as the panel does not hide itself.
 */
#include "settings/UpdatesSettingsPanel.h"

#include "settings/UpdatesSection.h"
#include "ui/ClearScrollArea.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

UpdatesSettingsPanel::UpdatesSettingsPanel(
    UpdateChecker& checker, const AppTheme& theme, std::function<void()> onClose, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("UpdatesSettingsPanel"));
    auto* layout = new QVBoxLayout(this);
    // No side margins here: the bar brings its own, and the scroll area can reach the panel's
    // edges.
    layout->setContentsMargins(0, 12, 0, 12);
    layout->setSpacing(12);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(16, 0, 12, 0);
    auto* title = new QLabel(this);
    title->setTextFormat(Qt::PlainText);
    title->setFont(fonts::rounded(18, QFont::Bold));
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, theme.foreground);
    title->setPalette(palette);
    //: Title of the settings panel
    title->setText(tr("Settings"));
    bar->addWidget(title);
    bar->addStretch();
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("SettingsCloseButton"));
    close->setAutoRaise(true);
    close->setIcon(Symbols::icon(QStringLiteral("xmark"), theme.secondary, 18));
    close->setIconSize(QSize(18, 18));
    //: Button that closes the settings panel
    const QString closeText = tr("Close");
    close->setToolTip(closeText);
    close->setAccessibleName(closeText);
    // The callback is moved into the connection and lives as long as it does, so onClose must not
    // be used further down. Calling an empty std::function throws, hence the check.
    connect(close, &QToolButton::clicked, this, [onClose = std::move(onClose)] {
        if (onClose)
            onClose();
    });
    bar->addWidget(close);
    layout->addLayout(bar);

    // Release notes can be long: the content scrolls under the close control.
    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    m_section = new UpdatesSection(checker, theme, content);
    contentLayout->addWidget(m_section);
    // Takes up the spare height, so a short section stays at the top.
    contentLayout->addStretch();
    auto* scroll = new ClearScrollArea(content, this);
    // Its scroll bar tells that there is more below.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // With the stretch of 1, the scroll area gets the height the bar leaves.
    layout->addWidget(scroll, 1);
}
