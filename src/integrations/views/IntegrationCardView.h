#pragma once

#include "integrations/views/IntegrationCardParts.h"
#include "model/OptionalText.h"
#include "ui/AppTheme.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class Clock;
class IntegrationPasteField;
class KeyedRowList;
class QAbstractButton;
class QCheckBox;
class QLabel;
class QVBoxLayout;
class TaskManager;
struct Task;
namespace integrations {
class ServiceManager;
}

// What the service cards whose items become blocks share: the frame (header
// with its close button, a scrolling column), the content drawn anew from the
// client's state, the lists kept across redraws, the items already added, and
// the sections every such card shows (connect box, account box, item list,
// filter box). A card keeps its own texts, fields and item rows; its parts
// are named "<prefix>…" ("AsanaConnectButton").
class IntegrationCardView : public QWidget {
    Q_OBJECT
public:
    // What every such card is given; a card's own Dependencies add its client.
    struct Dependencies {
        TaskManager* taskManager = nullptr;
        Clock* clock = nullptr;
        AppTheme theme;
        QSize size { 500, 625 };
        // Writing false closes the card.
        std::function<void(bool)> setShowing;
        std::function<void(const QString& event, const QMap<QString, QString>& properties)> recordUsage;
    };

    // The ids (or links) of the items already on the board.
    const QSet<QString>& addedIDs() const { return m_added; }
    // Reads them from the task board afresh.
    void loadAddedIDs();

protected:
    // `link` is the member of a task that holds the item it came from. The
    // card follows `client`, when given, and shows its connect box until it
    // connects.
    IntegrationCardView(const QString& prefix, const QString& title, const Dependencies& d, OptionalText Task::*link,
        integrations::ServiceManager* client, QWidget* parent);

    const AppTheme& theme() const { return m_base.theme; }
    Clock& clock() const { return *m_base.clock; }
    TaskManager& taskStore() const { return *m_base.taskManager; }
    // Where the sections of the content being drawn belong.
    QWidget* content() const { return m_content; }
    // The card's column, under the header.
    QVBoxLayout* frameColumn() const { return m_frameColumn; }
    // The scrolling column under what the frame holds so far, inset `top` and
    // `bottom`; `spacing` between the sections drawn into it.
    void addContentColumn(int top, int bottom, int spacing);
    // A list whose rows `makeRow` draws, kept across redraws.
    KeyedRowList* keepList(std::function<QWidget*(int row, QWidget* parent)> makeRow);

    // Coming into view reads the added items afresh, redraws, then asks the
    // client for what the card lacks.
    void showEvent(QShowEvent* event) override;
    virtual void fetchOnShow() = 0;

    // Draws the content afresh with build().
    void rebuild();
    // The connect box while the client is not connected, else the rest.
    virtual void build(QVBoxLayout* column);
    virtual void buildDisconnected(QVBoxLayout*) { }
    virtual void buildConnected(QVBoxLayout*) { }
    // Redraws on each change of `client` but the ones quietly() makes, and
    // fetches as on showing when its stored sign-in arrives meanwhile.
    template <typename Client> void followClient(Client* client)
    {
        fetchWhenSignInArrives(this, client, [this] { fetchOnShow(); });
        connect(client, &Client::stateChanged, this, [this] {
            if (!m_quiet)
                rebuild();
        });
    }
    // Runs `change` without redrawing: a typed field keeps its focus.
    void quietly(const std::function<void()>& change);

    void recordUsage(const QString& event, const QMap<QString, QString>& properties = {}) const;
    // "integration_disconnected" for the service `type`.
    void recordDisconnect(const QString& type) const;
    // Puts `task` on the board, marks `id` added, records `event`, redraws.
    void addBlock(
        const Task& task, const QString& id, const QString& event, const QMap<QString, QString>& properties = {});

    // --- Sections -----------------------------------------------------------
    // The connect box: `title` over `howTo`; returns its column for the fields.
    QVBoxLayout* addConnectBox(QVBoxLayout* column, const QString& title, const QString& howTo);
    // A token field "<prefix><name>" captioned `caption`, showing `value`.
    IntegrationPasteField* addPasteField(
        QVBoxLayout* form, const QString& caption, const QString& name, const QString& value);
    // A token field as above whose pasted value goes to `store` on `client`.
    template <typename C, typename Owner>
    void addPasteField(QVBoxLayout* form, const QString& caption, const QString& name, const QString& value, C* client,
        void (Owner::*store)(const QString&))
    {
        addPasteField(form, caption, name, value, client, [client, store](const QString& v) { (client->*store)(v); });
    }
    void addPasteField(QVBoxLayout* form, const QString& caption, const QString& name, const QString& value,
        QObject* client, const std::function<void(const QString&)>& store);
    // The failure of the last check, if any, then the Connect row.
    QAbstractButton* addConnectRow(QVBoxLayout* form, const std::optional<QString>& error, bool ready, bool verifying,
        const QString& connectText, const QString& verifyingText);
    // The client's failure of the last check, if any, then the Connect row
    // ("Verifying…" while the client checks), enabled once `ready`; a click
    // calls `connectNow`.
    void addConnectRow(QVBoxLayout* form, bool ready, const std::function<void()>& connectNow);
    void addHowTo(QVBoxLayout* column, const QStringList& steps);

