/*
 * Builds the card once, in the constructor, from the callbacks and tasks it was given, then keeps
 * it current through refresh(). The first show starts a one-second timer whose ticks check the
 * store, count down and finally dismiss. Chips and buttons report their choice through a callback
 * and then call dismiss(), which leaves the closing to the owner. Opening the slot picker puts an
 * overlay over the whole content and holds the countdown until it closes.
 */
#include "alerts/BlockEndAlertContent.h"

#include "alerts/AlertRescheduleChips.h"
#include "alerts/AlertSlotPickerOverlay.h"
#include "alerts/AlertTexts.h"
#include "alerts/AlertWidgets.h"
#include "model/TaskManager.h"
#include "platform/Clock.h"
#include "ui/PlainWidgets.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Makes a layout without a parent; the layout it is later added to takes ownership. Margins
// default to zero instead of the style's own values.
QHBoxLayout* row(int spacing, const QMargins& margins = {})
{
    auto* layout = new QHBoxLayout;
    layout->setSpacing(spacing);
    layout->setContentsMargins(margins);
    return layout;
}

QVBoxLayout* column(int spacing, const QMargins& margins = {})
{
    auto* layout = new QVBoxLayout;
    layout->setSpacing(spacing);
    layout->setContentsMargins(margins);
    return layout;
}

} // namespace

BlockEndAlertContent::BlockEndAlertContent(Style style, TaskManager& store, const Task& task,
    const std::optional<Task>& nextTask, const AppTheme& appTheme, BlockEndAlertCallbacks callbacks,
    int countdownSeconds, QWidget* parent)
    : QWidget(parent)
    , m_style(style)
    , m_store(store)
    , m_task(task)
    , m_nextTask(nextTask)
    , m_theme(appTheme)
    , m_callbacks(std::move(callbacks))
    , m_secondsRemaining(countdownSeconds)
{
    // The timer runs on the store's clock, the same one refresh() reads for the time spent, so the
    // countdown and the summary share one source of time.
    m_countdown = new ClockTimer(store.clock(), this);
    m_countdown->setInterval(1000);
    connect(m_countdown, &ClockTimer::timeout, this, &BlockEndAlertContent::countdownTick);
    // The card has to exist before refresh(), which uses the dismiss button without a null check.
    buildCard();
    refresh();
}

bool BlockEndAlertContent::isCountingDown() const { return m_countdown->isActive(); }

void BlockEndAlertContent::stopCountdown() { m_countdown->stop(); }

// Only asks the owner to close the alert; the content neither hides itself nor stops the countdown
// here.
void BlockEndAlertContent::dismiss()
{
    if (m_callbacks.onDismiss)
        m_callbacks.onDismiss();
}

// --- Sections ---------------------------------------------------------------

void BlockEndAlertContent::buildCard()
{
    const bool full = m_style == Style::fullscreen;
    // The card's own surface, in the theme's card colour.
    m_card = new plainwidgets::RoundedFill(m_theme.card, full ? 28 : 24, this);
    // Clicks on the card's empty areas stay on the card (the full-screen
    // backdrop would take them as a dismissal); the popup lets them through
    // so the window can be dragged by its background.
    m_card->setAttribute(Qt::WA_NoMousePropagation, full);
    // Spacing is zero because each section brings its own margins, so a section that is left out
    // leaves no gap behind.
    auto* sections = new QVBoxLayout(m_card);
    sections->setSpacing(0);
    sections->setContentsMargins(0, 0, 0, 0);
    addHeader(sections);
    if (m_task.isTimerTask && m_callbacks.onSnooze)
        addSnoozeRow(sections);
    if (m_nextTask)
        addUpNext(sections);
    if (m_callbacks.onReschedule)
        addRescheduleRow(sections);
    // Added unconditionally, so the dismiss button exists whichever sections were skipped.
    addButtons(sections);
}

