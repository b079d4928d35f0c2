/*
 * Assembles the details column for one task from separate sections, chosen once at construction
 * from whether the model holds a stored task and which dependencies are given. The sections are
 * collected in m_sections in display order and then put into the layout together. Afterwards the
 * model's changed signal alters just the visibility of the repeat card. On destruction, pending
 * notes are flushed before the child widgets go away.
 */
#include "editor/DetailsArea.h"

#include "editor/DetailsParts.h"
#include "editor/DueDateSection.h"
#include "editor/EditorDetailsSymbols.h"
#include "editor/NotesSection.h"
#include "editor/RecurrenceEditor.h"
#include "editor/SubDrawerModel.h"
#include "editor/details/NotesSaver.h"

#include <QVBoxLayout>

DetailsArea::DetailsArea(SubDrawerModel& model, const AppTheme& theme, const Dependencies& d, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    registerEditorDetailsSymbols();
    setObjectName(QStringLiteral("DetailsArea"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 2, 12, 2);
    column->setSpacing(spacing);

    const std::optional<Task>& task = model.existingTask();
    // A new task has nothing stored yet to keep notes, items or files for.
    if (task) {
        m_notes = new NotesSection(model, theme, this);
        m_sections << m_notes;
    }

    m_dueCard = new DetailsCard(theme, this);
    m_dueCard->setObjectName(QStringLiteral("DueDateCard"));
    m_dueDate = new DueDateSection(model, theme, m_dueCard);
    m_dueCard->column()->addWidget(m_dueDate);
    m_sections << m_dueCard;

    m_repeatCard = new DetailsCard(theme, this);
    m_repeatCard->setObjectName(QStringLiteral("RepeatCard"));
    m_recurrence = new RecurrenceEditor(model, theme, m_repeatCard);
    m_repeatCard->column()->addWidget(m_recurrence);
    m_sections << m_repeatCard;

    if (task && d.checklistEditor) {
        m_checklist = d.checklistEditor(task->id, theme);
        if (m_checklist) {
            // The factory receives no parent, so the editor it returns is adopted here and is
            // destroyed with this area. A factory may also return null, which leaves the section
            // out.
            m_checklist->setParent(this);
            if (m_checklist->objectName().isEmpty())
                m_checklist->setObjectName(QStringLiteral("ChecklistEditor"));
            m_sections << m_checklist;
        }
    }
    if (task && d.attachments) {
        AttachmentsSection::Dependencies a;
        a.attachments = d.attachments;
        a.chooseFiles = d.chooseFiles;
        a.openFile = d.openFile;
        a.recordUsage = [&model](const QString& name, const QMap<QString, QString>& properties) {
            model.recordUsage(name, properties);
        };
        m_attachments = new AttachmentsSection(a, task->id, theme, this);
        m_sections << m_attachments;
    }

    // The order in which sections were appended above is their order on screen.
    for (QWidget* section : std::as_const(m_sections))
        column->addWidget(section);
    column->addStretch(1);

    connect(&m_model, &SubDrawerModel::changed, this, &DetailsArea::refresh);
    refresh();
}

DetailsArea::~DetailsArea()
{
    if (m_notes)
        m_notes->saver()->flush();
    // Child widgets are destroyed later, in the QWidget destructor. Without this, a changed signal
    // sent during that time could still call refresh on a half-destroyed object.
    disconnect(&m_model, nullptr, this, nullptr);
}

SubDrawerView::DetailsAreaFactory DetailsArea::factory(const Dependencies& dependencies)
{
    // The dependencies are captured by value, so the factory can outlive the caller's struct; the
    // attachments pointer in it must still be valid when the factory runs. The area is created
    // without a parent, which leaves its ownership to the caller.
    return [dependencies](SubDrawerModel& model, const AppTheme& theme) -> QWidget* {
        return new DetailsArea(model, theme, dependencies);
    };
}

QList<QWidget*> DetailsArea::shownSections() const
{
    // Asks isHidden rather than isVisible, so the answer is also right while the area itself is
    // not on screen yet.
    QList<QWidget*> shown;
    for (QWidget* section : m_sections)
        if (!section->isHidden())
            shown << section;
    return shown;
}

void DetailsArea::refresh()
{
    // The rule itself stays while timer mode hides its card.
    m_repeatCard->setVisible(!m_model.timing().isTimerMode());
}
