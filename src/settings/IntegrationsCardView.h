#pragma once

#include "settings/SettingsCardHost.h"

#include <QList>
#include <QWidget>
#include <functional>

class CardRow;

// The overview of every integration. A row only opens that integration's own
// card (its flag goes on, this card's stays on, so closing it comes back
// here); it reads no integration's state. Integrations whose card this build
// does not have are not listed.
class IntegrationsCardView : public QWidget {
    Q_OBJECT
public:
    // `available` tells whether a card is built (SettingsCardRegistry::hasCard).
    IntegrationsCardView(
        const SettingsCardContext& context, std::function<bool(SettingsCard)> available, QWidget* parent = nullptr);

    // The listed rows, top to bottom, with the card each opens.
    const QList<QPair<CardRow*, SettingsCard>>& rows() const { return m_rows; }

private:
    QList<QPair<CardRow*, SettingsCard>> m_rows;
};
