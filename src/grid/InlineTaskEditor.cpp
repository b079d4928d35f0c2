/*
 * Shows a card for naming and colouring a block just drawn on the grid. Edits go into a private
 * copy of the draft, and each one is reported through draftChanged; confirming sends that copy
 * out, cancelling sends nothing. The range text is set once in the constructor, because title and
 * colour edits leave the drawn range alone. The card does not close itself: whoever receives
 * confirmed or cancelled has to take it down.
 */
#include "grid/InlineTaskEditor.h"

#include "editor/details/DetailsWidgets.h"
#include "grid/GridControls.h"
#include "model/Formatters.h"
#include "ui/Fonts.h"

#include <QBoxLayout>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>

InlineTaskEditor::InlineTaskEditor(const NewTaskDraft& draft, const AppTheme& theme, bool use24Hour, QWidget* parent)
    : QWidget(parent)
    , m_draft(draft)
    , m_theme(theme)
    , m_use24Hour(use24Hour)
{
    setObjectName(QStringLiteral("InlineTaskEditor"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(5);
    column->setAlignment(Qt::AlignTop);
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    column->addLayout(row);

    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("InlineTaskTitle"));
    details::stylePlainField(m_title, fonts::rounded(12, QFont::DemiBold), theme.foreground,
        details::faded(theme.secondary, 0.7), theme.accent);
    //: Placeholder of the title field of a block just drawn on the time grid
    m_title->setPlaceholderText(tr("Task name"));
    // textEdited fires for the user's typing only, so filling in the title here reports no change.
    m_title->setText(draft.title);
    connect(m_title, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_draft.title = text;
        emit draftChanged(m_draft);
    });
    connect(m_title, &QLineEdit::returnPressed, this, &InlineTaskEditor::confirm);
    row->addWidget(m_title, 1);

    auto* dots = new QHBoxLayout;
    dots->setSpacing(4);
    for (qint64 i = 0; i < qint64(taskColors().size()); ++i) {
        auto* dot = new PaletteDot(i, 13, 1.5, this);
        // With a colour index outside the palette no dot is ringed.
        dot->setRinged(i == draft.colorIndex);
        connect(dot, &QAbstractButton::clicked, this, [this, i] { selectColor(i); });
        dots->addWidget(dot);
        m_dots << dot;
    }
    row->addLayout(dots);

    m_confirm = new CircleSymbolButton(QStringLiteral("checkmark"), 10, Qt::white, theme.accent, this);
    m_confirm->setObjectName(QStringLiteral("InlineTaskConfirm"));
    connect(m_confirm, &QAbstractButton::clicked, this, &InlineTaskEditor::confirm);
    row->addWidget(m_confirm);
    m_cancel = new CircleSymbolButton(
        QStringLiteral("xmark"), 9, theme.secondary, details::faded(theme.secondary, 0.18), this);
    m_cancel->setObjectName(QStringLiteral("InlineTaskCancel"));
    connect(m_cancel, &QAbstractButton::clicked, this, &InlineTaskEditor::cancel);
    row->addWidget(m_cancel);

    m_range = new QLabel(this);
    m_range->setTextFormat(Qt::PlainText);
    m_range->setFont(fonts::rounded(10, QFont::Medium));
    QPalette pal = m_range->palette();
    pal.setColor(QPalette::WindowText, details::faded(theme.secondary, 0.85));
    m_range->setPalette(pal);
    m_range->setText(timeRangeText());
    column->addWidget(m_range);

    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 3);
    shadow->setColor(QColor(0, 0, 0, 51));
    setGraphicsEffect(shadow);
}

// Reached from the button and from Return in the title; an empty title is passed on unchecked.
void InlineTaskEditor::confirm() { emit confirmed(m_draft); }

void InlineTaskEditor::cancel() { emit cancelled(); }

// The index is not range-checked: outside the palette no dot gets a ring and accentColor() uses
// its fallback. Choosing the current colour again still emits draftChanged.
void InlineTaskEditor::selectColor(qint64 index)
{
    m_draft.colorIndex = index;
    for (PaletteDot* dot : std::as_const(m_dots))
        dot->setRinged(dot->index() == index);
    update();
    emit draftChanged(m_draft);
}

// The fallback is evaluated even when it is not needed, so the palette must have at least two
// colours.
QColor InlineTaskEditor::accentColor() const { return paletteColor(m_draft.colorIndex).value_or(taskColors().at(1)); }

QString InlineTaskEditor::timeRangeText() const { return griddraw::rangeText(m_draft, m_use24Hour); }

// Rounded up so the last partial pixel is covered: 100 to 145.5 gives 46.
int InlineTaskEditor::drawnHeight() const { return int(std::ceil(m_draft.endY - m_draft.startY)); }

QSize InlineTaskEditor::sizeHint() const
{
    const QSize natural = QWidget::sizeHint();
    return { natural.width(), std::max(natural.height(), drawnHeight()) };
}

void InlineTaskEditor::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by half the 1.5 pen width, so the border's outer edge is not clipped by the widget.
    const QRectF r = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    p.setPen(QPen(details::faded(accentColor(), 0.6), 1.5));
    p.setBrush(m_theme.card);
    p.drawRoundedRect(r, 10, 10);
}

// Focus is set on the next event loop turn, after the show is handled. The title is the timer's
// context, so the call is dropped if the field is destroyed first.
void InlineTaskEditor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Typing goes to the title at once.
    QTimer::singleShot(0, m_title, [title = m_title] { title->setFocus(Qt::OtherFocusReason); });
}
