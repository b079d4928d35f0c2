#include "app/window/DrawerGeometry.h"

#include <QtMath>
#include <algorithm>

namespace drawergeometry {

int sidePanelWidth(const ActivePanel& panel)
{
    switch (panel.kind()) {
    case ActivePanel::Kind::none:
        return 0;
    case ActivePanel::Kind::templates:
        return 480;
    case ActivePanel::Kind::week:
        return 700;
    case ActivePanel::Kind::todos:
        return 320;
    case ActivePanel::Kind::taskEditor:
    case ActivePanel::Kind::settings:
    case ActivePanel::Kind::calendarSync:
    case ActivePanel::Kind::analytics:
    case ActivePanel::Kind::history:
        return 460;
    }
    return 0;
}

int dockedWidth(const ActivePanel& panel)
{
    const int side = sidePanelWidth(panel);
    return side == 0 ? mainWidth : mainWidth + dividerWidth + side;
}

int leastSidePanelWidth(const ActivePanel& panel)
{
    if (panel.kind() == ActivePanel::Kind::week)
        return 460;
    return sidePanelWidth(panel);
}

int fittedSidePanelWidth(const ActivePanel& panel, const QRect& area)
{
    const int own = sidePanelWidth(panel);
    if (own == 0)
        return 0;
    const int room = area.width() - mainWidth - dividerWidth;
    return std::max(leastSidePanelWidth(panel), std::min(own, room));
}

int dockedWidth(const ActivePanel& panel, const QRect& area)
{
    const int side = fittedSidePanelWidth(panel, area);
    const int wanted = side == 0 ? mainWidth : mainWidth + dividerWidth + side;
    return std::min(wanted, std::max(mainWidth, area.width()));
}

int revealedSidePanelWidth(const ActivePanel& panel, const QRect& area)
{
    if (sidePanelWidth(panel) == 0)
        return 0;
    return std::max(0, dockedWidth(panel, area) - mainWidth - dividerWidth);
}

int dockedHeight(const QRect& area) { return qRound(dockedHeightShare * area.height()); }

std::optional<int> detachedRequiredWidth(const ActivePanel& panel)
{
    if (panel.kind() == ActivePanel::Kind::none || panel.kind() == ActivePanel::Kind::week)
        return std::nullopt;
    return sidePanelWidth(panel) + dividerWidth + detachedMainMinWidth;
}

QPoint dockedOrigin(const QRect& area, int width, const std::optional<SavedOrigin>& saved)
{
    const int lowestTop = maxY(area) - dockedHeight(area);
    double right = maxX(area);
    double top = area.y();
    if (saved) {
        right = std::max<double>(area.x() + width, std::min<double>(maxX(area), saved->rightEdgeX));
        top = std::max<double>(area.y(), std::min<double>(lowestTop, saved->originY));
    }
    return QPoint(qRound(right) - width, qRound(top));
}

QRect initialDockedFrame(const QRect& screen, const QRect& area)
{
    return QRect(maxX(screen), area.y(), mainWidth, dockedHeight(area));
}

QRect withWidthKeepingRightEdge(const QRect& frame, int width)
{
    return QRect(maxX(frame) - width, frame.y(), width, frame.height());
}

QRect withWidthKeepingRightEdge(const QRect& frame, int width, const QRect& area)
{
    QRect moved = withWidthKeepingRightEdge(frame, width);
    if (moved.x() < area.x())
        moved.moveLeft(area.x());
    return moved;
}

bool isRememberedDockedFrame(const QRect& frame, const QRect& area) { return maxX(frame) <= maxX(area); }

QRect defaultDetachedFrame(const QRect& visible)
{
    const QSize size = detachedDefaultSize;
    const QPoint centre(visible.x() + visible.width() / 2, visible.y() + visible.height() / 2);
    return QRect(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
}

QRect grownDetachedFrame(const QRect& frame, int required, const QRect& visible)
{
    if (frame.width() >= required)
        return frame;
    const int width = std::min(required, visible.width());
    int x = frame.x();
    if (x + width > maxX(visible))
        x = std::max(visible.x(), maxX(visible) - width);
    return QRect(x, frame.y(), width, frame.height());
}

} // namespace drawergeometry
