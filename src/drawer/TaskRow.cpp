#include "drawer/TaskRow.h"

#include "drawer/RowParts.h"
#include "drawer/RunningTimerStrip.h"
#include "drawer/TimelineSymbols.h"
#include "model/TaskListManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "ui/DisplayText.h"
#include "ui/Fonts.h"
#include "ui/SecondTicker.h"
#include "ui/ThemeSurfaces.h"
#include "ui/WrapLabel.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>

namespace {

// Room outside the card, and inside it around the content.
constexpr int outerSide = 6;
constexpr int outerTop = 2;
constexpr int innerPadding = 16;
constexpr qreal cardRadius = 18;
constexpr qreal fadedOpacity = 0.55;

} // namespace

TaskRow::TaskRow(const Task& task, const AppTheme& theme, bool isEditMode, bool isSelected, Callbacks callbacks,
    const TimelineEnvironment& env, QWidget* parent)
    : QWidget(parent)
    , m_task(task)
    , m_theme(theme)
    , m_editMode(isEditMode)
    , m_selected(isSelected)
    , m_callbacks(std::move(callbacks))
    , m_env(env)
    , m_selection(isSelected ? 1.0 : 0.0)
{
    Q_ASSERT(m_env.clock);
    registerTimelineSymbols();
    m_now = m_env.clock->now();
    build();
    refreshContent();
    if (m_env.defaults)
        connect(m_env.defaults, &Defaults::changed, this, &TaskRow::settingChanged);
    if (m_env.lists)
        connect(m_env.lists, &TaskListManager::listsChanged, this, &TaskRow::refreshListChip);
}

TaskRow::~TaskRow()
{
    // The open popover goes before the buttons it hangs from.
    delete m_buttons;
}

void TaskRow::build()
{
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(
        outerSide + innerPadding, outerTop + innerPadding, outerSide + innerPadding, innerPadding);
    outer->setSpacing(0);

    auto* main = new QHBoxLayout;
    main->setSpacing(14);
    if (m_editMode) {
        m_indicator = new SelectionIndicator(this);
        m_indicator->set(m_selection, m_theme.accent, m_theme.secondary);
        main->addWidget(m_indicator, 0, Qt::AlignTop);
        PillLook handle;
        handle.symbol = QStringLiteral("line.3.horizontal");
        handle.symbolSize = 12;
        handle.textColor = withAlpha(m_theme.secondary, 0.4);
        handle.font = fonts::system(12, QFont::Medium);
        handle.padding = QMargins(0, 8, 0, 0);
        main->addWidget(Pill::badge(handle, this), 0, Qt::AlignTop);
    }

    m_disc = new EmojiDisc(38, 22, this);
    m_disc->setAttribute(Qt::WA_TransparentForMouseEvents);
    main->addWidget(m_disc, 0, Qt::AlignTop);

    auto* titleBlock = new QVBoxLayout;
    titleBlock->setSpacing(6);
    auto* titleLine = new QHBoxLayout;
    titleLine->setSpacing(5);
    // All the room up to the times and buttons before it wraps.
    m_title = new WrapLabel(QString(), this);
    m_title->setFont(fonts::rounded(17, QFont::Bold));
    setLabelColor(m_title, m_theme.foreground);
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    titleLine->addWidget(m_title);
    PillLook timer;
    timer.symbol = QStringLiteral("timer");
    timer.symbolSize = 11;
    timer.font = fonts::system(11, QFont::DemiBold);
    timer.textColor = m_theme.accent;
    timer.fill = withAlpha(m_theme.accent, 0.15);
    timer.padding = QMargins(5, 2, 5, 2);
    m_timerBadge = Pill::badge(timer, this);
    titleLine->addWidget(m_timerBadge, 0, Qt::AlignVCenter);
    // The badge sits right after the title, however short it is.
    titleLine->addStretch(1);
    titleBlock->addLayout(titleLine);

    auto* detailLine = new QHBoxLayout;
    detailLine->setSpacing(6);
    m_length = makeTextLabel(QString(), fonts::rounded(13, QFont::Medium), m_theme.secondary, this);
    m_length->setAttribute(Qt::WA_TransparentForMouseEvents);
    detailLine->addWidget(m_length, 0, Qt::AlignVCenter);
    PillLook done;
    done.symbol = QStringLiteral("checkmark.circle.fill");
    //: Badge of a completed block on the timeline.
    done.text = tr("Done");
    done.font = fonts::rounded(11, QFont::DemiBold);
    done.textColor = systemcolor::green();
    done.fill = withAlpha(systemcolor::green(), 0.12);
    done.padding = QMargins(7, 2, 7, 2);
    m_doneBadge = Pill::badge(done, this);
    detailLine->addWidget(m_doneBadge, 0, Qt::AlignVCenter);
    PillLook chip;
    chip.leadingFont = fonts::system(9);
    chip.font = fonts::rounded(11, QFont::DemiBold);
    chip.padding = QMargins(7, 2, 7, 2);
    chip.spacing = 3;
    m_listChip = Pill::badge(chip, this);
    detailLine->addWidget(m_listChip, 0, Qt::AlignVCenter);
    detailLine->addStretch(1);
    titleBlock->addLayout(detailLine);
    main->addLayout(titleBlock, 1);

    auto* chips = new QVBoxLayout;
    chips->setSpacing(4);
    PillLook time;
    time.font = fonts::rounded(13, QFont::DemiBold);
    time.textColor = m_theme.foreground;
    time.fill = m_theme.card;
    time.radius = 7;
    time.padding = QMargins(9, 3, 9, 3);
    m_startChip = Pill::badge(time, this);
    m_endChip = Pill::badge(time, this);
    chips->addWidget(m_startChip, 0, Qt::AlignHCenter);
    chips->addWidget(m_endChip, 0, Qt::AlignHCenter);
    main->addLayout(chips);
    main->setAlignment(chips, Qt::AlignTop);

    m_buttons = new TaskRowButtons(m_task, m_theme, m_env, m_callbacks, this, main);
    outer->addLayout(main);

    m_strip = new RunningTimerStrip(
        m_theme,
        [this](int minutes) {
            const auto callback = m_callbacks.onAddTime;
            if (callback)
                callback(minutes);
        },
        [this] {
            const auto callback = m_callbacks.onFinishEarly;
            if (callback)
                callback();
        },
        this);
    m_strip->hide();
    outer->addWidget(m_strip);

    m_selectionAnimation = new QVariantAnimation(this);
    m_selectionAnimation->setDuration(150);
    m_selectionAnimation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_selectionAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_selection = v.toReal();
        if (m_indicator)
            m_indicator->set(m_selection, m_theme.accent, m_theme.secondary);
        update();
    });
}

