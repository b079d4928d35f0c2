#pragma once

#include "settings/panel/SettingsCard.h"
#include "settings/panel/SettingsListRows.h"
#include "ui/AppTheme.h"

#include <QHash>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>

class Defaults;
class QVBoxLayout;
class SettingsPanelModel;

// What the settings panel hands every card it shows.
struct SettingsCardContext {
    SettingsCard card = SettingsCard::appearance;
    AppTheme theme;
    Defaults* defaults = nullptr;
    SettingsPanelModel* panel = nullptr;
    // The page's size: as wide as every page, as tall as the panel.
    QSize size;
    // How much of the page's width the panel shows: in a panel narrower than
    // the page, its middle. 0 when the page is shown whole.
    int shownWidth = 0;
    settingslist::UsageRecorder recordUsage;

    // The card's own flag, which shows it; writing false closes the card with
    // the page transition.
    bool isShowing() const;
    void setShowing(bool on) const;
    // For an overview: opens another card over this one.
    void open(SettingsCard other) const;
};

// Builds the cards the panel shows, one factory per card. A card without a
// factory gets a plain placeholder with its title, so each later card is
// one `setCard` line (see installSettingsCardViews in the app).
class SettingsCardRegistry {
public:
    using Factory = std::function<QWidget*(const SettingsCardContext&)>;

    static SettingsCardRegistry& shared();

    void setCard(SettingsCard card, Factory factory) { m_factories.insert(card, std::move(factory)); }
    bool hasCard(SettingsCard card) const { return m_factories.contains(card); }
    QWidget* make(const SettingsCardContext& context) const;

private:
    QHash<SettingsCard, Factory> m_factories;
};

// The card's title as the list and the placeholder show it.
QString settingsCardTitle(SettingsCard card);

// A card's standard face: the common header (both buttons close the card),
// then a scroll area whose content the card fills through `content()`.
class SettingsCardFrame : public QWidget {
    Q_OBJECT
public:
    SettingsCardFrame(const QString& title, const SettingsCardContext& context, QWidget* parent = nullptr);

    QVBoxLayout* content() const { return m_content; }

private:
    QVBoxLayout* m_content;
};

// The card of a part that this build does not have yet: its title and a
// note, or `body` in the note's place (a finished piece of an unfinished card).
QWidget* makeSettingsPlaceholderCard(const SettingsCardContext& context, QWidget* body = nullptr);