    // The client's account box: the tile, its account name (or "Connected",
    // or the service's name after a failed request) over `detail`, the badge
    // of the link; the rows `addRows` adds, then the Sign Out row calling
    // `signOut`.
    void addClientAccount(QVBoxLayout* column, const QString& symbol, const QColor& tint, const QString& detail,
        const std::function<void()>& signOut, const std::function<void(QVBoxLayout* account)>& addRows = {});
    // The account box: the service's tile, the name "<prefix>AccountName" over
    // `detail`, the badge, and a divider. The card adds its own rows and the
    // Sign Out row to the returned column.
    QVBoxLayout* addAccountBox(QVBoxLayout* column, const QString& symbol, const QColor& tint, const QString& name,
        const QString& detail, IntegrationLink link);
    QAbstractButton* addSignOutRow(QVBoxLayout* account);

    // What a card's list box shows besides its rows.
    struct ListBox {
        QString title;
        bool busy = false;
        QString spinnerName;
        QString refreshTip;
        std::optional<QString> error;
        // Said under the head while the list lacks items the service has
        // (it was cut at a limit).
        std::optional<QString> notice;
        // Shown when there are no rows and nothing loads.
        QString emptyText;
    };
    // The list box: the head with its refresh (calling `refresh`), the
    // failure line, the notice, then `list` over `keys`, or the empty line unless the
    // list failed. Returns whether there are rows.
    bool addListBox(QVBoxLayout* column, const ListBox& box, KeyedRowList* list, const QStringList& keys,
        std::function<void()> refresh);
    // One key a row from `key`, for `items`.
    template <typename T, typename Key> static QStringList rowKeys(const QList<T>& items, Key key)
    {
        QStringList keys;
        keys.reserve(items.size());
        for (const T& item : items)
            keys << key(item);
        return keys;
    }
    // The parts of a row's key joined into one.
    static QString joinKey(const QStringList& parts);

    bool showsFilter() const { return m_showFilter; }
    // Opens or closes the filter box and brings it into view.
    void toggleFilter();
    // The filter box "<prefix>FilterBox" titled `title`; `countText` in its
    // chip while any of its items is `chosen`. Returns its column, after a
    // divider, while it is open; else null.
    QVBoxLayout* addFilterBox(QVBoxLayout* column, const QString& title, qsizetype chosen, const QString& countText,
        int chipPadding = 7, Qt::Alignment chipAlignment = {});
    // The filter box over `items` (id, name), none without items: titled
    // `title`, `countText` in its chip; open, a check box "<prefix><name>" an
    // item, ticked while the item shows under what `chosen` reads. A click
    // hands the choice it makes to `store`.
    QList<QCheckBox*> addFilter(QVBoxLayout* column, const QString& title, const QString& countText,
        const QList<QPair<QString, QString>>& items, const QString& name, const std::function<QSet<QString>()>& chosen,
        const std::function<void(const QSet<QString>&)>& store);

    // A row of an item list "<prefix><name>", holding `id` in `property`:
    // the mark `makeMark` draws, 20 points wide, the texts `fillTexts` adds,
    // then the tick once the item is added, else the add button (tooltip
    // `addTip`) calling `add`.
    QWidget* makeItemRow(const QString& name, const char* property, const QString& id,
        const std::function<QLabel*(QWidget* row)>& makeMark,
        const std::function<void(QVBoxLayout* texts, QWidget* row)>& fillTexts, const QString& addTip,
        const std::function<void()>& add, QWidget* parent);
    // An item's usual texts: `over` small in the accent, `title` (named
    // "<prefix><titleName>", two lines at most), then `under` small.
    void addItemTexts(QVBoxLayout* texts, const std::optional<QString>& over, const QString& title,
        const QString& titleName, const std::optional<QString>& under, QWidget* row);

private:
    QString m_prefix;
    Dependencies m_base;
    integrations::ServiceManager* m_client;
    OptionalText Task::*m_link;
    QSet<QString> m_added;
    QVBoxLayout* m_frameColumn = nullptr;
    QVBoxLayout* m_contentColumn = nullptr;
    QWidget* m_content = nullptr;
    int m_spacing = 18;
    QList<KeyedRowList*> m_lists;
    bool m_quiet = false;
    bool m_showFilter = false;
};
