/*
 * Lets the user record a key combination for each action, switch it on or off, set the peek
 * duration and put the shortcuts back to their defaults. A key press travels from
 * KeyRecorderButton's application-wide filter through its Binding callbacks into
 * ShortcutsCardView::setBinding, which updates the card's own copy, the HotKeyManager and the rows
 * in that order. The rows are drawn from that copy in m_bindings, which is loaded from the manager
 * each time the card is shown. The peek duration takes another path: its buttons write to
 * Defaults, and the changed signal refreshes the label.
 */
#include "settings/SettingsShortcutsCard.h"

#include "hotkeys/HotKeyManager.h"
#include "hotkeys/ShortcutRecorder.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "settings/SettingsCardParts.h"
#include "settings/SettingsSymbols.h"
#include "ui/CardGroup.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"
#include "ui/ToggleSwitch.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Limits for the step buttons, in seconds. They are not applied when the setting is read, so a
// stored value outside them is shown as it is.
constexpr qint64 kShortestPeek = 1;
constexpr qint64 kLongestPeek = 60;

QLabel* symbolLabel(const QString& name, const QColor& color, int size, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(Symbols::pixmap(name, color, size));
    // One width for every symbol keeps the titles beside them in a straight column.
    label->setFixedWidth(22);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// --- KeyRecorderButton ---------------------------------------------------------

KeyRecorderButton::KeyRecorderButton(Binding binding, const AppTheme& theme, QWidget* parent)
    : QAbstractButton(parent)
    , m_binding(std::move(binding))
    , m_theme(theme)
{
    setCursor(Qt::PointingHandCursor);
    // Keys reach the recorder through the application's event filter, so it needs no focus and
    // leaves it where it was when clicked.
    setFocusPolicy(Qt::NoFocus);
    setFont(fonts::monospaced(12, QFont::Medium));
    setFixedWidth(minimumFieldWidth);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_recording)
            stopRecording();
        else
            startRecording();
    });
}

// Takes the filter off the application while this object is still a complete KeyRecorderButton, in
// case it is destroyed during a recording.
KeyRecorderButton::~KeyRecorderButton() { stopRecording(); }

// m_monitoring tells whether the filter is installed, apart from m_recording, so a repeated start
// does not install it again. Without an application object the button still shows as recording,
// but no keys arrive.
void KeyRecorderButton::startRecording()
{
    m_recording = true;
    if (!m_monitoring && qApp) {
        qApp->installEventFilter(this);
        m_monitoring = true;
    }
    update();
}

// May be called when nothing is being recorded, as the destructor and hideEvent do; the filter is
// then left alone.
void KeyRecorderButton::stopRecording()
{
    m_recording = false;
    if (m_monitoring) {
        if (qApp)
            qApp->removeEventFilter(this);
        m_monitoring = false;
    }
    update();
}

// Sees the events of every object in the application while recording, whichever widget has the
// focus. Returning true swallows the event and false lets it go on to its receiver. Qt sends a
// ShortcutOverride ahead of the KeyPress, so one stroke can pass through here twice; the first
// pass claims it and the second acts on it.
bool KeyRecorderButton::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (!m_recording || (type != QEvent::KeyPress && type != QEvent::ShortcutOverride))
        return QAbstractButton::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const HotKeyBinding current = m_binding.read ? m_binding.read() : HotKeyBinding();
    const shortcutrecorder::Decision decision
        = shortcutrecorder::decide(key->nativeScanCode(), key->key(), key->modifiers(), current);
    // Checked before the override is accepted, so a key the recorder does not want still triggers
    // the app's shortcuts and reaches its widget.
    if (decision.outcome == shortcutrecorder::Outcome::passOn)
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Claim the press, so no shortcut of the app takes it first.
        event->accept();
        return true;
    }
    // A held key repeats its press. The repeats are swallowed but not acted on, so one long press
    // cannot queue several captures.
    if (key->isAutoRepeat())
        return true;
    if (decision.outcome == shortcutrecorder::Outcome::cancel) {
        // Queued, because stopRecording takes this filter off the application, which is still
        // delivering the present event through it.
        QMetaObject::invokeMethod(this, &KeyRecorderButton::stopRecording, Qt::QueuedConnection);
    } else if (decision.outcome == shortcutrecorder::Outcome::capture) {
        // The binding is captured by value, since decision is gone by the time this runs. With
        // this as the context object, Qt drops the call if the button is destroyed first.
        QMetaObject::invokeMethod(
            this,
            [this, captured = decision.binding] {
                // Recording may have ended in between. If two presses are captured before the
                // queue runs, the first call stores its binding and stops, and the second returns
                // here.
                if (!m_recording)
                    return;
                // The switch may have changed since the press; it stays as it is now.
                HotKeyBinding next = captured;
                if (m_binding.read)
                    next.isEnabled = m_binding.read().isEnabled;
                // In the shortcuts card this ends in setBinding, which also refreshes the rows and
                // so fits the field widths to the new text.
                if (m_binding.write)
                    m_binding.write(next);
                stopRecording();
            },
            Qt::QueuedConnection);
    }
    // A press that neither cancels nor captures is swallowed as well, and the recording goes on.
    return true;
}

