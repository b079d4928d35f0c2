#include "app/StorageAlerts.h"

#include "model/TaskManager.h"
#include "platform/WritableFolder.h"

#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <cerrno>
#include <cstring>

StorageAlerts::StorageAlerts(QObject* parent)
    : QObject(parent)
{
}

StorageAlerts::~StorageAlerts()
{
    for (std::thread& check : m_checks)
        check.join();
    for (const QPointer<QWidget>& box : std::as_const(m_boxes))
        if (box)
            box->close();
}

namespace {

// What an errno means for saving, in the user's words; empty where the
// system's own text is all there is to say.
QString causeOf(int code)
{
    switch (code) {
    case ENOSPC:
        //: Why the user's data cannot be saved.
        return StorageAlerts::tr("the disk is full");
    case EDQUOT:
        //: Why the user's data cannot be saved.
        return StorageAlerts::tr("your disk quota is used up");
    case EROFS:
        //: Why the user's data cannot be saved.
        return StorageAlerts::tr("the disk is mounted read-only");
    case EACCES:
    case EPERM:
        //: Why the user's data cannot be saved.
        return StorageAlerts::tr("you have no permission to write there");
    case EISDIR:
        //: Why a file of the user's data cannot be saved: a folder has the file's name.
        return StorageAlerts::tr("there is a folder in its place");
    case ENOTDIR:
        //: Why the user's data cannot be saved: a file has the name of a folder on the way to it.
        return StorageAlerts::tr("a file stands where one of its folders should be");
    default:
        return {};
    }
}

QString cannotSaveTitle()
{
    //: Title of the message shown when saving the user's data fails.
    return StorageAlerts::tr("Quorent cannot save your data");
}

// What the app does about it, and no more.
QString cannotSavePromise()
{
    //: Ends the message shown when the user's data cannot be saved.
    return StorageAlerts::tr("Your changes are kept while Quorent runs. Saving is tried again until you quit, and "
                             "once more as Quorent quits; what cannot be saved then is lost.");
}

} // namespace

StorageAlerts::Message StorageAlerts::readOnlyMessage(
    const QString& path, StoredFile::LeftAlone why, const QString& systemReason)
{
    using LeftAlone = StoredFile::LeftAlone;
    QString title;
    QString sentence;
    switch (why) {
    case LeftAlone::newerVersion:
        //: Title of the message shown when the settings file cannot be fully read by this version.
        title = tr("Your data is opened read-only");
        //: %1 is the path of the file.
        sentence = tr("%1 was written by a newer version of Quorent.").arg(path);
        break;
    case LeftAlone::unknownForm:
        //: Title of the message shown when the settings file cannot be fully read by this version.
        title = tr("Your data is opened read-only");
        //: %1 is the path of the file.
        sentence = tr("%1 is in a form this version of Quorent does not know.").arg(path);
        break;
    case LeftAlone::folder:
        //: Title of the message shown when a file of the user's data cannot be read at all.
        title = tr("Quorent cannot read your data");
        //: %1 is the path where the file should be.
        sentence = tr("Where %1 should be, there is a folder.").arg(path);
        break;
    case LeftAlone::unreadable:
        //: Title of the message shown when a file of the user's data cannot be read at all.
        title = tr("Quorent cannot read your data");
        //: %1 is the path of the file, %2 the system's reason (e.g. permission denied).
        sentence = tr("%1 cannot be read: %2.").arg(path, systemReason);
        break;
    }
    //: Follows the sentence that says why a file of the user's data is left alone.
    return { title,
        sentence + u' ' + tr("It is left as it is: changes you make now are kept until you quit but not saved.") };
}

