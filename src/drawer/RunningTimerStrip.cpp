/*
 * Lays out the strip under a running block: a divider, then the time at the left and the chips and
 * finish button at the right. The widgets are made once, in the constructor; each refresh only
 * works out the state for the given moment and gives the time badge a new look. Clicks go straight
 * to the two callbacks, and nothing here changes the task or stops the timer itself.
 */
#include "drawer/RunningTimerStrip.h"

#include "drawer/RowParts.h"
#include "ui/Fonts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

RunningTimerStrip::RunningTimerStrip(
    const AppTheme& theme, std::function<void(int)> onAddTime, std::function<void()> onFinish, QWidget* parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_onAddTime(std::move(onAddTime))
    , m_onFinish(std::move(onFinish))
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 10, 0, 0);
    box->setSpacing(8);
    box->addWidget(new Divider(withAlpha(theme.foreground, 0.1), this));

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    PillLook timeLook;
    timeLook.font = fonts::monospaced(12, QFont::DemiBold);
    timeLook.symbol = QStringLiteral("timer");
    timeLook.symbolSize = 12;
    timeLook.textColor = theme.foreground;
    // Shows the symbol without a text until the first refresh fills it in.
    m_time = Pill::badge(timeLook, this);
    row->addWidget(m_time);
    row->addStretch(1);

    for (const taskrow::MinutesOption& option : taskrow::addTimeOptions()) {
        PillLook look;
        look.text = option.label;
        look.font = fonts::rounded(11, QFont::DemiBold);
        look.textColor = theme.accent;
        look.fill = withAlpha(theme.accent, 0.12);
        look.padding = QMargins(9, 4, 9, 4);
        auto* chip = new Pill(look, this);
        //: Tooltip of a timer chip; the placeholder is the chip's label, such as "+15m".
        chip->setToolTip(tr("Add %1 to timer").arg(option.label));
        // Copied out for the lambda, which runs long after the loop's reference has ended.
        const int minutes = option.minutes;
        connect(chip, &QAbstractButton::clicked, this, [this, minutes] {
            // Calling an empty std::function throws, so a missing callback makes the click do
            // nothing.
            if (m_onAddTime)
                m_onAddTime(minutes);
        });
        m_chips << chip;
        row->addWidget(chip);
    }

    PillLook finish;
    finish.symbol = QStringLiteral("stop.circle.fill");
    finish.symbolSize = 11;
    //: Button on the running timer: stop the timer and complete the block.
    finish.text = tr("Finish");
    finish.font = fonts::rounded(11, QFont::DemiBold);
    finish.textColor = systemcolor::orange();
    finish.fill = withAlpha(systemcolor::orange(), 0.12);
    finish.padding = QMargins(9, 4, 9, 4);
    m_finish = new Pill(finish, this);
    m_finish->setToolTip(tr("Stop timer and mark complete"));
    connect(m_finish, &QAbstractButton::clicked, this, [this] {
        if (m_onFinish)
            m_onFinish();
    });
    row->addWidget(m_finish);
    box->addLayout(row);
}

void RunningTimerStrip::refresh(const Task& task, const QDateTime& now, const QString& displayMode)
{
    m_state = taskrow::timerStrip(task, now, displayMode);
    // Needs the state from the line above, whose colour it resolves against the theme.
    m_color = taskrow::stripColor(m_state.color, m_theme);
    // Starts from the current look, so the font and symbol size set in the constructor survive.
    // Setting it back also renews the size hint, which lets the badge widen or narrow with the
    // text.
    PillLook look = m_time->look();
    look.text = m_state.text;
    look.symbol = m_state.symbol;
    look.textColor = m_color;
    m_time->setLook(look);
}

QString RunningTimerStrip::timeText() const { return m_state.text; }
