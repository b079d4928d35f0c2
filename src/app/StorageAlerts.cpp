#include "app/StorageAlerts.h"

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
