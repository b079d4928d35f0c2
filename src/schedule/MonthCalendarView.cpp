/*
 * Draws a whole month in one widget instead of one widget per day, and finds the clicked day by
 * testing the same rectangles it draws. setContent stores the grid and renews the height. cellRect
 * then derives a cell's place from the current width and the chip font, and both painting and hit
 * testing go through it, so what is seen and what is clicked agree. The outer view adds the
 * weekday labels and passes content and the click callback to the cells.
 */
#include "schedule/MonthCalendarView.h"

#include "model/Formatters.h"
#include "ui/ClearScrollArea.h"
#include "ui/Fonts.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int columns = 7;
// Whole weeks only: if cellCount were not a multiple of 7, the total height would leave out the
// last partial row, though cellRect would still place its cells.
constexpr int rows = MonthGrid::cellCount / columns;
constexpr int inset = 12;

// Shared by cellHeight and paintEvent, so the room reserved for a chip line matches the line
// painted.
QFont chipFont() { return fonts::rounded(8, QFont::Medium); }

} // namespace

MonthDayCells::MonthDayCells(const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
    , m_theme(theme)
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void MonthDayCells::setContent(const MonthGrid& grid, bool use24Hour)
{
    m_grid = grid;
    m_use24Hour = use24Hour;
    // The height comes from the font, not from the grid or the width. Setting it as the minimum
    // keeps the rows from being squeezed when the viewport is shorter.
    setMinimumHeight(heightForWidth(width()));
    updateGeometry();
    update();
}

int MonthDayCells::cellHeight() const
{
    const int line = QFontMetrics(chipFont()).height();
    // Number, three chips and the overflow line, 2 points apart, 4 inside.
    return qMax(minimumCellHeight, 4 + 18 + (MonthGrid::maxChips + 1) * (line + 2) + 4);
}

// The width is ignored because cells get narrower but never shorter. The inset is added once, as
// bottom space, since the first row starts at 0: six rows of 74 give 444 + 20 + 12 = 476.
int MonthDayCells::heightForWidth(int) const { return rows * cellHeight() + (rows - 1) * spacing + inset; }

QSize MonthDayCells::sizeHint() const { return { 7 * 48, heightForWidth(0) }; }

QRect MonthDayCells::cellRect(int index) const
{
    // At width 360, usable is 360 - 24 - 24 = 312 and a cell is 312 / 7 = 44 wide; the 4 pixels
    // left over stay at the right. Index 9 is then column 2, row 1, with its left edge at 12 + 2 *
    // 48 = 108.
    const int usable = width() - 2 * inset - (columns - 1) * spacing;
    // The floor of 10 keeps cells from getting a zero or negative width while the widget is very
    // narrow; they then run past the right edge.
    const int cellWidth = qMax(10, usable / columns);
    const int column = index % columns;
    const int row = index / columns;
    return { inset + column * (cellWidth + spacing), row * (cellHeight() + spacing), cellWidth, cellHeight() };
}

int MonthDayCells::cellAt(const QPoint& point) const
{
    // Bounded by the days held, so the index returned can be used on m_grid.days directly. The
    // gaps between cells belong to no day and give -1.
    for (int i = 0; i < m_grid.days.size(); ++i) {
        if (cellRect(i).contains(point))
            return i;
    }
    return -1;
}

void MonthDayCells::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont numberFont = fonts::rounded(11, QFont::Medium);
    const QFont todayFont = fonts::rounded(11, QFont::Bold);
    const QFont chips = chipFont();
    const QFont overflowFont = fonts::rounded(8, QFont::DemiBold);
    const int line = QFontMetrics(chips).height();

    for (int i = 0; i < m_grid.days.size(); ++i) {
        const MonthDay& day = m_grid.days.at(i);
        const QRectF cell = cellRect(i);
        QPainterPath shape;
        // The half-pixel inset centres the 1-pixel today outline on whole pixels inside the cell.
        shape.addRoundedRect(cell.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        p.fillPath(shape, systemcolor::withOpacity(m_theme.card, day.inMonth ? 0.35 : 0.12));
        if (day.isToday) {
            p.setPen(QPen(systemcolor::withOpacity(m_theme.accent, 0.5), 1));
            p.setBrush(Qt::NoBrush);
            p.drawPath(shape);
        }

        const QRectF disc(cell.left() + 4, cell.top() + 4, 18, 18);
        if (day.isToday) {
            p.setPen(Qt::NoPen);
            p.setBrush(m_theme.accent);
            p.drawEllipse(disc);
        }
        p.setFont(day.isToday ? todayFont : numberFont);
        p.setPen(day.isToday ? QColor(Qt::white)
                             : (day.inMonth ? m_theme.foreground : systemcolor::withOpacity(m_theme.secondary, 0.4)));
        p.drawText(disc, Qt::AlignCenter, QString::number(day.date.day()));

        // Chips start 24 below the cell top (4 + 18 + 2), and y moves down a line plus 2 per chip,
        // the same steps cellHeight counts.
        qreal y = disc.bottom() + 2;
        const int shown = qMin(int(day.tasks.size()), MonthGrid::maxChips);
        p.setFont(chips);
        for (int c = 0; c < shown; ++c) {
            const Task& task = day.tasks.at(c);
            p.setPen(Qt::NoPen);
            // A task without a palette colour gets the accent for its dot.
            p.setBrush(paletteColor(task.colorIndex).value_or(m_theme.accent));
            p.drawEllipse(QRectF(cell.left() + 4, y + (line - 5) / 2.0, 5, 5));
            p.setPen(systemcolor::withOpacity(m_theme.foreground, day.inMonth ? 0.85 : 0.4));
            // Text starts 13 in, clear of the 5-wide dot at 4, and ends 4 short of the right edge,
            // hence the 17. Longer text is elided to this box.
            const QRectF textBox(cell.left() + 13, y, cell.width() - 17, line);
            p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(chips).elidedText(
                    monthgrid::chipText(task, m_use24Hour), Qt::ElideRight, int(textBox.width())));
            y += line + 2;
        }
        if (const int more = day.overflow(MonthGrid::maxChips); more > 0) {
            p.setFont(overflowFont);
            p.setPen(m_theme.secondary);
            //: Month view: how many more tasks a day has than its cell shows
            p.drawText(QRectF(cell.left() + 5, y, cell.width() - 9, line), Qt::AlignLeft | Qt::AlignVCenter,
                QCoreApplication::translate("MonthCalendarView", "+%n", nullptr, more));
            p.setFont(chips);
        }
    }
}

