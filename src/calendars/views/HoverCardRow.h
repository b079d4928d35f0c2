#pragma once

#include "ui/AppTheme.h"

#include <QWidget>

class HideButton;
class QVariantAnimation;

// What the timeline's rows for outside items (a calendar event, a Notion
// to-do) share: a card inset from the row's edges and a Hide button that
// fades in while the pointer is over the row. The row lays out its content
// and places the button; a click on it is the row's to handle.
class HoverCardRow : public QWidget {
public:
    bool isHovering() const { return m_hovering; }
    HideButton* hideButton() const { return m_hide; }

    void setHovering(bool hovering);

protected:
    // `animationName` names the fade, for tests to find.
    HoverCardRow(const AppTheme& theme, const QString& animationName, QWidget* parent);

    // As hovering starts or ends, before the fade runs.
    virtual void hoverChanged(bool hovering) { Q_UNUSED(hovering) }
    // The fade's progress from 0 to 1; the Hide button shows that far.
    virtual void applyHover(qreal progress);
    // The fade out has ended and the Hide button is gone.
    virtual void hoverGone() { }

    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    // The card's inset: at the sides and at the top.
    static constexpr int outerX = 6;
    static constexpr int outerTop = 4;

    AppTheme m_theme;
    HideButton* m_hide;

private:
    QVariantAnimation* m_hoverAnimation;
    bool m_hovering = false;
};
