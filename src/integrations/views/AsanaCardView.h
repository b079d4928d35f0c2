#pragma once

#include "integrations/asana/AsanaManager.h"
#include "ui/AppTheme.h"

#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QSize>
#include <QWidget>
#include <functional>

class AsanaManager;
class Clock;
class KeyedRowList;
class QVBoxLayout;
class TaskManager;
struct AsanaTask;
struct Task;

// The Asana card of the settings panel. Disconnected: the token form and a
// short how-to. Connected: the account, a workspace picker when there are
// several, Sign Out, and the open tasks, each of which becomes a one-hour
// block starting now. Follows the client's state live.
class AsanaCardView : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        AsanaManager* asana = nullptr;
        TaskManager* taskManager = nullptr;
        Clock* clock = nullptr;
        AppTheme theme;
        QSize size { 500, 625 };
        // Writing false closes the card.
        std::function<void(bool)> setShowing;
        std::function<void(const QString& event, const QMap<QString, QString>& properties)> recordUsage;
    };

    explicit AsanaCardView(const Dependencies& d, QWidget* parent = nullptr);

    // The block an Asana task becomes: an hour from `start`, "✅", linked by gid.
    static Task makeTask(const AsanaTask& item, const QDateTime& start, const QDateTime& createdAt);

    const QSet<QString>& addedGIDs() const { return m_addedGIDs; }
    void loadAddedGIDs();
    void addAsanaTask(const AsanaTask& item);
    void signOut();
    void connectToken();
    // The picker's choice: the selected workspace, else the first one.
    QString workspaceSelection() const;
    void setWorkspaceSelection(const QString& gid);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void buildDisconnected(QVBoxLayout* column);
    void buildConnected(QVBoxLayout* column);
    QWidget* taskRow(const AsanaTask& item, QWidget* parent);
    // Everything an item's row shows.
    QString rowKey(const AsanaTask& item) const;

    Dependencies m_d;
    QSet<QString> m_addedGIDs;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_contentColumn = nullptr;
    // Kept across redraws; its rows show m_shownTasks.
    KeyedRowList* m_taskList = nullptr;
    QList<AsanaTask> m_shownTasks;
};