bool TaskRow::setting(const Setting<bool>& flag) const
{
    return m_env.defaults ? flag.read(*m_env.defaults) : flag.defaultValue();
}

QString TaskRow::timerDisplayMode() const
{
    const Setting<QString>& mode = settings::timerDisplayMode;
    return m_env.defaults ? mode.read(*m_env.defaults) : mode.defaultValue();
}

void TaskRow::setTask(const Task& task)
{
    if (task == m_task)
        return;
    m_task = task;
    refreshContent();
}

void TaskRow::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    m_selectionAnimation->stop();
    m_selectionAnimation->setStartValue(m_selection);
    m_selectionAnimation->setEndValue(selected ? 1.0 : 0.0);
    m_selectionAnimation->start();
}

taskrow::DisplayState TaskRow::displayState() const { return taskrow::displayState(m_task, m_env.clock->now()); }

void TaskRow::refreshContent()
{
    const QColor colour = taskrow::colorForIndex(m_task.colorIndex, m_theme);
    m_disc->set(m_task.emoji, colour, m_theme.foreground);
    // Free to wrap, but not over thousands of lines: laying out the whole of a
    // very long title (and fading a row that tall) took seconds on each tick.
    m_title->setText(displaytext::capped(m_task.title, displaytext::maxWrappedCharacters));
    m_timerBadge->setVisible(m_task.isTimerTask);
    m_length->setText(taskrow::lengthText(m_task));
    const taskrow::TimeTexts times = taskrow::timeTexts(m_task, setting(settings::use24HourClock));
    PillLook look = m_startChip->look();
    look.text = times.start;
    m_startChip->setLook(look);
    look.text = times.end;
    m_endChip->setLook(look);
    refreshListChip();
    m_buttons->setTask(m_task);
    m_shownState.reset();
    refreshTime();
}

void TaskRow::refreshListChip()
{
    const std::optional<TaskList> list = m_env.lists ? m_env.lists->list(m_task.listID) : std::nullopt;
    m_listChip->setVisible(list.has_value());
    if (!list)
        return;
    const QColor colour = taskrow::colorForIndex(list->colorIndex, m_theme);
    PillLook look = m_listChip->look();
    look.leadingText = list->emoji;
    look.text = list->name;
    look.textColor = colour;
    look.fill = withAlpha(colour, 0.14);
    m_listChip->setLook(look);
}

