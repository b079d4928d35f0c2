#pragma once

#include "model/TaskManager.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QWidget;
class StoredFile;

// Tells the user when a store's file is left alone (read-only, as this
// version cannot read it in full) or cannot be written: one message per file
// and failure streak, taken away when a write goes through again.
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
    // Once the stored tasks are in: what could not be read of them, once.
    void watchTasks(TaskManager& tasks, const QString& settingsPath);

    static Message readOnlyMessage(const QString& path);
    static Message writeFailedMessage(const QString& path, const QString& error);
    // What the load of the stored tasks could not read, for the settings
    // file at `path`: what is wrong with the list's own file, how many tasks
    // (about, at least or exactly), and where what was found is kept, if
    // anything of it was.
    static Message unreadableTasksMessage(const TaskManager::LoadDamage& damage, const QString& path);

private:
    void present(const QString& path, const std::optional<Message>& message);

    Presenter m_presenter;
    QHash<QString, QPointer<QWidget>> m_boxes;
};
