/*
 * Shows one task's notes in a floating editor window and passes edits on to a NotesSaver. The
 * task's notes go through the saver into the editor, and each later text change goes back to the
 * saver to schedule a write. Closing the window or destroying the view flushes the saver. The
 * window adds only title, place and stacking around the view.
 */
#include "editor/details/TaskNotesWindow.h"

#include "editor/details/NotesSaver.h"
#include "model/TaskManager.h"
#include "platform/x11/X11WindowStates.h"
#include "ui/Fonts.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

// --- TaskNotesView ---

TaskNotesView::TaskNotesView(const Task& task, const AppTheme& appTheme, TaskManager& store, QWidget* parent)
    : QWidget(parent)
    , m_taskID(task.id)
    , m_theme(appTheme)
{
    setObjectName(QStringLiteral("TaskNotesView"));
    setAutoFillBackground(true);

    // Absent notes open as an empty string. The saver is created before the editor is filled
    // because the starting text is read back from it below.
    m_saver = new NotesSaver(store, m_taskID, task.notes.value_or(QString()), saveDelayMs, this);
    m_editor = new QPlainTextEdit(this);
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setFont(fonts::rounded(14));
    setAppTheme(appTheme);
    m_editor->setPlainText(m_saver->notesAtOpen());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(0);
    layout->addWidget(m_editor);

    // Connected after the first text went in: only the user's changes count.
    connect(m_editor, &QPlainTextEdit::textChanged, m_saver, [this] { m_saver->scheduleSave(text()); });
}

TaskNotesView::~TaskNotesView()
{
    // Taken down without a close (the app quitting): what was typed is kept.
    finish();
    // The connected handler reads the editor through this view, so it must not fire while the base
    // class deletes the children.
    disconnect(m_editor, nullptr, m_saver, nullptr);
}

void TaskNotesView::setAppTheme(const AppTheme& appTheme)
{
    m_theme = appTheme;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, m_theme.background);
    setPalette(pal);
    QPalette editorPal = m_editor->palette();
    editorPal.setColor(QPalette::Base, m_theme.background);
    editorPal.setColor(QPalette::Window, m_theme.background);
    editorPal.setColor(QPalette::Text, m_theme.foreground);
    editorPal.setColor(QPalette::Highlight, m_theme.accent);
    editorPal.setColor(QPalette::HighlightedText, Qt::white);
    m_editor->setPalette(editorPal);
}

QString TaskNotesView::text() const { return m_editor->toPlainText(); }

const QString& TaskNotesView::notesAtOpen() const { return m_saver->notesAtOpen(); }

// Reached on close and again from the destructor, so flush() has to bear a second call.
void TaskNotesView::finish() { m_saver->flush(); }

// --- TaskNotesWindow ---

TaskNotesWindow::TaskNotesWindow(const Task& task, const AppTheme& appTheme)
    : TaskNotesWindow(task, appTheme, TaskManager::shared())
{
}

TaskNotesWindow::TaskNotesWindow(const Task& task, const AppTheme& appTheme, TaskManager& store, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TaskNotesWindow"));
    setWindowTitle(task.emoji + QLatin1Char(' ') + task.title);
    resize(contentSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(initialPosition(screen->geometry()));

    m_view = new TaskNotesView(task, appTheme, store, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    // Above the other windows and on every desktop, where the window manager
    // supports it.
    winId();
    // windowHandle() is null until winId() has created the native window, so that call must come
    // first.
    x11::addWindowStates(windowHandle(), x11::stateAbove | x11::stateSticky);
}

QPoint TaskNotesWindow::initialPosition(const QRect& screenFrame)
{
    // The screen's own origin is added, so a screen that does not start at 0 works too. With x 0,
    // y 0 and width 1920 the result is 1920 - 380 - 40 = 1500 and 80.
    return { screenFrame.x() + screenFrame.width() - contentSize.width() - 40, screenFrame.y() + 80 };
}

void TaskNotesWindow::closeEvent(QCloseEvent* event)
{
    m_view->finish();
    QWidget::closeEvent(event);
}
