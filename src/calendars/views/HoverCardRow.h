#pragma once

#include "ui/AppTheme.h"

#include <QList>
#include <QPointer>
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
    ~HoverCardRow() override;

    // As hovering starts or ends, before the fade runs.
    virtual void hoverChanged(bool hovering) { Q_UNUSED(hovering) }
    // The fade's progress from 0 to 1; the Hide button shows that far.
    virtual void applyHover(qreal progress);
    // The fade out has ended and the Hide button is gone.
    virtual void hoverGone() { }
    // The row moved on the window (it or a list around it scrolled, or the
    // layout moved it) while its hover shows: what hangs from it follows.
    virtual void followRow() { }

    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The card's inset: at the sides and at the top.
    static constexpr int outerX = 6;
    static constexpr int outerTop = 4;

    AppTheme m_theme;
    HideButton* m_hide;

private:
    // Watches the widgets around the row for moves while its hover shows: a
    // scroll moves a list, not its rows.
    void watchAncestors(bool watch);
    // The hover follows the row, and goes once the row is scrolled partly
    // or wholly out of its list's view.
    void rowMoved();
    bool wholeInView() const;

    QVariantAnimation* m_hoverAnimation;
    bool m_hovering = false;
    QList<QPointer<QWidget>> m_watched;
};