void TaskRow::refreshTime()
{
    const taskrow::DisplayState state = displayState();
    if (state != m_shownState) {
        m_shownState = state;
        m_doneBadge->setVisible(state == taskrow::DisplayState::completed);
        if (taskrow::isFaded(state)) {
            if (!m_fade) {
                m_fade = new QGraphicsOpacityEffect(this);
                m_fade->setOpacity(fadedOpacity);
                setGraphicsEffect(m_fade);
            }
        } else if (m_fade) {
            setGraphicsEffect(nullptr);
            m_fade = nullptr;
        }
        m_strip->setVisible(taskrow::showsTimerStrip(m_task, state));
    }
    if (m_strip->isVisibleTo(this))
        m_strip->refresh(m_task, m_now, timerDisplayMode());
}

void TaskRow::settingChanged(const QString& key)
{
    if (key == settings::use24HourClock.key())
        refreshContent();
    else if (key == settings::timerDisplayMode.key())
        refreshTime();
}

taskrow::TimeTexts TaskRow::shownTimeTexts() const { return { m_startChip->text(), m_endChip->text() }; }

QString TaskRow::shownLengthText() const { return m_length->text(); }

bool TaskRow::showsDoneBadge() const { return m_doneBadge->isVisibleTo(this); }

bool TaskRow::showsTimerBadge() const { return m_timerBadge->isVisibleTo(this); }

QString TaskRow::shownListName() const { return m_listChip->isVisibleTo(this) ? m_listChip->text() : QString(); }

RunningTimerStrip* TaskRow::timerStrip() const { return m_strip->isVisibleTo(this) ? m_strip : nullptr; }

qreal TaskRow::rowOpacity() const { return m_fade ? m_fade->opacity() : 1.0; }

QColor TaskRow::discColor() const { return m_disc->fill(); }

void TaskRow::setDropHandlers(DropHandlers handlers)
{
    m_drop = std::move(handlers);
    setAcceptDrops(m_drop.dropped != nullptr);
}

void TaskRow::setDropHighlighted(bool highlighted)
{
    if (highlighted == m_dropHighlighted)
        return;
    m_dropHighlighted = highlighted;
    update();
}

void TaskRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(outerSide, outerTop, -outerSide, 0);
    paintCardBackground(p, card, cardRadius, m_theme);
    if (m_selection > 0) {
        const qreal width = 2 * m_selection;
        p.setPen(QPen(m_theme.accent, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(card.adjusted(width / 2, width / 2, -width / 2, -width / 2), cardRadius, cardRadius);
    }
    if (m_dropHighlighted) {
        p.setPen(QPen(m_theme.accent, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 16, 16);
    }
}

void TaskRow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_dragging = false;
        m_pressPos = event->position().toPoint();
    }
    QWidget::mousePressEvent(event);
}

void TaskRow::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressed && m_editMode && !m_dragging
        && (event->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        m_dragging = true;
        m_pressed = false;
        startDrag();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void TaskRow::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click
        = m_pressed && !m_dragging && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (!click) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Copies: the callback may rebuild the timeline and retire this row.
    const auto callback = m_editMode ? m_callbacks.onSelect : m_callbacks.onTap;
    if (callback)
        callback();
}

void TaskRow::startDrag()
{
    auto* drag = new QDrag(this);
    drag->setMimeData(m_task.toMimeData());
    drag->setPixmap(grab().scaledToWidth(qMin(width(), 320), Qt::SmoothTransformation));
    drag->exec(Qt::MoveAction);
}

void TaskRow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!m_drop.dropped || !event->mimeData()->hasFormat(QLatin1String(Task::mimeType))) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (m_drop.entered)
        m_drop.entered();
}

void TaskRow::dragLeaveEvent(QDragLeaveEvent* event)
{
    if (m_drop.left)
        m_drop.left();
    QWidget::dragLeaveEvent(event);
}

void TaskRow::dropEvent(QDropEvent* event)
{
    const std::optional<Task> dropped = Task::fromMimeData(event->mimeData());
    if (m_drop.left)
        m_drop.left();
    const auto handler = m_drop.dropped;
    if (!dropped || !handler || !handler(*dropped)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

QSize TaskRow::minimumSizeHint() const
{
    QSize size = QWidget::minimumSizeHint();
    if (m_laidOutWidth > 0 && hasHeightForWidth())
        size.setHeight(std::max(size.height(), heightForWidth(m_laidOutWidth)));
    return size;
}

void TaskRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (event->size().width() == m_laidOutWidth)
        return;
    m_laidOutWidth = event->size().width();
    updateGeometry();
}

void TaskRow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_env.ticker)
        return;
    m_now = m_env.ticker->clock().now();
    refreshTime();
    m_env.ticker->subscribe(this, [this](const QDateTime& now) {
        m_now = now;
        refreshTime();
    });
}

void TaskRow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_env.ticker)
        m_env.ticker->unsubscribe(this);
}
