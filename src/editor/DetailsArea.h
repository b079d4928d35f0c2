#pragma once

#include "editor/AttachmentsSection.h"
#include "editor/SubDrawerView.h"
#include "ui/AppTheme.h"

#include <QList>
#include <QUuid>
#include <QWidget>
#include <functional>

class AttachmentManager;
class DetailsCard;
class DueDateSection;
class NotesSection;
class RecurrenceEditor;
class SubDrawerModel;

// The task editor's scrolling details column. A stored task gets its notes
// first and its checklist and attachments last; every task gets the
// due-date card, and outside timer mode the repeat card between them.
class DetailsArea : public QWidget {
    Q_OBJECT
public:
    // The checklist editor of a stored task.
    using ChecklistEditorFactory = std::function<QWidget*(const QUuid& taskID, const AppTheme& theme)>;

    struct Dependencies {
        // Null: no attachments section.
        AttachmentManager* attachments = nullptr;
        AttachmentsSection::FileChooser chooseFiles;
        AttachmentsSection::FileOpener openFile;
        // Empty: no checklist section.
        ChecklistEditorFactory checklistEditor;
    };

    static constexpr int spacing = 14;

    DetailsArea(
        SubDrawerModel& model, const AppTheme& theme, const Dependencies& dependencies, QWidget* parent = nullptr);
    // Closing the editor: the notes are stored while every section is whole.
    ~DetailsArea() override;

    // The factory the editor panel takes.
    static SubDrawerView::DetailsAreaFactory factory(const Dependencies& dependencies);

    // The sections, null where absent.
    NotesSection* notesSection() const { return m_notes; }
    DetailsCard* dueDateCard() const { return m_dueCard; }
    DueDateSection* dueDateSection() const { return m_dueDate; }
    DetailsCard* repeatCard() const { return m_repeatCard; }
    RecurrenceEditor* recurrenceEditor() const { return m_recurrence; }
    QWidget* checklistEditor() const { return m_checklist; }
    AttachmentsSection* attachmentsSection() const { return m_attachments; }
    // The sections on screen, top to bottom.
    QList<QWidget*> shownSections() const;

private:
    void refresh();

    SubDrawerModel& m_model;
    QList<QWidget*> m_sections;
    NotesSection* m_notes = nullptr;
    DetailsCard* m_dueCard = nullptr;
    DueDateSection* m_dueDate = nullptr;
    DetailsCard* m_repeatCard = nullptr;
    RecurrenceEditor* m_recurrence = nullptr;
    QWidget* m_checklist = nullptr;
    AttachmentsSection* m_attachments = nullptr;
};
