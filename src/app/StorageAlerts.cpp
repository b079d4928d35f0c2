#include "app/StorageAlerts.h"

#include "model/TaskManager.h"
#include "platform/StoredFile.h"

#include <QLabel>
#include <QMessageBox>

StorageAlerts::StorageAlerts(QObject* parent)
    : QObject(parent)
{
}

StorageAlerts::~StorageAlerts()
{
    for (const QPointer<QWidget>& box : std::as_const(m_boxes))
        if (box)
            box->close();
}

StorageAlerts::Message StorageAlerts::readOnlyMessage(const QString& path)
{
    //: Title of the message shown when the settings file cannot be fully read by this version.
    return { tr("Your data is opened read-only"),
        //: %1 is the path of the file. Shown when the file comes from a newer version or is in an unknown form.
        tr("%1 was written by a newer version of Quorent or is in a form this version does not know. It is left "
           "as it is: changes you make now are kept until you quit but not saved.")
            .arg(path) };
}

StorageAlerts::Message StorageAlerts::writeFailedMessage(const QString& path, const QString& error)
{
    //: Title of the message shown when saving the user's data fails.
    return { tr("Quorent cannot save your data"),
        //: %1 is the path of the file, %2 the system's reason (e.g. no space left).
        tr("%1 could not be written: %2\nYour changes are kept, and saving is tried again.").arg(path, error) };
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
        present(path, readOnlyMessage(path));
    connect(&file, &StoredFile::writeProblemChanged, this, [this, path](const QString& error) {
        if (error.isEmpty())
            present(path, std::nullopt);
        else
            present(path, writeFailedMessage(path, error));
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
