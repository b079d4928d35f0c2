/*
 * Builds the settings card for the app's look and keeps its controls in step with the stored
 * values. The constructor lays out the rows and connects the controls to writes into Defaults, the
 * language manager or the custom colours. Change signals from those three lead back to refresh()
 * or refreshThemes(), which set the controls from what is stored, so the stored value decides and
 * not the widget. For this loop to end, an update from code must not write again: refresh() blocks
 * the signals of the toggles and the slider, while the pickers and theme buttons write on clicks
 * only.
 */
#include "settings/AppearanceCardView.h"

#include "language/AppLanguageManager.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "settings/PositionedColorWell.h"
#include "settings/SettingsSymbols.h"
#include "ui/CustomThemeColors.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/PlainWidgets.h"
#include "ui/Symbols.h"
#include "ui/ToggleSwitch.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The widest control, in pixels, that commonRow still puts beside its title: 240 stays on the
// line, 241 goes underneath.
constexpr int wideControlWidth = 240;

// Title, optional subtitle, and the control at the far end.
QWidget* commonRow(const QString& title, const QString& subtitle, QWidget* control, const AppTheme& theme,
    QWidget* parent, qreal subtitleSize = 12)
{
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(plainwidgets::textLabel(title, fonts::system(14, QFont::DemiBold), theme.foreground, row));
    if (!subtitle.isEmpty())
        texts->addWidget(plainwidgets::wrappedLabel(subtitle, fonts::system(subtitleSize), theme.secondary, row));
    // The language box arrives without a parent and the other controls with the card's body as
    // theirs; from here on the row owns the control.
    control->setParent(row);
    // A wide control (a picker of long labels) goes under its title, where
    // it leaves the title its room.
    if (std::max(control->minimumWidth(), control->sizeHint().width()) > wideControlWidth) {
        // The language box, fixed at 160, stays beside its title. A picker of three segments whose
        // longest needs 85 px asks for 3 * 85 = 255 and lands here.
        texts->addSpacing(6);
        texts->addWidget(control, 0, Qt::AlignLeft);
        line->addLayout(texts, 1);
        return row;
    }
    line->addLayout(texts, 1);
    line->addWidget(control, 0, Qt::AlignVCenter);
    return row;
}

QWidget* divider(const AppTheme& theme, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    // The line brings 4 px of room above and below, in addition to the spacing of the layout it is
    // put in.
    layout->setContentsMargins(0, 4, 0, 4);
    layout->addWidget(new HairlineDivider(systemcolor::withOpacity(theme.foreground, 0.15), box));
    return box;
}