void BlockEndAlertContent::addHeader(QVBoxLayout* sections)
{
    const bool full = m_style == Style::fullscreen;
    const QColor tint = withOpacity(alertTaskColor(m_task, m_theme), 0.18);
    m_taskBadge = new AlertEmojiBadge(full ? 88 : 52, tint, m_task.emoji, full ? 48 : 28);

    QFont labelFont = alertFont(full ? 14 : 13, QFont::Bold);
    if (full)
        labelFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    QString label;
    if (m_task.isTimerTask)
        //: Header of the block-end alert for a timer block; shown in upper case
        label = tr("Timer Complete!");
    else
        //: Header of the block-end alert for an ordinary block; shown in upper case
        label = tr("Block Complete!");
    const Qt::Alignment align = full ? Qt::AlignHCenter | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
    // The label is upper-cased after translation and by the default locale, so translators supply
    // normal case and the language's own letter rules can apply.
    m_headerLabel = new ClampedTextLabel(QLocale().toUpper(label), labelFont, m_theme.accent, 1, align);
    m_titleLabel
        = new ClampedTextLabel(m_task.title, alertFont(full ? 28 : 18, QFont::Bold), m_theme.foreground, 2, align);
    // Without a start time there is no time spent to report, so the label is not created and its
    // pointer stays null. The text starts empty because refresh() fills it in.
    if (m_task.isTimerTask && m_task.startTime)
        m_summaryLabel
            = new ClampedTextLabel(QString(), alertFont(full ? 14 : 12, QFont::Medium), m_theme.secondary, 1, align);

    auto* texts = column(full ? 8 : 3);
    texts->addWidget(m_headerLabel);
    texts->addWidget(m_titleLabel);
    if (m_summaryLabel)
        texts->addWidget(m_summaryLabel);

    if (full) {
        auto* stack = column(18, QMargins(40, 40, 40, 0));
        stack->addWidget(m_taskBadge, 0, Qt::AlignHCenter);
        stack->addLayout(texts);
        sections->addLayout(stack);
    } else {
        auto* header = row(14, QMargins(24, 22, 24, 10));
        header->addWidget(m_taskBadge, 0, Qt::AlignVCenter);
        header->addLayout(texts, 1);
        sections->addLayout(header);
    }
}

