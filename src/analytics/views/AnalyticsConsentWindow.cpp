#include "analytics/views/AnalyticsConsentWindow.h"

#include "analytics/AnalyticsConsent.h"
#include "ui/Fonts.h"
#include "ui/PlainWidgets.h"
#include "ui/Symbols.h"
#include "ui/ToggleSwitch.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <mutex>

namespace {

void registerConsentSymbols()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (Symbols::has(QStringLiteral("chart.bar.fill")))
            return;
        Symbols::add(QStringLiteral("chart.bar.fill"), [](QPainter& p) {
            QPainterPath bars;
            bars.addRoundedRect(QRectF(4, 12, 4.5, 8), 1.2, 1.2);
            bars.addRoundedRect(QRectF(9.75, 7, 4.5, 13), 1.2, 1.2);
            bars.addRoundedRect(QRectF(15.5, 3.5, 4.5, 16.5), 1.2, 1.2);
            p.setPen(Qt::NoPen);
            p.drawPath(bars);
        });
    });
}

QLabel* symbolLabel(const QString& symbol, const QColor& color, int size, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(Symbols::pixmap(symbol, color, size));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A symbol in an 18-wide column and the text beside it.
QWidget* itemRow(
    const QString& symbol, const QColor& symbolColor, const QString& text, const AppTheme& theme, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    QLabel* icon = symbolLabel(symbol, symbolColor, 13, row);
    icon->setFixedWidth(18);
    layout->addWidget(icon);
    QLabel* label
        = plainwidgets::textLabel(text, fonts::rounded(13), systemcolor::withOpacity(theme.foreground, 0.85), row);
    // A long translation takes a second line rather than being cut.
    label->setWordWrap(true);
    layout->addWidget(label, 1);
    return row;
}

// The badge: the chart symbol on a faint accent disc.
class Badge : public QWidget {
public:
    Badge(const QColor& accent, QWidget* parent)
        : QWidget(parent)
        , m_accent(accent)
    {
        setFixedSize(64, 64);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(systemcolor::withOpacity(m_accent, 0.15));
        p.drawEllipse(rect());
        const QPixmap symbol = Symbols::pixmap(QStringLiteral("chart.bar.fill"), m_accent, 28);
        const QSizeF size = symbol.deviceIndependentSize();
        p.drawPixmap(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), symbol);
    }

private:
    QColor m_accent;
};

} // namespace

