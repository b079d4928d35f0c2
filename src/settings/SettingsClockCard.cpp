/*
 * Lets the user set the clock format, the start of the day and the focus window, with the settings
 * store as the only source of truth. Switches and stepper buttons write to `Defaults`; its
 * `changed` signal runs `refresh()`, which reads the values again and updates the texts, enabled
 * states and visibility. A changed day start also passes through `showDayStart()`, which picks the
 * start and end of a short fade, and `applyDayStart()`, which draws one moment of it.
 * `context.defaults` must be non-null and outlive the card.
 */
#include "settings/SettingsClockCard.h"

#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "settings/SettingsCardParts.h"
#include "settings/SettingsSymbols.h"
#include "settings/panel/ClockSchedule.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/ToggleSwitch.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

// The focus window's rounded box on the card colour.
class FocusBox : public QWidget {
public:
    FocusBox(const AppTheme& theme, QWidget* parent)
        : QWidget(parent)
        , m_fill(systemcolor::withOpacity(theme.card, 0.5))
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_fill);
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }

private:
    QColor m_fill;
};

QLabel* timeLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(fonts::rounded(17, QFont::DemiBold));
    label->setAlignment(Qt::AlignCenter);
    // The fixed width keeps the plus button from shifting under the pointer when a press changes
    // the length of the text.
    label->setFixedWidth(90);
    return label;
}

// Changes the text colour alone. `showDayStart()` later reads the same palette role back as the
// starting colour of a fade, so both must use `WindowText`.
void setColor(QLabel* label, const QColor& color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

// Reads the stored value at the press, computes, and writes once.
template <typename Compute> void onPress(FaceButton* button, QObject* context, Compute compute)
{
    // `context` ties the connection to the view: once the view is destroyed, `compute` is no
    // longer called.
    QObject::connect(button, &QAbstractButton::clicked, context, compute);
}

} // namespace