// One theme of the list: its radio mark and its name, bold while chosen.
class ThemeRadio : public QAbstractButton {
public:
    ThemeRadio(const QString& name, const AppTheme& theme, QWidget* parent)
        : QAbstractButton(parent)
        , m_theme(theme)
    {
        setText(name);
        setAccessibleName(name);
        setCheckable(true);
        // Qt refuses to uncheck the checked button of an auto-exclusive group. refreshThemes sets
        // each button on its own from the stored theme, so it must be able to uncheck one.
        setAutoExclusive(false);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        // Measured in bold, though only the chosen theme is painted so, and the row therefore
        // keeps its width when the choice moves. The sum is mark, gap, text and 2 px to spare: a
        // name 80.3 px wide gives 17 + 12 + 81 + 2 = 112.
        const QFontMetricsF metrics(fonts::system(15, QFont::Bold));
        return { 17 + 12 + int(std::ceil(metrics.horizontalAdvance(text()))) + 2,
            qMax(20, int(std::ceil(metrics.height()))) };
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool chosen = isChecked();
        const QString mark = chosen ? QStringLiteral("largecircle.fill.circle") : QStringLiteral("circle");
        const QColor markColor = chosen ? m_theme.accent : systemcolor::withOpacity(m_theme.foreground, 0.62);
        // Rounded up, so a display scale of 1.25 asks for the symbol at 2 and the mark is not
        // stretched from too few pixels.
        const int dpr = qMax(1, int(std::ceil(devicePixelRatioF())));
        painter.drawPixmap(QPointF(0, (height() - 17) / 2.0), Symbols::pixmap(mark, markColor, 17, dpr));
        painter.setFont(fonts::system(15, chosen ? QFont::Bold : QFont::Normal));
        painter.setPen(m_theme.foreground);
        // The 29 is the 17 px mark plus the 12 px gap again. These numbers have to change together
        // with those in sizeHint(), or the name is cut.
        painter.drawText(QRectF(17 + 12, 0, width() - 29, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }

    // A click always chooses; it never unchooses.
    void nextCheckState() override { setChecked(true); }

private:
    AppTheme m_theme;
};

// One segment of a segmented picker: the chosen one on an accent fill.
class SegmentButton : public QAbstractButton {
public:
    SegmentButton(const QString& text, const AppTheme& theme, QWidget* parent)
        : QAbstractButton(parent)
        , m_theme(theme)
    {
        setText(text);
        setAccessibleName(text);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The picker measures its labels with labelFont() before the buttons exist, and paintEvent
        // draws with font(). Both must be the same font for the measured widths to fit.
        setFont(labelFont());
    }

    static QFont labelFont() { return fonts::system(11.5, QFont::Medium); }
    // Around the label: the highlight's inset and the text's margins, and some air.
    static constexpr int padding = 16;

    // The width here takes no account of the label. The picker sets a minimum width on each button
    // from its measured text, and the Expanding policy shares out what is left.
    QSize sizeHint() const override { return { 20, 24 }; }
    QSize minimumSizeHint() const override { return { 10, 24 }; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        if (isChecked()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_theme.accent);
            painter.drawRoundedRect(box, 5, 5);
        }
        painter.setPen(isChecked() ? QColor(Qt::white) : m_theme.foreground);
        const QFontMetricsF metrics(font());
        // The elision width matches the text rectangle, which is the box less 3 px on either side.
        // With a 60 px label the picker sets a minimum of 60 + 16 = 76, which leaves a box of 73
        // and 67 px for the text, so nothing is elided at that width.
        painter.drawText(
            box.adjusted(3, 0, -3, 0), Qt::AlignCenter, metrics.elidedText(text(), Qt::ElideRight, box.width() - 6));
    }

private:
    AppTheme m_theme;
};

// A free function has no translation context of its own, so it borrows the card's tr(), which
// files these names with the card's other strings.
QString themeDisplayName(SettingsTheme theme)
{
    // There is no default branch, so a compiler that checks switches over enums can point out a
    // theme added without a name. A value outside the listed cases gets an empty name.
    switch (theme) {
    case SettingsTheme::system:
        //: Theme that follows the desktop's appearance (light or dark), not its language
        return AppearanceCardView::tr("System", "theme");
    case SettingsTheme::light:
        //: Colour theme name
        return AppearanceCardView::tr("Light");
    case SettingsTheme::dark:
        //: Colour theme name
        return AppearanceCardView::tr("Dark");
    case SettingsTheme::dracula:
        //: Colour theme name (a proper name)
        return AppearanceCardView::tr("Dracula");
    case SettingsTheme::nord:
        //: Colour theme name (a proper name)
        return AppearanceCardView::tr("Nord");
    case SettingsTheme::solarizedDark:
        //: Colour theme name (a proper name)
        return AppearanceCardView::tr("Solarized Dark");
    case SettingsTheme::solarizedLight:
        //: Colour theme name (a proper name)
        return AppearanceCardView::tr("Solarized Light");
    case SettingsTheme::custom:
        //: Colour theme whose five colours the user picks
        return AppearanceCardView::tr("Custom");
    }
    return QString();
}

} // namespace

// --- SettingsSegmentedPicker ---------------------------------------------------

