#include "drawer/TaskRow.h"

#include "drawer/RowPanels.h"
#include "drawer/RowParts.h"
#include "drawer/RunningTimerStrip.h"
#include "drawer/TaskActionsMenu.h"
#include "drawer/TimelineSymbols.h"
#include "model/TaskListManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "ui/Fonts.h"
#include "ui/Popover.h"
#include "ui/DisplayText.h"
#include "ui/SecondTicker.h"
#include "ui/SmartTooltipWrapper.h"
#include "ui/ThemeSurfaces.h"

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
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

// Room outside the card, and inside it around the content.
constexpr int outerSide = 6;
constexpr int outerTop = 2;
constexpr int innerPadding = 16;
constexpr qreal cardRadius = 18;
constexpr qreal fadedOpacity = 0.55;

size_t indexOf(TaskRow::Button b)
{
    return size_t(b);
}

TaskRow::Button buttonFor(TaskRow::PopoverKind kind)
{
    switch (kind) {
    case TaskRow::PopoverKind::transcript:
        return TaskRow::Button::transcript;
    case TaskRow::PopoverKind::claude:
        return TaskRow::Button::claude;
    default:
        return TaskRow::Button::ellipsis;
    }
}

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
    registerTimelineSymbols();
    m_now = m_env.clock ? m_env.clock->now() : QDateTime::currentDateTime();
    build();
    refreshContent();
    if (m_env.defaults)
        connect(m_env.defaults, &Defaults::changed, this, &TaskRow::settingChanged);
    if (m_env.lists)
        connect(m_env.lists, &TaskListManager::listsChanged, this, [this] {
            refreshListChip();
            rebuildOpenMenu();
        });
}

TaskRow::~TaskRow()
{
    if (m_popover)
        m_popover->dismiss();
}