ClockSettingsCardView::ClockSettingsCardView(const SettingsCardContext& context, QWidget* parent)
    : QWidget(parent)
    , m_defaults(context.defaults)
    , m_theme(context.theme)
{
    registerSettingsSymbols();
    setObjectName(QStringLiteral("ClockSettingsCardView"));
    const AppTheme& theme = m_theme;
    Defaults& defaults = *m_defaults;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    //: Title of the clock and schedule card in the settings
    auto* frame = new SettingsCardFrame(tr("Clock & Schedule"), context, this);
    column->addWidget(frame);
    QVBoxLayout* items = frame->content();
    QWidget* body = items->parentWidget();

    const QFont titleFont = fonts::system(16, QFont::DemiBold);
    const QFont helpFont = fonts::system(13);

    m_use24Hour = new ToggleSwitch(theme);
    m_use24Hour->setObjectName(QStringLiteral("Use24HourSwitch"));
    //: Clock setting
    items->addWidget(settingscard::row(tr("24-Hour Clock"), titleFont,
        //: Help text of the 24-hour clock setting
        tr("Show times like 14:30 instead of 2:30 PM"), helpFont, m_use24Hour, theme, body));
    items->addWidget(settingscard::divider(theme, body));

    // Title and stepper share one item of the card, so they sit 10 apart instead of the wider
    // spacing the frame puts between its items.
    auto* daySection = new QWidget(body);
    auto* dayColumn = new QVBoxLayout(daySection);
    dayColumn->setContentsMargins(0, 0, 0, 0);
    dayColumn->setSpacing(10);
    //: Clock setting: when the logical day begins
    dayColumn->addWidget(settingscard::row(tr("Day Starts At"), titleFont,
        //: Help text of the day start setting
        tr("Tasks and progress reset at this time each day"), helpFont, nullptr, theme, daySection));
    auto* stepper = new QHBoxLayout;
    stepper->setSpacing(6);
    m_dayMinus = settingscard::stepButton(QStringLiteral("minus.circle.fill"), theme, daySection);
    m_dayMinus->setObjectName(QStringLiteral("DayStartMinus"));
    m_dayLabel = timeLabel(daySection);
    m_dayLabel->setObjectName(QStringLiteral("DayStartLabel"));
    m_dayPlus = settingscard::stepButton(QStringLiteral("plus.circle.fill"), theme, daySection);
    m_dayPlus->setObjectName(QStringLiteral("DayStartPlus"));
    FaceButton::Face resetFace;
    //: Button that puts the day start back to midnight
    resetFace.text = tr("Reset");
    resetFace.font = fonts::system(12, QFont::Medium);
    resetFace.foreground = theme.secondary;
    resetFace.fill = Qt::transparent;
    m_dayReset = new FaceButton(resetFace, daySection);
    m_dayReset->setObjectName(QStringLiteral("DayStartReset"));
    m_dayReset->setCursor(Qt::PointingHandCursor);
    // The fade needs an effect because a child widget has no opacity of its own that takes effect.
    // The button takes ownership of it in `setGraphicsEffect`.
    m_resetFade = new QGraphicsOpacityEffect(m_dayReset);
    m_dayReset->setGraphicsEffect(m_resetFade);
    m_dayAnimation = new QVariantAnimation(this);
    m_dayAnimation->setObjectName(QStringLiteral("dayStartChange"));
    m_dayAnimation->setDuration(150);
    m_dayAnimation->setEasingCurve(QEasingCurve::InOutQuad);
    // The animation carries progress from 0 to 1 rather than a colour or an opacity, so one run
    // drives both the label and the "Reset" button. The real end points are in the members that
    // `showDayStart()` fills in.
    m_dayAnimation->setStartValue(0.0);
    m_dayAnimation->setEndValue(1.0);
    connect(m_dayAnimation, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& v) { applyDayStart(v.toReal()); });
    stepper->addWidget(m_dayMinus);
    stepper->addWidget(m_dayLabel);
    stepper->addWidget(m_dayPlus);
    stepper->addSpacing(4);
    stepper->addWidget(m_dayReset);
    stepper->addStretch(1);
    dayColumn->addLayout(stepper);
    items->addWidget(daySection);
    items->addWidget(settingscard::divider(theme, body));

    m_focus = new ToggleSwitch(theme);
    m_focus->setObjectName(QStringLiteral("FocusHoursSwitch"));
    //: Clock setting: a window of the day for scheduling
    items->addWidget(settingscard::row(tr("Focus Hours"), titleFont,
        //: Help text of the focus hours setting
        tr("Limit task scheduling to a specific window"), helpFont, m_focus, theme, body));

    m_focusBox = new FocusBox(theme, body);
    m_focusBox->setObjectName(QStringLiteral("FocusWindowBox"));
    auto* boxColumn = new QVBoxLayout(m_focusBox);
    boxColumn->setContentsMargins(14, 14, 14, 14);
    boxColumn->setSpacing(14);
    // Builds one line of the focus box and hands its widgets back through the pointer references,
    // which fill the members. Both calls must therefore come before the `onPress` connections and
    // `refresh()` below, which use those members. The id prefix gives the object names, such as
    // "FocusStart" and "Minus" joined to "FocusStartMinus".
    const auto windowRow
        = [&](const QString& name, FaceButton*& minus, QLabel*& label, FaceButton*& plus, const QString& id) {
              auto* line = new QHBoxLayout;
              QLabel* title = settingscard::label(name, fonts::system(15, QFont::Medium), theme.foreground, m_focusBox);
              title->setFixedWidth(48);
              line->addWidget(title);
              line->addStretch(1);
              minus = settingscard::stepButton(QStringLiteral("minus.circle.fill"), theme, m_focusBox);
              minus->setObjectName(id + QStringLiteral("Minus"));
              label = timeLabel(m_focusBox);
              label->setObjectName(id + QStringLiteral("Label"));
              setColor(label, theme.foreground);
              plus = settingscard::stepButton(QStringLiteral("plus.circle.fill"), theme, m_focusBox);
              plus->setObjectName(id + QStringLiteral("Plus"));
              line->addWidget(minus);
              line->addWidget(label);
              line->addWidget(plus);
              boxColumn->addLayout(line);
          };
    //: Start of the focus hours
    windowRow(tr("Start"), m_startMinus, m_startLabel, m_startPlus, QStringLiteral("FocusStart"));
    //: End of the focus hours
    windowRow(tr("End"), m_endMinus, m_endLabel, m_endPlus, QStringLiteral("FocusEnd"));
    items->addWidget(m_focusBox);
    items->addStretch(1);

    connect(m_use24Hour, &QAbstractButton::toggled, this,
        [&defaults](bool on) { settings::use24HourClock.write(defaults, on); });
    connect(m_focus, &QAbstractButton::toggled, this,
        [&defaults](bool on) { settings::focusHoursEnabled.write(defaults, on); });
    // The stored value is read at the press, not captured here, so repeated presses build on each
    // other and on changes made elsewhere.
    onPress(m_dayMinus, this, [&defaults] {
        settings::dayStartMinutes.write(
            defaults, clockschedule::dayStartMinus(settings::dayStartMinutes.read(defaults)));
    });
    onPress(m_dayPlus, this, [&defaults] {
        settings::dayStartMinutes.write(
            defaults, clockschedule::dayStartPlus(settings::dayStartMinutes.read(defaults)));
    });
    onPress(m_dayReset, this, [&defaults] { settings::dayStartMinutes.write(defaults, 0); });
    onPress(m_startMinus, this, [&defaults] {
        settings::focusHoursStart.write(
            defaults, clockschedule::focusStartMinus(settings::focusHoursStart.read(defaults)));
    });
    // The steps that move the two ends of the window towards each other, start plus and end minus,
    // are also given the opposite end. The outward steps, start minus and end plus, need only
    // their own value.
    onPress(m_startPlus, this, [&defaults] {
        settings::focusHoursStart.write(defaults,
            clockschedule::focusStartPlus(
                settings::focusHoursStart.read(defaults), settings::focusHoursEnd.read(defaults)));
    });
    onPress(m_endMinus, this, [&defaults] {
        settings::focusHoursEnd.write(defaults,
            clockschedule::focusEndMinus(
                settings::focusHoursEnd.read(defaults), settings::focusHoursStart.read(defaults)));
    });
    onPress(m_endPlus, this, [&defaults] {
        settings::focusHoursEnd.write(defaults, clockschedule::focusEndPlus(settings::focusHoursEnd.read(defaults)));
    });
    connect(&defaults, &Defaults::changed, this, &ClockSettingsCardView::refresh);
    // The first fill, needed because the labels have no text until now. It runs last, when the
    // widgets and the animation exist.
    refresh();
}

