/*
 * Edits one task's notes in a floating window and writes them back through the task manager. Each
 * edit restarts a countdown; when it runs out, or when the window closes while it is running, the
 * text is saved. The task is held by its id and looked up again at each save, so a task that is no
 * longer found is skipped.
 */
#include "app/notes/NotesWindow.h"

#include "model/TaskManager.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr QSize kSize(380, 300);

} // namespace

NotesWindow::NotesWindow(const Task& task, const AppTheme& theme, TaskManager& tasks, Clock& clock, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_taskID(task.id)
    , m_tasks(tasks)
    , m_clock(clock)
{
    setObjectName(QStringLiteral("NotesWindow"));
    setWindowTitle(task.emoji + QLatin1Char(' ') + task.title);
    resize(kSize);
    // Near the top right corner, beside the drawer.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // On a screen 1920 wide starting at x 0, the left edge lands at 1920 - 380 - 40 = 1500,
        // leaving a 40 pixel margin on the right.
        move(area.x() + area.width() - kSize.width() - 40, area.y() + 80);
    }

    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, theme.background);
    palette.setColor(QPalette::Base, theme.background);
    palette.setColor(QPalette::Text, theme.foreground);
    palette.setColor(QPalette::WindowText, theme.foreground);
    palette.setColor(QPalette::Highlight, theme.accent);
    setPalette(palette);
    setAutoFillBackground(true);

    m_editor = new QPlainTextEdit(this);
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setPlainText(task.notes.value_or(QString()));
    QFont font = m_editor->font();
    font.setPixelSize(14);
    m_editor->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(m_editor);
    // Connected only after the stored notes are filled in, so loading them does not count as an
    // edit and start a save.
    connect(m_editor, &QPlainTextEdit::textChanged, this, &NotesWindow::textEdited);
}

NotesWindow::~NotesWindow()
{
    if (m_pendingSave)
        m_clock.cancel(m_pendingSave);
}

void NotesWindow::textEdited()
{
    if (m_pendingSave)
        m_clock.cancel(m_pendingSave);
    m_pendingSave = m_clock.callAfter(saveDelayMs, this, [this] {
        // The token is spent once the callback runs; zero means no save is waiting, so closing
        // afterwards does not save again.
        m_pendingSave = 0;
        save();
    });
}

void NotesWindow::save()
{
    const Task* task = m_tasks.task(m_taskID);
    const QString text = m_editor->toPlainText();
    // Unchanged notes are not rewritten.
    if (!task || task->notes.value_or(QString()) == text)
        return;
    m_tasks.updateNotes(m_taskID, text);
}

void NotesWindow::closeEvent(QCloseEvent* event)
{
    if (m_pendingSave) {
        m_clock.cancel(m_pendingSave);
        m_pendingSave = 0;
        save();
    }
    QWidget::closeEvent(event);
}
