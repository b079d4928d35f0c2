/*
 * Draws the day's progress panel and keeps it in step with the task store, two settings and a
 * ticker. build() creates the fixed widgets once; after that refresh() is the path for new data:
 * it works out m_summary for the moment in m_now, hands fractions to the ring and texts to the
 * counters, then has refreshList() match the block rows to the tasks. m_now starts at the ticker's
 * clock and moves on with ticks, which arrive between showEvent() and hideEvent().
 */
#include "drawer/ProgressDetailView.h"

#include "drawer/RowParts.h"
#include "drawer/TimelineSymbols.h"
#include "model/DayIndex.h"
#include "model/TaskManager.h"
#include "platform/Defaults.h"
#include "platform/LogicalDay.h"
#include "platform/SettingsCatalog.h"
#include "ui/ClearScrollArea.h"
#include "ui/Fonts.h"
#include "ui/SecondTicker.h"
#include "ui/ThemeSurfaces.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

QColor completedColor() { return withAlpha(systemcolor::green(), 0.75); }

// The bar under a block row: a track in the block colour and a fill.
class ProgressBar : public QWidget {
public:
    explicit ProgressBar(QWidget* parent)
        : QWidget(parent)
    {
        setFixedHeight(4);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    void set(double progress, const QColor& track, const QColor& fill)
    {
        m_progress = progress;
        m_track = track;
        m_fill = fill;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_track);
        p.drawRoundedRect(QRectF(rect()), 3, 3);
        // At zero the track stands alone, since the minimum width below would otherwise show a
        // fill for a block that has not begun.
        if (m_progress <= 0)
            return;
        // Never thinner than 6 points once anything is done.
        const qreal w = qMax<qreal>(6, m_progress * width());
        p.setBrush(m_fill);
        // The upper limit keeps the fill inside the track when the bar is narrower than the
        // minimum. At a width of 200, 0.01 asks for 2 and is raised to 6, while 0.5 gives 100.
        p.drawRoundedRect(QRectF(0, 0, qMin<qreal>(w, width()), height()), 3, 3);
    }

private:
    double m_progress = 0;
    QColor m_track;
    QColor m_fill;
};

class Dot : public QWidget {
public:
    Dot(const QColor& color, QWidget* parent)
        : QWidget(parent)
        , m_color(color)
    {
        setFixedSize(8, 8);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        p.drawEllipse(QRectF(rect()));
    }

private:
    QColor m_color;
};

} // namespace

