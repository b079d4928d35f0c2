#pragma once

#include <QObject>
#include <QSet>
#include <QUuid>

// The drawer's edit-mode selection of task ids, shared by every timeline
// section that shows part of the day.
class TaskSelection : public QObject {
    Q_OBJECT
public:
    explicit TaskSelection(QObject* parent = nullptr);

    const QSet<QUuid>& ids() const { return m_ids; }
    bool contains(const QUuid& id) const { return m_ids.contains(id); }
    void setIds(const QSet<QUuid>& ids);
    // Removes the id when present, inserts it otherwise.
    void toggle(const QUuid& id);

signals:
    void changed(const QSet<QUuid>& ids);

private:
    QSet<QUuid> m_ids;
};
