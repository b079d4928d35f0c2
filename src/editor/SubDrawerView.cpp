#include "editor/SubDrawerView.h"

#include "editor/DaySlotPicker.h"
#include "editor/EditorCard.h"
#include "editor/EditorSymbols.h"
#include "editor/EmojiColorSelector.h"
#include "editor/details/MoveToSlotPicker.h"
#include "model/Formatters.h"
#include "model/TaskManager.h"
#include "ui/ClearScrollArea.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/Popover.h"
#include "ui/Symbols.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

using systemcolor::withOpacity;

QWidget* row(QWidget* parent, QMargins margins, int spacing, QHBoxLayout** layout)
{
    auto* holder = new QWidget(parent);
    auto* box = new QHBoxLayout(holder);
    box->setContentsMargins(margins);
    box->setSpacing(spacing);
    *layout = box;
    return holder;
}

QLabel* symbolLabel(const QString& name, const QColor& color, int size, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(Symbols::pixmap(name, color, size, label->devicePixelRatioF()));
    label->setFixedSize(size, size);
    label->setScaledContents(true);
    return label;
}

FaceButton::Face segmentFace(const AppTheme& theme, bool selected)
{
    FaceButton::Face face;
    face.font = fonts::rounded(14, selected ? QFont::Bold : QFont::Medium);
    face.foreground = selected ? QColor(Qt::white) : withOpacity(theme.foreground, 0.55);
    face.fill = selected ? theme.accent : QColor(Qt::transparent);
    face.corner = 11;
    face.insets = QMargins(20, 8, 20, 8);
    return face;
}

// The timer card: as tall as the slot list it stands in for, but in a short
// drawer it gives up its empty space rather than cut its duration.
class TimerCard : public EditorCard {
public:
    TimerCard(const AppTheme& theme, QWidget* parent)
        : EditorCard(20, theme, parent)
    {
        setMaximumHeight(DaySlotPicker::listHeight);
    }
    QSize sizeHint() const override { return { EditorCard::sizeHint().width(), DaySlotPicker::listHeight }; }
};

} // namespace