// Holds the store, settings and ticker by reference, so they must outlive the panel; the theme is
// copied. build() has to come before the first refresh(), which writes to the labels, ring and
// list without checking them.
ProgressDetailView::ProgressDetailView(TaskManager& store, Defaults& defaults, SecondTicker& ticker,
    const AppTheme& theme, std::function<void()> onDismiss, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_defaults(defaults)
    , m_ticker(ticker)
    , m_theme(theme)
    , m_onDismiss(std::move(onDismiss))
    , m_now(ticker.clock().now())
{
    registerTimelineSymbols();
    build();
    // A change that arrives while the panel is hidden is worked out for the last m_now, as no
    // ticks move it then.
    connect(&m_store, &TaskManager::tasksChanged, this, &ProgressDetailView::refresh);
    connect(&m_defaults, &Defaults::changed, this, [this](const QString& key) {
        if (key == settings::use24HourClock.key() || key == settings::dayStartMinutes.key())
            refresh();
    });
    refresh();
}

ProgressDetailView::ProgressDetailView(const AppTheme& theme, std::function<void()> onDismiss, QWidget* parent)
    : ProgressDetailView(
        TaskManager::shared(), Defaults::standard(), SecondTicker::shared(), theme, std::move(onDismiss), parent)
{
}

ProgressDetailView::~ProgressDetailView() = default;

bool ProgressDetailView::use24HourClock() const { return settings::use24HourClock.read(m_defaults); }

void ProgressDetailView::build()
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(20, 20, 20, 16);
    //: Title of the day's progress panel.
    header->addWidget(makeTextLabel(tr("Today's Progress"), fonts::rounded(20, QFont::Bold), m_theme.foreground, this));
    header->addStretch(1);
    PillLook close;
    close.symbol = QStringLiteral("xmark");
    close.symbolSize = 14;
    close.font = fonts::system(14, QFont::Bold);
    close.textColor = withAlpha(m_theme.foreground, 0.6);
    close.fill = withAlpha(m_theme.foreground, 0.08);
    close.padding = QMargins(7, 7, 7, 7);
    close.fixedSize = QSize(28, 28);
    m_close = new Pill(close, this);
    //: Closes the progress panel.
    m_close->setToolTip(tr("Close"));
    connect(m_close, &QAbstractButton::clicked, this, [this] {
        // The copy keeps the callable alive while it runs, even if the callback destroys this
        // panel and m_onDismiss with it.
        const auto dismiss = m_onDismiss;
        if (dismiss)
            dismiss();
    });
    header->addWidget(m_close);
    box->addLayout(header);

    auto* summary = new QHBoxLayout;
    summary->setContentsMargins(22, 0, 22, 18);
    summary->setSpacing(22);
    m_ring = new ProgressRing(m_theme, this);
    m_ring->setFixedSize(100, 100);
    summary->addWidget(m_ring, 0, Qt::AlignVCenter);
    m_counters = new QVBoxLayout;
    m_counters->setSpacing(10);
    // Makes one counter row and appends its name and value labels to m_counterLabels. refresh()
    // addresses them by position, so the order of the calls below matters: 0 completed, 1 in
    // progress, 2 remaining, 3 total. The divider is not in that list and shifts no index.
    auto counter = [this](const QString& label, const QColor& dot) {
        auto* row = new QWidget(this);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        line->addWidget(new Dot(dot, row));
        QLabel* name = makeTextLabel(label, fonts::rounded(13, QFont::Medium), m_theme.secondary, row);
        line->addWidget(name);
        line->addStretch(1);
        QLabel* value = makeTextLabel(QString(), fonts::rounded(13, QFont::Bold), m_theme.foreground, row);
        line->addWidget(value);
        m_counterLabels << qMakePair(name, value);
        m_counters->addWidget(row);
        return row;
    };
    //: Counter of the progress panel: time of blocks that are over.
    counter(tr("Completed"), completedColor());
    //: Counter of the progress panel: time into the running block.
    m_inProgressRow = counter(tr("In Progress"), m_theme.accent);
    //: Counter of the progress panel: planned time still ahead.
    counter(tr("Remaining"), withAlpha(m_theme.secondary, 0.38));
    auto* divider = new QWidget(this);
    auto* dividerBox = new QVBoxLayout(divider);
    dividerBox->setContentsMargins(0, 1, 0, 1);
    dividerBox->addWidget(new Divider(withAlpha(m_theme.foreground, 0.1), divider));
    m_counters->addWidget(divider);
    //: Counter of the progress panel: all planned time of the day.
    counter(tr("Total Today"), withAlpha(m_theme.foreground, 0.25));
    summary->addLayout(m_counters, 1);
    box->addLayout(summary);

    auto* heading = new QHBoxLayout;
    heading->setContentsMargins(22, 0, 22, 8);
    QFont headingFont = fonts::rounded(11, QFont::Bold);
    headingFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    //: Heading of the list of the day's blocks in the progress panel.
    heading->addWidget(makeTextLabel(tr("TIME BLOCKS"), headingFont, m_theme.secondary, this));
    heading->addStretch(1);
    m_count = makeTextLabel(QString(), fonts::rounded(11, QFont::Medium), m_theme.secondary, this);
    heading->addWidget(m_count);
    box->addLayout(heading);

    m_empty = new QWidget(this);
    auto* empty = new QVBoxLayout(m_empty);
    empty->setContentsMargins(0, 28, 0, 28);
    empty->setSpacing(6);
    QLabel* none
        = makeTextLabel(tr("No tasks scheduled today"), fonts::rounded(14, QFont::Medium), m_theme.secondary, m_empty);
    QLabel* hint = makeTextLabel(tr("Add tasks to start tracking your progress"), fonts::rounded(12),
        withAlpha(m_theme.secondary, 0.6), m_empty);
    none->setAlignment(Qt::AlignHCenter);
    hint->setAlignment(Qt::AlignHCenter);
    empty->addWidget(none);
    empty->addWidget(hint);
    box->addWidget(m_empty);

    auto* listHost = new QWidget;
    m_list = new QVBoxLayout(listHost);
    m_list->setContentsMargins(14, 0, 14, 16);
    m_list->setSpacing(6);
    // The trailing stretch pushes the rows to the top when they do not fill the height;
    // refreshList() clears it with the rest and adds it again.
    m_list->addStretch(1);
    // The panel's own background shows through.
    m_scroll = new ClearScrollArea(listHost, this);
    box->addWidget(m_scroll, 1);
}

