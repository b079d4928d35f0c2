#pragma once

#include "model/Task.h"
#include "speech/TranscriptionManager.h"
#include "ui/AppTheme.h"

#include <QWidget>
#include <functional>

class QAbstractButton;
class QLabel;
class QPlainTextEdit;
class TaskManager;
class TranscriptFileChooser;

// The panel in which the user reads, edits and fills a task's transcript:
// from the clipboard, from a UTF-8 text file or by transcribing an audio or
// video file. Only "Save" and "Clear" write to the store; closing otherwise
// drops the edits. The panel has no window of its own: a task row shows it
// in a popover and hands in `close`.
class TranscriptView : public QWidget {
    Q_OBJECT
public:
    // Text files larger than this are refused like unreadable ones.
    static constexpr qint64 maxImportBytes = 10 * 1024 * 1024;
    static constexpr int panelWidth = 420;

    TranscriptView(const Task& task, const AppTheme& theme, std::function<void()> close,
        TranscriptionManager& transcription, TaskManager& tasks, TranscriptFileChooser& chooser,
        QWidget* parent = nullptr);

    // The app's panel over the shared service, store and file dialog.
    static TranscriptView* make(const Task& task, const AppTheme& theme, std::function<void()> close);

    QString text() const;
    void setText(const QString& text);
    // The task as last published by the store (or as handed in).
    const Task& task() const { return m_task; }
    // The stored transcript, empty when there is none.
    QString storedText() const;
    bool isUnsaved() const { return text() != storedText(); }

    // Writes the editor to the task: whitespace-only text removes the transcript.
    void saveTranscript();
    void pasteFromClipboard();
    void importTextFile();
    void chooseMediaAndTranscribe();
    // The text of a UTF-8 file, or nothing when it cannot be read, is not
    // valid UTF-8 or is larger than maxImportBytes.
    static std::optional<QString> readTextFile(const QString& path);

    enum class StatusRow { none, transcribing, failed };
    StatusRow statusRow() const;
    QString failureText() const;

    QAbstractButton* saveButton() const { return m_save; }
    QAbstractButton* doneButton() const { return m_done; }
    QAbstractButton* cancelButton() const { return m_cancel; }
    QAbstractButton* pasteButton() const { return m_paste; }
    QAbstractButton* importButton() const { return m_import; }
    QAbstractButton* transcribeButton() const { return m_transcribe; }
    QAbstractButton* clearButton() const { return m_clear; }
    QPlainTextEdit* editor() const { return m_editor; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void build();
    void loadStoredText();
    void refreshControls();
    void showState(const TranscriptionManager::TranscriptionState& state);
    void stateChanged(TranscriptionManager::TranscriptionState state);
    void tasksChanged();
    void clear();
    void save();

    Task m_task;
    AppTheme m_theme;
    std::function<void()> m_close;
    TranscriptionManager& m_transcription;
    TaskManager& m_tasks;
    TranscriptFileChooser& m_chooser;
    // Hidden since the text was last loaded: the next showing reloads it.
    bool m_reloadOnShow = false;

    QAbstractButton* m_save = nullptr;
    QAbstractButton* m_done = nullptr;
    QWidget* m_statusRow = nullptr;
    QWidget* m_statusDivider = nullptr;
    QWidget* m_progressLine = nullptr;
    QWidget* m_failureLine = nullptr;
    QLabel* m_failureText = nullptr;
    QAbstractButton* m_cancel = nullptr;
    QPlainTextEdit* m_editor = nullptr;
    QAbstractButton* m_paste = nullptr;
    QAbstractButton* m_import = nullptr;
    QAbstractButton* m_transcribe = nullptr;
    QAbstractButton* m_clear = nullptr;
};
