#pragma once

#include "settings/panel/SettingsCard.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QUrl>
#include <functional>

class SettingsPanelModel;

// One row of the settings list that opens a card.
struct SettingsListRow {
    SettingsCard card;
    // Symbol name drawn at the left.
    QString icon;
    // The "section" of the usage event the row records; empty: no event.
    QString section;

    friend bool operator==(const SettingsListRow&, const SettingsListRow&) = default;
};

namespace settingslist {

using UsageRecorder = std::function<void(const QString& name, const QMap<QString, QString>& properties)>;

// The list's groups of card rows, top to bottom.
const QList<QList<SettingsListRow>>& groups();

// A row's click: the card's flag goes on (the page slides), then the row's
// usage event is recorded.
void open(SettingsPanelModel& panel, const SettingsListRow& row, const UsageRecorder& recordUsage);

// The privacy switch, moved by the user: the choice is stored first, so the
// opt-in event is recorded by a collector that now collects.
void changeOptIn(bool on, const std::function<void(bool)>& setOptIn, const UsageRecorder& recordUsage);

// A page of the product web site: "/faq" and the like.
QUrl helpPage(const QString& path);

} // namespace settingslist
