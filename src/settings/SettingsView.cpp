/*
 * Shows one settings page at a time, either the list or a card, and swaps it when
 * SettingsPanelModel reports a change. makePage builds the page and pageChanged replaces the old
 * one, at once or with a slide and fade. finishTransition brings an animation to its end state,
 * and runs before each page change and on each resize, so at most one page is leaving at a time.
 */
#include "settings/SettingsView.h"

#include "settings/SettingsCardHost.h"
#include "settings/SettingsSymbols.h"
#include "settings/panel/SettingsPanelModel.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QResizeEvent>

namespace {

// A symmetric curve, slow at both ends: halfway through the time, a page has covered half its
// distance.
QEasingCurve easeInEaseOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    return curve;
}

// Cards come and go at the trailing edge, the list at the leading edge.
int offscreenX(std::optional<SettingsCard> page, int width, Qt::LayoutDirection direction)
{
    // Left to right with width 500, a card waits at +500 and the list at -500; right to left swaps
    // the signs.
    const int trailing = direction == Qt::RightToLeft ? -width : width;
    return page ? trailing : -trailing;
}

} // namespace

SettingsView::SettingsView(
    const Dependencies& d, std::function<void()> onClose, std::function<void()> onCalendarSync, QWidget* parent)
    : QWidget(parent)
    , m_deps(d)
    , m_onClose(std::move(onClose))
    , m_onCalendarSync(std::move(onCalendarSync))
    , m_model(new SettingsPanelModel(*d.defaults, this))
{
    registerSettingsSymbols();
    setObjectName(QStringLiteral("SettingsView"));
    // Must precede makePage, which takes the page's size from the view's.
    resize(cardSize);
    m_page = makePage(m_model->page());
    connect(m_model, &SettingsPanelModel::pageChanged, this, &SettingsView::pageChanged);
}

SettingsView::~SettingsView() = default;

std::optional<SettingsCard> SettingsView::page() const { return m_model->page(); }

bool SettingsView::isTransitioning() const { return !m_transition.isNull(); }

QWidget* SettingsView::makePage(std::optional<SettingsCard> card)
{
    QWidget* page = nullptr;
    if (card) {
        SettingsCardContext context;
        context.card = *card;
        context.theme = m_deps.theme;
        context.defaults = m_deps.defaults;
        context.panel = m_model;
        context.size = pageFrame().size();
        // The page is always 500 wide, but a narrower view clips it; this tells the card how much
        // can be seen.
        context.shownWidth = qMin(cardSize.width(), width());
        context.recordUsage = m_deps.services.recordUsage;
        const SettingsCardRegistry& cards = m_deps.cards ? *m_deps.cards : SettingsCardRegistry::shared();
        page = cards.make(context);
    } else {
        page = new SettingsListPage(*m_model, m_deps.theme, m_deps.hiddenStore, m_deps.services, m_onClose);
    }
    // The view owns the page from here. Changing a widget's parent hides it, hence the explicit
    // show below.
    page->setParent(this);
    page->setGeometry(pageFrame());
    page->show();
    return page;
}

void SettingsView::pageChanged(std::optional<SettingsCard> from, std::optional<SettingsCard> to, bool animated)
{
    // Settles a transition still playing, so m_page stands in its place without an effect before
    // it becomes the leaving page.
    finishTransition();
    QWidget* leaving = m_page;
    m_page = makePage(to);
    if (!animated || m_deps.transitionMs <= 0 || !leaving) {
        // The change may come from a button on the leaving page.
        if (leaving) {
            leaving->hide();
            leaving->deleteLater();
        }
        return;
    }
    m_leaving = leaving;
    auto* group = new QParallelAnimationGroup(this);
    // Sets a page at its starting place and opacity before the group runs, so it never flashes at
    // its end position. The page owns the effect and the group owns both animations.
    const auto slide = [&](QWidget* page, int fromX, int toX, qreal fromOpacity, qreal toOpacity) {
        auto* effect = new QGraphicsOpacityEffect(page);
        effect->setOpacity(fromOpacity);
        page->setGraphicsEffect(effect);
        const int y = pageFrame().y();
        page->move(fromX, y);
        auto* move = new QPropertyAnimation(page, "pos", group);
        move->setDuration(m_deps.transitionMs);
        move->setEasingCurve(easeInEaseOut());
        move->setStartValue(QPoint(fromX, y));
        move->setEndValue(QPoint(toX, y));
        auto* fade = new QPropertyAnimation(effect, "opacity", group);
        fade->setDuration(m_deps.transitionMs);
        fade->setEasingCurve(easeInEaseOut());
        fade->setStartValue(fromOpacity);
        fade->setEndValue(toOpacity);
        group->addAnimation(move);
        group->addAnimation(fade);
    };
    const int x = pageFrame().x();
    const int distance = cardSize.width();
    // Each page uses its own side: from list to card, the list leaves to -500 while the card
    // enters from +500.
    slide(leaving, x, x + offscreenX(from, distance, layoutDirection()), 1.0, 0.0);
    slide(m_page, x + offscreenX(to, distance, layoutDirection()), x, 0.0, 1.0);
    m_transition = group;
    connect(group, &QAbstractAnimation::finished, this, &SettingsView::finishTransition);
    group->start();
}

void SettingsView::finishTransition()
{
    if (m_transition) {
        QParallelAnimationGroup* group = m_transition;
        // Cleared and disconnected before the stop, so stopping cannot lead back in here. The
        // group is deleted later because this may be running from its own finished signal.
        m_transition = nullptr;
        group->disconnect(this);
        group->stop();
        group->deleteLater();
    }
    if (m_leaving) {
        m_leaving->hide();
        m_leaving->deleteLater();
        m_leaving = nullptr;
    }
    if (m_page) {
        // An interrupted slide leaves the page partway and half faded; this puts it in place and
        // removes the opacity effect.
        m_page->setGeometry(pageFrame());
        m_page->setGraphicsEffect(nullptr);
    }
}

// At a view width of 800 the page starts at x 150; at 400 it starts at -50, cut off equally on
// both sides.
QRect SettingsView::pageFrame() const { return { (width() - cardSize.width()) / 2, 0, cardSize.width(), height() }; }

void SettingsView::resizeEvent(QResizeEvent* event)
{
    // The slide's end points were worked out for the old width, so it is ended and the page placed
    // afresh.
    finishTransition();
    // A card may keep the size it was made with; until shown it is made anew.
    if (!m_everShown && m_page && page() && event->oldSize().height() != height()) {
        QWidget* old = m_page;
        m_page = makePage(page());
        old->hide();
        old->deleteLater();
    }
}

void SettingsView::showEvent(QShowEvent* event)
{
    // From now on a resize only re-places the page, keeping what the user has done in it.
    m_everShown = true;
    QWidget::showEvent(event);
}
