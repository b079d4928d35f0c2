#include "grid/GridBlocks.h"

#include "editor/details/ChecklistProgressBadge.h"
#include "editor/details/DueDateBadge.h"
#include "model/Formatters.h"
#include "ui/Fonts.h"
#include "ui/TextLines.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

QColor withAlpha(QColor color, qreal opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

// Outside text: always plain, never markup.
QStaticText plainText(const QString& text, const QFont& font)
{
    QStaticText staticText(text);
    staticText.setTextFormat(Qt::PlainText);
    staticText.prepare(QTransform(), font);
    return staticText;
}

double lineHeight(const QFont& font) { return QFontMetricsF(font).height(); }

} // namespace

namespace gridfonts {

const QFont& taskEmoji()
{
    static const QFont font = fonts::system(13);
    return font;
}

const QFont& taskTitle()
{
    static const QFont font = fonts::rounded(12, QFont::DemiBold);
    return font;
}

const QFont& eventTitle()
{
    static const QFont font = fonts::rounded(11, QFont::DemiBold);
    return font;
}

const QFont& eventCalendar()
{
    static const QFont font = fonts::system(10);
    return font;
}

} // namespace gridfonts

// --- TaskGridBlock -------------------------------------------------------------

TaskGridBlock::TaskGridBlock(const Task& task, const AppTheme& appTheme, bool isDragging, const QDateTime& now)
    : m_emoji(task.emoji)
    , m_title(task.title)
    , m_color(blockColor(task.colorIndex, appTheme))
    , m_isDragging(isDragging)
{
    double content = std::max(lineHeight(gridfonts::taskEmoji()), lineHeight(gridfonts::taskTitle()));
    if (const std::optional<ChecklistProgress> progress = checklistProgress(task)) {
        Badge badge;
        badge.look
            = ChecklistProgressBadge::lookFor(progress->done, progress->total, appTheme, DueDateBadge::Surface::block);
        badge.size = symbolBadgeSize(badge.look);
        badge.toolTip = ChecklistProgressBadge::toolTipFor(progress->done, progress->total);
        content = std::max(content, badge.size.height());
        m_checklist = badge;
    }
    if (task.deadline) {
        Badge badge;
        badge.look
            = DueDateBadge::lookFor(*task.deadline, task.isCompleted, appTheme, now, DueDateBadge::Surface::block);
        badge.size = symbolBadgeSize(badge.look);
        badge.toolTip = DueDateBadge::toolTipFor(*task.deadline, task.isCompleted, now);
        content = std::max(content, badge.size.height());
        m_due = badge;
    }
    m_height = content + 2 * verticalPadding;
}

QColor TaskGridBlock::blockColor() const { return m_color; }

QColor TaskGridBlock::blockColor(qint64 colorIndex, const AppTheme& appTheme)
{
    return paletteColor(colorIndex).value_or(appTheme.accent);
}

QRectF TaskGridBlock::frameIn(const QRectF& slot) const
{
    return { slot.left(), slot.top() + (slot.height() - m_height) / 2.0, slot.width(), m_height };
}

QRectF TaskGridBlock::badgeRect(const QRectF& frame, int index) const
{
    // Index 0 is the checklist badge, 1 the due-date badge at the far right.
    double right = frame.right() - horizontalPadding;
    if (index == 0 && m_due)
        right -= m_due->size.width() + spacing;
    const Badge& badge = index == 0 ? *m_checklist : *m_due;
    return { right - badge.size.width(), frame.center().y() - badge.size.height() / 2.0, badge.size.width(),
        badge.size.height() };
}

void TaskGridBlock::prepare(double width)
{
    if (width == m_preparedWidth)
        return;
    m_preparedWidth = width;
    double room = width - 2 * horizontalPadding;
    m_emojiWidth = 0;
    if (!m_emoji.isEmpty()) {
        m_shownEmoji = plainText(m_emoji, gridfonts::taskEmoji());
        m_emojiWidth = m_shownEmoji.size().width();
        room -= m_emojiWidth + spacing;
    }
    // Between the title and the flexible spacer, then before each badge.
    room -= spacing;
    for (const std::optional<Badge>* badge : { &m_checklist, &m_due })
        if (*badge)
            room -= spacing + (*badge)->size.width();
    const QString title
        = QFontMetricsF(gridfonts::taskTitle()).elidedText(m_title, Qt::ElideRight, std::max(room, 0.0));
    m_shownTitle = plainText(title, gridfonts::taskTitle());
}

