#pragma once

#include "integrations/asana/AsanaManager.h"
#include "integrations/views/IntegrationListCard.h"

class AsanaManager;
struct AsanaTask;

// The Asana card of the settings panel. Disconnected: the token form and a
// short how-to. Connected: the account, a workspace picker when there are
// several, Sign Out, and the open tasks, each of which becomes a one-hour
// block starting now. Follows the client's state live.
class AsanaCardView : public IntegrationListCard<AsanaManager, AsanaTask> {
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
    void connectToken();
    // The picker's choice: the selected workspace, else the first one.
    QString workspaceSelection() const;
    void setWorkspaceSelection(const QString& gid);

protected:
    void fetchOnShow() override;
    void buildDisconnected(QVBoxLayout* column) override;
    void buildConnected(QVBoxLayout* column) override;
    QWidget* itemRow(const AsanaTask& item, QWidget* parent) override;
    QString itemID(const AsanaTask& item) const override { return item.id; }

private:
    void addWorkspacePicker(QVBoxLayout* account);
};
