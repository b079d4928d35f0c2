#pragma once

#include "schedule/export/ScheduleExport.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class QMenu;
class QWidget;

// Asks the user where to save with the desktop's file dialog, over `parent`.
// The dialog opens in the folder of the last export, else the user's
// documents folder, else the home folder: never the process's working
// folder, where a dialog given a missing folder would open.
class FileDialogSaveChooser : public ScheduleSaveChooser {
public:
    // Shows the dialog proposing `path` (folder and name); the chosen path, or empty when cancelled.
    using Dialog = std::function<QString(QWidget* parent, const QString& path, const QString& filter)>;

    explicit FileDialogSaveChooser(QWidget* parent = nullptr, Dialog dialog = {});
    std::optional<QString> chooseSavePath(const QString& fileName, const QString& contentType) override;

    // The first of `lastFolder`, `documents` and `home` that is an existing folder.
    static QString startFolder(const QString& lastFolder, const QString& documents, const QString& home);

private:
    QPointer<QWidget> m_parent;
    Dialog m_dialog;
    QString m_lastFolder;
};

// The schedule's two export commands, "Export as PDF…" and "Export as
// CSV…". What to export is asked of `request` at the moment a command is
// chosen; the chooser and the failure message are replaceable (tests answer
// themselves). A failed write is shown to the user; a cancel is not.
class ScheduleExportActions : public QObject {
    Q_OBJECT
public:
    struct Request {
        ScheduleExport::Range range = ScheduleExport::Range::day;
        QDateTime selectedDay;
        int dayStartMinutes = 0;
        bool use24Hour = false;
        QList<Task> tasks;
        QDateTime now;
        // The first day of a week, as the schedule's header counts weeks.
        Qt::DayOfWeek firstWeekday = Qt::Monday;
    };

    ScheduleExportActions(std::function<Request()> request, QWidget* dialogParent, QObject* parent = nullptr);
    ~ScheduleExportActions() override;

    void setChooser(std::unique_ptr<ScheduleSaveChooser> chooser);
    void setFailureReporter(std::function<void(const QString& message)> report);
    // Adds the two commands, PDF first.
    void addTo(QMenu& menu);

    ScheduleExport::SaveResult exportSchedule(bool asCSV);

private:
    std::function<Request()> m_request;
    QPointer<QWidget> m_dialogParent;
    std::unique_ptr<ScheduleSaveChooser> m_chooser;
    std::function<void(const QString&)> m_reportFailure;
};