SettingsSegmentedPicker::SettingsSegmentedPicker(
    const QList<Segment>& segments, const AppTheme& theme, int width, QWidget* parent)
    : QWidget(parent)
    , m_segments(segments)
    , m_group(new QButtonGroup(this))
{
    // Segments share the width equally: at least as wide as the longest
    // label needs (a translation may be far longer than the English). Where
    // the row has less room, each keeps its own label's width: a long label
    // takes more, and no label is cut.
    const QFontMetricsF metrics(SegmentButton::labelFont());
    int widest = 0;
    int least = 0;
    QList<int> labelWidths;
    for (const Segment& segment : segments) {
        labelWidths << int(std::ceil(metrics.horizontalAdvance(segment.label))) + SegmentButton::padding;
        widest = std::max(widest, labelWidths.last());
        least += labelWidths.last();
    }
    // Labels of 56, 76 and 46 px, padding included, with a width of 160 give a preferred width of
    // max(160, 3 * 76) = 228 and a minimum of 56 + 76 + 46 = 178. Between the two the segments may
    // differ in width, but each label still fits.
    m_preferredWidth = std::max(width, int(segments.size()) * widest);
    setMinimumWidth(least);
    setMaximumWidth(m_preferredWidth);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_fill = systemcolor::withOpacity(theme.foreground, 0.08);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    m_group->setExclusive(true);
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const Segment& segment = segments.at(i);
        auto* button = new SegmentButton(segment.label, theme, this);
        button->setMinimumWidth(labelWidths.at(i));
        // The value travels on the button as a property. value(), segment() and the picked signal
        // read it from there, so the translated label plays no part in what is stored.
        button->setProperty("segmentValue", segment.value);
        m_group->addButton(button);
        line->addWidget(button);
    }
    // buttonClicked does not follow from setChecked, so setValue() never emits picked. A click on
    // the segment already chosen does emit it, with the same value again.
    connect(m_group, &QButtonGroup::buttonClicked, this,
        [this](QAbstractButton* button) { emit picked(button->property("segmentValue").toString()); });
}

// The layout alone would ask only for the sum of the labels' own widths; this asks for equal
// segments. commonRow also reads this width when it decides whether the picker goes under its
// title.
QSize SettingsSegmentedPicker::sizeHint() const { return { m_preferredWidth, QWidget::sizeHint().height() }; }

// Unchecked segments paint nothing but their text, so this fill shows through them as the trough
// behind the whole picker.
void SettingsSegmentedPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_fill);
    painter.drawRoundedRect(QRectF(rect()), 6, 6);
}

QString SettingsSegmentedPicker::value() const
{
    QAbstractButton* checked = m_group->checkedButton();
    // Empty when no segment is checked, as before the first setValue() or after one with an
    // unknown value.
    return checked ? checked->property("segmentValue").toString() : QString();
}

void SettingsSegmentedPicker::setValue(const QString& value)
{
    QAbstractButton* match = segment(value);
    if (match) {
        match->setChecked(true);
        return;
    }
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted while
    // all are cleared. A value that no segment has then shows no choice at all, instead of leaving
    // the previous one marked.
    m_group->setExclusive(false);
    for (QAbstractButton* button : m_group->buttons())
        button->setChecked(false);
    m_group->setExclusive(true);
}

QAbstractButton* SettingsSegmentedPicker::segment(const QString& value) const
{
    for (QAbstractButton* button : m_group->buttons()) {
        if (button->property("segmentValue").toString() == value)
            return button;
    }
    return nullptr;
}

// --- AppearanceCardView --------------------------------------------------------

