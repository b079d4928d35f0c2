/*
 * Builds the notes header and text box and links the box, the editor's model and a delayed saver.
 * Typed text goes from the box to the model; the model's change signal then schedules the save and
 * writes the text back to the box if the two differ.
 */
#include "editor/NotesSection.h"

#include "editor/DetailsParts.h"
#include "editor/EditorCard.h"
#include "editor/SubDrawerModel.h"
#include "editor/details/NotesSaver.h"
#include "ui/Fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using systemcolor::withOpacity;

NotesSection::NotesSection(SubDrawerModel& model, const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NotesSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    auto* header = new QWidget(this);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(2, 0, 2, 0);
    headerRow->setSpacing(5);
    headerRow->addWidget(details::symbolLabel(QStringLiteral("note.text"), theme.secondary, 12, header));
    //: Header of the notes box in the task editor
    headerRow->addWidget(details::textLabel(tr("Notes"), fonts::rounded(12, QFont::DemiBold), theme.secondary, header));
    headerRow->addStretch(1);
    column->addWidget(header);

    auto* box = new EditorCard(14, theme, this);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(10, 4, 10, 4);
    m_editor = new QPlainTextEdit(box);
    m_editor->setObjectName(QStringLiteral("NotesEditor"));
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setFixedHeight(editorHeight);
    m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->setFont(fonts::rounded(14));
    m_editor->document()->setDocumentMargin(4);
    //: Placeholder of the notes box in the task editor
    m_editor->setPlaceholderText(tr("Add notes…"));
    QPalette pal = m_editor->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Window, Qt::transparent);
    pal.setColor(QPalette::Text, theme.foreground);
    pal.setColor(QPalette::PlaceholderText, withOpacity(theme.foreground, 0.3));
    pal.setColor(QPalette::Highlight, theme.accent);
    pal.setColor(QPalette::HighlightedText, Qt::white);
    m_editor->setPalette(pal);
    m_editor->viewport()->setAutoFillBackground(false);
    // Set before the signals are connected, so loading the text doesn't count as typing.
    m_editor->setPlainText(model.notesText());
    boxLayout->addWidget(m_editor);
    column->addWidget(box);

    const std::optional<Task>& task = model.existingTask();
    // Without an existing task the saver gets a null id.
    m_saver = new NotesSaver(model.store(), task ? task->id : QUuid(), model.notesAtOpen(), saveDelayMs, this);

    // Typing goes into the editor's state; each change of that text, not the
    // text the panel opened with, restarts the debounced save.
    connect(m_editor, &QPlainTextEdit::textChanged, &model,
        [this, &model] { model.setNotesText(m_editor->toPlainText()); });
    // The lambda keeps the last text it saw in `last`. A change signal with the same notes returns
    // early and so doesn't restart the save delay.
    m_followModel = connect(&model, &SubDrawerModel::changed, this, [this, &model, last = model.notesText()]() mutable {
        if (model.notesText() == last)
            return;
        last = model.notesText();
        m_saver->scheduleSave(last);
        // After typing, the two are already equal. Setting the text again would move the cursor to
        // the start and clear the undo history.
        if (m_editor->toPlainText() != last)
            m_editor->setPlainText(last);
    });
}

NotesSection::~NotesSection()
{
    // Writes pending text while the saver still exists; as a child object it is deleted after this
    // destructor's body.
    m_saver->flush();
    // Nothing reaches the parts below while they go.
    disconnect(m_followModel);
    disconnect(m_editor, nullptr, nullptr, nullptr);
}
