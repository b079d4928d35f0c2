#pragma once

#include "ui/AppTheme.h"

#include <QWidget>

class NotesSaver;
class QPlainTextEdit;
class SubDrawerModel;

// The "Notes" header and the notes box of a stored task. Typing goes into
// the editor's notes text; the saver stores it 0.7 s after the last change.
class NotesSection : public QWidget {
    Q_OBJECT
public:
    static constexpr int editorHeight = 72;
    static constexpr qint64 saveDelayMs = 700;

    NotesSection(SubDrawerModel& model, const AppTheme& theme, QWidget* parent = nullptr);
    // The block leaves the screen: the notes are flushed before its parts go.
    ~NotesSection() override;

    QPlainTextEdit* editor() const { return m_editor; }
    NotesSaver* saver() const { return m_saver; }

private:
    QPlainTextEdit* m_editor = nullptr;
    NotesSaver* m_saver = nullptr;
    QMetaObject::Connection m_followModel;
};
