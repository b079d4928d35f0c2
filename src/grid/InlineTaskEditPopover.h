#pragma once

#include "grid/geometry/QuickEdit.h"
#include "ui/AppTheme.h"

#include <QList>
#include <QPlainTextEdit>
#include <QWidget>
#include <functional>

class ActionChip;
class ChecklistView;
class DueDateBadge;
class PaletteDot;
class QLabel;
class QLineEdit;
class SymbolButton;
class TaskManager;

// The popover's notes: plain text with its line breaks, as tall as its
// lines from one to three, then scrolling; no length limit. Return submits,
// Shift+Return starts a new line. `edited` carries the text after each
// change the user makes, never after setNotes().
class QuickEditNotesField : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int maxShownLines = 3;

    explicit QuickEditNotesField(QWidget* parent = nullptr);

    void setNotes(const QString& notes);
    // The text as typed: every character kept, each line break as it was
    // given (a typed one as "\n").
    QString notes() const;
    // Lines shown without scrolling: 1 to 3.
    int shownLines() const;

signals:
    void edited(const QString& notes);
    void submitted();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitHeight();
    bool m_settingText = false;
};

// The quick-edit popover's content for one task block: completion, title
// and colour, notes, the time row (range, repeat rule, due date), the
// compact checklist on demand, and the action chips (reschedule, attachments,
// checklist, repeat, full editor, delete). What it changes goes through its
// QuickEditSession; everything but the three edited values is drawn from
// the store and follows its changes while open. The owner calls
// closeSession() when the popover goes, which writes what is still unsaved.
class InlineTaskEditPopover : public QWidget {
    Q_OBJECT
public:
    InlineTaskEditPopover(TaskManager& store, const Task& task, const AppTheme& appTheme, bool use24Hour,
        const QDateTime& now, QWidget* parent = nullptr);
    ~InlineTaskEditPopover() override;

    // The grid's actions: close and open the full editor; close.
    void setOnOpenFull(std::function<void()> onOpenFull) { m_onOpenFull = std::move(onOpenFull); }
    void setOnDone(std::function<void()> onDone) { m_onDone = std::move(onDone); }

    QuickEditSession& session() { return m_session; }
    // The disappear handler; runs once.
    void closeSession();

    bool showsChecklist() const { return m_checklist != nullptr; }
    void toggleChecklist();

    SymbolButton* completionButton() const { return m_completion; }
    QLineEdit* titleField() const { return m_title; }
    QuickEditNotesField* notesField() const { return m_notes; }
    const QList<PaletteDot*>& dots() const { return m_dots; }
    QLabel* timeLabel() const { return m_time; }
    QLabel* repeatLabel() const { return m_repeat; }
    ActionChip* rescheduleChip() const { return m_rescheduleChip; }
    ActionChip* attachmentsChip() const { return m_attachmentsChip; }
    ActionChip* checklistChip() const { return m_checklistChip; }
    ActionChip* repeatChip() const { return m_repeatChip; }
    ActionChip* fullEditorChip() const { return m_fullEditorChip; }
    ActionChip* deleteChip() const { return m_deleteChip; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void openFull();
    void done();
    void ringDots();

    TaskManager& m_store;
    QuickEditSession m_session;
    AppTheme m_theme;
    bool m_use24Hour;
    QDateTime m_now;
    bool m_closed = false;
    std::function<void()> m_onOpenFull;
    std::function<void()> m_onDone;

    SymbolButton* m_completion = nullptr;
    QLineEdit* m_title = nullptr;
    QList<PaletteDot*> m_dots;
    QuickEditNotesField* m_notes = nullptr;
    QLabel* m_time = nullptr;
    QLabel* m_repeat = nullptr;
    DueDateBadge* m_due = nullptr;
    QWidget* m_timeRow = nullptr;
    ChecklistView* m_checklist = nullptr;
    ActionChip* m_rescheduleChip = nullptr;
    ActionChip* m_attachmentsChip = nullptr;
    ActionChip* m_checklistChip = nullptr;
    ActionChip* m_repeatChip = nullptr;
    ActionChip* m_fullEditorChip = nullptr;
    ActionChip* m_deleteChip = nullptr;
};