QSize KeyRecorderButton::sizeHint() const
{
    const QFontMetricsF metrics(font());
    return { width(), int(std::ceil(metrics.height())) + 10 };
}

QString KeyRecorderButton::bindingText() const
{
    return m_binding.read ? m_binding.read().displayString() : QStringLiteral("\u2014");
}

// The 14 extra pixels cover what paintEvent takes off at the sides, half a pixel and then 6 on
// each, 13 in all. A text 130.4 wide gives 131 + 14 = 145, which leaves 132 for drawing; a text
// 100 wide gives 114 and is raised to the minimum of 120.
int KeyRecorderButton::widthForBinding() const
{
    const QFontMetricsF metrics(font());
    return std::max(minimumFieldWidth, int(std::ceil(metrics.horizontalAdvance(bindingText()))) + 14);
}

void KeyRecorderButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the one-pixel outline on whole pixels, where it stays sharp and
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(m_recording ? m_theme.accent : systemcolor::withOpacity(m_theme.foreground, 0.15), 1));
    painter.setBrush(
        m_recording ? systemcolor::withOpacity(m_theme.accent, 0.12) : systemcolor::withOpacity(m_theme.card, 0.5));
    painter.drawRoundedRect(box, 7, 7);
    //: Shown in a shortcut's key field while it waits for a key press
    const QString label = m_recording ? tr("Type shortcut\u2026") : bindingText();
    painter.setPen(m_recording ? m_theme.accent : m_theme.foreground);
    painter.setFont(font());
    const QFontMetricsF metrics(font());
    const QRectF textBox = box.adjusted(6, 0, -6, 0);
    // The field is sized for the binding, not for the recording prompt, so a long translation of
    // the prompt may have to be shortened.
    painter.drawText(textBox, Qt::AlignCenter, metrics.elidedText(label, Qt::ElideRight, textBox.width()));
}

void KeyRecorderButton::hideEvent(QHideEvent* event)
{
    // A recorder that leaves the screen lets the keys go again.
    stopRecording();
    QAbstractButton::hideEvent(event);
}

// --- ShortcutsCardView ---------------------------------------------------------

