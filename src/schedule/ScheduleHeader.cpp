/*
 * Builds a row of controls that only report what was clicked. Choosing a mode, stepping and
 * closing each emit a signal, and nothing shown changes until the owner answers through setTitle
 * or setMode. The constructor does all the wiring, adding the controls from left to right.
 */
#include "schedule/ScheduleHeader.h"

#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"

#include <QHBoxLayout>
#include <QMenu>

namespace {

// Shared by the mode, navigation and close buttons so their backgrounds match.
QColor translucentCard(const AppTheme& theme) { return systemcolor::withOpacity(theme.card, 0.6); }

FaceButton* navButton(const QString& symbol, const AppTheme& theme, QWidget* parent)
{
    FaceButton::Face face;
    face.symbol = symbol;
    face.symbolSize = 12;
    face.foreground = theme.foreground;
    face.fill = translucentCard(theme);
    face.corner = 8;
    face.insets = QMargins(9, 9, 9, 9);
    auto* button = new FaceButton(face, parent);
    // The 12-point symbol and the 9-point insets on both sides add up to 30, which is also the
    // fixed height of the mode button.
    button->setFixedSize(30, 30);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

ScheduleHeader::ScheduleHeader(const AppTheme& theme, QWidget* exportControl, QWidget* parent)
    : QWidget(parent)
    , m_theme(theme)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(24, 24, 24, 16);

    m_title = new ClampedTextLabel(QString(), fonts::rounded(21, QFont::Bold), theme.foreground, 1);
    m_title->setObjectName(QStringLiteral("ScheduleTitle"));
    // With an Ignored width the title's length does not force the header wider; the stretch of 1
    // gives it whatever the buttons leave over.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(m_title, 1);

    FaceButton::Face mode;
    mode.font = fonts::rounded(13, QFont::DemiBold);
    mode.foreground = theme.foreground;
    mode.trailingSymbol = QStringLiteral("chevron.down");
    mode.trailingSymbolSize = 9;
    mode.trailingColor = theme.secondary;
    mode.fill = translucentCard(theme);
    mode.corner = 8;
    mode.insets = QMargins(12, 7, 12, 7);
    mode.spacing = 5;
    m_modeButton = new FaceButton(mode, this);
    m_modeButton->setFixedHeight(30);
    m_modeButton->setCursor(Qt::PointingHandCursor);
    m_modeMenu = new QMenu(this);
    for (ScheduleViewMode each : schedulemode::allCases()) {
        QAction* action = m_modeMenu->addAction(schedulemode::title(each));
        // The mode is captured by value because the loop variable is gone by the time an action
        // fires. The button's label stays as it is until setMode is called.
        connect(action, &QAction::triggered, this, [this, each] { emit modeChosen(each); });
    }
    // Opens the menu 4 pixels below the button's lower left corner, at y = 34 for the 30-pixel
    // button. popup returns at once, so the choice arrives later through the action's signal.
    connect(m_modeButton, &FaceButton::clicked, this,
        [this] { m_modeMenu->popup(m_modeButton->mapToGlobal(QPoint(0, m_modeButton->height() + 4))); });
    row->addWidget(m_modeButton);

    auto* nav = new QHBoxLayout;
    nav->setSpacing(2);
    nav->setContentsMargins(0, 0, 8, 0);
    m_previous = navButton(QStringLiteral("chevron.left"), theme, this);
    m_next = navButton(QStringLiteral("chevron.right"), theme, this);
    // The sign carries the direction: -1 is back and 1 is forward. How far one step goes is left
    // to the receiver.
    connect(m_previous, &FaceButton::clicked, this, [this] { emit stepRequested(-1); });
    connect(m_next, &FaceButton::clicked, this, [this] { emit stepRequested(1); });
    nav->addWidget(m_previous);
    nav->addWidget(m_next);
    row->addLayout(nav);

    if (exportControl) {
        // The header becomes the control's parent and so deletes it with itself. A null control
        // leaves out the 8-pixel gap as well.
        exportControl->setParent(this);
        row->addWidget(exportControl);
        row->addSpacing(8);
    }

    FaceButton::Face close;
    close.symbol = QStringLiteral("xmark");
    close.symbolSize = 15;
    close.foreground = theme.foreground;
    close.fill = translucentCard(theme);
    close.circle = true;
    close.insets = QMargins(8, 8, 8, 8);
    m_close = new FaceButton(close, this);
    //: Tooltip of the schedule drawer's close button
    m_close->setToolTip(tr("Close"));
    m_close->setCursor(Qt::PointingHandCursor);
    connect(m_close, &FaceButton::clicked, this, &ScheduleHeader::closeRequested);
    row->addWidget(m_close);
}

void ScheduleHeader::setTitle(const QString& title) { m_title->setText(title); }

QString ScheduleHeader::title() const { return m_title->text(); }

// Changes only the label and emits nothing, so calling it in answer to modeChosen cannot loop.
void ScheduleHeader::setMode(ScheduleViewMode mode) { m_modeButton->setLabel(schedulemode::title(mode)); }
