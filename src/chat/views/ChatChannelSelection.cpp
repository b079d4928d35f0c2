#include "chat/views/ChatChannelSelection.h"

namespace chatselection {

namespace {

    QSet<QString> listedIDs(const QList<Channel>& channels)
    {
        QSet<QString> ids;
        for (const Channel& channel : channels)
            ids.insert(channel.id);
        return ids;
    }

    // Every listed channel chosen means all of them, so new channels are watched
    // too. Ids no longer listed do not count towards "every": an old id left in
    // the set must not make an unchecked channel watched.
    QSet<QString> collapsed(QSet<QString> ids, const QList<Channel>& channels)
    {
        if (channels.isEmpty())
            return ids;
        for (const Channel& channel : channels) {
            if (!ids.contains(channel.id))
                return ids;
        }
        return {};
    }

} // namespace

QList<Channel> filtered(const QList<Channel>& channels, const QString& search)
{
    if (search.isEmpty())
        return channels;
    QList<Channel> out;
    for (const Channel& channel : channels) {
        if (channel.name.contains(search, Qt::CaseInsensitive))
            out.append(channel);
    }
    return out;
}

bool allFilteredSelected(const State& state, const QList<Channel>& filtered)
{
    if (state.monitorNone)
        return false;
    if (state.selected.isEmpty() || filtered.isEmpty())
        return true;
    for (const Channel& channel : filtered) {
        if (!state.selected.contains(channel.id))
            return false;
    }
    return true;
}

bool isMonitored(const State& state, const QString& id)
{
    if (state.monitorNone)
        return false;
    return state.selected.isEmpty() || state.selected.contains(id);
}

State setChannel(const State& state, const QString& id, bool monitored)
{
    State next = state;
    QSet<QString> base = state.selected;
    if (base.isEmpty() && !state.monitorNone)
        base = listedIDs(state.channels);
    if (monitored) {
        next.monitorNone = false;
        base.insert(id);
        base = collapsed(base, state.channels);
    } else {
        base.remove(id);
        if (base.isEmpty())
            next.monitorNone = true;
    }
    next.selected = base;
    return next;
}

State toggleFiltered(const State& state, const QList<Channel>& filtered, bool allSelected)
{
    State next = state;
    QSet<QString> base = state.selected;
    if (allSelected) {
        if (base.isEmpty())
            base = listedIDs(state.channels);
        for (const Channel& channel : filtered)
            base.remove(channel.id);
        if (base.isEmpty())
            next.monitorNone = true;
    } else {
        if (base.isEmpty() && !state.monitorNone)
            base = listedIDs(state.channels);
        next.monitorNone = false;
        for (const Channel& channel : filtered)
            base.insert(channel.id);
        base = collapsed(base, state.channels);
    }
    next.selected = base;
    return next;
}

} // namespace chatselection