SubDrawerView::SubDrawerView(const Dependencies& d, QWidget* parent)
    : QWidget(parent)
    , m_theme(d.theme)
{
    registerEditorSymbols();
    setObjectName(QStringLiteral("SubDrawerView"));
    QPointer<SubDrawerView> self(this);
    const std::function<void()> shellClose = d.onClose;
    m_model = new SubDrawerModel(
        *d.store, d.task, d.recordUsage,
        [self, shellClose] {
            if (!self || !shellClose)
                return;
            QTimer::singleShot(0, self.data(), [shellClose] { shellClose(); });
        },
        this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(16);
    outer->addWidget(buildHeader());
    // Between the header and the action row, which stay in view, the fields
    // scroll when the drawer is too short for them (a 1280 × 800 screen
    // gives a docked drawer 440 points).
    m_form = new QWidget;
    m_form->setObjectName(QStringLiteral("SubDrawerForm"));
    auto* column = new QVBoxLayout(m_form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(buildModeSwitch());
    column->addWidget(buildTitleRow());
    column->addWidget(buildLastTimeRow());

    QHBoxLayout* selectorRow = nullptr;
    QWidget* selectorHolder = row(this, QMargins(12, 0, 12, 0), 14, &selectorRow);
    m_selector = new EmojiColorSelector(taskColors(), m_theme, selectorHolder);
    m_selector->setEmoji(m_model->emoji());
    m_selector->setColorIndex(m_model->selectedColor());
    connect(m_selector, &EmojiColorSelector::emojiPicked, m_model, &SubDrawerModel::setEmoji);
    connect(m_selector, &EmojiColorSelector::colorPicked, m_model, &SubDrawerModel::setSelectedColor);
    selectorRow->addWidget(m_selector);
    column->addWidget(selectorHolder);

    column->addWidget(buildDurationRow());
    column->addWidget(buildTimerCard());
    m_slotPicker = new DaySlotPicker(m_model->timing(), m_theme, this);
    column->addWidget(m_slotPicker);

    // The details column scrolls between the fields and the action row.
    m_details = d.detailsArea ? d.detailsArea(*m_model, m_theme) : nullptr;
    if (!m_details) {
        m_details = new QWidget;
        auto* details = new QVBoxLayout(m_details);
        details->setContentsMargins(12, 2, 12, 2);
        details->setSpacing(14);
        details->addStretch(1);
    }
    m_details->setObjectName(QStringLiteral("SubDrawerDetails"));
    m_detailsArea = new ClearScrollArea(m_details, m_form);
    // In a short drawer the scrolling details give up their room first.
    m_detailsArea->setMinimumHeight(1);
    column->addWidget(m_detailsArea, 1);
    m_formArea = new ClearScrollArea(m_form, this);
    m_formArea->installEventFilter(this);
    outer->addWidget(m_formArea, 1);

    outer->addWidget(buildActionRow());

    connect(m_model, &SubDrawerModel::changed, this, &SubDrawerView::refresh);
    refresh();
}

SubDrawerView::~SubDrawerView()
{
    if (m_moveToPopover)
        m_moveToPopover->dismiss();
    // The details column reads the model to its end (its notes are stored
    // as it goes); the model, an older child, would otherwise go first.
    delete m_detailsArea;
    m_detailsArea = nullptr;
    m_details = nullptr;
}

QWidget* SubDrawerView::buildHeader()
{
    QHBoxLayout* layout = nullptr;
    QWidget* header = row(this, QMargins(18, 8, 18, 0), 8, &layout);
    m_headerTitle = new QLabel(header);
    m_headerTitle->setTextFormat(Qt::PlainText);
    m_headerTitle->setText(m_model->isEditing()
            //: Title of the task editor for a stored task
            ? tr("Edit Task")
            //: Title of the task editor for a new task
            : tr("New Task"));
    m_headerTitle->setFont(fonts::rounded(22, QFont::Bold));
    QPalette pal = m_headerTitle->palette();
    pal.setColor(QPalette::WindowText, m_theme.foreground);
    m_headerTitle->setPalette(pal);
    layout->addWidget(m_headerTitle);
    layout->addStretch(1);

    FaceButton::Face close;
    close.symbol = QStringLiteral("xmark");
    close.symbolSize = 15;
    close.foreground = withOpacity(m_theme.foreground, 0.7);
    close.fill = withOpacity(m_theme.foreground, 0.08);
    close.insets = QMargins(8, 8, 8, 8);
    close.circle = true;
    m_closeButton = new FaceButton(close, header);
    //: Tooltip of the task editor's close button; nothing is saved
    m_closeButton->setToolTip(tr("Close"));
    m_closeButton->setAccessibleName(m_closeButton->toolTip());
    // Closing saves nothing; the edits go with the panel.
    connect(m_closeButton, &FaceButton::clicked, m_model, &SubDrawerModel::close);
    layout->addWidget(m_closeButton);
    return header;
}

QWidget* SubDrawerView::buildModeSwitch()
{
    QHBoxLayout* outer = nullptr;
    QWidget* holder = row(this, QMargins(12, 0, 12, 0), 0, &outer);
    auto* card = new EditorCard(14, m_theme, holder);
    auto* segments = new QHBoxLayout(card);
    segments->setContentsMargins(3, 3, 3, 3);
    segments->setSpacing(0);
    m_scheduleSegment = new FaceButton(segmentFace(m_theme, true), card);
    m_timerSegment = new FaceButton(segmentFace(m_theme, false), card);
    connect(m_scheduleSegment, &FaceButton::clicked, m_model, [this] { m_model->timing().selectMode(false); });
    connect(m_timerSegment, &FaceButton::clicked, m_model, [this] { m_model->timing().selectMode(true); });
    segments->addWidget(m_scheduleSegment);
    segments->addWidget(m_timerSegment);
    outer->addWidget(card);
    outer->addStretch(1);
    return holder;
}

QWidget* SubDrawerView::buildTitleRow()
{
    QHBoxLayout* layout = nullptr;
    QWidget* holder = row(this, QMargins(12, 10, 12, 0), 16, &layout);
    auto* fieldCard = new EditorCard(22, m_theme, holder);
    fieldCard->setFixedHeight(44);
    auto* fieldRow = new QHBoxLayout(fieldCard);
    fieldRow->setContentsMargins(18, 0, 18, 0);
    m_titleField = new QLineEdit(fieldCard);
    m_titleField->setFrame(false);
    //: Placeholder of the task editor's title field
    m_titleField->setPlaceholderText(tr("Task..."));
    m_titleField->setFont(fonts::rounded(21, QFont::Medium));
    QPalette pal = m_titleField->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Text, m_theme.foreground);
    pal.setColor(QPalette::PlaceholderText, withOpacity(m_theme.foreground, 0.35));
    pal.setColor(QPalette::Highlight, m_theme.accent);
    pal.setColor(QPalette::HighlightedText, Qt::white);
    m_titleField->setPalette(pal);
    m_titleField->setText(m_model->inputText());
    // Return does nothing: only the main button saves.
    connect(m_titleField, &QLineEdit::textEdited, m_model, &SubDrawerModel::setInputText);
    fieldRow->addWidget(m_titleField);
    layout->addWidget(fieldCard, 1);

    FaceButton::Face sparkles;
    sparkles.symbol = QStringLiteral("sparkles");
    sparkles.symbolSize = 22;
    sparkles.foreground = m_theme.accent;
    sparkles.fill = m_theme.card;
    sparkles.corner = 14;
    sparkles.insets = QMargins(11, 11, 11, 11);
    auto* sparklesButton = new FaceButton(sparkles, holder);
    layout->addWidget(sparklesButton);
    return holder;
}

QWidget* SubDrawerView::buildLastTimeRow()
{
    QHBoxLayout* layout = nullptr;
    m_lastTimeRow = row(this, QMargins(18, 0, 18, 0), 6, &layout);
    layout->addWidget(symbolLabel(QStringLiteral("clock.arrow.circlepath"), m_theme.accent, 11, m_lastTimeRow));
    m_lastTimeLabel = new ClampedTextLabel(QString(), fonts::rounded(12, QFont::Medium), m_theme.secondary, 1,
        Qt::AlignLeft | Qt::AlignVCenter, m_lastTimeRow);
    layout->addWidget(m_lastTimeLabel, 1);
    return m_lastTimeRow;
}

QWidget* SubDrawerView::buildDurationRow()
{
    QHBoxLayout* outer = nullptr;
    QWidget* holder = row(this, QMargins(12, 0, 12, 0), 0, &outer);
    auto* card = new EditorCard(16, m_theme, holder);
    auto* chips = new QHBoxLayout(card);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(0);
    for (int i = 0; i < durationBucketLabels().size(); ++i) {
        auto* chip = new FaceButton(FaceButton::Face {}, card);
        connect(chip, &FaceButton::clicked, m_model, [this, i] { m_model->timing().selectDuration(i); });
        chips->addWidget(chip);
        m_chips << chip;
    }
    FaceButton::Face plus;
    plus.symbol = QStringLiteral("plus");
    plus.symbolSize = 18;
    plus.foreground = m_theme.foreground;
    plus.fill = Qt::transparent;
    plus.insets = QMargins(12, 10, 12, 10);
    m_chipPlus = new FaceButton(plus, card);
    chips->addWidget(m_chipPlus);
    outer->addWidget(card);
    outer->addStretch(1);
    m_chipRow = holder;
    holder->installEventFilter(this);
    return holder;
}

QWidget* SubDrawerView::buildTimerCard()
{
    QHBoxLayout* outer = nullptr;
    QWidget* holder = row(this, QMargins(12, 0, 12, 0), 0, &outer);
    auto* card = new TimerCard(m_theme, holder);
    auto* stack = new QVBoxLayout(card);
    stack->setSpacing(10);
    stack->addStretch(1);
    QLabel* icon = symbolLabel(QStringLiteral("timer"), m_theme.accent, 28, card);
    stack->addWidget(icon, 0, Qt::AlignHCenter);
    m_timerText = new ClampedTextLabel(
        QString(), fonts::rounded(52, QFont::Bold), m_theme.foreground, 1, Qt::AlignCenter, card);
    stack->addWidget(m_timerText);
    //: Under the duration on the task editor's timer card
    auto* caption = new ClampedTextLabel(
        tr("focus session"), fonts::rounded(13, QFont::Medium), m_theme.secondary, 1, Qt::AlignCenter, card);
    stack->addWidget(caption);
    // The card shrinks by its empty space only, never through its texts.
    for (QWidget* text : { static_cast<QWidget*>(m_timerText), static_cast<QWidget*>(caption) })
        text->setMinimumHeight(text->sizeHint().height());
    stack->addStretch(1);
    outer->addWidget(card);
    m_timerCard = holder;
    return holder;
}

QWidget* SubDrawerView::buildActionRow()
{
    QHBoxLayout* layout = nullptr;
    QWidget* holder = row(this, QMargins(18, 0, 18, 10), 8, &layout);
    const std::optional<Task>& task = m_model->existingTask();
    if (task) {
        FaceButton::Face trash;
        trash.symbol = QStringLiteral("trash");
        trash.symbolSize = 19;
        trash.foreground = withOpacity(systemcolor::red(), 0.75);
        trash.fill = withOpacity(systemcolor::red(), 0.1);
        trash.corner = 10;
        trash.insets = QMargins(6, 6, 6, 6);
        m_deleteButton = new FaceButton(trash, holder);
        //: Tooltip of the task editor's delete button
        m_deleteButton->setToolTip(tr("Delete"));
        m_deleteButton->setAccessibleName(m_deleteButton->toolTip());
        connect(m_deleteButton, &FaceButton::clicked, m_model, &SubDrawerModel::deleteTask);
        layout->addWidget(m_deleteButton);
    } else {
        auto* placeholder = new QWidget(holder);
        placeholder->setFixedSize(32, 32);
        layout->addWidget(placeholder);
    }
    if (task && task->startTime) {
        layout->addStretch(1);
        FaceButton::Face move;
        move.symbol = QStringLiteral("arrow.right.circle");
        move.symbolSize = 14;
        //: Button of the task editor that opens the free-slot picker
        move.text = tr("Move to");
        move.font = fonts::rounded(15, QFont::DemiBold);
        move.foreground = m_theme.accent;
        move.fill = withOpacity(m_theme.accent, 0.1);
        move.corner = 12;
        move.spacing = 5;
        move.insets = QMargins(14, 9, 14, 9);
        m_moveToButton = new FaceButton(move, holder);
        connect(m_moveToButton, &FaceButton::clicked, this, &SubDrawerView::openMoveTo);
        layout->addWidget(m_moveToButton);
    }
    layout->addStretch(1);
    m_mainButton = new FaceButton(FaceButton::Face {}, holder);
    // Never disabled: a refused save simply does nothing.
    connect(m_mainButton, &FaceButton::clicked, m_model, &SubDrawerModel::saveTask);
    layout->addWidget(m_mainButton);
    return holder;
}

namespace {

// The duration chips' face: 18-point text, 18 points of padding either side.
struct ChipFit {
    int pointSize = 18;
    int inset = 18;
};

// The largest face in which `labels` side by side take at most `room`
// points: the padding shrinks first (to 8), then the text (to 12).
ChipFit fitChips(const QStringList& labels, int room)
{
    ChipFit fit;
    const auto width = [&labels](const ChipFit& f) {
        const QFontMetricsF metrics(fonts::rounded(f.pointSize, QFont::Medium));
        qreal total = 0;
        for (const QString& label : labels)
            total += std::ceil(metrics.horizontalAdvance(label)) + 2 * f.inset;
        return total;
    };
    if (room <= 0)
        return fit;
    while (width(fit) > room && fit.inset > 8)
        fit.inset -= 2;
    while (width(fit) > room && fit.pointSize > 12)
        --fit.pointSize;
    return fit;
}

} // namespace

bool SubDrawerView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_chipRow && event->type() == QEvent::Resize)
        refreshDurationChips();
    if (watched == m_formArea && event->type() == QEvent::Resize)
        fitDetailsToForm();
    return QWidget::eventFilter(watched, event);
}

