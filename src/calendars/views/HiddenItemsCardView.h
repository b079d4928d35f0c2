#pragma once

#include "ui/AppTheme.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class HiddenEventsStore;
class QAbstractButton;
class QLabel;
class QStackedLayout;
class QVBoxLayout;

// The settings card "Hidden Items": every hidden calendar event and Notion
// to-do with the source and time noted when it was hidden, each with
// "Unhide", and "Unhide All". Shows the store live.
class HiddenItemsCardView : public QWidget {
    Q_OBJECT
public:
    // `setShowing(false)` closes the card (the back and close buttons).
    HiddenItemsCardView(std::function<void(bool)> setShowing, int cardWidth, int cardHeight, const AppTheme& theme,
        HiddenEventsStore& store, QWidget* parent = nullptr);

    QAbstractButton* unhideAllButton() const { return m_unhideAll; }
    QAbstractButton* backButton() const { return m_back; }
    QAbstractButton* closeButton() const { return m_close; }
    // The rows on show, in order; empty in the empty state.
    QList<QWidget*> rows() const { return m_rows; }
    bool showsEmptyState() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    std::function<void(bool)> m_setShowing;
    AppTheme m_theme;
    QPointer<HiddenEventsStore> m_store;
    QAbstractButton* m_back = nullptr;
    QAbstractButton* m_unhideAll = nullptr;
    QAbstractButton* m_close = nullptr;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_empty = nullptr;
    QWidget* m_listPage = nullptr;
    QVBoxLayout* m_list = nullptr;
    QList<QWidget*> m_rows;
};
