#pragma once

#include "model/TaskManager.h"
#include "platform/StoredFile.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

class QWidget;

// Tells the user when a store's file is left alone (read-only, as this
// version cannot read it in full) or cannot be written, and why: one message
// per file and failure streak, taken away when a write goes through again.
class StorageAlerts : public QObject {
    Q_OBJECT
public:
    struct Message {
        QString title;
        QString text;
    };
    // Shows the message for the file at `path`, or takes it away (nothing).
    using Presenter = std::function<void(const QString& path, const std::optional<Message>& message)>;

    // Without a presenter, messages are non-modal message boxes.
    explicit StorageAlerts(QObject* parent = nullptr);
    ~StorageAlerts() override;

    void setPresenter(Presenter presenter) { m_presenter = std::move(presenter); }
    void watch(StoredFile& file);
    // Finds out, off the main thread, whether anything can be saved in the
    // folder of `file` (a full or read-only disk) and says so at once, not
    // only at the first change; folderChecked() follows.
    void checkFolder(StoredFile& file);
    // Once the stored tasks are in: what could not be read of them, once.
    void watchTasks(TaskManager& tasks, const QString& settingsPath);

    static Message readOnlyMessage(const QString& path, StoredFile::LeftAlone why, const QString& systemReason);
    // `problem` is the failed write of the file at `path` (or of a file beside it).
    static Message writeFailedMessage(const QString& path, const StoredFile::WriteProblem& problem);
    // Nothing can be saved in `folder`: `code` is the errno, `reason` the system's text.
    static Message folderMessage(const QString& folder, int code, const QString& reason);
    // Logs what of `file` is still not saved (a write of the store just
    // returned `saved`): at quit, when no further try comes.
    static void logNotSaved(const StoredFile& file, bool saved);
    // What the load of the stored tasks could not read, for the settings
    // file at `path`: what is wrong with the list's own file, how many tasks
    // (about, at least or exactly), and where what was found is kept, if
    // anything of it was.
    static Message unreadableTasksMessage(const TaskManager::LoadDamage& damage, const QString& path);

signals:
    // A check of checkFolder() is done: `code` is 0, or the errno that keeps
    // anything from being saved in `folder`.
    void folderChecked(const QString& folder, int code);

private:
    void present(const QString& path, const std::optional<Message>& message);

    Presenter m_presenter;
    QHash<QString, QPointer<QWidget>> m_boxes;
    std::vector<std::thread> m_checks;
};