ShortcutsCardView::ShortcutsCardView(const SettingsCardContext& context, HotKeyManager& hotKeys, QWidget* parent)
    : QWidget(parent)
    , m_defaults(context.defaults)
    , m_hotKeys(hotKeys)
{
    registerSettingsSymbols();
    setObjectName(QStringLiteral("ShortcutsCardView"));
    const AppTheme& theme = context.theme;
    Defaults& defaults = *m_defaults;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    //: Title of the keyboard shortcuts card in the settings
    auto* frame = new SettingsCardFrame(tr("Shortcuts"), context, this);
    column->addWidget(frame);
    // This card leaves by its back button alone, under a larger title.
    if (auto* header = frame->findChild<CardHeader*>()) {
        header->setContentsMargins(26, 14, 26, 16);
        header->closeButton()->hide();
        if (auto* back = qobject_cast<FaceButton*>(header->backButton())) {
            // Starts from the button's own face, so everything not set below stays as the header
            // made it.
            FaceButton::Face face = back->face();
            face.symbolSize = 16;
            face.foreground = theme.foreground;
            face.insets = QMargins(0, 6, 4, 6);
            back->setFace(face);
        }
        if (auto* title = header->findChild<QLabel*>(QStringLiteral("CardTitle")))
            title->setFont(fonts::rounded(28, QFont::Bold));
    }
    QVBoxLayout* items = frame->content();
    QWidget* body = items->parentWidget();
    items->setContentsMargins(20, 0, 20, 20);
    items->setSpacing(14);

    auto* group = new CardGroup(theme, body);
    const QList<ShortcutAction> actions = shortcut::allActions();
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const ShortcutAction action = actions.at(i);
        auto* row = new QWidget(group);
        row->setObjectName(QStringLiteral("ShortcutRow_%1").arg(int(action)));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(10, 7, 10, 7);
        line->setSpacing(10);
        line->addWidget(
            symbolLabel(shortcut::symbolName(action), systemcolor::withOpacity(theme.foreground, 0.8), 14, row));
        // A long title takes a second line; the switch and the key field keep their room.
        line->addWidget(settingscard::label(
                            shortcut::title(action), fonts::system(14, QFont::DemiBold), theme.foreground, row, true),
            1);
        auto* toggle = new ToggleSwitch(theme, row);
        toggle->setObjectName(QStringLiteral("ShortcutEnabled_%1").arg(int(action)));
        line->addWidget(toggle);
        // The recorder works on the card's copy, not on the manager directly, so its text and the
        // switch beside it come from the same binding.
        KeyRecorderButton::Binding rowBinding;
        rowBinding.read = [this, action] { return binding(action); };
        rowBinding.write = [this, action](const HotKeyBinding& b) { setBinding(action, b); };
        auto* recorder = new KeyRecorderButton(rowBinding, theme, row);
        recorder->setObjectName(QStringLiteral("ShortcutRecorder_%1").arg(int(action)));
        line->addWidget(recorder);
        // Starts from the binding now held, so the key combination survives being switched off and
        // on again.
        connect(toggle, &QAbstractButton::toggled, this, [this, action](bool on) {
            HotKeyBinding b = binding(action);
            b.isEnabled = on;
            setBinding(action, b);
        });
        group->addRow(row);
        // Rules go between rows and not after the last: four actions would get three.
        if (i + 1 < actions.size()) {
            auto* rule = new QWidget(group);
            rule->setObjectName(QStringLiteral("ShortcutDivider"));
            auto* ruleLine = new QHBoxLayout(rule);
            ruleLine->setContentsMargins(10, 0, 10, 0);
            ruleLine->addWidget(new HairlineDivider(systemcolor::withOpacity(theme.foreground, 0.2), rule));
            group->addRow(rule);
        }
        // Keyed by the action's number. refreshRows looks up every action here and uses the result
        // unchecked, so each action needs both entries before its first call.
        m_recorders.insert(int(action), recorder);
        m_switches.insert(int(action), toggle);
    }
    items->addWidget(group);

    auto* peekGroup = new CardGroup(theme, body);
    auto* peekRow = new QWidget(peekGroup);
    auto* peekLine = new QHBoxLayout(peekRow);
    peekLine->setContentsMargins(10, 6, 10, 6);
    peekLine->setSpacing(12);
    peekLine->addWidget(symbolLabel(QStringLiteral("timer"), theme.foreground, 15, peekRow));
    auto* peekTexts = new QVBoxLayout;
    peekTexts->setSpacing(2);
    //: Setting: how long a peek shows the panel
    peekTexts->addWidget(
        settingscard::label(tr("Peek Duration"), fonts::system(14, QFont::DemiBold), theme.foreground, peekRow, true));
    peekTexts->addWidget(settingscard::label(
        //: Subtitle of the peek duration setting
        tr("Seconds before panel auto-closes on peek"), fonts::system(12),
        systemcolor::withOpacity(theme.foreground, 0.5), peekRow, true));
    peekLine->addLayout(peekTexts, 1);
    m_peekMinus = settingscard::stepButton(QStringLiteral("minus.circle.fill"), theme, peekRow);
    m_peekMinus->setObjectName(QStringLiteral("PeekMinus"));
    m_peekLabel = settingscard::label(QString(), fonts::system(14, QFont::Medium), theme.foreground, peekRow);
    m_peekLabel->setObjectName(QStringLiteral("PeekDurationLabel"));
    m_peekLabel->setAlignment(Qt::AlignCenter);
    m_peekLabel->setMinimumWidth(34);
    m_peekPlus = settingscard::stepButton(QStringLiteral("plus.circle.fill"), theme, peekRow);
    m_peekPlus->setObjectName(QStringLiteral("PeekPlus"));
    peekLine->addWidget(m_peekMinus);
    peekLine->addWidget(m_peekLabel);
    peekLine->addWidget(m_peekPlus);
    peekGroup->addRow(peekRow);
    items->addWidget(peekGroup);

    FaceButton::Face resetFace;
    //: Button that puts every keyboard shortcut back to its default
    resetFace.text = tr("Reset all to defaults");
    resetFace.font = fonts::system(13);
    resetFace.foreground = systemcolor::withOpacity(theme.foreground, 0.45);
    resetFace.fill = Qt::transparent;
    resetFace.insets = QMargins(0, 4, 0, 0);
    m_reset = new FaceButton(resetFace, body);
    m_reset->setObjectName(QStringLiteral("ResetShortcuts"));
    m_reset->setCursor(Qt::PointingHandCursor);
    items->addWidget(m_reset, 0, Qt::AlignHCenter);
    items->addStretch(1);

    connect(m_reset, &QAbstractButton::clicked, this, &ShortcutsCardView::resetAllToDefaults);
    // The inner max stops at the lower limit and the outer min keeps the button from ever raising
    // the value: 5 becomes 4, 1 stays 1, and a stored 0 stays 0 instead of jumping up to 1.
    connect(m_peekMinus, &QAbstractButton::clicked, this, [&defaults] {
        const qint64 now = settings::peekDurationSeconds.read(defaults);
        settings::peekDurationSeconds.write(defaults, std::min(now, std::max(now - 1, kShortestPeek)));
    });
    // The mirror image: 59 becomes 60, 60 stays 60, and a stored 75 stays 75 instead of dropping
    // to 60.
    connect(m_peekPlus, &QAbstractButton::clicked, this, [&defaults] {
        const qint64 now = settings::peekDurationSeconds.read(defaults);
        settings::peekDurationSeconds.write(defaults, std::max(now, std::min(now + 1, kLongestPeek)));
    });
    connect(&defaults, &Defaults::changed, this, [this](const QString& key) {
        if (key == settings::peekDurationSeconds.key())
            refreshPeek();
    });
    // No binding has been loaded yet, so this shows the defaults; showEvent brings in the
    // manager's.
    refreshRows();
    refreshPeek();
}

