/*
 * Builds the small pieces the chat cards are put together from. The functions return ready-made
 * widgets or layouts, and the option row reports a choice through a callback, so the caller
 * decides what to store. The widget classes paint a rounded background or arrange labels on top of
 * one another's pieces, with colours taken from the theme they were given. What tells on from off
 * is picked at construction, so a changed setting is shown by building the piece anew.
 */
#include "chat/views/ChatCardParts.h"

#include "chat/views/ChatSymbols.h"
#include "integrations/views/IntegrationCardParts.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"
#include "ui/ToggleSwitch.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace chatparts {

QLabel* symbolLabel(const QString& name, const QColor& color, int size, QWidget* parent)
{
    // Called here so that a caller needs no setup of its own before it names a chat symbol.
    registerChatSymbols();
    return plainwidgets::symbolLabel(name, color, size, parent, plainwidgets::pixelRatio(parent));
}

// The fill and the checked state both come from comparing each value with `selected` once, here. A
// stored value that is not offered, such as 45 among 15, 30 and 60, leaves every button plain.
// `choose` is copied into each button's connection, so whatever it captures must live as long as
// the row.
QWidget* optionRow(const QString& title, const QList<QPair<QString, int>>& options, qint64 selected,
    const AppTheme& theme, const std::function<void(int)>& choose, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(10);
    column->addWidget(textLabel(title, fonts::rounded(15, QFont::DemiBold), theme.foreground, holder));
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    for (const auto& [label, value] : options) {
        const bool on = value == selected;
        FaceButton::Face face;
        face.text = label;
        face.font = fonts::rounded(13, QFont::DemiBold);
        face.foreground = on ? QColor(Qt::white) : theme.foreground;
        face.fill = on ? theme.accent : systemcolor::withOpacity(theme.foreground, 0.08);
        face.corner = 10;
        face.insets = QMargins(14, 7, 14, 7);
        auto* button = new FaceButton(face, holder);
        button->setObjectName(QStringLiteral("ChatOptionButton"));
        button->setProperty("value", value);
        // A checkable button flips its own state on a click, but the face keeps the colours set
        // above until the owner builds the row again.
        button->setCheckable(true);
        button->setChecked(on);
        // A plain copy for the lambda, since a structured binding cannot be captured before C++20.
        const int chosen = value;
        QObject::connect(button, &QAbstractButton::clicked, holder, [choose, chosen] { choose(chosen); });
        row->addWidget(button);
    }
    row->addStretch(1);
    column->addLayout(row);
    return holder;
}

// The labels belong to `owner`, but the returned layout has no parent yet, so the caller must add
// it to a layout of that widget. Numbers can run on over several steps: `first` 3 with two
// instructions gives 3 and 4.
QVBoxLayout* signInStep(
    const QString& title, const QStringList& steps, int first, int spacing, const AppTheme& theme, QWidget* owner)
{
    auto* step = new QVBoxLayout;
    step->setSpacing(spacing);
    step->addWidget(textLabel(title, fonts::rounded(13, QFont::DemiBold), theme.foreground, owner));
    auto* list = new QVBoxLayout;
    list->setSpacing(4);
    for (int i = 0; i < steps.size(); ++i)
        list->addWidget(new IntegrationHowToStep(QString::number(first + i), steps.at(i), theme, owner));
    step->addLayout(list);
    return step;
}

} // namespace chatparts

using namespace chatparts;

ChatCopyableCommand::ChatCopyableCommand(const QString& command, const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
    , m_command(command)
    , m_theme(theme)
{
    registerChatSymbols();
    setObjectName(QStringLiteral("ChatCopyableCommand"));
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(6);
    auto* text
        = new ClampedTextLabel(command, fonts::monospaced(10), theme.accent, 2, Qt::AlignLeft | Qt::AlignVCenter, this);
    text->setObjectName(QStringLiteral("ChatCopyableCommandText"));
    row->addWidget(text, 1);
    m_mark = new QLabel(this);
    // A fixed size keeps the text from shifting when the mark changes.
    m_mark->setFixedSize(11, 11);
    row->addWidget(m_mark);
    showMark();
}

void ChatCopyableCommand::copy()
{
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(m_command);
    }
    m_copied = true;
    showMark();
    // Each click has its own reset; an earlier one is not put off.
    QTimer::singleShot(2000, this, [this] {
        // The timer has this widget as its context, so a reset that falls due after the widget is
        // gone does not run.
        m_copied = false;
        showMark();
    });
}