bool TaskGridBlock::showsRow(double open) const
{
    // One line high without the padding above and below it.
    return m_height - 2 * verticalPadding <= std::min(open, m_height);
}

void TaskGridBlock::paint(QPainter& p, const QRectF& slot, double open)
{
    prepare(slot.width());
    const QRectF frame = frameIn(slot);
    open = std::min(open, m_height);
    // The lifted block, painters that scale or turn, and devices that keep
    // texts as texts (a PDF, a recording) draw directly.
    if (m_isDragging || p.transform().type() > QTransform::TxTranslate || !p.paintEngine()
        || p.paintEngine()->type() != QPaintEngine::Raster) {
        paintBlock(p, frame, open);
        return;
    }
    const QPaintDevice* device = p.paintEngine() ? p.paintEngine()->paintDevice() : p.device();
    const qreal ratio = device ? device->devicePixelRatio() : 1.0;
    // Where the frame starts in device pixels, and the fraction of a pixel
    // beyond the whole one; the picture holds that fraction, so the cached
    // block lands on exactly the pixels a direct paint would have covered.
    const QPointF origin = p.transform().map(frame.topLeft()) * ratio;
    const QPointF whole(std::floor(origin.x()), std::floor(origin.y()));
    const QPointF fraction(
        std::round((origin.x() - whole.x()) * 16) / 16, std::round((origin.y() - whole.y()) * 16) / 16);
    if (m_picture.image.isNull() || m_picture.width != frame.width() || m_picture.open != open
        || m_picture.ratio != ratio || m_picture.fraction != fraction) {
        const QSize pixels(int(std::ceil(frame.width() * ratio + fraction.x())) + 1,
            int(std::ceil(frame.height() * ratio + fraction.y())) + 1);
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        image.setDevicePixelRatio(ratio);
        QPainter ip(&image);
        ip.setRenderHints(p.renderHints());
        paintBlock(ip, QRectF(fraction / ratio, frame.size()), open);
        ip.end();
        m_picture = { std::move(image), frame.width(), open, ratio, fraction };
    }
    p.drawImage(frame.topLeft() - (origin - whole) / ratio, m_picture.image);
}

void TaskGridBlock::paintBlock(QPainter& p, const QRectF& frame, double open)
{
    p.save();
    if (m_isDragging) {
        // Lifted: a little larger, with a soft shadow of its own colour below.
        p.translate(frame.center());
        p.scale(1.02, 1.02);
        p.translate(-frame.center());
        p.setPen(Qt::NoPen);
        for (int i = 4; i >= 1; --i) {
            const double grow = i * 2.0;
            p.setBrush(withAlpha(m_color, 0.5 / 6.0));
            p.drawRoundedRect(
                frame.translated(0, 4).adjusted(-grow, -grow, grow, grow), cornerRadius + grow, cornerRadius + grow);
        }
    }
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(m_color, m_isDragging ? 0.95 : 0.82));
    p.drawRoundedRect(frame, cornerRadius, cornerRadius);
    if (!showsRow(open)) {
        p.restore();
        return;
    }

    double x = frame.left() + horizontalPadding;
    // The middle of the part no later block lies over.
    const double middle = frame.top() + std::min(open, frame.height()) / 2.0;
    if (!m_emoji.isEmpty()) {
        p.setFont(gridfonts::taskEmoji());
        p.setPen(Qt::white);
        p.drawStaticText(QPointF(x, middle - m_shownEmoji.size().height() / 2.0), m_shownEmoji);
        x += m_emojiWidth + spacing;
    }
    p.setFont(gridfonts::taskTitle());
    p.setPen(Qt::white);
    p.drawStaticText(QPointF(x, middle - m_shownTitle.size().height() / 2.0), m_shownTitle);
    // The badges stand where the row does.
    const QRectF row(frame.left(), middle - frame.height() / 2.0, frame.width(), frame.height());
    if (m_checklist)
        paintSymbolBadge(p, badgeRect(row, 0), m_checklist->look);
    if (m_due)
        paintSymbolBadge(p, badgeRect(row, 1), m_due->look);
    p.restore();
}

