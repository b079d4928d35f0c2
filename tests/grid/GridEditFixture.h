#pragma once

// The task store fixture with a recording outbox, so the log shows the
// upload mark ("changed", "deleted") of each operation after its store
// change and save, and a to-do store beside it.

#include "model/SyncOutbox.h"
#include "model/TaskStoreFixture.h"
#include "todos/TodoManager.h"

class RecordingOutbox : public SyncOutbox {
public:
    explicit RecordingOutbox(QStringList& log)
        : m_log(log)
    {
    }
    void recordChanged(const QString&, const QUuid& id) override
    {
        m_log << QStringLiteral("changed");
        changed << id;
    }
    void recordDeleted(const QString&, const QUuid& id) override
    {
        m_log << QStringLiteral("deleted");
        deleted << id;
    }
    void flush(const QString&) override { }
    QList<QUuid> changed;
    QList<QUuid> deleted;

private:
    QStringList& m_log;
};

struct EditFixture {
    StoreFixture f;
    RecordingOutbox outbox { f.log };
    TodoManager todos { f.defaults, f.clock };

    explicit EditFixture(const QList<Task>& tasks = {})
        : f(tasks)
    {
        f.store->setOutbox(&outbox);
        QObject::connect(&todos, &TodoManager::listsUpdated, &todos, [this] { f.log << QStringLiteral("todo"); });
        f.log.clear();
    }
};