AppearanceCardView::AppearanceCardView(const SettingsCardContext& context, const Dependencies& d, QWidget* parent)
    : QWidget(parent)
    , m_deps(d)
    , m_theme(context.theme)
{
    registerSettingsSymbols();
    setObjectName(QStringLiteral("AppearanceCardView"));
    // The connected lambdas capture this by reference. That holds after the constructor returns,
    // because it is bound to the Defaults object itself and not to a local, but Defaults must
    // outlive the card.
    Defaults& defaults = *d.defaults;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    //: Title of the appearance card in the settings
    auto* frame = new SettingsCardFrame(tr("Appearance Settings"), context, this);
    column->addWidget(frame);
    QVBoxLayout* items = frame->content();
    // Parent for the rows below. A layout knows its parent widget only once it is installed on
    // one, so the frame has to have done that by now.
    QWidget* body = items->parentWidget();

    // The setting is captured by reference as well, so pass only objects that outlive the card,
    // never a temporary. toggled also fires on setChecked, which is why refresh() blocks these
    // buttons.
    const auto toggle = [&](const Setting<bool>& setting) {
        auto* button = new ToggleSwitch(m_theme, body);
        connect(
            button, &QAbstractButton::toggled, this, [&setting, &defaults](bool on) { setting.write(defaults, on); });
        return button;
    };

    m_liquidGlass = toggle(settings::liquidGlassEnabled);
    //: Appearance setting: a see-through, blurred drawer background
    m_liquidGlassRow = commonRow(tr("Frosted Glass"),
        //: Subtitle of the frosted-glass setting
        tr("Blurred, see-through window background"), m_liquidGlass, m_theme, body);
    // Without glass the row is built all the same and only hidden, so refresh() can set its toggle
    // without a null check.
    m_liquidGlassRow->setVisible(d.glassAvailable);
    items->addWidget(m_liquidGlassRow);

    // The second string of each segment is written to the setting as it stands and handed back to
    // setValue() by refresh(). Changing one would leave a choice saved earlier without a matching
    // segment.
    m_menuBarStyle = new SettingsSegmentedPicker(
        {
            //: Tray item style: the gauge icon and the countdown
            { tr("Icon + Timer"), QStringLiteral("iconAndTimer") },
            //: Tray item style: the countdown alone
            { tr("Timer Only"), QStringLiteral("timerOnly") },
            //: Tray item style: the icon with a small badge
            { tr("Icon Badge"), QStringLiteral("iconBadge") },
        },
        m_theme, 210, body);
    connect(m_menuBarStyle, &SettingsSegmentedPicker::picked, this,
        [&defaults](const QString& value) { settings::menuBarStyle.write(defaults, value); });
    //: Appearance setting: what the tray item shows
    items->addWidget(commonRow(tr("Panel Item Style"), QString(), m_menuBarStyle, m_theme, body));

    m_fillColor = new SettingsSegmentedPicker(
        {
            //: Tray icon fill: the running task's colour
            { tr("Task"), QStringLiteral("taskColor") },
            //: Tray icon fill: a colour that follows the time left
            { tr("Time"), QStringLiteral("timeBased") },
            //: Tray icon fill: white
            { tr("White"), QStringLiteral("white") },
        },
        m_theme, 160, body);
    connect(m_fillColor, &SettingsSegmentedPicker::picked, this,
        [&defaults](const QString& value) { settings::menuBarFillColor.write(defaults, value); });
    //: Appearance setting: the tray icon's progress fill
    items->addWidget(commonRow(tr("Icon Fill Color"),
        //: Subtitle of the tray icon fill setting
        tr("Color of the progress fill during an active task"), m_fillColor, m_theme, body, 11));

    auto* opacityBlock = new QWidget(body);
    auto* opacityColumn = new QVBoxLayout(opacityBlock);
    opacityColumn->setContentsMargins(0, 0, 0, 0);
    opacityColumn->setSpacing(15);
    auto* opacityTitle = new QHBoxLayout;
    //: Appearance setting: the drawer window's opacity
    opacityTitle->addWidget(plainwidgets::textLabel(
        tr("App Opacity"), fonts::system(14, QFont::DemiBold), m_theme.foreground, opacityBlock));
    opacityTitle->addStretch(1);
    m_opacityLabel
        = plainwidgets::textLabel(QString(), fonts::system(13, QFont::Medium), m_theme.secondary, opacityBlock);
    m_opacityLabel->setObjectName(QStringLiteral("OpacityPercent"));
    opacityTitle->addWidget(m_opacityLabel);
    opacityColumn->addLayout(opacityTitle);
    m_opacity = new QSlider(Qt::Horizontal, opacityBlock);
    m_opacity->setObjectName(QStringLiteral("OpacitySlider"));
    // Set before valueChanged is connected: a range that starts above the slider's initial 0 moves
    // its value, and that move must not be written over the stored opacity.
    m_opacity->setRange(appearance::opacityMinimumPercent, appearance::opacityMaximumPercent);
    m_opacity->setSingleStep(1);
    m_opacity->setPageStep(5);
    QPalette sliderPalette = m_opacity->palette();
    sliderPalette.setColor(QPalette::Highlight, m_theme.accent);
    m_opacity->setPalette(sliderPalette);
    // A slider at 85 stores 0.85. The percent label is not touched here; refresh() sets it from
    // the stored value.
    connect(m_opacity, &QSlider::valueChanged, this,
        [&defaults](int percent) { settings::appOpacity.write(defaults, percent / 100.0); });
    opacityColumn->addWidget(m_opacity);
    items->addWidget(opacityBlock);

    m_keepOpen = toggle(settings::disableAutoClose);
    //: Appearance setting: the drawer stays open on outside clicks
    items->addWidget(commonRow(tr("Keep App Open"),
        //: Subtitle of the keep-open setting
        tr("Disable auto-close when clicking outside"), m_keepOpen, m_theme, body));

    m_floatingTimer = toggle(settings::floatingTimerEnabled);
    //: Appearance setting: the floating timer window
    items->addWidget(commonRow(tr("Detachable Timer"),
        //: Subtitle of the floating timer setting
        tr("Keep a small floating timer on screen while a block is running and Quorent is hidden"), m_floatingTimer,
        m_theme, body));

    items->addWidget(divider(m_theme, body));

    auto* languageBlock = new QWidget(body);
    auto* languageColumn = new QVBoxLayout(languageBlock);
    languageColumn->setContentsMargins(0, 0, 0, 0);
    languageColumn->setSpacing(8);
    m_language = new QComboBox;
    m_language->setObjectName(QStringLiteral("LanguagePicker"));
    m_language->setFixedWidth(160);
    // Each item carries the language's raw value as its data. The activated handler and refresh()
    // both go by that data, so the order of the list can change freely.
    for (AppLanguage language : applanguage::allCases())
        m_language->addItem(applanguage::displayName(language), applanguage::rawValue(language));
    //: Appearance setting: the interface language
    languageColumn->addWidget(commonRow(tr("Language"),
        //: Subtitle of the language setting
        tr("Quorent is translated into ten languages"), m_language, m_theme, languageBlock));
    m_relaunchPrompt = new QWidget(languageBlock);
    m_relaunchPrompt->setObjectName(QStringLiteral("RelaunchPrompt"));
    // A plain QWidget paints no background by itself. With this flag it is filled with the
    // palette's Window colour, which is set to a faint accent just below.
    m_relaunchPrompt->setAutoFillBackground(true);
    QPalette promptPalette = m_relaunchPrompt->palette();
    promptPalette.setColor(QPalette::Window, systemcolor::withOpacity(m_theme.accent, 0.12));
    m_relaunchPrompt->setPalette(promptPalette);
    auto* promptColumn = new QVBoxLayout(m_relaunchPrompt);
    promptColumn->setContentsMargins(8, 8, 8, 8);
    promptColumn->setSpacing(4);
    auto* promptLine = new QHBoxLayout;
    promptLine->setSpacing(8);
    promptColumn->addLayout(promptLine);
    //: Shown after the interface language was changed
    promptLine->addWidget(plainwidgets::wrappedLabel(tr("Quorent needs to relaunch to change language."),
                              fonts::system(11), m_theme.secondary, m_relaunchPrompt),
        1);
    promptLine->addSpacing(4);
    FaceButton::Face relaunchFace;
    //: Button that restarts the app in the new language
    relaunchFace.text = tr("Relaunch");
    relaunchFace.font = fonts::system(11, QFont::DemiBold);
    relaunchFace.foreground = Qt::white;
    relaunchFace.fill = m_theme.accent;
    relaunchFace.corner = 6;
    relaunchFace.insets = QMargins(12, 5, 12, 5);
    auto* relaunch = new FaceButton(relaunchFace, m_relaunchPrompt);
    relaunch->setObjectName(QStringLiteral("RelaunchButton"));
    promptLine->addWidget(relaunch);
    languageColumn->addWidget(m_relaunchPrompt);
    // Why the last relaunch did not happen, under the prompt.
    m_relaunchError = plainwidgets::wrappedLabel(QString(), fonts::system(11), systemcolor::red(), m_relaunchPrompt);
    m_relaunchError->setObjectName(QStringLiteral("RelaunchError"));
    promptColumn->addWidget(m_relaunchError);
    items->addWidget(languageBlock);

    items->addWidget(divider(m_theme, body));
    //: Section title above the colour themes
    items->addWidget(
        plainwidgets::textLabel(tr("Theme"), fonts::system(14, QFont::DemiBold), m_theme.foreground, body));

    auto* themes = new QWidget(body);
    auto* themeColumn = new QVBoxLayout(themes);
    themeColumn->setContentsMargins(0, 0, 0, 0);
    themeColumn->setSpacing(14);
    for (SettingsTheme theme : settingstheme::allCases()) {
        auto* radio = new ThemeRadio(themeDisplayName(theme), m_theme, themes);
        radio->setObjectName(QStringLiteral("Theme_") + settingstheme::rawValue(theme));
        // Stored on the next turn: the app rebuilds the drawer, this card
        // included, for a new theme, and the button must not go while it
        // is still handling its click.
        connect(radio, &QAbstractButton::clicked, this, [&defaults, theme] {
            // The timer's context is the Defaults object and the lambda holds nothing of the card,
            // so the choice is stored even if the card is gone when the timer fires.
            QTimer::singleShot(0, &defaults, [&defaults, theme] { settingstheme::select(defaults, theme); });
        });
        themeColumn->addWidget(radio);
        m_themeButtons.insert(theme, radio);
    }

    m_customEditor = new QWidget(themes);
    m_customEditor->setObjectName(QStringLiteral("CustomColorEditor"));
    auto* editorColumn = new QVBoxLayout(m_customEditor);
    // The left margin of 29 is the radio mark's 17 px plus its 12 px gap, so the colour rows line
    // up with the theme names above them.
    editorColumn->setContentsMargins(29, 2, 0, 4);
    editorColumn->setSpacing(10);
    // Paired by position with settings::customThemeColours in the loop below, so both must keep
    // the same order. If that list grew longer, value(i) would give the extra rows an empty label
    // instead of reading past the end.
    const QList<QString> labels {
        //: Custom theme colour: the window background
        tr("Background"),
        //: Custom theme colour: the surface of cards and rows
        tr("Card"),
        //: Custom theme colour: buttons and highlights
        tr("Accent"),
        //: Custom theme colour: the main text
        tr("Text"),
        //: Custom theme colour: the dimmer text
        tr("Secondary Text"),
    };
    CustomThemeColors* colors = d.customColors;
    for (qsizetype i = 0; i < settings::customThemeColours.size(); ++i) {
        const Setting<QString>* key = settings::customThemeColours.at(i);
        auto* row = new QWidget(m_customEditor);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(plainwidgets::textLabel(
            labels.value(i), fonts::system(13), systemcolor::withOpacity(m_theme.foreground, 0.75), row));
        line->addStretch(1);
        // The functions copy the two pointers colors and key, not the loop's variables, so they
        // still work after the constructor has returned, as long as the objects pointed to exist.
        PositionedColorWell::Binding binding;
        binding.id = key->key();
        binding.read = [colors, key] { return colors->color(*key); };
        binding.write = [colors, key](const QColor& color) { colors->setColor(color, *key); };
        auto* well = new PositionedColorWell(binding, row);
        well->setAccessibleName(labels.value(i));
        line->addWidget(well);
        editorColumn->addWidget(row);
        m_wells.append(well);
    }
    // Directly under the Custom row.
    themeColumn->insertWidget(themeColumn->indexOf(m_themeButtons.value(SettingsTheme::custom)) + 1, m_customEditor);
    items->addWidget(themes);
    items->addStretch(1);

    AppLanguageManager* languages = d.languageManager;
    // activated reports a choice by the user and not a setCurrentIndex call. Item data that names
    // no known language is ignored.
    connect(m_language, &QComboBox::activated, this, [this, languages](int index) {
        if (const auto language = applanguage::fromRawValue(m_language->itemData(index).toString()))
            languages->setSelection(*language);
    });
    connect(languages, &AppLanguageManager::selectionChanged, this, &AppearanceCardView::refresh);
    connect(languages, &AppLanguageManager::needsRelaunchChanged, this, &AppearanceCardView::refresh);
    connect(languages, &AppLanguageManager::relaunchErrorChanged, this, &AppearanceCardView::refresh);
    connect(relaunch, &QAbstractButton::clicked, languages, &AppLanguageManager::relaunch);
    // A new custom colour affects only the theme part of the card, so the full refresh is not
    // needed.
    connect(colors, &CustomThemeColors::colorsChanged, this, &AppearanceCardView::refreshThemes);
    // The key is ignored: a change of any setting rereads the whole card, whether it came from a
    // control here or from elsewhere.
    connect(&defaults, &Defaults::changed, this, [this](const QString&) { refresh(); });
    // The controls have been built without their stored values. This first call fills them in, and
    // it has to come last because it touches nearly every member set above.
    refresh();
}