QString TaskGridBlock::toolTipAt(const QRectF& slot, const QPointF& point)
{
    const QRectF frame = frameIn(slot);
    if (m_checklist && badgeRect(frame, 0).contains(point))
        return m_checklist->toolTip;
    if (m_due && badgeRect(frame, 1).contains(point))
        return m_due->toolTip;
    return {};
}

// --- EventGridBlock ------------------------------------------------------------

EventGridBlock::EventGridBlock(const GoogleCalendarEvent& event, const AppTheme& appTheme)
    : m_calendarName(event.calendarName)
    , m_color(colorFromHex(event.calendarColor).value_or(appTheme.accent))
    , m_foreground(appTheme.foreground)
    , m_secondary(appTheme.secondary)
    , m_base(appTheme.background)
{
    // The tint goes over the background, not over the hour lines below it.
    m_base.setAlpha(255);
    //: Placeholder shown on a calendar event that has no title
    m_title = event.summary ? *event.summary : tr("(No title)");
}

QStringList EventGridBlock::shownTitleLines(double width)
{
    prepare(width);
    QStringList lines;
    for (const QStaticText& line : m_titleLines)
        lines << line.text();
    return lines;
}

void EventGridBlock::prepare(double width)
{
    if (width == m_preparedWidth)
        return;
    m_preparedWidth = width;
    const double room = std::max(width - 2 * horizontalPadding - barWidth - 2 * spacing, 0.0);

    // At most two lines, the second cut short when the title runs on; and
    // the first cut short, for a frame with room for one line only.
    m_titleLines.clear();
    for (const QString& line : textlines::wrap(m_title, gridfonts::eventTitle(), room, 2))
        m_titleLines << plainText(line, gridfonts::eventTitle());
    m_cutTitleLine
        = plainText(textlines::wrap(m_title, gridfonts::eventTitle(), room, 1).value(0), gridfonts::eventTitle());
    if (m_calendarName)
        m_shownCalendar
            = plainText(QFontMetricsF(gridfonts::eventCalendar()).elidedText(*m_calendarName, Qt::ElideRight, room),
                gridfonts::eventCalendar());
}

void EventGridBlock::paint(QPainter& p, const QRectF& frame, double room)
{
    prepare(frame.width());
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(m_base);
    p.drawRoundedRect(frame, cornerRadius, cornerRadius);
    p.setBrush(withAlpha(m_color, 0.12));
    p.drawRoundedRect(frame, cornerRadius, cornerRadius);

    const QRectF content = frame.adjusted(horizontalPadding, verticalPadding, -horizontalPadding, -verticalPadding);
    p.setPen(Qt::NoPen);
    p.setBrush(m_color);
    p.drawRoundedRect(QRectF(content.left(), content.top(), barWidth, std::max(content.height(), 0.0)), 1.5, 1.5);

    const double x = content.left() + barWidth + spacing;
    double y = content.top();
    // Whole lines only, within the room below the frame's top: past the
    // frame of a short event, never under or over another block.
    const double bottom = frame.top() + room;
    p.setFont(gridfonts::eventTitle());
    p.setPen(m_foreground);
    const double titleLine = lineHeight(gridfonts::eventTitle());
    // Two title lines, one cut short, or none, as the room allows.
    const qsizetype fit = std::min(m_titleLines.size(), qsizetype(std::max((bottom - y) / titleLine, 0.0)));
    for (qsizetype i = 0; i < fit; ++i) {
        p.drawStaticText(QPointF(x, y), fit < m_titleLines.size() ? m_cutTitleLine : m_titleLines.at(i));
        y += titleLine;
    }
    if (m_calendarName && fit == m_titleLines.size() && y + 1 + lineHeight(gridfonts::eventCalendar()) <= bottom) {
        y += 1;
        p.setFont(gridfonts::eventCalendar());
        p.setPen(m_secondary);
        p.drawStaticText(QPointF(x, y), m_shownCalendar);
    }
    p.restore();
}
