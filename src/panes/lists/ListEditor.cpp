/*
 * Builds the form that edits one list draft. Typed text and swatch clicks go straight to the
 * TaskListPaneState, and what the widgets show comes back through showDraft, which runs on each
 * editorChanged and once at the end of the constructor. The form keeps no copy of the draft, so
 * the state decides what a field finally shows.
 */
#include "panes/lists/ListEditor.h"

#include "model/Formatters.h"
#include "model/TaskList.h"
#include "panes/lists/logic/TaskListPaneState.h"
#include "ui/Fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

ColorSwatch::ColorSwatch(int index, const QColor& color, QWidget* parent)
    : QAbstractButton(parent)
    , m_index(index)
    , m_color(color)
{
    setCursor(Qt::PointingHandCursor);
    // Clicking a colour leaves the keyboard focus in the text field, so typing can go on.
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(sizeHint());
    //: Accessible name of a colour choice in the list editor. %1: its position, 1 to 5
    setAccessibleName(tr("Colour %1").arg(index + 1));
}

// showDraft calls this on every swatch after each change. The early return limits repaints to
// swatches whose ring changes: going from colour 1 to 3 repaints two.
void ColorSwatch::setRinged(bool ringed)
{
    if (ringed == m_ringed)
        return;
    m_ringed = ringed;
    update();
}

// Only the disc takes clicks, not the ring's room around it. The squared distance is compared with
// the radius 10: in the 30 by 30 swatch the centre is (15, 15), so (22, 22) gives 98 and hits,
// while (23, 22) gives 113 and misses.
bool ColorSwatch::hitButton(const QPoint& pos) const
{
    const QPointF d = QPointF(pos) - QRectF(rect()).center();
    return d.x() * d.x() + d.y() * d.y() <= 10.0 * 10.0;
}

void ColorSwatch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = QRectF(rect()).center();
    p.setPen(Qt::NoPen);
    p.setBrush(m_color);
    p.drawEllipse(c, 10, 10);
    if (m_ringed) {
        QColor ring = palette().color(QPalette::WindowText);
        ring.setAlphaF(0.7f);
        p.setPen(QPen(ring, 2));
        p.setBrush(Qt::NoBrush);
        // With a pen 2 wide the ring covers radii 12 to 14: a gap of 2 to the disc, and still
        // inside the half width of 15.
        p.drawEllipse(c, 13, 13);
    }
}

ListEditor::ListEditor(TaskListPaneState& state, const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("ListEditor"));
    setFixedWidth(width);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);

    m_title = new QLabel(this);
    m_title->setFont(fonts::rounded(15, QFont::Bold));
    m_title->setTextFormat(Qt::PlainText);
    column->addWidget(m_title);

    auto* fields = new QHBoxLayout;
    fields->setSpacing(8);
    m_emoji = new QLineEdit(this);
    m_emoji->setPlaceholderText(TaskList::defaultEmoji());
    m_emoji->setAlignment(Qt::AlignCenter);
    m_emoji->setFixedWidth(46);
    //: Accessible name of the emoji field in the list editor
    m_emoji->setAccessibleName(tr("Emoji"));
    m_name = new QLineEdit(this);
    //: Placeholder of the name field in the list editor
    m_name->setPlaceholderText(tr("List name"));
    m_name->setFixedWidth(186);
    fields->addWidget(m_emoji);
    fields->addWidget(m_name);
    fields->addStretch(1);
    column->addLayout(fields);

    auto* colours = new QHBoxLayout;
    // The swatches carry their ring's room themselves.
    colours->setSpacing(0);
    const QList<QColor>& palette = taskColors();
    for (int i = 0; i < palette.size(); ++i) {
        auto* swatch = new ColorSwatch(i, palette.at(i), this);
        // The position in taskColors() is the value stored as the draft's colorIndex, so the
        // swatches must keep the palette's order.
        connect(swatch, &QAbstractButton::clicked, this, [this, i] { m_state.selectEditorColor(i); });
        colours->addWidget(swatch);
        m_swatches << swatch;
    }
    colours->addStretch(1);
    column->addLayout(colours);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    //: Button that closes the list editor without saving
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_save = new QPushButton(this);
    m_save->setDefault(true);
    QPalette prominent = m_save->palette();
    prominent.setColor(QPalette::Button, theme.accent);
    prominent.setColor(QPalette::ButtonText, Qt::white);
    m_save->setPalette(prominent);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    column->addLayout(buttons);

    // textEdited fires for the user's typing but not for setText, so showDraft can write the
    // fields without feeding its own text back into the state.
    connect(
        m_emoji, &QLineEdit::textEdited, this, [this](const QString& text) { m_state.keepLastEmojiCharacter(text); });
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) { m_state.setDraftName(text); });
    connect(m_name, &QLineEdit::returnPressed, this, [this] { m_state.saveListEditor(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_state.closeListEditor(); });
    connect(m_save, &QPushButton::clicked, this, [this] { m_state.saveListEditor(); });
    connect(&m_state, &TaskListPaneState::editorChanged, this, &ListEditor::showDraft);
    // The draft exists before the form does, so the first fill cannot wait for a signal.
    showDraft();
}

void ListEditor::showDraft()
{
    const TaskList& draft = m_state.editorDraft();
    if (m_state.editorIsNew()) {
        //: Title of the list editor when it creates a list
        m_title->setText(tr("New list"));
        //: Button of the list editor that creates the list
        m_save->setText(tr("Create"));
    } else {
        //: Title of the list editor when it edits a list
        m_title->setText(tr("Edit list"));
        //: Button of the list editor that saves the edited list
        m_save->setText(tr("Save"));
    }
    // setText moves the cursor to the end. Writing only on a difference keeps it in place while
    // the user types in the middle of a name.
    if (m_emoji->text() != draft.emoji)
        m_emoji->setText(draft.emoji);
    if (m_name->text() != draft.name)
        m_name->setText(draft.name);
    // A colorIndex that matches no swatch leaves them all without a ring.
    for (ColorSwatch* swatch : m_swatches)
        swatch->setRinged(swatch->index() == draft.colorIndex);
    m_save->setEnabled(m_state.canSaveListEditor());
}
