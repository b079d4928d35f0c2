#pragma once

#include "editor/details/DetailsWidgets.h"
#include "model/GoogleCalendarEvent.h"
#include "model/Task.h"
#include "ui/AppTheme.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QStaticText>
#include <limits>
#include <optional>

class QPainter;

// The two blocks an hour grid draws. They only paint: the grid places them,
// stacks them and handles the pointer. Each is prepared once for a width
// (texts measured and cut short) and can then be painted many times.

// One task: its emoji and title on one line, then the checklist and
// due-date badges at the right end, on a rounded fill of the task's colour.
// The block is one line tall and sits in the vertical middle of the slot the
// grid gives it; only the block itself takes the pointer.
class TaskGridBlock {
public:
    TaskGridBlock(const Task& task, const AppTheme& appTheme, bool isDragging, const QDateTime& now);

    // The palette colour of the task, or the theme's accent outside it.
    QColor blockColor() const;
    static QColor blockColor(qint64 colorIndex, const AppTheme& appTheme);

    bool isDragging() const { return m_isDragging; }
    // One line of content and the padding above and below it.
    double height() const { return m_height; }
    // Where the block is drawn in a slot: the full width, centred vertically.
    QRectF frameIn(const QRectF& slot) const;

    // Measures the texts for a block this wide; paint() prepares itself
    // when the width changed.
    void prepare(double width);
    // `open`: how far down from its top the block lies open, the rest under
    // later blocks. The row stands in the middle of that part, and is left
    // out when it does not fit there.
    void paint(QPainter& p, const QRectF& slot, double open = std::numeric_limits<double>::infinity());
    // Whether the row (emoji, title, badges) is drawn for a block open so far.
    bool showsRow(double open) const;
    // The tooltip of the badge under `point`, or nothing.
    QString toolTipAt(const QRectF& slot, const QPointF& point);

    // Which badges are shown, left to right.
    bool showsChecklistBadge() const { return m_checklist.has_value(); }
    bool showsDueDateBadge() const { return m_due.has_value(); }
    // The title as it fits, cut short at the end.
    QString shownTitle() const { return m_shownTitle.text(); }

    static constexpr double horizontalPadding = 9;
    static constexpr double verticalPadding = 4;
    static constexpr double spacing = 6;
    static constexpr double cornerRadius = 8;

private:
    struct Badge {
        SymbolBadgeLook look;
        QSizeF size;
        QString toolTip;
    };
    QRectF badgeRect(const QRectF& frame, int index) const;

    QString m_emoji;
    QString m_title;
    QColor m_color;
    bool m_isDragging;
    std::optional<Badge> m_checklist;
    std::optional<Badge> m_due;
    double m_height = 0;
    double m_emojiWidth = 0;

    double m_preparedWidth = -1;
    QStaticText m_shownTitle;
    QStaticText m_shownEmoji;

    // The block at rest as last drawn, for a width, a pixel ratio and the
    // fraction of a pixel its frame starts at: a grid repaints often (every
    // move, every scroll) and a block changes only when it is rebuilt.
    void paintBlock(QPainter& p, const QRectF& frame, double open);
    struct Picture {
        QImage image;
        double width = -1;
        double open = -1;
        qreal ratio = 0;
        QPointF fraction;
    };
    Picture m_picture;
};

// One calendar event: a colour bar and the title (two lines at most) over
// the calendar's name, on a light tint of the event's colour. It fills the
// whole frame it is given (its texts may run on below it) and takes no
// gestures.
class EventGridBlock {
    Q_DECLARE_TR_FUNCTIONS(EventGridBlock)
public:
    EventGridBlock(const GoogleCalendarEvent& event, const AppTheme& appTheme);

    // The calendar's colour, or the accent when it has none or it is malformed.
    QColor color() const { return m_color; }
    // The summary, or "(No title)" when the event has none.
    QString title() const { return m_title; }
    // The title lines as they fit a frame this wide (one or two).
    QStringList shownTitleLines(double width);

    void prepare(double width);
    // Only the lines that fit whole above `room` points from the frame's
    // top (gridlayout::textRoom): they run on past a short frame.
    void paint(QPainter& p, const QRectF& frame, double room = std::numeric_limits<double>::infinity());

    static constexpr double horizontalPadding = 6;
    static constexpr double verticalPadding = 3;
    static constexpr double spacing = 5;
    static constexpr double barWidth = 3;
    static constexpr double cornerRadius = 6;

private:
    QString m_title;
    std::optional<QString> m_calendarName;
    QColor m_color;
    QColor m_foreground;
    QColor m_secondary;
    QColor m_base;

    double m_preparedWidth = -1;
    QList<QStaticText> m_titleLines;
    QStaticText m_cutTitleLine;
    QStaticText m_shownCalendar;
};

// The fonts of the grid's blocks, made once.
namespace gridfonts {
const QFont& taskEmoji();
const QFont& taskTitle();
const QFont& eventTitle();
const QFont& eventCalendar();
} // namespace gridfonts