void ClockSettingsCardView::refresh()
{
    const Defaults& defaults = *m_defaults;
    const bool clock24 = settings::use24HourClock.read(defaults);
    const bool focus = settings::focusHoursEnabled.read(defaults);
    {
        // Setting the switches from the store must not emit `toggled`, which would write the same
        // values back. The inner scope lifts the block as soon as both are set.
        const QSignalBlocker a(m_use24Hour), b(m_focus);
        m_use24Hour->setChecked(clock24);
        m_focus->setChecked(focus);
    }
    const qint64 dayStart = settings::dayStartMinutes.read(defaults);
    m_dayLabel->setText(clockschedule::formatMinutes(dayStart, clock24));
    // Minus is off at midnight, 0, and plus is off from `latestDayStart` upwards, so a press
    // cannot ask for a step beyond either end.
    m_dayMinus->setEnabled(dayStart != 0);
    m_dayPlus->setEnabled(dayStart < clockschedule::latestDayStart);
    showDayStart(dayStart);
    // A hidden widget takes no room in its layout, so the card closes up when the focus hours are
    // off. The stored start and end are kept, and their labels are still updated below.
    m_focusBox->setVisible(focus);
    m_startLabel->setText(clockschedule::formatMinutes(settings::focusHoursStart.read(defaults), clock24));
    m_endLabel->setText(clockschedule::formatMinutes(settings::focusHoursEnd.read(defaults), clock24));
}

void ClockSettingsCardView::showDayStart(qint64 dayStart)
{
    // `refresh()` runs on changes to other settings too; without this check they would restart a
    // running fade. On the first call the optional is empty and equals no number, so even a day
    // start of 0 passes through.
    if (m_shownDayStart == dayStart)
        return;
    // Must be worked out before the next line fills the optional. The first value, and changes
    // made while the card is out of sight, are shown at once without a fade.
    const bool animate = m_shownDayStart.has_value() && isVisible();
    m_shownDayStart = dayStart;
    m_dayAnimation->stop();
    // Starts from the colour on screen, not from the previous target, so a change in the middle of
    // a fade carries on without a jump.
    m_dayColorFrom = m_dayLabel->palette().color(QPalette::WindowText);
    m_dayColorTo = dayStart != 0 ? m_theme.foreground : m_theme.secondary;
    // Has to be read before `show()` below, since a hidden button counts as 0 whatever its effect
    // last held. A "Reset" that is half faded out, at 0.5, and is wanted again goes from 0.5 to
    // 1.0.
    m_resetFrom = m_dayReset->isVisible() ? m_resetFade->opacity() : 0.0;
    m_resetTo = dayStart != 0 ? 1.0 : 0.0;
    if (m_resetTo > 0)
        m_dayReset->show();
    if (!animate) {
        // Progress 1.0 puts the final colour and opacity in place and also hides "Reset" when the
        // day starts at midnight.
        applyDayStart(1.0);
        return;
    }
    applyDayStart(0.0);
    m_dayAnimation->start();
}

void ClockSettingsCardView::applyDayStart(qreal progress)
{
    // Both colours are converted to RGB so that their channels can be mixed one by one.
    const QColor a = m_dayColorFrom.toRgb();
    const QColor b = m_dayColorTo.toRgb();
    const auto mix = [progress](float from, float to) { return float(from + (to - from) * progress); };
    // The last step uses the target colour itself, so no rounding from the mix remains. Before
    // that, a channel going from 0.2 to 0.6 stands at 0.4 when progress is 0.5.
    setColor(m_dayLabel,
        progress >= 1.0 ? m_dayColorTo
                        : QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()),
                            mix(a.blueF(), b.blueF()), mix(a.alphaF(), b.alphaF())));
    // With "Reset" fading out from 1.0 to 0.0, a progress of 0.25 gives 1.0 + (0.0 - 1.0) * 0.25 =
    // 0.75.
    m_resetFade->setOpacity(m_resetFrom + (m_resetTo - m_resetFrom) * progress);
    // Gone once faded out, so it takes no clicks.
    if (progress >= 1.0 && m_resetTo == 0)
        m_dayReset->hide();
}