void TaskRow::build()
{
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(outerSide + innerPadding, outerTop + innerPadding, outerSide + innerPadding,
                              innerPadding);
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
    m_title = makeTextLabel(QString(), fonts::rounded(17, QFont::Bold), m_theme.foreground, this);
    m_title->setWordWrap(true);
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

    const std::array<Button, 4> all{Button::notes, Button::transcript, Button::claude, Button::ellipsis};
    for (Button b : all) {
        auto* button = new IconButton(this);
        m_buttons[indexOf(b)] = button;
        m_hints[indexOf(b)] = m_env.defaults ? new SmartTooltipWrapper(button, QString(), HintEdge::top, *m_env.defaults)
                                             : nullptr;
        connect(button, &IconButton::hoverChanged, this, [this, b](bool hovered) {
            m_hovering[indexOf(b)] = hovered;
            refreshHint(b);
        });
        main->addWidget(button, 0, Qt::AlignTop);
    }
    connect(m_buttons[indexOf(Button::notes)], &QAbstractButton::clicked, this, [this] {
        const auto callback = m_callbacks.onNotes;
        if (callback)
            callback();
    });
    connect(m_buttons[indexOf(Button::transcript)], &QAbstractButton::clicked, this,
            [this] { togglePopover(PopoverKind::transcript); });
    connect(m_buttons[indexOf(Button::claude)], &QAbstractButton::clicked, this,
            [this] { togglePopover(PopoverKind::claude); });
    connect(m_buttons[indexOf(Button::ellipsis)], &QAbstractButton::clicked, this,
            [this] { togglePopover(PopoverKind::actions); });
    if (m_env.panels && m_env.panels->delegateFace)
        m_buttons[indexOf(Button::claude)]->setFace(m_env.panels->delegateFace(m_task.id, m_theme));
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

taskrow::DisplayState TaskRow::displayState() const
{
    return taskrow::displayState(m_task, m_env.clock ? m_env.clock->now() : QDateTime::currentDateTime());
}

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
    refreshButtons();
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

void TaskRow::refreshButtons()
{
    const bool hasNotes = m_task.notes && !m_task.notes->isEmpty();
    IconButton* notes = m_buttons[indexOf(Button::notes)];
    notes->setSymbol(hasNotes ? QStringLiteral("note.text") : QStringLiteral("note.text.badge.plus"),
                     hasNotes ? m_theme.accent : withAlpha(m_theme.secondary, 0.6), 16);
    notes->setToolTip(hasNotes ? tr("Edit notes") : tr("Add notes"));
    if (auto* h = m_hints[indexOf(Button::notes)])
        h->setText(hasNotes ? tr("Edit Notes") : tr("Add Notes"));

    // An empty transcript still counts as one.
    const bool hasTranscript = m_task.transcript.has_value();
    IconButton* transcript = m_buttons[indexOf(Button::transcript)];
    transcript->setSymbol(hasTranscript ? QStringLiteral("waveform.badge.mic") : QStringLiteral("waveform"),
                          hasTranscript ? m_theme.accent : m_theme.secondary, 16);
    transcript->setToolTip(hasTranscript ? tr("Edit transcript") : tr("Add transcript"));
    if (auto* h = m_hints[indexOf(Button::transcript)])
        h->setText(hasTranscript ? tr("Edit Transcript") : tr("Add Transcript"));

    IconButton* claude = m_buttons[indexOf(Button::claude)];
    claude->setSymbol(QStringLiteral("sparkles"), withAlpha(m_theme.secondary, 0.5), 15);
    claude->setToolTip(tr("AI Delegate"));
    if (auto* h = m_hints[indexOf(Button::claude)])
        h->setText(tr("AI Delegate"));
    const bool delegation = setting(settings::claudeDelegationEnabled);
    claude->setVisible(delegation);
    if (!delegation) {
        m_hovering[indexOf(Button::claude)] = false;
        refreshHint(Button::claude);
    }

    IconButton* more = m_buttons[indexOf(Button::ellipsis)];
    more->setSymbol(QStringLiteral("ellipsis"), m_theme.secondary, 20);
    more->setToolTip(tr("More Options"));
    if (auto* h = m_hints[indexOf(Button::ellipsis)])
        h->setText(tr("More Options"));
}

void TaskRow::refreshHint(Button which)
{
    if (auto* h = m_hints[indexOf(which)])
        h->setShow(m_hovering[indexOf(which)] && setting(settings::showButtonHints));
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
    else if (key == settings::claudeDelegationEnabled.key())
        refreshButtons();
    else if (key == settings::showButtonHints.key())
        for (Button b : {Button::notes, Button::transcript, Button::claude, Button::ellipsis})
            refreshHint(b);
}

IconButton* TaskRow::button(Button which) const
{
    return m_buttons[indexOf(which)];
}

SmartTooltipWrapper* TaskRow::hint(Button which) const
{
    return m_hints[indexOf(which)];
}

std::function<void()> TaskRow::closingFirst(std::function<void()> callback)
{
    // The popover is gone before the callback changes anything.
    return [this, callback = std::move(callback)] {
        closePopover();
        if (callback)
            callback();
    };
}

QWidget* TaskRow::popoverContent(PopoverKind kind)
{
    if (kind == PopoverKind::actions) {
        TaskActionsMenu::Handlers h;
        h.edit = closingFirst(m_callbacks.onTap);
        h.complete = closingFirst(m_callbacks.onComplete);
        h.moveToTomorrow = closingFirst(m_callbacks.onMoveToTomorrow);
        h.remove = closingFirst(m_callbacks.onDelete);
        h.snooze = [this, cb = m_callbacks.onSnooze](int minutes) {
            closePopover();
            if (cb)
                cb(minutes);
        };
        h.assignList = [this, cb = m_callbacks.onAssignList](const std::optional<QUuid>& listID) {
            closePopover();
            if (cb)
                cb(listID);
        };
        const QDateTime now = m_env.clock ? m_env.clock->now() : QDateTime::currentDateTime();
        const QList<TaskList> lists = m_env.lists ? m_env.lists->lists() : QList<TaskList>{};
        return new TaskActionsMenu(m_task, taskrow::menuPlan(m_task, now, lists), m_theme, h);
    }
    const RowPanelContext context{m_task, m_theme, [this] { closePopover(); }};
    if (kind == PopoverKind::transcript) {
        if (m_env.panels && m_env.panels->transcript)
            return m_env.panels->transcript(context);
        //: Heading of the transcript popover of a task.
        return makePlaceholderPanel(tr("Transcript"), context);
    }
    if (m_env.panels && m_env.panels->delegate)
        return m_env.panels->delegate(context);
    return makePlaceholderPanel(tr("AI Delegate"), context);
}

void TaskRow::togglePopover(PopoverKind kind)
{
    if (kind == PopoverKind::none)
        return;
    if (m_popover) {
        const bool same = m_popoverKind == kind;
        closePopover();
        if (same)
            return;
    }
    auto* popover = new Popover(button(buttonFor(kind)), m_theme);
    popover->setContent(popoverContent(kind));
    m_popover = popover;
    m_popoverKind = kind;
    connect(popover, &Popover::closed, this, [this, popover] {
        if (m_popover == popover) {
            m_popover = nullptr;
            m_popoverKind = PopoverKind::none;
        }
    });
    popover->open();
}

void TaskRow::closePopover()
{
    if (m_popover)
        m_popover->dismiss();
}

void TaskRow::rebuildOpenMenu()
{
    if (m_popover && m_popoverKind == PopoverKind::actions)
        m_popover->setContent(popoverContent(PopoverKind::actions));
}

taskrow::TimeTexts TaskRow::shownTimeTexts() const
{
    return {m_startChip->text(), m_endChip->text()};
}

QString TaskRow::shownLengthText() const
{
    return m_length->text();
}

bool TaskRow::showsDoneBadge() const
{
    return m_doneBadge->isVisibleTo(this);
}

bool TaskRow::showsTimerBadge() const
{
    return m_timerBadge->isVisibleTo(this);
}

QString TaskRow::shownListName() const
{
    return m_listChip->isVisibleTo(this) ? m_listChip->text() : QString();
}

RunningTimerStrip* TaskRow::timerStrip() const
{
    return m_strip->isVisibleTo(this) ? m_strip : nullptr;
}

qreal TaskRow::rowOpacity() const
{
    return m_fade ? m_fade->opacity() : 1.0;
}

QColor TaskRow::discColor() const
{
    return m_disc->fill();
}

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
    const bool click = m_pressed && !m_dragging && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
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
