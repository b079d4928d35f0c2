#pragma once

#include "integrations/views/IntegrationCardView.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

// A card over one client whose listed items each become a block. It keeps
// the listed items across redraws, signs out, and draws the account box and
// the item list from the client's state; the card adds its texts, fields,
// item rows and mapping.
template <typename Client, typename Item> class IntegrationListCard : public IntegrationCardView {
public:
    // Records "integration_disconnected" for the service, then disconnects.
    void signOut()
    {
        recordDisconnect(m_usageType);
        m_client->disconnect();
    }

protected:
    // The card is named after `service` ("Trello"); its usage events name it
    // in lower case ("trello").
    IntegrationListCard(
        const QString& service, const Dependencies& d, OptionalText Task::*link, Client* client, QWidget* parent)
        : IntegrationCardView(service, service, d, link, client, parent)
        , m_client(client)
        , m_usageType(service.toLower())
    {
        addContentColumn(8, 16, 18);
        m_list = keepList([this](int row, QWidget* parent) {
            return row < m_shown.size() ? itemRow(m_shown.at(row), parent) : new QWidget(parent);
        });
    }

    Client& client() const { return *m_client; }

    // The row of an item in the list.
    virtual QWidget* itemRow(const Item& item, QWidget* parent) = 0;
    // The id (or link) that marks an item as added.
    virtual QString itemID(const Item& item) const = 0;

    // The account box with `detail` under the name, the rows `addRows` adds,
    // and Sign Out.
    void addAccount(QVBoxLayout* column, const QString& symbol, const QColor& tint, const QString& detail,
        const std::function<void(QVBoxLayout* account)>& addRows = {})
    {
        addClientAccount(
            column, symbol, tint, detail, [this] { signOut(); }, addRows);
    }

    // The list box over `items` with the client's list failure. A row is
    // drawn afresh when what `keyParts` reads of its item changes, or once
    // the item is added.
    template <typename KeyParts>
    void addItemList(
        QVBoxLayout* column, ListBox box, const QList<Item>& items, KeyParts keyParts, std::function<void()> refresh)
    {
        m_shown = items;
        box.error = m_client->fetchError();
        addListBox(column, box, m_list,
            rowKeys(m_shown,
                [this, &keyParts](const Item& item) {
                    QStringList parts = keyParts(item);
                    parts << (addedIDs().contains(itemID(item)) ? QStringLiteral("+") : QString());
                    return joinKey(parts);
                }),
            std::move(refresh));
    }

private:
    Client* m_client;
    QString m_usageType;
    // Kept across redraws; its rows show m_shown.
    KeyedRowList* m_list = nullptr;
    QList<Item> m_shown;
};
