#include "drawer/QuickTaskDial.h"

#include "drawer/RowParts.h"
#include "drawer/TimelineSymbols.h"
#include "model/Formatters.h"
#include "ui/Fonts.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr int padding = 16;
constexpr int shadow = 12;
// Three chips of 60 and two gaps fill the dial's 196-point inner width; a
// language whose durations need more widens the chips, and the dial with them.
constexpr int chipMinimumWidth = 60;
constexpr int chipSpacing = 8;
constexpr int chipTextRoom = 8;

int chipWidthFor(const QList<QuickTaskDial::Preset>& presets)
{
    // Measured in the selected (bold) face, the wider of the two.
    const QFontMetrics metrics(fonts::rounded(14, QFont::Bold));
    int width = chipMinimumWidth;
    for (const QuickTaskDial::Preset& preset : presets)
        width = std::max(width, metrics.horizontalAdvance(preset.label) + 2 * chipTextRoom);
    return width;
}
} // namespace

QuickTaskDial::QuickTaskDial(const AppTheme& theme, std::function<void(int, int)> onAdd, QWidget* parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_onAdd(std::move(onAdd))
{
    registerTimelineSymbols();
    setAttribute(Qt::WA_TranslucentBackground);
    // The panel is 228 wide (the button sets it); the margin around it is room for its shadow.
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(padding + shadow, padding + shadow, padding + shadow, padding + shadow);
    box->setSpacing(14);
    box->setSizeConstraint(QLayout::SetFixedSize);

    //: Title of the quick-task dial.
    auto* title = makeTextLabel(tr("Quick Task"), fonts::rounded(14, QFont::Bold), theme.foreground, this);
    title->setAlignment(Qt::AlignHCenter);
    box->addWidget(title);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(chipSpacing);
    grid->setVerticalSpacing(8);
    const QList<Preset> all = presets();
    const int chipWidth = chipWidthFor(all);
    for (int i = 0; i < all.size(); ++i) {
        PillLook look;
        look.text = all[i].label;
        look.fixedSize = QSize(chipWidth, 36);
        look.radius = 10;
        auto* chip = new Pill(look, this);
        const int minutes = all[i].minutes;
        connect(chip, &QAbstractButton::clicked, this, [this, minutes] { select(minutes); });
        m_chips << qMakePair(minutes, chip);
        grid->addWidget(chip, i / 3, i % 3);
    }
    box->addLayout(grid);

    PillLook start;
    start.symbol = QStringLiteral("bolt.fill");
    start.symbolSize = 13;
    start.spacing = 6;
    start.font = fonts::rounded(14, QFont::Bold);
    start.textColor = Qt::white;
    start.fill = theme.accent;
    start.radius = 12;
    start.padding = QMargins(18, 10, 18, 10);
    m_start = new Pill(start, this);
    m_start->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_start->setMinimumWidth(3 * chipWidth + 2 * chipSpacing);
    connect(m_start, &QAbstractButton::clicked, this, [this] {
        // No guard: the caller closes the dial after the first start.
        const auto onAdd = m_onAdd;
        if (onAdd)
            onAdd(m_selectedMinutes / 60, m_selectedMinutes % 60);
    });
    box->addWidget(m_start);
    refresh();
}

QList<QuickTaskDial::Preset> QuickTaskDial::presets()
{
    // The chips and the start button say a length the same way.
    QList<Preset> all;
    for (int minutes : { 15, 30, 45, 60, 90, 120 })
        all.append({ formatDurationShort(minutes), minutes });
    return all;
}

Pill* QuickTaskDial::chip(int minutes) const
{
    for (const auto& [m, chip] : m_chips)
        if (m == minutes)
            return chip;
    return nullptr;
}

QString QuickTaskDial::startText() const { return m_start->text(); }

void QuickTaskDial::select(int minutes)
{
    if (minutes == m_selectedMinutes)
        return;
    m_selectedMinutes = minutes;
    refresh();
}

void QuickTaskDial::refresh()
{
    for (const auto& [minutes, chip] : std::as_const(m_chips)) {
        const bool selected = minutes == m_selectedMinutes;
        PillLook look = chip->look();
        look.font = fonts::rounded(14, selected ? QFont::Bold : QFont::DemiBold);
        look.textColor = selected ? QColor(Qt::white) : m_theme.foreground;
        look.fill = selected ? m_theme.accent : m_theme.card;
        chip->setLook(look);
    }
    PillLook look = m_start->look();
    //: Start button of the quick-task dial; the placeholder is a length such as "30m" or "1h 30m".
    look.text = tr("Start %1 Now").arg(formatDurationShort(m_selectedMinutes));
    m_start->setLook(look);
}

void QuickTaskDial::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF panel = QRectF(rect()).adjusted(shadow, shadow, -shadow, -shadow);
    // Shadow: black at 18 %, soft over about 12 points, 4 points down.
    p.setPen(Qt::NoPen);
    for (int i = shadow; i > 0; i -= 2) {
        p.setBrush(QColor(0, 0, 0, int(0.18 * 255 / (shadow / 2))));
        p.drawRoundedRect(
            panel.translated(0, 4).adjusted(-i / 2.0, -i / 2.0, i / 2.0, i / 2.0), 16 + i / 2.0, 16 + i / 2.0);
    }
    p.setBrush(m_theme.background);
    p.drawRoundedRect(panel, 16, 16);
}