void SubDrawerView::fitDetailsToForm()
{
    if (!m_formArea || !m_detailsArea)
        return;
    constexpr int usableDetailsHeight = 96;
    // Judged with the details at their least, so the choice never feeds back on itself.
    const int fieldsHeight = m_form->minimumSizeHint().height() - m_detailsArea->minimumHeight() + 1;
    const int wanted = m_formArea->height() < fieldsHeight ? usableDetailsHeight : 1;
    if (m_detailsArea->minimumHeight() != wanted)
        m_detailsArea->setMinimumHeight(wanted);
}

void SubDrawerView::refreshDurationChips()
{
    const QStringList labels = durationBucketLabels();
    // Room for the chips: the row without its margins and the plus button.
    int room = 0;
    if (m_chipRow && m_chipRow->width() > 0) {
        const QMargins margins = m_chipRow->layout()->contentsMargins();
        room = m_chipRow->width() - margins.left() - margins.right() - m_chipPlus->sizeHint().width();
    }
    const ChipFit fit = fitChips(labels, room);
    for (int i = 0; i < m_chips.size(); ++i) {
        const bool selected = i == m_model->timing().selectedDuration();
        FaceButton::Face chip;
        chip.text = labels.at(i);
        chip.font = fonts::rounded(fit.pointSize, QFont::Medium);
        chip.foreground = selected ? QColor(Qt::white) : m_theme.foreground;
        chip.fill = selected ? m_theme.accent : QColor(Qt::transparent);
        chip.corner = 14;
        chip.insets = QMargins(fit.inset, 10, fit.inset, 10);
        if (!(m_chips.at(i)->face().text == chip.text && m_chips.at(i)->face().font == chip.font
                && m_chips.at(i)->face().insets == chip.insets && m_chips.at(i)->face().fill == chip.fill
                && m_chips.at(i)->face().foreground == chip.foreground))
            m_chips.at(i)->setFace(chip);
    }
}