void AppearanceCardView::refresh()
{
    const Defaults& defaults = *m_deps.defaults;
    {
        // The toggles and the slider write on each change of value, including changes from code.
        // Unblocked, setting them here would write while reading: a stored opacity outside the
        // slider's range would be clamped and the clamped value saved.
        const QSignalBlocker a(m_liquidGlass), b(m_keepOpen), c(m_floatingTimer), e(m_opacity), f(m_language);
        m_liquidGlass->setChecked(settings::liquidGlassEnabled.read(defaults));
        m_keepOpen->setChecked(settings::disableAutoClose.read(defaults));
        m_floatingTimer->setChecked(settings::floatingTimerEnabled.read(defaults));
        const double opacity = settings::appOpacity.read(defaults);
        // Rounded and not truncated, because a fraction times 100 can fall just short: 0.57 *
        // 100.0 is slightly below 57 in a double and would otherwise put the slider at 56.
        m_opacity->setValue(qRound(opacity * 100.0));
        m_opacityLabel->setText(appearance::opacityPercentText(opacity));
        // findData gives -1 when no item carries the selected language, and the box then shows no
        // current item.
        m_language->setCurrentIndex(m_language->findData(applanguage::rawValue(m_deps.languageManager->selection())));
    }
    // The pickers need no blocker, since setValue() does not emit picked.
    m_menuBarStyle->setValue(settings::menuBarStyle.read(defaults));
    m_fillColor->setValue(settings::menuBarFillColor.read(defaults));
    m_relaunchPrompt->setVisible(m_deps.languageManager->needsRelaunch());
    m_relaunchError->setText(m_deps.languageManager->relaunchError());
    // The label lies inside the prompt, so an error is seen only while needsRelaunch() holds too.
    // An empty text hides the label, so it takes up no room under the prompt.
    m_relaunchError->setVisible(!m_relaunchError->text().isEmpty());
    refreshThemes();
}

