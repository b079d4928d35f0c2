/*
 * Builds the form for one template block and the time picker it uses twice. The form works on a
 * draft taken from the existing block: the title field, the two pickers and the embedded chooser
 * write their changes into it, and nothing leaves the form until save() turns the draft into a
 * block and hands it to the container. The container's callbacks also receive delete and cancel.
 * The colour and the enabled state of the save button follow canSave(), which is asked again after
 * title edits and once more when saving.
 */
#include "panes/templates/InlineBlockEditor.h"

#include "platform/Clock.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

using namespace templaterules;
using systemcolor::withOpacity;

namespace {

FaceButton* squareButton(const QString& symbol, const QColor& color, const QColor& fill, QWidget* parent)
{
    FaceButton::Face face;
    face.symbol = symbol;
    face.symbolSize = 12;
    face.foreground = color;
    face.fill = fill;
    face.corner = 7;
    auto* button = new FaceButton(face, parent);
    button->setFixedSize(30, 30);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// --- TemplateTimePicker -------------------------------------------------------

TemplateTimePicker::TemplateTimePicker(ClockTime time, bool use24Hour, const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
    , m_time(time)
    , m_use24Hour(use24Hour)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FaceButton::Face face;
    face.text = faceText();
    face.font = fonts::rounded(14, QFont::DemiBold);
    face.foreground = theme.foreground;
    face.fill = withOpacity(theme.foreground, 0.07);
    face.corner = 8;
    face.insets = QMargins(8, 7, 8, 7);
    face.expands = true;
    m_face = new FaceButton(face, this);
    m_face->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_face->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_face);

    m_menu = new QMenu(this);
    m_menu->setFont(fonts::rounded(13));
    // Entries are minutes after midnight, split into hour and minute: 555 gives 555 / 60 = 9 and
    // 555 % 60 = 15, so 9:15.
    for (const int minutes : choiceMinutes()) {
        QAction* action = m_menu->addAction(choiceText({ minutes / 60, minutes % 60 }, use24Hour));
        // The minutes stay on the action so that setUse24Hour() can write its text anew without
        // parsing the old one.
        action->setData(minutes);
        connect(action, &QAction::triggered, this, [this, minutes] { choose(minutes); });
    }
    // Opens the menu at the lower left corner of the face. popup() returns at once, and the choice
    // arrives through the action's signal.
    connect(m_face, &QAbstractButton::clicked, this,
        [this] { m_menu->popup(m_face->mapToGlobal(QPoint(0, m_face->height()))); });
}

// The qualified name is needed: a plain faceText would find this member function instead of the
// helper in the namespace.
QString TemplateTimePicker::faceText() const { return templaterules::faceText(m_time, m_use24Hour); }

void TemplateTimePicker::choose(int minutes)
{
    // The time is stored before the face is relabelled, because faceText() reads m_time. The
    // signal goes out last, and also when the chosen time equals the old one.
    m_time = { minutes / 60, minutes % 60 };
    m_face->setLabel(faceText());
    emit timeChosen(m_time);
}

void TemplateTimePicker::setUse24Hour(bool use24Hour)
{
    if (use24Hour == m_use24Hour)
        return;
    m_use24Hour = use24Hour;
    m_face->setLabel(faceText());
    // Only the texts change. The actions, their data and their connections stay, so the menu need
    // not be rebuilt.
    for (QAction* action : m_menu->actions()) {
        const int minutes = action->data().toInt();
        action->setText(choiceText({ minutes / 60, minutes % 60 }, use24Hour));
    }
}

// --- InlineBlockEditor --------------------------------------------------------

InlineBlockEditor::InlineBlockEditor(const Dependencies& d, QWidget* parent)
    : QWidget(parent)
    , m_existing(d.existing)
    , m_theme(d.theme)
    , m_onSave(d.onSave)
    , m_onDelete(d.onDelete)
    , m_onCancel(d.onCancel)
    , m_today(d.today)
    , m_draft(draftOf(d.existing))
{
    setObjectName(QStringLiteral("InlineBlockEditor"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);

    m_title = new QLineEdit(m_draft.title, this);
    m_title->setFrame(false);
    //: Placeholder of the title field of a template block editor
    m_title->setPlaceholderText(tr("Block title"));
    m_title->setFont(fonts::rounded(13, QFont::Medium));
    m_title->setTextMargins(10, 8, 10, 8);
    QPalette pal = m_title->palette();
    pal.setColor(QPalette::Base, withOpacity(m_theme.foreground, 0.07));
    pal.setColor(QPalette::Text, m_theme.foreground);
    pal.setColor(QPalette::PlaceholderText, withOpacity(m_theme.secondary, 0.8));
    m_title->setPalette(pal);
    // Connected after the field got its text in its constructor: the handler calls
    // refreshSaveButton(), which needs m_save, and that button is made further down.
    connect(m_title, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_draft.title = text;
        refreshSaveButton();
    });
    connect(m_title, &QLineEdit::returnPressed, this, &InlineBlockEditor::save);
    column->addWidget(m_title);

    auto* times = new QHBoxLayout;
    times->setSpacing(6);
    m_start = new TemplateTimePicker(m_draft.start, d.use24Hour, m_theme, this);
    m_end = new TemplateTimePicker(m_draft.end, d.use24Hour, m_theme, this);
    // The draft's times change only when an entry is chosen, so a stored time such as 9:10
    // survives an edit that touches just the title.
    connect(m_start, &TemplateTimePicker::timeChosen, this, [this](ClockTime t) { m_draft.start = t; });
    connect(m_end, &TemplateTimePicker::timeChosen, this, [this](ClockTime t) { m_draft.end = t; });
    auto* dash = new QLabel(QStringLiteral("–"), this);
    dash->setFont(fonts::system(14));
    QPalette dashPal = dash->palette();
    dashPal.setColor(QPalette::WindowText, m_theme.secondary);
    dash->setPalette(dashPal);
    times->addWidget(m_start, 1);
    times->addWidget(dash);
    times->addWidget(m_end, 1);
    column->addLayout(times);

    auto* look = new QHBoxLayout;
    // Without a maker the row holds nothing but its stretch and m_emojiColor stays null, so
    // emojiColorField() can return null.
    if (d.makeEmojiColorField) {
        EmojiColorField field;
        field.emoji = m_draft.emoji;
        field.colorIndex = m_draft.colorIndex;
        // The chooser's picks go straight into the draft. The callbacks hold this editor's
        // pointer, so they must not be called after it is gone.
        field.onEmoji = [this](const QString& emoji) { setEmoji(emoji); };
        field.onColor = [this](qint64 index) { setColorIndex(index); };
        m_emojiColor = d.makeEmojiColorField(field, m_theme, this);
        look->addWidget(m_emojiColor);
    }
    look->addStretch(1);
    column->addLayout(look);

    auto* buttons = new QHBoxLayout;
    // Delete and cancel share the one leading place, and the presence of a delete action decides
    // between them.
    if (m_onDelete) {
        m_leading = squareButton(
            QStringLiteral("trash"), withOpacity(systemcolor::red(), 0.85), withOpacity(systemcolor::red(), 0.1), this);
        connect(m_leading, &QAbstractButton::clicked, this, [this] { m_onDelete(); });
    } else {
        m_leading
            = squareButton(QStringLiteral("xmark"), m_theme.secondary, withOpacity(m_theme.foreground, 0.08), this);
        connect(m_leading, &QAbstractButton::clicked, this, [this] {
            if (m_onCancel)
                m_onCancel();
        });
    }
    buttons->addWidget(m_leading);
    buttons->addStretch(1);
    m_save = squareButton(QStringLiteral("checkmark"), Qt::white, m_theme.accent, this);
    connect(m_save, &QAbstractButton::clicked, this, &InlineBlockEditor::save);
    buttons->addWidget(m_save);
    column->addLayout(buttons);
    // Comes last because it needs m_save. It gives the button its first state, before anything has
    // been typed.
    refreshSaveButton();
}

void InlineBlockEditor::setUse24Hour(bool use24Hour)
{
    m_start->setUse24Hour(use24Hour);
    m_end->setUse24Hour(use24Hour);
}

void InlineBlockEditor::setEmoji(const QString& emoji) { m_draft.emoji = emoji; }

void InlineBlockEditor::setColorIndex(qint64 index) { m_draft.colorIndex = index; }

void InlineBlockEditor::refreshSaveButton()
{
    // Starts from the button's present face, so the symbol, size and corner set by squareButton()
    // are kept and only the fill and the disabled opacity change.
    FaceButton::Face face = m_save->face();
    face.fill = canSave() ? m_theme.accent : withOpacity(m_theme.secondary, 0.25);
    // The pale fill already marks the disabled button, so its face is not faded a second time.
    face.disabledOpacity = 1;
    m_save->setFace(face);
    m_save->setEnabled(canSave());
}

void InlineBlockEditor::save()
{
    // Return in the title field calls save() directly and is not stopped by the disabled button,
    // so the check is repeated here.
    if (!canSave())
        return;
    // The date is asked for at the moment of saving, so an editor left open past midnight uses the
    // new day. Without a `today` callback the shared clock supplies it.
    const QDate today = m_today ? m_today() : Clock::shared().now().date();
    if (m_onSave)
        m_onSave(blockOf(m_draft, m_existing, today));
}

void InlineBlockEditor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The title takes the focus on the first show only. A later show, for instance when a
    // minimised window comes back, leaves the focus where the user put it.
    if (!m_focused) {
        m_focused = true;
        m_title->setFocus(Qt::OtherFocusReason);
    }
}

void InlineBlockEditor::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(withOpacity(m_theme.secondary, 0.14), 1));
    p.setBrush(withOpacity(m_theme.card, 0.9));
    // A one pixel pen is centred on its path, so the rectangle is moved in by half a pixel to keep
    // the whole outline inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}