void SubDrawerView::refresh()
{
    const SubDrawerModel& m = *m_model;
    const TimeChoice& timing = m.timing();
    const bool timer = timing.isTimerMode();

    FaceButton::Face schedule = segmentFace(m_theme, !timer);
    //: Mode switch of the task editor: a block in a time slot
    schedule.text = tr("Schedule");
    m_scheduleSegment->setFace(schedule);
    FaceButton::Face timerFace = segmentFace(m_theme, timer);
    timerFace.symbol = QStringLiteral("timer");
    timerFace.symbolSize = 12;
    timerFace.spacing = 5;
    //: Mode switch of the task editor: a block that starts now and runs a timer
    timerFace.text = tr("Timer");
    m_timerSegment->setFace(timerFace);

    if (m_titleField->text() != m.inputText())
        m_titleField->setText(m.inputText());

    const QString took = m.lastTimeTookLine();
    m_lastTimeLabel->setText(took);
    m_lastTimeRow->setVisible(!took.isEmpty());

    m_selector->setEmoji(m.emoji());
    m_selector->setColorIndex(m.selectedColor());

    refreshDurationChips();

    m_timerText->setText(timing.selectedDurationText());
    m_timerCard->setVisible(timer);
    m_slotPicker->setVisible(!timer);
    fitDetailsToForm();

    FaceButton::Face main;
    if (timer) {
        main.symbol = QStringLiteral("play.fill");
        main.symbolSize = 15;
        //: Main button of the task editor in timer mode
        main.text = tr("Start Timer");
    } else {
        main.text = m.isEditing()
            //: Main button of the task editor for a stored task
            ? tr("Update Task")
            //: Main button of the task editor for a new task
            : tr("Add Task");
    }
    main.font = fonts::rounded(19, QFont::Bold);
    main.foreground = Qt::white;
    main.fill = m_theme.accent;
    main.corner = 16;
    main.spacing = 8;
    main.insets = QMargins(20, 11, 20, 11);
    m_mainButton->setFace(main);
}

