#pragma once

#include "model/Task.h"
#include "ui/AppTheme.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <functional>

// The floating notes windows, one per task: asking again for a task whose
// window is open brings that window forward; closing one forgets it.
class NotesWindows : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<QWidget*(const Task& task, const AppTheme& theme)>;
    // Recolours a window the factory made.
    using Restyle = std::function<void(QWidget* window, const AppTheme& theme)>;

    NotesWindows(Factory factory, std::function<AppTheme()> theme, Restyle restyle = {}, QObject* parent = nullptr);
    // Deletes the windows still open.
    ~NotesWindows() override;

    void open(const Task& task);
    QWidget* window(const QUuid& taskID) const { return m_windows.value(taskID); }
    qsizetype count() const { return m_windows.size(); }
    // Closes every open window; each writes what was typed as it closes.
    void closeAll();
    // A new theme reaches the windows already open.
    void applyTheme(const AppTheme& theme);

private:
    Factory m_factory;
    std::function<AppTheme()> m_theme;
    Restyle m_restyle;
    QHash<QUuid, QPointer<QWidget>> m_windows;
};