void MonthDayCells::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The cell under the release point counts, not the one where the button went down.
    const int index = cellAt(event->position().toPoint());
    if (index >= 0 && onSelectDay)
        onSelectDay(m_grid.days.at(index).day);
}

MonthCalendarView::MonthCalendarView(const AppTheme& theme, Qt::DayOfWeek firstWeekday, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->setSpacing(8);

    auto* weekdays = new QWidget(this);
    auto* weekdayRow = new QGridLayout(weekdays);
    // Uses the inset and gap of cellRect, with equal stretch for each column, so the labels line
    // up with the cells. Change these together.
    weekdayRow->setContentsMargins(inset, 0, inset, 0);
    weekdayRow->setHorizontalSpacing(MonthDayCells::spacing);
    const QStringList symbols = monthgrid::weekdaySymbols(firstWeekday);
    for (int i = 0; i < symbols.size(); ++i) {
        auto* label = new QLabel(symbols.at(i).toUpper(), weekdays);
        // Keeps the label from reading a symbol as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setFont(fonts::rounded(10, QFont::DemiBold));
        label->setAlignment(Qt::AlignCenter);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, theme.secondary);
        label->setPalette(palette);
        weekdayRow->addWidget(label, 0, i);
        weekdayRow->setColumnStretch(i, 1);
    }
    layout->addWidget(weekdays);

    m_cells = new MonthDayCells(theme);
    layout->addWidget(new ClearScrollArea(m_cells, this), 1);
}

void MonthCalendarView::setContent(const MonthGrid& grid, bool use24Hour) { m_cells->setContent(grid, use24Hour); }

void MonthCalendarView::setOnSelectDay(std::function<void(const QDateTime&)> onSelectDay)
{
    m_cells->onSelectDay = std::move(onSelectDay);
}
