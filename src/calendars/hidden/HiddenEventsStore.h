#pragma once

#include "model/TaskNeighbours.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <optional>

class Defaults;

// One calendar event or Notion to-do the user hid from the timeline.
struct HiddenItem {
    HiddenItem() = default;
    HiddenItem(QString id, QString name, QString source, QString subtitle,
        std::optional<bool> nameIsFallback = std::nullopt, std::optional<bool> sourceIsFallback = std::nullopt)
        : id(std::move(id))
        , name(std::move(name))
        , source(std::move(source))
        , subtitle(std::move(subtitle))
        , nameIsFallback(nameIsFallback)
        , sourceIsFallback(sourceIsFallback)
    {
    }

    // An event's id, or "todo-" and a Notion to-do's id.
    QString id;
    QString name;
    QString source;
    QString subtitle;
    // For a calendar event: whether its name and its source are the row's own
    // fallbacks, stored in English and shown translated, rather than the
    // event's words (a calendar may really be named "Calendar"). Nothing for
    // a to-do, and for an event stored before this was kept.
    std::optional<bool> nameIsFallback;
    std::optional<bool> sourceIsFallback;

    QJsonObject toJson() const;
    // The four texts must be strings; a fallback mark that is not a bool
    // reads as none.
    static std::optional<HiddenItem> fromJson(const QJsonValue& value);

    friend bool operator==(const HiddenItem&, const HiddenItem&) = default;
};

// The items the user hid from the timeline, kept in the settings store.
class HiddenEventsStore : public QObject, public HiddenItemsSource {
    Q_OBJECT
public:
    static constexpr auto key = "hiddenCalendarEventIDs";

    explicit HiddenEventsStore(Defaults& defaults, QObject* parent = nullptr);
    // The settings it keeps its list in; the rows read the clock setting there.
    Defaults& defaults() const { return m_defaults; }
    ~HiddenEventsStore() override;

    static HiddenEventsStore& shared();

    // In the order they were hidden.
    const QList<HiddenItem>& items() const { return m_items; }
    // Exactly the ids of `items`.
    QSet<QString> hiddenIDs() const override { return m_hiddenIDs; }
    bool isHidden(const QString& id) const { return m_hiddenIDs.contains(id); }

    // Appends the item unless its id is already hidden (then nothing is written).
    void hide(const HiddenItem& item);
    // Removes every item with this id and writes the list, also when none was there.
    void unhide(const QString& id);
    void unhideAll();

signals:
    void itemsChanged(const QList<HiddenItem>& items);

private:
    void load();
    void save();

    Defaults& m_defaults;
    QList<HiddenItem> m_items;
    QSet<QString> m_hiddenIDs;
};