void AppearanceCardView::refreshThemes()
{
    // The mark follows the stored theme, not the last click. A clicked button checks itself at
    // once, and the previous one is unchecked only when this runs. setChecked emits no clicked, so
    // nothing is stored from here.
    const SettingsTheme selected = settingstheme::selected(*m_deps.defaults);
    for (auto it = m_themeButtons.cbegin(); it != m_themeButtons.cend(); ++it) {
        it.value()->setChecked(it.key() == selected);
        it.value()->updateGeometry();
    }
    m_customEditor->setVisible(selected == SettingsTheme::custom);
    // The wells are updated even while the editor is hidden, so they already show the current
    // colours when the custom theme is chosen.
    for (PositionedColorWell* well : std::as_const(m_wells))
        well->updateFromBinding();
}

// Fills in the dependencies from the context and the two shared instances. context.defaults must
// not be null, as the constructor dereferences it at once. No parent is passed, so the caller has
// to place the card in a layout or own it in some other way.
QWidget* makeAppearanceCard(const SettingsCardContext& context, bool glassAvailable)
{
    AppearanceCardView::Dependencies d;
    d.glassAvailable = glassAvailable;
    d.defaults = context.defaults;
    d.customColors = &CustomThemeColors::shared();
    d.languageManager = &AppLanguageManager::shared();
    return new AppearanceCardView(context, d);
}