AnalyticsConsentWindow::AnalyticsConsentWindow(const AppTheme& theme, AnalyticsCollector& collector, Defaults& defaults,
    std::function<void()> onDone, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_theme(theme)
    , m_collector(collector)
    , m_defaults(defaults)
    , m_onDone(std::move(onDone))
{
    registerConsentSymbols();
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName(QStringLiteral("AnalyticsConsentWindow"));
    //: Window title of the usage-data notice (shown by window lists, not on the window)
    setWindowTitle(tr("Help Improve Quorent"));

    auto* card = new QVBoxLayout(this);
    card->setContentsMargins(0, 0, 0, 0);
    card->setSpacing(0);

    card->addSpacing(32);
    card->addWidget(new Badge(theme.accent, this), 0, Qt::AlignHCenter);

    card->addSpacing(14);
    //: Title of the usage-data notice shown once after the first launch
    QLabel* title
        = plainwidgets::textLabel(tr("Help Improve Quorent"), fonts::rounded(20, QFont::Bold), theme.foreground, this);
    title->setAlignment(Qt::AlignHCenter);
    card->addWidget(title);

    card->addSpacing(6);
    //: Subtitle of the usage-data notice, first line
    const QString firstLine = tr("Anonymous usage data helps us understand what's working");
    //: Subtitle of the usage-data notice, second line
    const QString secondLine = tr("and what to build next.");
    QLabel* subtitle
        = plainwidgets::textLabel(firstLine + QLatin1Char('\n') + secondLine, fonts::system(13), theme.secondary, this);
    subtitle->setAlignment(Qt::AlignHCenter);
    subtitle->setWordWrap(true);
    subtitle->setContentsMargins(32, 0, 32, 0);
    card->addWidget(subtitle);

    const auto itemStack = [this, card](int top) {
        auto* box = new QWidget(this);
        auto* stack = new QVBoxLayout(box);
        stack->setContentsMargins(36, 0, 36, 0);
        stack->setSpacing(8);
        card->addSpacing(top);
        card->addWidget(box);
        return std::pair { box, stack };
    };
    const QColor green = systemcolor::green();
    {
        auto [box, stack] = itemStack(20);
        const QString check = QStringLiteral("checkmark.circle.fill");
        //: Usage-data notice, something that is collected
        stack->addWidget(itemRow(check, green, tr("Which features are used"), theme, box));
        //: Usage-data notice, something that is collected
        stack->addWidget(itemRow(check, green, tr("App version, Linux distribution name and version"), theme, box));
        //: Usage-data notice, something that is collected
        stack->addWidget(itemRow(check, green, tr("Which integrations are connected"), theme, box));
        //: Usage-data notice, something that is collected
        stack->addWidget(itemRow(check, green, tr("Crash-free session counts"), theme, box));
    }
    {
        auto [box, stack] = itemStack(10);
        const QString cross = QStringLiteral("xmark.circle.fill");
        const QColor muted = systemcolor::withOpacity(theme.secondary, 0.6);
        //: Usage-data notice, something that is not collected
        stack->addWidget(itemRow(cross, muted, tr("No names, emails, or account info"), theme, box));
        //: Usage-data notice, something that is not collected
        stack->addWidget(itemRow(cross, muted, tr("No task titles or content you create"), theme, box));
        //: Usage-data notice, something that is not collected
        stack->addWidget(itemRow(cross, muted, tr("No location or IP address"), theme, box));
    }

    card->addStretch(1);
    card->addSpacing(20);

    // The rounded panel behind the switch row.
    QWidget* panel = new plainwidgets::RoundedFill(systemcolor::withOpacity(theme.foreground, 0.06), 14, this);
    auto* panelRow = new QHBoxLayout(panel);
    panelRow->setContentsMargins(28, 14, 28, 14);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    //: Usage-data notice, label of the switch
    // Long translations take a second line beside the switch.
    texts->addWidget(plainwidgets::wrappedLabel(
        tr("Share anonymous usage data"), fonts::rounded(14, QFont::DemiBold), theme.foreground, panel));
    //: Usage-data notice, hint under the switch
    texts->addWidget(plainwidgets::wrappedLabel(
        tr("You can change this any time in Settings → Privacy."), fonts::system(11), theme.secondary, panel));
    panelRow->addLayout(texts, 1);
    m_switch = new ToggleSwitch(theme, panel);
    m_switch->setChecked(true);
    //: Accessible name of the usage-data switch
    m_switch->setAccessibleName(tr("Share anonymous usage data"));
    panelRow->addWidget(m_switch, 0, Qt::AlignVCenter);
    auto* panelMargin = new QHBoxLayout;
    panelMargin->setContentsMargins(24, 0, 24, 0);
    panelMargin->addWidget(panel);
    card->addLayout(panelMargin);

    //: Usage-data notice, the button that applies the choice and closes the notice
    m_continue = new QPushButton(tr("Continue"), this);
    m_continue->setFont(fonts::rounded(15, QFont::Bold));
    m_continue->setCursor(Qt::PointingHandCursor);
    m_continue->setMinimumHeight(m_continue->fontMetrics().height() + 26);
    m_continue->setStyleSheet(QStringLiteral("QPushButton { color: white; background: %1; border: none;"
                                             " border-radius: 14px; padding: 13px 0; }")
                                  .arg(theme.accent.name(QColor::HexArgb)));
    connect(m_continue, &QPushButton::clicked, this, &AnalyticsConsentWindow::continuePressed);
    auto* buttonMargin = new QHBoxLayout;
    buttonMargin->setContentsMargins(24, 12, 24, 28);
    buttonMargin->addWidget(m_continue);
    card->addLayout(buttonMargin);

    const QScreen* screen = QGuiApplication::primaryScreen();
    // As tall as the rows need at the window's width: a translation that
    // wraps gets its second line instead of being squeezed into one.
    const int width = consentWindowGeometry(std::nullopt).width();
    const int contentHeight = std::max(card->minimumSize().height(),
        card->hasHeightForWidth() ? card->totalHeightForWidth(width) : card->totalSizeHint().height());
    const QRect frame
        = consentWindowGeometry(screen ? std::optional<QRect>(screen->geometry()) : std::nullopt, contentHeight);
    setGeometry(frame);
    setFixedSize(frame.size());
}

bool AnalyticsConsentWindow::isOptInChecked() const { return m_switch->isChecked(); }

void AnalyticsConsentWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The dimmed back layer, then the card.
    p.fillRect(rect(), QColor(0, 0, 0, 140));
    p.setPen(Qt::NoPen);
    p.setBrush(m_theme.background);
    p.drawRoundedRect(QRectF(rect()), 24, 24);
}

void AnalyticsConsentWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    activateWindow();
    raise();
    if (m_appeared)
        return;
    m_appeared = true;
    // The card fades in once, when it is first shown.
    auto* fade = new QPropertyAnimation(this, "windowOpacity", this);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->setDuration(380);
    fade->setEasingCurve(QEasingCurve::OutCubic);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void AnalyticsConsentWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return && event->modifiers() == Qt::NoModifier) {
        continuePressed();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AnalyticsConsentWindow::closeEvent(QCloseEvent* event)
{
    // No way out but "Continue": the window manager's close is refused.
    if (!m_done)
        event->ignore();
    else
        QWidget::closeEvent(event);
}

void AnalyticsConsentWindow::continuePressed()
{
    if (m_done)
        return;
    m_done = true;
    applyConsentChoice(m_collector, m_defaults, m_switch->isChecked());
    if (m_onDone)
        m_onDone();
}
