#include "ui/OwnedDialogs.h"

#include <QApplication>
#include <QWidget>

namespace owneddialogs {

QWidget* ownerWindow(QWidget* from)
{
    if (from && from->window()->isVisible())
        return from->window();
    QWidget* active = QApplication::activeWindow();
    return active && active->isVisible() ? active : nullptr;
}

void stayOnTopWith(QWidget* dialog, const QWidget* owner)
{
    if (!owner)
        return;
    const bool onTop = owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop)
        dialog->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
}

void bringForward(QWidget* dialog)
{
    dialog->raise();
    dialog->activateWindow();
}

} // namespace owneddialogs