HotKeyBinding ShortcutsCardView::binding(ShortcutAction action) const
{
    return m_bindings.value(int(action), shortcut::defaultBinding(action));
}

// Reads without writing back: refreshRows blocks the switches' signals, so loading changes nothing
// in the manager.
void ShortcutsCardView::loadBindings()
{
    for (ShortcutAction action : shortcut::allActions())
        m_bindings.insert(int(action), m_hotKeys.binding(action));
    refreshRows();
}

// Calls the manager directly instead of setBinding, so the rows are refreshed once at the end and
// not once per action. The enabled state returns to its default along with the keys; the peek
// duration is left alone.
void ShortcutsCardView::resetAllToDefaults()
{
    for (ShortcutAction action : shortcut::allActions()) {
        m_hotKeys.setBinding(shortcut::defaultBinding(action), action);
        m_bindings.insert(int(action), shortcut::defaultBinding(action));
    }
    refreshRows();
}

// Loading on every show picks up bindings that were changed elsewhere while the card was hidden.
void ShortcutsCardView::showEvent(QShowEvent* event)
{
    loadBindings();
    QWidget::showEvent(event);
}

// The copy has to be updated before refreshRows, which reads it through binding(). The manager's
// state is not read back here, but at the next loadBindings.
void ShortcutsCardView::setBinding(ShortcutAction action, const HotKeyBinding& binding)
{
    m_bindings.insert(int(action), binding);
    m_hotKeys.setBinding(binding, action);
    refreshRows();
}

void ShortcutsCardView::refreshRows()
{
    // One width for every key field, wide enough for the longest binding as
    // the language writes it ("Strg+Alt+Leertaste").
    int fieldWidth = KeyRecorderButton::minimumFieldWidth;
    // The widest field must be known before any is set, hence two passes: needs of 120, 131 and
    // 150 make all fields 150 wide.
    for (ShortcutAction action : shortcut::allActions())
        fieldWidth = std::max(fieldWidth, m_recorders.value(int(action))->widthForBinding());
    for (ShortcutAction action : shortcut::allActions()) {
        ToggleSwitch* toggle = m_switches.value(int(action));
        // Without the blocker, setChecked would emit toggled, whose handler calls setBinding and
        // so comes back into this method.
        const QSignalBlocker blocker(toggle);
        toggle->setChecked(binding(action).isEnabled);
        KeyRecorderButton* recorder = m_recorders.value(int(action));
        recorder->setFixedWidth(fieldWidth);
        // A new binding can leave the width unchanged, in which case resizing alone would not
        // repaint the text.
        recorder->update();
    }
}

void ShortcutsCardView::refreshPeek()
{
    const qint64 seconds = settings::peekDurationSeconds.read(*m_defaults);
    //: Peek duration in seconds, e.g. "5s"
    m_peekLabel->setText(tr("%1s").arg(seconds));
    // Each button is off at its own limit. At 1 second just plus works, at 60 just minus, and from
    // a stored 75 minus can still step down to 74.
    m_peekMinus->setEnabled(seconds > kShortestPeek);
    m_peekPlus->setEnabled(seconds < kLongestPeek);
}
