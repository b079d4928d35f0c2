#include "editor/details/TaskNotesWindow.h"

#include "model/TaskManager.h"
#include "platform/x11/X11WindowStates.h"
#include "ui/Fonts.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

// --- TaskNotesView ---

TaskNotesView::TaskNotesView(const Task& task, const AppTheme& appTheme, TaskManager& store, Clock& clock,
                             QWidget* parent)
    : QWidget(parent)
    , m_taskID(task.id)
    , m_theme(appTheme)
    , m_store(&store)
    , m_clock(clock)
    , m_notesAtOpen(task.notes.value_or(QString()))
{
    setObjectName(QStringLiteral("TaskNotesView"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, m_theme.background);
    setPalette(pal);
    setAutoFillBackground(true);

    m_editor = new QPlainTextEdit(this);
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setFont(fonts::rounded(14));
    QPalette editorPal = m_editor->palette();
    editorPal.setColor(QPalette::Base, m_theme.background);
    editorPal.setColor(QPalette::Window, m_theme.background);
    editorPal.setColor(QPalette::Text, m_theme.foreground);
    editorPal.setColor(QPalette::Highlight, m_theme.accent);
    editorPal.setColor(QPalette::HighlightedText, Qt::white);
    m_editor->setPalette(editorPal);
    m_editor->setPlainText(m_notesAtOpen);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(0);
    layout->addWidget(m_editor);

    // Connected after the first text went in: only the user's changes count.
    connect(m_editor, &QPlainTextEdit::textChanged, this, &TaskNotesView::textChanged);
}

TaskNotesView::~TaskNotesView()
{
    // Taken down without a close (the app quitting): what was typed is kept.
    finish();
}

QString TaskNotesView::text() const
{
    return m_editor->toPlainText();
}

void TaskNotesView::textChanged()
{
    m_edited = true;
    if (m_saveTimer)
        m_clock.cancel(m_saveTimer);
    m_saveTimer = m_clock.callAfter(saveDelayMs, this, [this] {
        m_saveTimer = 0;
        save();
    });
}

void TaskNotesView::save()
{
    if (m_store)
        m_store->updateNotes(m_taskID, text());
}

void TaskNotesView::finish()
{
    if (m_saveTimer) {
        m_clock.cancel(m_saveTimer);
        m_saveTimer = 0;
    }
    if (!m_edited || !m_store)
        return;
    m_edited = false;
    save();
    m_store->notifyNotesChanged(m_taskID, m_notesAtOpen);
}

// --- TaskNotesWindow ---

TaskNotesWindow::TaskNotesWindow(const Task& task, const AppTheme& appTheme)
    : TaskNotesWindow(task, appTheme, TaskManager::shared(), TaskManager::shared().clock())
{
}

TaskNotesWindow::TaskNotesWindow(const Task& task, const AppTheme& appTheme, TaskManager& store, Clock& clock,
                                 QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TaskNotesWindow"));
    setWindowTitle(task.emoji + QLatin1Char(' ') + task.title);
    resize(contentSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(initialPosition(screen->geometry()));

    m_view = new TaskNotesView(task, appTheme, store, clock, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    // Above the other windows and on every desktop, where the window manager
    // supports it.
    winId();
    x11::addWindowStates(windowHandle(), x11::stateAbove | x11::stateSticky);
}

QPoint TaskNotesWindow::initialPosition(const QRect& screenFrame)
{
    return {screenFrame.x() + screenFrame.width() - contentSize.width() - 40, screenFrame.y() + 80};
}

void TaskNotesWindow::closeEvent(QCloseEvent* event)
{
    m_view->finish();
    QWidget::closeEvent(event);
}
