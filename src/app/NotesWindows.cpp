#include "app/NotesWindows.h"

#include <QList>

NotesWindows::NotesWindows(Factory factory, std::function<AppTheme()> theme, Restyle restyle, QObject* parent)
    : QObject(parent)
    , m_factory(std::move(factory))
    , m_theme(std::move(theme))
    , m_restyle(std::move(restyle))
{
}

NotesWindows::~NotesWindows()
{
    const QList<QPointer<QWidget>> open = m_windows.values();
    m_windows.clear();
    for (const QPointer<QWidget>& window : open)
        delete window.data();
}

void NotesWindows::open(const Task& task)
{
    if (QWidget* open = m_windows.value(task.id)) {
        open->show();
        open->raise();
        open->activateWindow();
        return;
    }
    QWidget* window = m_factory(task, m_theme());
    if (!window)
        return;
    // Closing the window forgets it; asking again makes a new one.
    window->setAttribute(Qt::WA_DeleteOnClose);
    const QUuid id = task.id;
    connect(window, &QObject::destroyed, this, [this, id] { m_windows.remove(id); });
    m_windows.insert(id, window);
    window->show();
    window->raise();
    window->activateWindow();
}

void NotesWindows::closeAll()
{
    const QList<QPointer<QWidget>> open = m_windows.values();
    for (const QPointer<QWidget>& window : open)
        if (window)
            window->close();
}

void NotesWindows::applyTheme(const AppTheme& theme)
{
    if (!m_restyle)
        return;
    for (const QPointer<QWidget>& window : std::as_const(m_windows))
        if (window)
            m_restyle(window, theme);
}
