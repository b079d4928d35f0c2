#pragma once

#include <QList>
#include <QSet>
#include <QString>

// Which chat channels are watched, as the channel picker of the Slack and
// Discord cards shows and changes it. `monitorNone` means none; otherwise an
// empty selection means every listed channel, and a non-empty one exactly
// the ids in it (which may name channels no longer listed).
namespace chatselection {

struct Channel {
    QString id;
    QString name;
};

struct State {
    QList<Channel> channels;
    QSet<QString> selected;
    bool monitorNone = false;
};

// The channels whose name holds `search`, case-insensitively, in list order;
// the search is used as typed (spaces count). Empty search: all.
QList<Channel> filtered(const QList<Channel>& channels, const QString& search);
// Names the bulk button: true reads "Deselect All".
bool allFilteredSelected(const State& state, const QList<Channel>& filtered);
bool isMonitored(const State& state, const QString& id);

// Checking a channel always ends "none"; a selection that holds every listed
// channel is stored empty (all); unchecking the last one ends in "none".
State setChannel(const State& state, const QString& id, bool monitored);
// The bulk button: removes (allSelected) or adds the given channels.
State toggleFiltered(const State& state, const QList<Channel>& filtered, bool allSelected);

} // namespace chatselection
