#pragma once

#include "integrations/asana/AsanaManager.h"
#include "integrations/views/IntegrationCardView.h"

class AsanaManager;
struct AsanaTask;

// The Asana card of the settings panel. Disconnected: the token form and a
// short how-to. Connected: the account, a workspace picker when there are
// several, Sign Out, and the open tasks, each of which becomes a one-hour
// block starting now. Follows the client's state live.
class AsanaCardView : public IntegrationCardView {
    Q_OBJECT
public:
    struct Dependencies : IntegrationCardView::Dependencies {
        AsanaManager* asana = nullptr;
    };

    explicit AsanaCardView(const Dependencies& d, QWidget* parent = nullptr);

    // The block an Asana task becomes: an hour from `start`, "✅", linked by gid.
    static Task makeTask(const AsanaTask& item, const QDateTime& start, const QDateTime& createdAt);

    const QSet<QString>& addedGIDs() const { return addedIDs(); }
    void loadAddedGIDs() { loadAddedIDs(); }
    void addAsanaTask(const AsanaTask& item);
    void signOut();
    void connectToken();
    // The picker's choice: the selected workspace, else the first one.
    QString workspaceSelection() const;
    void setWorkspaceSelection(const QString& gid);

protected:
    void fetchOnShow() override;
    void buildDisconnected(QVBoxLayout* column) override;
    void buildConnected(QVBoxLayout* column) override;

private:
    QWidget* taskRow(const AsanaTask& item, QWidget* parent);

    AsanaManager* m_asana;
    // Kept across redraws; its rows show m_shownTasks.
    KeyedRowList* m_taskList = nullptr;
    QList<AsanaTask> m_shownTasks;
};
