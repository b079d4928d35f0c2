#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <optional>

class QWidget;

// Lets the window hosting a view be dragged by its background, while the
// view says so. The flag lives on the window (a dynamic property); each
// change is applied one event-loop turn later, so a view that is placed in
// its window by then applies it, and the last change of a turn wins. A
// press on the host that no control took, followed by a drag, moves the
// window: through the desktop's own window move where there is one, else
// the window follows the pointer. A plain click moves nothing and leaves
// the window manager out of it.
class WindowMovabilityController : public QObject {
    Q_OBJECT
public:
    static constexpr auto windowProperty = "movableByWindowBackground";

    explicit WindowMovabilityController(QWidget* host);

    void setMovable(bool movable);
    static bool isMovableByWindowBackground(const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_host;
    // Where a press on the background was, until it becomes a drag.
    std::optional<QPoint> m_pressGlobal;
    // Where the pointer holds the window, while it follows the pointer.
    std::optional<QPoint> m_grabOffset;
};
