#pragma once

#include "settings/SettingsListPage.h"
#include "settings/panel/SettingsCard.h"
#include "ui/AppTheme.h"

#include <QPointer>
#include <QSize>
#include <QWidget>
#include <functional>
#include <optional>

class Defaults;
class HiddenEventsStore;
class QParallelAnimationGroup;
class SettingsCardRegistry;
class SettingsPanelModel;

// The drawer's settings panel: the list, or the one card the stored card
// flags select, 500 wide, centred across whatever space the panel gets and
// standing from its top to its bottom. A card enters from the
// trailing edge and the list from the leading edge, both fading, when the
// flag changed through the panel; other changes swap the page at once.
class SettingsView : public QWidget {
    Q_OBJECT
public:
    // A page's width, and its height until the panel is laid out.
    static constexpr QSize cardSize { 500, 625 };
    static constexpr int transitionMs = 350;

    struct Dependencies {
        Defaults* defaults = nullptr;
        AppTheme theme;
        // May be null: the Hidden Items row then shows no badge.
        HiddenEventsStore* hiddenStore = nullptr;
        // Null: the shared registry.
        const SettingsCardRegistry* cards = nullptr;
        SettingsListServices services;
        int transitionMs = SettingsView::transitionMs;
    };

    // `onClose` runs from the list's close button; `onCalendarSync` is kept
    // for the creator but never run: the calendar sync page opens inside the
    // panel through its card flag.
    SettingsView(const Dependencies& dependencies, std::function<void()> onClose,
        std::function<void()> onCalendarSync = {}, QWidget* parent = nullptr);
    ~SettingsView() override;

    SettingsPanelModel& model() const { return *m_model; }
    std::optional<SettingsCard> page() const;
    // The page shown, or the one entering while a transition plays.
    QWidget* currentPage() const { return m_page; }
    bool isTransitioning() const;
    // Where the pages stand: 500 wide, centred across the view, as tall as
    // the view from its top. Content starts at the top of a tall drawer, and
    // the list and the cards' scroll areas use all its height.
    QRect pageFrame() const;

    QSize sizeHint() const override { return cardSize; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makePage(std::optional<SettingsCard> card);
    void pageChanged(std::optional<SettingsCard> from, std::optional<SettingsCard> to, bool animated);
    void finishTransition();

    Dependencies m_deps;
    std::function<void()> m_onClose;
    std::function<void()> m_onCalendarSync;
    SettingsPanelModel* m_model;
    QPointer<QWidget> m_page;
    QPointer<QWidget> m_leaving;
    QPointer<QParallelAnimationGroup> m_transition;
    // Until first shown, a page holds nothing of the user's yet: one made
    // before the panel was laid out is made again at the height it got.
    bool m_everShown = false;
};