void ProgressDetailView::refresh()
{
    m_summary = progress::summaryOf(DayIndex::of(m_store).dayProgress(m_now, logicalday::dayStartMinutes(m_defaults)));
    m_ring->set(m_summary.completedFraction, m_summary.activeFraction, progress::percentText(m_summary.percent()));
    m_counterLabels[0].second->setText(progress::durationText(m_summary.completedSeconds));
    m_counterLabels[1].second->setText(progress::durationText(m_summary.inProgressSeconds));
    // At 0 seconds elapsed the whole row, dot included, is hidden, and shownCounters() then lists
    // three entries instead of four.
    m_inProgressRow->setVisible(m_summary.inProgressSeconds >= 1);
    m_counterLabels[2].second->setText(progress::durationText(m_summary.remainingSeconds()));
    m_counterLabels[3].second->setText(progress::durationText(m_summary.totalSeconds));
    //: Number of blocks in the progress panel's list.
    m_count->setText(tr("%n tasks", nullptr, int(m_summary.todayTasks.size())));
    const bool empty = m_summary.todayTasks.isEmpty();
    m_empty->setVisible(empty);
    m_scroll->setVisible(!empty);
    refreshList();
}

// Reuses row widgets by task id. Rows still wanted move from m_rows to kept, missing ones are
// created, and what remains in m_rows has left the day and is deleted. With rows A, B and tasks B,
// C, B is reused, C is new and A goes.
void ProgressDetailView::refreshList()
{
    // This empties the layout without destroying the rows: deleting a layout item leaves its
    // widget alive, still reachable through m_rows. Adding the rows again in task order also takes
    // care of reordering.
    while (m_list->count() > 0)
        delete m_list->takeAt(0);
    QHash<QUuid, QPointer<ProgressBlockRow>> kept;
    const bool h24 = use24HourClock();
    for (const Task& task : std::as_const(m_summary.todayTasks)) {
        // A repeated id gets one row. A second pass would create another and overwrite the first
        // in kept, leaving that one on screen with nothing tracking it.
        if (kept.contains(task.id))
            continue;
        ProgressBlockRow* row = m_rows.take(task.id);
        if (!row)
            row = new ProgressBlockRow(m_theme, m_list->parentWidget());
        row->set(task, m_now, h24);
        m_list->addWidget(row);
        // A child created under a parent that is already visible stays hidden until it is shown.
        row->show();
        kept.insert(task.id, row);
    }
    m_list->addStretch(1);
    // Goes before m_rows is replaced, or the last pointers to these widgets would be lost.
    // Deleting a null pointer does nothing, so an already destroyed row needs no check.
    for (const QPointer<ProgressBlockRow>& gone : std::as_const(m_rows))
        delete gone;
    m_rows = kept;
}

QString ProgressDetailView::shownPercent() const { return m_ring->percentText(); }

