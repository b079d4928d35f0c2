#include "ui/WrapLabel.h"

#include "ui/TextLines.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <cmath>

WrapLabel::WrapLabel(const QString& text, QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setText(text);
}

bool WrapLabel::drawsItself() const
{
    const Qt::TextInteractionFlags selecting
        = Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable;
    return textFormat() == Qt::PlainText && !(textInteractionFlags() & selecting);
}

QMargins WrapLabel::textMargins() const { return contentsMargins() + QMargins(margin(), margin(), margin(), margin()); }

QStringList WrapLabel::linesFor(int width) const
{
    const QMargins m = textMargins();
    // Measured as painted here: the screen's default resolution may differ.
    return textlines::wrap(text(), font(), width - m.left() - m.right(), 0, const_cast<WrapLabel*>(this));
}

int WrapLabel::heightForWidth(int width) const
{
    if (!drawsItself())
        return QLabel::heightForWidth(width);
    // A layout asks at the width of its row, also for a label held narrower
    // (a fixed or greatest width, placed with an alignment): the label is
    // drawn at the width it gets, so its height is told for that one.
    width = std::clamp(width, minimumWidth(), maximumWidth());
    const QMargins m = textMargins();
    const QFontMetricsF metrics(font(), const_cast<WrapLabel*>(this));
    const qsizetype lines = std::max<qsizetype>(1, linesFor(width).size());
    return int(std::ceil(metrics.lineSpacing() * double(lines - 1) + metrics.height())) + m.top() + m.bottom();
}

QSize WrapLabel::sizeHint() const
{
    if (!drawsItself())
        return QLabel::sizeHint();
    double widest = 0;
    for (const QString& line : text().split(QLatin1Char('\n')))
        widest = std::max(widest, textlines::oneLineWidth(line, font(), const_cast<WrapLabel*>(this)));
    const QMargins m = textMargins();
    const int width = int(std::ceil(widest)) + 1 + m.left() + m.right();
    return { width, heightForWidth(width) };
}

QSize WrapLabel::minimumSizeHint() const
{
    if (!drawsItself())
        return QLabel::minimumSizeHint();
    // Narrower than the text when the row is: it wraps, a long word too.
    const QSize hint = sizeHint();
    const QMargins m = textMargins();
    return { std::min(hint.width(), 24 + m.left() + m.right()), hint.height() };
}

void WrapLabel::paintEvent(QPaintEvent* event)
{
    if (!drawsItself()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    const QRect room = contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
    const QFontMetricsF metrics(font(), this);
    const QStringList lines = linesFor(width());
    const double textHeight
        = metrics.lineSpacing() * double(std::max<qsizetype>(lines.size(), 1) - 1) + metrics.height();
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    double y = room.top();
    if (align & Qt::AlignVCenter)
        y += (room.height() - textHeight) / 2.0;
    else if (align & Qt::AlignBottom)
        y += room.height() - textHeight;
    for (const QString& line : lines) {
        const double lineWidth = metrics.horizontalAdvance(line);
        double x = room.left();
        if (align & Qt::AlignHCenter)
            x += (room.width() - lineWidth) / 2.0;
        else if (align & Qt::AlignRight)
            x += room.width() - lineWidth;
        p.drawText(QPointF(x, y + metrics.ascent()), line);
        y += metrics.lineSpacing();
    }
}
