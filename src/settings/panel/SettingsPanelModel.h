#pragma once

#include "settings/panel/SettingsCard.h"

#include <QObject>
#include <optional>

class Defaults;

// Which page the settings panel shows, read from the card flags alone: the
// first card of the order whose flag is on, or the list. Opening and closing
// a card write its flag; a flag changed anywhere else (another panel, a
// card of another subsystem) is followed too. Only changes made through this
// model animate; any other change swaps the page at once.
class SettingsPanelModel : public QObject {
    Q_OBJECT
public:
    enum class Transition { animated, immediate };

    explicit SettingsPanelModel(Defaults& defaults, QObject* parent = nullptr);

    Defaults& defaults() const { return m_defaults; }
    // Nothing while the list is shown.
    std::optional<SettingsCard> page() const { return m_page; }
    bool isShowing(SettingsCard card) const;
    // Writes the card's flag; the page that results slides in when animated.
    void setShowing(SettingsCard card, bool on, Transition transition = Transition::animated);

signals:
    // After the page changed; `animated` when the change came through setShowing.
    void pageChanged(std::optional<SettingsCard> from, std::optional<SettingsCard> to, bool animated);

private:
    void settingChanged(const QString& key);

    Defaults& m_defaults;
    std::optional<SettingsCard> m_page;
    bool m_animateNext = false;
};