QString SubDrawerView::lastTimeTookText() const
{
    return m_lastTimeRow->isVisibleTo(const_cast<SubDrawerView*>(this)) ? m_lastTimeLabel->text() : QString();
}

QString SubDrawerView::timerCardText() const { return m_timerText->text(); }

MoveToSlotPicker* SubDrawerView::moveToPicker() const
{
    return m_moveToPopover ? static_cast<MoveToSlotPicker*>(m_moveToPopover->content()) : nullptr;
}

void SubDrawerView::openMoveTo()
{
    const std::optional<Task>& task = m_model->existingTask();
    if (!task || !m_moveToButton)
        return;
    if (m_moveToPopover) {
        m_moveToPopover->dismiss();
        return;
    }
    m_model->setShowMoveTo(true);
    auto* popover = new Popover(m_moveToButton, m_theme);
    QPointer<SubDrawerModel> model(m_model);
    QPointer<Popover> guard(popover);
    auto* picker = new MoveToSlotPicker(
        m_model->store(), *task, m_theme,
        [model](const QDateTime& start) {
            if (model)
                model->commitMove(start);
        },
        [guard] {
            if (guard)
                guard->dismiss();
        });
    popover->setContent(picker);
    // However the card goes, the flag follows.
    connect(popover, &Popover::closed, m_model, [model] {
        if (model)
            model->setShowMoveTo(false);
    });
    m_moveToPopover = popover;
    popover->open();
}