// Called only for a timer block with a snooze callback. Each chip reports its own number of
// minutes and then dismisses the alert.
void BlockEndAlertContent::addSnoozeRow(QVBoxLayout* sections)
{
    const bool full = m_style == Style::fullscreen;
    auto* divider = column(0, full ? QMargins(32, 28, 32, 4) : QMargins(24, 6, 24, 6));
    divider->addWidget(new HairlineDivider(withOpacity(m_theme.secondary, 0.35)));
    sections->addLayout(divider);

    //: Caption above the snooze chips of the block-end alert
    auto* caption = new ClampedTextLabel(tr("Need more time?"), alertFont(full ? 13 : 11, QFont::DemiBold),
        m_theme.secondary, 1, full ? Qt::AlignHCenter | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    // One face serves all the chips; only its text changes from one pass of the loop to the next.
    FaceButton::Face face;
    face.font = alertFont(full ? 15 : 13, QFont::DemiBold);
    face.foreground = m_theme.foreground;
    face.fill = withOpacity(m_theme.foreground, 0.09);
    face.corner = full ? 12 : 10;
    face.insets = full ? QMargins(20, 10, 20, 10) : QMargins(14, 7, 14, 7);
    auto* chips = row(full ? 10 : 8, full ? QMargins() : QMargins(24, 0, 24, 0));
    if (full)
        chips->addStretch(1);
    // The chips stay active when the task is gone: the store ignores unknown ids.
    for (const AlertSnoozeOption& option : alertSnoozeOptions()) {
        face.text = option.label;
        auto* chip = new FaceButton(face);
        // Copied out because the click handler outlives the loop, while `option` refers into a
        // temporary list that is gone after it.
        const int mins = option.mins;
        connect(chip, &FaceButton::clicked, this, [this, mins] {
            if (m_callbacks.onSnooze)
                m_callbacks.onSnooze(mins);
            dismiss();
        });
        chips->addWidget(chip);
        m_snoozeChips << chip;
    }
    // With the leading stretch of the full-screen style this centres the chips; alone, in the
    // popup, it keeps them at the left.
    chips->addStretch(1);

    auto* stack = column(full ? 10 : 6, full ? QMargins(40, 0, 40, 4) : QMargins());
    if (full) {
        stack->addWidget(caption);
    } else {
        auto* captionRow = row(0, QMargins(24, 0, 24, 0));
        captionRow->addWidget(caption);
        stack->addLayout(captionRow);
    }
    stack->addLayout(chips);
    sections->addLayout(stack);
}

// Needs m_nextTask to be set, since it is dereferenced below without a check; buildCard() makes
// sure of that.
void BlockEndAlertContent::addUpNext(QVBoxLayout* sections)
{
    const bool full = m_style == Style::fullscreen;
    auto* divider = column(0, full ? QMargins(32, 24, 32, 4) : QMargins(24, 8, 24, 8));
    divider->addWidget(new HairlineDivider(withOpacity(m_theme.secondary, 0.35)));
    sections->addLayout(divider);

    m_upNext = new QWidget;
    auto* line = new QHBoxLayout(m_upNext);
    line->setSpacing(full ? 14 : 12);
    line->setContentsMargins(full ? QMargins(40, 0, 40, 4) : QMargins(24, 0, 24, 0));
    //: Caption before the next block on the block-end alert
    auto* caption = new ClampedTextLabel(tr("Up next"), alertFont(full ? 13 : 12, QFont::DemiBold), m_theme.secondary);
    // A 52-point box, widened where the font needs more for the whole caption.
    if (!full)
        caption->setFixedWidth(qMax(52, caption->sizeHint().width()));
    line->addWidget(caption);
    const QColor tint = withOpacity(alertTaskColor(*m_nextTask, m_theme), 0.18);
    auto* badge = new AlertEmojiBadge(full ? 40 : 36, tint, m_nextTask->emoji, full ? 22 : 20);
    auto* title
        = new ClampedTextLabel(m_nextTask->title, alertFont(full ? 17 : 15, QFont::DemiBold), m_theme.foreground);
    if (full) {
        line->addWidget(badge);
        line->addWidget(title, 1);
    } else {
        // The nested row lets the popup keep 12 between caption and badge but only 10 between
        // badge and title; full screen uses 14 for both.
        auto* group = row(10);
        group->addWidget(badge);
        group->addWidget(title, 1);
        line->addLayout(group, 1);
    }
    // The row is display only. Its mouse events go to the card behind it, which keeps them in full
    // screen and passes them on in the popup, so the row can be used for dragging too.
    m_upNext->setAttribute(Qt::WA_TransparentForMouseEvents);
    sections->addWidget(m_upNext);
}

void BlockEndAlertContent::addRescheduleRow(QVBoxLayout* sections)
{
    const bool full = m_style == Style::fullscreen;
    auto* divider = column(0, full ? QMargins(32, 24, 32, 4) : QMargins(24, 8, 24, 8));
    divider->addWidget(new HairlineDivider(withOpacity(m_theme.secondary, 0.35)));
    sections->addLayout(divider);

    //: Caption above the reschedule chips of the block-end alert
    auto* caption = new ClampedTextLabel(tr("Reschedule"), alertFont(full ? 13 : 11, QFont::DemiBold),
        m_theme.secondary, 1, full ? Qt::AlignHCenter | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    // m_taskAvailable still has its initial true here, as the store is first asked when the alert
    // is shown; refresh() later passes any change on to the chips. The first callback handles a
    // quick option and closes the alert, the second only opens the picker.
    m_rescheduleChips = new AlertRescheduleChips(
        m_theme, full ? AlertChipStyle::fullscreen() : AlertChipStyle::popup(), m_taskAvailable,
        [this](const AlertRescheduleOption& option) {
            if (m_callbacks.onReschedule)
                m_callbacks.onReschedule(option);
            dismiss();
        },
        [this] { setSlotPickerVisible(true); }, alertQuickRescheduleOptions());

    auto* stack = column(full ? 10 : 6, full ? QMargins(40, 0, 40, 4) : QMargins());
    if (full) {
        stack->addWidget(caption);
        stack->addWidget(m_rescheduleChips, 0, Qt::AlignHCenter);
    } else {
        auto* captionRow = row(0, QMargins(24, 0, 24, 0));
        captionRow->addWidget(caption);
        stack->addLayout(captionRow);
        auto* chipRow = row(0, QMargins(24, 0, 24, 0));
        chipRow->addWidget(m_rescheduleChips);
        chipRow->addStretch(1);
        stack->addLayout(chipRow);
    }
    sections->addLayout(stack);
}

// Stacks the optional "Complete" button, at full width, above a row with "Dismiss" and, when there
// is a next block, "Start Next".
void BlockEndAlertContent::addButtons(QVBoxLayout* sections)
{
    const bool full = m_style == Style::fullscreen;
    auto* stack = column(full ? 12 : 10, full ? QMargins(40, 0, 40, 36) : QMargins(24, 0, 24, 20));

    // m_completeButton stays null without the callback, which is why refresh() checks it before
    // use.
    if (m_callbacks.onComplete) {
        FaceButton::Face face;
        face.symbol = QStringLiteral("checkmark.circle.fill");
        face.symbolSize = full ? 16 : 13;
        //: Button on the block-end alert that marks the block done
        face.text = tr("Complete");
        face.font = alertFont(full ? 17 : 14, QFont::Bold);
        face.foreground = Qt::white;
        face.fill = m_theme.accent;
        face.corner = full ? 14 : 12;
        face.insets = full ? QMargins(0, 14, 0, 14) : QMargins(0, 10, 0, 10);
        face.spacing = full ? 8 : 6;
        face.expands = true;
        face.shadowColor = withOpacity(m_theme.accent, 0.4);
        face.shadowBlur = full ? 8 : 6;
        face.shadowOffset = QPointF(0, full ? 3 : 2);
        m_completeButton = new FaceButton(face);
        connect(m_completeButton, &FaceButton::clicked, this, [this] {
            if (m_callbacks.onComplete)
                m_callbacks.onComplete();
            dismiss();
        });
        stack->addWidget(m_completeButton);
    }

    // No text is set on this face; refresh() writes the label, because it contains the seconds
    // left.
    FaceButton::Face dismissFace;
    dismissFace.font = alertFont(full ? 16 : 14, QFont::DemiBold);
    dismissFace.foreground = withOpacity(m_theme.foreground, 0.7);
    dismissFace.fill = withOpacity(m_theme.foreground, 0.08);
    dismissFace.corner = full ? 14 : 12;
    dismissFace.insets = full ? QMargins(28, 13, 28, 13) : QMargins(20, 9, 20, 9);
    m_dismissButton = new FaceButton(dismissFace);
    connect(m_dismissButton, &FaceButton::clicked, this, &BlockEndAlertContent::dismiss);

    auto* buttons = row(full ? 14 : 12);
    // Full screen centres the buttons in every case. The popup centres a lone "Dismiss", but with
    // a next block it drops the outer stretches and puts one between the buttons, which pushes
    // them to opposite edges.
    if (full || !m_nextTask)
        buttons->addStretch(1);
    buttons->addWidget(m_dismissButton);
    if (m_nextTask) {
        FaceButton::Face face;
        face.symbol = QStringLiteral("play.fill");
        face.symbolSize = full ? 15 : 13;
        //: Button on the block-end alert beside Dismiss; closes the alert
        face.text = tr("Start Next");
        face.font = alertFont(full ? 16 : 14, QFont::Bold);
        face.foreground = m_theme.accent;
        face.fill = withOpacity(m_theme.accent, 0.14);
        face.corner = full ? 14 : 12;
        face.insets = full ? QMargins(28, 13, 28, 13) : QMargins(20, 9, 20, 9);
        face.spacing = full ? 8 : 6;
        m_startNextButton = new FaceButton(face);
        // Closes the alert like Dismiss; the next block is neither started nor moved.
        connect(m_startNextButton, &FaceButton::clicked, this, &BlockEndAlertContent::dismiss);
        if (!full)
            buttons->addStretch(1);
        buttons->addWidget(m_startNextButton);
    }
    if (full || !m_nextTask)
        buttons->addStretch(1);
    stack->addLayout(buttons);
    sections->addLayout(stack);
}

// --- State ------------------------------------------------------------------

void BlockEndAlertContent::refresh()
{
    //: Dismiss button of the block-end alert. 1: seconds until the alert closes by itself
    m_dismissButton->setLabel(tr("Dismiss (%1s)").arg(m_secondsRemaining));
    // The optional parts are null when their section was left out, so each is checked. While the
    // task is gone, completing and rescheduling are disabled, but dismissing still works.
    if (m_completeButton)
        m_completeButton->setEnabled(m_taskAvailable);
    if (m_rescheduleChips)
        m_rescheduleChips->setRowEnabled(m_taskAvailable);
    // Recomputed on every refresh, so the time spent goes on growing while the alert counts down.
    // With duration index 2 the plan is 60 minutes: 75 spent is 15 over and turns the line orange,
    // while exactly 60 keeps the secondary colour.
    if (m_summaryLabel) {
        const qint64 spent = spentMinutes(m_task, m_store.clock().now());
        const qint64 planned = plannedMinutes(m_task.durationIndex);
        m_summaryLabel->setText(timerSummaryText(planned, spent));
        m_summaryLabel->setColor(spent > planned ? alertOverrunColor() : m_theme.secondary);
    }
}

// Looks the task up by id and uses the result only as a yes or no; the card goes on showing the
// copy taken at construction. It works both ways, so a task that reappears enables the controls
// again.
void BlockEndAlertContent::refreshTaskAvailability()
{
    const bool available = m_store.task(m_task.id) != nullptr;
    if (available != m_taskAvailable) {
        m_taskAvailable = available;
        refresh();
    }
    // Tested outside the change check, so a picker opened while the task was already known to be
    // missing is closed as well.
    if (!available && m_showSlotPicker)
        setSlotPickerVisible(false);
}

void BlockEndAlertContent::countdownTick()
{
    // Runs before the pause check because it may close the picker, in which case the countdown
    // goes on within this same tick.
    refreshTaskAvailability();
    if (m_showSlotPicker)
        return;
    // Zero is shown for a full second before the alert closes: starting from 10, ten ticks bring
    // the label to 0 and the eleventh dismisses. A start value of zero or less dismisses on the
    // first tick.
    if (m_secondsRemaining >= 1) {
        --m_secondsRemaining;
        refresh();
    } else {
        dismiss();
    }
}

// Creates a new overlay for every opening and drops it on closing, so nothing picked earlier
// carries over. Asking for the state it is already in does nothing, which also makes repeated
// close requests harmless.
void BlockEndAlertContent::setSlotPickerVisible(bool visible)
{
    if (visible == m_showSlotPicker)
        return;
    // Set before the overlay is built and the hook below is called, so code reached from there
    // already sees the new state.
    m_showSlotPicker = visible;
    if (visible) {
        // Picking a time reports it as a reschedule and dismisses the whole alert; the second
        // callback only closes the picker, after which the countdown resumes with the seconds it
        // had left.
        m_overlay = new AlertSlotPickerOverlay(
            m_store, m_task, m_theme,
            [this](const QDateTime& start) {
                if (m_callbacks.onReschedule)
                    m_callbacks.onReschedule(AlertRescheduleOption::at(start));
                dismiss();
            },
            [this] { setSlotPickerVisible(false); }, this);
    } else if (m_overlay) {
        // Later: this may run inside a click on the picker itself.
        m_overlay->hide();
        // Deletion waits for the event loop, while the pointer is cleared at once so that
        // resizeEvent() and the lines below no longer touch the old overlay.
        m_overlay->deleteLater();
        m_overlay = nullptr;
    }
    // The hook comes before the overlay is placed, so if a subclass resizes the content in it,
    // rect() below already has the new size.
    pickerVisibilityChanged(visible);
    if (m_overlay) {
        m_overlay->setGeometry(rect());
        m_overlay->show();
        m_overlay->raise();
    }
}

// --- Layout -----------------------------------------------------------------

int BlockEndAlertContent::cardHeightFor(int width) const
{
    // Wrapping labels make the height depend on the width, for example when a title takes a second
    // line, so the layout is asked for that width; otherwise its plain size hint is enough. Both
    // results include the layout's margins.
    QLayout* layout = m_card->layout();
    return layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalSizeHint().height();
}

void BlockEndAlertContent::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show starts the countdown. Showing the widget again neither restarts it nor
    // undoes an earlier stopCountdown().
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // The task may have been removed between construction and showing, so the controls are brought
    // up to date before the first tick.
    refreshTaskAvailability();
    m_countdown->start();
    firstShown();
}

void BlockEndAlertContent::resizeEvent(QResizeEvent*)
{
    // The labels get their current text first, so that a subclass measuring the card in
    // cardGeometry() works with what will be shown. That method is pure virtual and must not be
    // reached from this class's constructor; here the object is complete.
    refresh();
    m_card->setGeometry(cardGeometry());
    // An open picker has to go on covering the entire content, not just the card.
    if (m_overlay)
        m_overlay->setGeometry(rect());
}