// isVisibleTo(this) asks whether a row would be seen if the panel were shown, so the result does
// not depend on the panel being on screen.
QList<QPair<QString, QString>> ProgressDetailView::shownCounters() const
{
    QList<QPair<QString, QString>> shown;
    for (const auto& [name, value] : m_counterLabels)
        if (name->parentWidget()->isVisibleTo(this))
            shown << qMakePair(name->text(), value->text());
    return shown;
}

QString ProgressDetailView::shownCountText() const { return m_count->text(); }

bool ProgressDetailView::showsEmptyState() const { return m_empty->isVisibleTo(this); }

// Reads the layout, not m_rows, because the hash has no order. The stretch at the end has no
// widget, so its cast gives null and it is skipped.
QList<ProgressBlockRow*> ProgressDetailView::blockRows() const
{
    QList<ProgressBlockRow*> rows;
    for (int i = 0; i < m_list->count(); ++i)
        if (auto* row = qobject_cast<ProgressBlockRow*>(m_list->itemAt(i)->widget()))
            rows << row;
    return rows;
}

void ProgressDetailView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintDrawerBackground(p, QRectF(rect()), drawerBackgroundStyle(32, m_theme, false));
}

// Ticks are taken while the panel is visible, so a hidden one costs no recomputation per tick. The
// callback stores the time before refresh() reads it.
void ProgressDetailView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_ticker.subscribe(this, [this](const QDateTime& now) {
        m_now = now;
        refresh();
    });
}

void ProgressDetailView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_ticker.unsubscribe(this);
}

