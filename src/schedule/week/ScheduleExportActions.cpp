/*
 * Adds the PDF and CSV export commands to a menu and runs them. Each run asks for a fresh request
 * and passes it with the chooser to ScheduleExport, which does the export and returns a result; a
 * failed one goes to the failure reporter. The default chooser proposes a folder and file name in
 * a save dialog and remembers the folder chosen.
 */
#include "schedule/week/ScheduleExportActions.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QStandardPaths>

FileDialogSaveChooser::FileDialogSaveChooser(QWidget* parent, Dialog dialog)
    : m_parent(parent)
    , m_dialog(std::move(dialog))
{
    // Only an empty function is replaced, so a dialog passed in is used as it is.
    if (!m_dialog)
        m_dialog = [](QWidget* over, const QString& path, const QString& filter) {
            return QFileDialog::getSaveFileName(over, QString(), path, filter);
        };
}

QString FileDialogSaveChooser::startFolder(const QString& lastFolder, const QString& documents, const QString& home)
{
    // isDir is false for a folder that has since been removed, so a stale last folder falls
    // through to the documents folder.
    for (const QString& folder : { lastFolder, documents })
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    return home;
}

std::optional<QString> FileDialogSaveChooser::chooseSavePath(const QString& fileName, const QString& contentType)
{
    // Any type other than the CSV one gets the PDF filter.
    const bool csv = contentType == QLatin1String(ScheduleExport::csvContentType);
    const QString folder = startFolder(
        m_lastFolder, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath());
    //: File type in the save dialog of a schedule export.
    QString filter = ScheduleExportActions::tr("CSV files (*.csv)");
    if (!csv)
        //: File type in the save dialog of a schedule export.
        filter = ScheduleExportActions::tr("PDF files (*.pdf)");
    const QString path = m_dialog(m_parent, QDir(folder).filePath(fileName), filter);
    if (path.isEmpty())
        return std::nullopt;
    // Set only after a real choice, so a cancel keeps the earlier folder. It is held in memory and
    // lasts as long as this chooser.
    m_lastFolder = QFileInfo(path).absolutePath();
    return path;
}

ScheduleExportActions::ScheduleExportActions(std::function<Request()> request, QWidget* dialogParent, QObject* parent)
    : QObject(parent)
    , m_request(std::move(request))
    , m_dialogParent(dialogParent)
    , m_chooser(std::make_unique<FileDialogSaveChooser>(dialogParent))
{
    m_reportFailure = [this](const QString& message) {
        //: Title of the message shown when an exported schedule could not be saved.
        QMessageBox::warning(m_dialogParent, tr("Export failed"), message);
    };
}

ScheduleExportActions::~ScheduleExportActions() = default;

// Takes ownership. The chooser must not be null, since exportSchedule dereferences it unchecked.
void ScheduleExportActions::setChooser(std::unique_ptr<ScheduleSaveChooser> chooser) { m_chooser = std::move(chooser); }

// An empty function turns the message off; callers of exportSchedule still get the result.
void ScheduleExportActions::setFailureReporter(std::function<void(const QString&)> report)
{
    m_reportFailure = std::move(report);
}

void ScheduleExportActions::addTo(QMenu& menu)
{
    //: Command of the schedule's export menu.
    connect(menu.addAction(tr("Export as PDF…")), &QAction::triggered, this, [this] { exportSchedule(false); });
    //: Command of the schedule's export menu.
    connect(menu.addAction(tr("Export as CSV…")), &QAction::triggered, this, [this] { exportSchedule(true); });
}

ScheduleExport::SaveResult ScheduleExportActions::exportSchedule(bool asCSV)
{
    // Asked once per run, so tasks, range and `now` all belong to the same moment.
    const Request r = m_request();
    const ScheduleExport::SaveResult result = ScheduleExport::exportSchedule(
        asCSV, r.range, r.selectedDay, r.dayStartMinutes, r.use24Hour, r.tasks, r.now, *m_chooser, r.firstWeekday);
    if (result.status == ScheduleExport::SaveResult::Status::failed && m_reportFailure) {
        //: Shown when an exported schedule could not be saved. %1: the reason.
        m_reportFailure(tr("The schedule could not be saved: %1").arg(result.error));
    }
    return result;
}