// Acts on release and only inside the widget, so a press can be called off by dragging away.
void ChatCopyableCommand::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        copy();
    QWidget::mouseReleaseEvent(event);
}

void ChatCopyableCommand::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(systemcolor::withOpacity(m_theme.foreground, 0.06));
    p.drawRoundedRect(QRectF(rect()), 7, 7);
}

// The one place that turns m_copied into a symbol; it must be called after each change of that
// flag.
void ChatCopyableCommand::showMark()
{
    m_mark->setPixmap(Symbols::pixmap(m_copied ? QStringLiteral("checkmark") : QStringLiteral("doc.on.doc"),
        m_theme.secondary, 11, devicePixelRatioF()));
}

ChatCommandExample::ChatCommandExample(const QString& text, const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
    , m_theme(theme)
    , m_font(fonts::monospaced(12))
{
    setObjectName(QStringLiteral("ChatCommandExample"));
    // Maximum stops the widget at its hinted width but lets it shrink, at which point the height
    // follows from the wrapped text.
    QSizePolicy policy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Measures the text in the width left by 8 pixels of padding on each side, with a height too large
// to matter. The width is kept at 1 or more: a widget 10 wide would otherwise ask for -6.
QRect ChatCommandExample::textRect(int width) const
{
    return QFontMetrics(m_font).boundingRect(
        QRect(0, 0, qMax(1, width - 16), 100000), Qt::AlignLeft | Qt::TextWrapAnywhere, m_text);
}

// One pixel more than the padding needs: an advance of 200 gives 217, and textRect() then measures
// with 201, so the text stays on one line.
QSize ChatCommandExample::sizeHint() const
{
    const QFontMetrics metrics(m_font);
    return { metrics.horizontalAdvance(m_text) + 17, metrics.height() + 8 };
}

QSize ChatCommandExample::minimumSizeHint() const
{
    const QFontMetrics metrics(m_font);
    return { metrics.horizontalAdvance(QStringLiteral("@name")) + 16, metrics.height() + 8 };
}

// The 8 is the 4 pixels above and below that paintEvent() leaves; the two must change together.
int ChatCommandExample::heightForWidth(int width) const { return textRect(width).height() + 8; }

void ChatCommandExample::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(systemcolor::withOpacity(m_theme.foreground, 0.06));
    p.drawRoundedRect(QRectF(rect()), 6, 6);
    p.setFont(m_font);
    p.setPen(systemcolor::withOpacity(m_theme.foreground, 0.75));
    p.drawText(rect().adjusted(8, 4, -8, -4), Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere, m_text);
}

ChatCommandSection::ChatCommandSection(const QString& title, const QString& icon, bool enabled, bool alwaysOn,
    const QStringList& examples, const QString& help, const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ChatCommandSection"));
    setProperty("title", title);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 0, 14, 0);
    column->setSpacing(8);
    const bool on = enabled || alwaysOn;
    const QColor dim = systemcolor::withOpacity(theme.secondary, 0.5);
    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    header->addWidget(symbolLabel(icon, on ? theme.accent : dim, 11, this));
    header->addWidget(textLabel(
        title, fonts::rounded(12, QFont::DemiBold), on ? systemcolor::withOpacity(theme.foreground, 0.8) : dim, this));
    header->addStretch(1);
    if (alwaysOn) {
        //: Label of a command group that cannot be switched off
        header->addWidget(textLabel(tr("always on"), fonts::rounded(10, QFont::Medium), dim, this));
    } else {
        auto* toggle = new ToggleSwitch(theme, this);
        toggle->setObjectName(QStringLiteral("ChatCommandToggle"));
        toggle->setAccessibleName(title);
        // Set before the connection below, so the initial state is not reported as a change.
        toggle->setChecked(enabled);
        connect(toggle, &QAbstractButton::toggled, this, &ChatCommandSection::enabledChanged);
        m_toggle = toggle;
        header->addWidget(toggle);
    }
    column->addLayout(header);
    // A group that is off ends after its header; enabledChanged only reports a flip, and the
    // receiver builds the section again to show or drop the body.
    if (!on)
        return;
    auto* lines = new QVBoxLayout;
    lines->setSpacing(6);
    for (const QString& example : examples)
        lines->addWidget(new ChatCommandExample(example, theme, this));
    column->addLayout(lines);
    QLabel* helpLabel = textLabel(help, fonts::system(11), theme.secondary, this);
    helpLabel->setObjectName(QStringLiteral("ChatCommandHelp"));
    helpLabel->setWordWrap(true);
    column->addWidget(helpLabel);
}