ProgressRing::ProgressRing(const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
    , m_theme(theme)
{
}

// Does not limit the fractions. It relies on summaryOf() keeping their sum within 1, beyond which
// the running arc would run over the start of the completed one.
void ProgressRing::set(double completedFraction, double activeFraction, const QString& percent)
{
    m_completed = completedFraction;
    m_active = activeFraction;
    m_percent = percent;
    update();
}

void ProgressRing::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    constexpr qreal line = 13;
    const qreal side = qMin(width(), height());
    // The pen is centred on the outline, so half the line is taken off each side to keep the
    // stroke inside the widget. At 100 by 100 that is 6.5, leaving a rectangle 87 wide.
    const QRectF ring = QRectF((width() - side) / 2, (height() - side) / 2, side, side)
                            .adjusted(line / 2, line / 2, -line / 2, -line / 2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withAlpha(m_theme.secondary, 0.13), line, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawEllipse(ring);
    // Qt's angles run anticlockwise from three o'clock, in 16ths of a degree.
    auto arc = [&](double from, double span, const QColor& color) {
        p.setPen(QPen(color, line, Qt::SolidLine, Qt::RoundCap));
        // Turns a share of the circle, clockwise from the top, into Qt's angles. A start of 0
        // gives 90 degrees, or 1440, and a start of 0.25 gives 0, three o'clock. A span of 0.25
        // gives -1440, the minus sign making it clockwise.
        p.drawArc(ring, int((90.0 - from * 360.0) * 16), int(-span * 360.0 * 16));
    };
    if (m_completed > 0)
        arc(0, m_completed, completedColor());
    // Starts where the completed arc ends and is drawn after it, so its round cap lies over the
    // green end. With 0.5 completed and 0.1 active it covers 36 degrees onward from the bottom.
    if (m_active > 0)
        arc(m_completed, m_active, m_theme.accent);

    const QFont big = fonts::rounded(24, QFont::Bold);
    const QFont small = fonts::rounded(11, QFont::Medium);
    const QFontMetricsF bigMetrics(big);
    const QFontMetricsF smallMetrics(small);
    const qreal total = bigMetrics.height() + 1 + smallMetrics.height();
    const qreal top = (height() - total) / 2;
    p.setFont(big);
    p.setPen(m_theme.foreground);
    p.drawText(QRectF(0, top, width(), bigMetrics.height()), Qt::AlignCenter, m_percent);
    p.setFont(small);
    p.setPen(m_theme.secondary);
    //: Under the percentage of the progress ring.
    p.drawText(QRectF(0, top + bigMetrics.height() + 1, width(), smallMetrics.height()), Qt::AlignCenter, tr("done"));
}

ProgressBlockRow::ProgressBlockRow(const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
    , m_theme(theme)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(12, 9, 12, 9);
    box->setSpacing(6);
    auto* line = new QHBoxLayout;
    line->setSpacing(10);
    m_disc = new EmojiDisc(30, 16, this);
    line->addWidget(m_disc);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    m_title = new ElidedLabel(fonts::rounded(13, QFont::DemiBold), theme.foreground, this);
    m_range = makeTextLabel(QString(), fonts::rounded(11), theme.secondary, this);
    texts->addWidget(m_title);
    texts->addWidget(m_range);
    line->addLayout(texts, 1);
    m_badge = Pill::badge(PillLook {}, this);
    line->addWidget(m_badge);
    m_duration = makeTextLabel(QString(), fonts::rounded(11, QFont::DemiBold), theme.secondary, this);
    line->addWidget(m_duration);
    box->addLayout(line);
    m_bar = new ProgressBar(this);
    box->addWidget(m_bar);
}

// Rewrites each part that depends on the task or the time, which lets refreshList() reuse a row.
// The status picks the right-hand side: a 9:00 to 10:00 block shows its plain length at 8:59, the
// Active badge at 9:30 and the Done badge from 10:00.
void ProgressBlockRow::set(const Task& task, const QDateTime& now, bool use24HourClock)
{
    m_task = task;
    m_status = progress::status(task, now);
    m_progress = progress::barProgress(task, now);
    m_color = progress::blockColor(task, m_theme);
    m_disc->set(task.emoji, withAlpha(m_color, 0.18), m_theme.foreground);
    m_title->setText(task.title);
    m_range->setText(progress::timeRangeText(task, use24HourClock));
    m_range->setVisible(!m_range->text().isEmpty());

    PillLook look;
    look.font = fonts::rounded(10, QFont::Bold);
    look.padding = QMargins(7, 3, 7, 3);
    look.radius = 6;
    look.symbolSize = 10;
    if (m_status == progress::Status::done) {
        look.symbol = QStringLiteral("checkmark");
        //: State of a block in the progress panel.
        look.text = tr("Done");
        look.textColor = systemcolor::green();
        look.fill = withAlpha(systemcolor::green(), 0.12);
    } else if (m_status == progress::Status::active) {
        look.symbol = QStringLiteral("dot.radiowaves.left.and.right");
        //: State of a block in the progress panel.
        look.text = tr("Active");
        look.textColor = m_theme.accent;
        look.fill = withAlpha(m_theme.accent, 0.12);
    }
    m_badge->setLook(look);
    m_badge->setVisible(m_status != progress::Status::upcoming);
    // A task without both times counts as upcoming, so this label is visible for it and its length
    // falls back to 0.
    m_duration->setText(progress::durationText(progress::lengthSeconds(task).value_or(0)));
    m_duration->setVisible(m_status == progress::Status::upcoming);
    const QColor fill
        = m_status == progress::Status::done ? withAlpha(systemcolor::green(), 0.65) : withAlpha(m_color, 0.8);
    // ProgressBar is local to this source file, so the header declares m_bar as a plain QWidget.
    // The constructor puts nothing else there, which makes the cast valid.
    static_cast<ProgressBar*>(m_bar)->set(m_progress, withAlpha(m_color, 0.12), fill);
    update();
}

QString ProgressBlockRow::badgeText() const
{
    return m_status == progress::Status::upcoming ? m_duration->text() : m_badge->text();
}

QString ProgressBlockRow::timeRange() const { return m_range->text(); }

void ProgressBlockRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintCardBackground(p, QRectF(rect()), 12, m_theme);
}