StorageAlerts::Message StorageAlerts::writeFailedMessage(const QString& path, const StoredFile::WriteProblem& problem)
{
    const QString file = problem.path.isEmpty() ? path : problem.path;
    const QString cause = causeOf(problem.code);
    const QString sentence = cause.isEmpty()
        //: %1 is the path of the file, %2 the system's reason.
        ? tr("%1 could not be written: %2.").arg(file, problem.reason)
        //: %1 is the path of the file, %2 why in the user's words (e.g. the disk is full), %3 the system's reason.
        : tr("%1 could not be written: %2 (%3).").arg(file, cause, problem.reason);
    return { cannotSaveTitle(), sentence + u'\n' + cannotSavePromise() };
}

StorageAlerts::Message StorageAlerts::folderMessage(const QString& folder, int code, const QString& reason)
{
    const QString cause = causeOf(code);
    const QString sentence = cause.isEmpty()
        //: %1 is the path of a folder, %2 the system's reason.
        ? tr("Nothing can be saved in %1: %2.").arg(folder, reason)
        //: %1 is the path of a folder, %2 why in the user's words (e.g. the disk is full), %3 the system's reason.
        : tr("Nothing can be saved in %1: %2 (%3).").arg(folder, cause, reason);
    return { cannotSaveTitle(), sentence + u'\n' + cannotSavePromise() };
}

void StorageAlerts::logNotSaved(const StoredFile& file, bool saved)
{
    if (saved)
        return;
    if (file.isReadOnly()) {
        qCWarning(lcStorage).noquote() << QStringLiteral("[%1] changes not saved: %2 is left as it is (%3)")
                                              .arg(file.component(), file.path(), file.readOnlyReason());
        return;
    }
    const StoredFile::WriteProblem problem = file.writeProblem();
    qCWarning(lcStorage).noquote() << QStringLiteral("[%1] changes not saved: %2 could not be written: %3")
                                          .arg(file.component(), problem.path.isEmpty() ? file.path() : problem.path,
                                              problem.path.isEmpty() ? file.writeError() : problem.reason);
}

namespace {

QString fileSentence(TaskManager::LoadDamage::File problem, const QString& file)
{
    using File = TaskManager::LoadDamage::File;
    switch (problem) {
    case File::damaged:
        break;
    case File::cutShort:
        //: Shown at launch; %1 is the path of the file that holds the stored task list.
        return StorageAlerts::tr("The file holding your task list, %1, is cut short.").arg(file);
    case File::empty:
        //: Shown at launch; %1 is the path of the file that holds the stored task list.
        return StorageAlerts::tr("The file holding your task list, %1, is empty.").arg(file);
    case File::missing:
        //: Shown at launch; %1 is the path of the file that held the stored task list.
        return StorageAlerts::tr("The file holding your task list, %1, is missing.").arg(file);
    case File::folder:
        //: Shown at launch; %1 is the path where the file holding the stored task list should be.
        return StorageAlerts::tr("Where the file holding your task list should be, %1, there is a folder.").arg(file);
    case File::unopenable:
        //: Shown at launch; %1 is the path of the file that holds the stored task list.
        return StorageAlerts::tr("The file holding your task list, %1, could not be opened.").arg(file);
    }
    //: Shown at launch; %1 is the path of the file that holds the stored task list.
    return StorageAlerts::tr("The file holding your task list, %1, is damaged.").arg(file);
}

QString countSentence(const TaskManager::LoadDamage& damage)
{
    using Count = TaskManager::LoadDamage::Count;
    if (damage.unreadableTasks == 0 && damage.listUnreadable)
        //: Shown at launch when nothing of the stored task list could be read.
        return StorageAlerts::tr("The stored task list could not be read.");
    switch (damage.count) {
    case Count::exact:
        break;
    case Count::estimated:
        //: Shown at launch; %n is an estimate of how many stored tasks were lost where the file was cut short.
        return StorageAlerts::tr("About %n stored task(s) could not be read.", nullptr, damage.unreadableTasks);
    case Count::atLeast:
        //: Shown at launch; %n is how many stored tasks could not be read before the stored list breaks off.
        return StorageAlerts::tr("At least %n stored task(s) could not be read.", nullptr, damage.unreadableTasks);
    }
    //: Shown at launch; %n is how many stored tasks could not be read.
    return StorageAlerts::tr("%n stored task(s) could not be read.", nullptr, damage.unreadableTasks);
}

} // namespace

