#include "calendars/views/CalendarListRows.h"

#include "ui/Fonts.h"
#include "ui/PlainWidgets.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStringList>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcCalendarViews, "quorent.calendars.views", QtWarningMsg)

QString CalendarListRow::key() const
{
    return QStringList { QString::number(int(kind)), id, text, color ? color->name(QColor::HexArgb) : QString(),
        checked ? QStringLiteral("1") : QStringLiteral("0"), QString::number(dividerInset), objectName }
        .join(QChar(0x1f));
}

namespace calendarsync {

QPixmap dotPixmap(const QColor& color, int size)
{
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QRectF(0, 0, size, size));
    p.end();
    return pixmap;
}

QWidget* divider(QWidget* parent, int inset, const AppTheme& theme)
{
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(inset, 0, inset, 0);
    auto* line = new QWidget(holder);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, systemcolor::withOpacity(theme.foreground, 0.1));
    line->setPalette(palette);
    row->addWidget(line);
    return holder;
}

QWidget* dot(const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(dotPixmap(color, 11));
    label->setFixedSize(11, 11);
    return label;
}

QWidget* makeRow(const CalendarListRow& row, const AppTheme& theme, QWidget* parent)
{
    auto* widget = new QWidget(parent);
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (row.dividerInset > 0)
        column->addWidget(divider(widget, row.dividerInset, theme));
    switch (row.kind) {
    case CalendarListRow::Kind::account: {
        QLabel* header
            = plainwidgets::wrappedLabel(row.text, fonts::rounded(11, QFont::DemiBold), theme.secondary, widget);
        header->setContentsMargins(20, 10, 20, 4);
        column->addWidget(header);
        break;
    }
    case CalendarListRow::Kind::calendar: {
        auto* line = new QHBoxLayout;
        line->setContentsMargins(20, 8, 20, 8);
        line->setSpacing(10);
        if (row.color)
            line->addWidget(dot(*row.color, widget));
        QLabel* name = plainwidgets::wrappedLabel(row.text, fonts::rounded(14), theme.foreground, widget);
        name->setObjectName(row.objectName);
        line->addWidget(name, 1);
        column->addLayout(line);
        break;
    }
    case CalendarListRow::Kind::toggle: {
        auto* toggle = new QCheckBox(row.text, widget);
        toggle->setObjectName(row.objectName);
        toggle->setProperty("calendarID", row.id);
        toggle->setContentsMargins(20, 8, 20, 8);
        toggle->setFont(fonts::rounded(14));
        toggle->setChecked(row.checked);
        if (row.color)
            toggle->setIcon(QIcon(dotPixmap(*row.color, 11)));
        auto* holder = new QHBoxLayout;
        holder->setContentsMargins(20, 8, 20, 8);
        holder->addWidget(toggle);
        column->addLayout(holder);
        break;
    }
    }
    return widget;
}

} // namespace calendarsync