StorageAlerts::Message StorageAlerts::unreadableTasksMessage(const TaskManager::LoadDamage& damage, const QString& path)
{
    using File = TaskManager::LoadDamage::File;
    //: Title of the message shown at launch when some stored tasks could not be read.
    const QString title = tr("Some tasks could not be read");
    QString text;
    if (!damage.file.isEmpty())
        text = fileSentence(damage.fileProblem, damage.file) + QLatin1Char(' ');
    text += countSentence(damage);
    // A missing, empty or folder file left nothing of the list to keep.
    const bool nothingFound = !damage.file.isEmpty()
        && (damage.fileProblem == File::missing || damage.fileProblem == File::empty
            || damage.fileProblem == File::folder);
    if (nothingFound)
        return { title, text };
    text += QLatin1Char(' ');
    if (damage.copyKey.isEmpty())
        //: %1 is the path of the settings file.
        text += tr("They are kept unchanged in %1 and written back with every save.").arg(path);
    else
        //: %1 is the path of the settings file, %2 the key of the copy inside it.
        text += tr("An untouched copy of the stored list is kept in %1 under the key \u201c%2\u201d; adding or "
                   "changing tasks does not touch it.")
                    .arg(path, damage.copyKey);
    return { title, text };
}

void StorageAlerts::watchTasks(TaskManager& tasks, const QString& settingsPath)
{
    tasks.whenLoaded(this, [this, &tasks, settingsPath] {
        const std::optional<TaskManager::LoadDamage> damage = tasks.loadDamage();
        if (!damage)
            return;
        present(QStringLiteral("tasks:") + settingsPath, unreadableTasksMessage(*damage, settingsPath));
    });
}

void StorageAlerts::watch(StoredFile& file)
{
    const QString path = file.path();
    if (file.isReadOnly())
        present(path, readOnlyMessage(path, file.leftAloneWhy(), file.readOnlySystemReason()));
    connect(&file, &StoredFile::writeProblemChanged, this, [this, path, &file](const QString& error) {
        if (error.isEmpty())
            present(path, std::nullopt);
        else
            present(path, writeFailedMessage(path, file.writeProblem()));
    });
}

void StorageAlerts::checkFolder(StoredFile& file)
{
    const QString path = file.path();
    const QString folder = QFileInfo(path).absolutePath();
    const QPointer<StoredFile> watched(&file);
    m_checks.emplace_back([this, path, folder, watched] {
        const int code = privatefiles::checkCanWrite(folder);
        QMetaObject::invokeMethod(
            this,
            [this, path, folder, code, watched] {
                // A file left alone or a failed write has its message already.
                if (code != 0 && watched && !watched->isReadOnly() && watched->writeError().isEmpty()) {
                    const QString reason = QString::fromLocal8Bit(::strerror(code));
                    qCWarning(lcStorage).noquote() << QStringLiteral("[%1] nothing can be saved in %2: %3")
                                                          .arg(watched->component(), folder, reason);
                    present(path, folderMessage(folder, code, reason));
                }
                emit folderChecked(folder, code);
            },
            Qt::QueuedConnection);
    });
}

void StorageAlerts::present(const QString& path, const std::optional<Message>& message)
{
    if (message)
        qCInfo(lcStorage).noquote() << QStringLiteral("[StorageAlerts] showing: %1: %2")
                                           .arg(message->title, QString(message->text).replace(u'\n', u' '));
    if (m_presenter) {
        m_presenter(path, message);
        return;
    }
    if (QWidget* old = m_boxes.take(path))
        old->close();
    if (!message)
        return;
    auto* box = new QMessageBox(QMessageBox::Warning, message->title, message->title);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTextFormat(Qt::PlainText);
    box->setInformativeText(message->text);
    // The path and the system's reason are shown as they are.
    for (auto* label : box->findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::NonModal);
    box->show();
    m_boxes.insert(path, box);
}
