#include "ui/WrappingToolTips.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <algorithm>

namespace {
// About sixty characters a line: long enough for a sentence, short enough to read.
constexpr int wrapChars = 60;
}

WrappingToolTips::WrappingToolTips(QObject* parent)
    : QObject(parent)
{
}

void WrappingToolTips::install()
{
    auto* filter = new WrappingToolTips(qApp);
    qApp->installEventFilter(filter);
}

int WrappingToolTips::wrapWidth(const QLabel& label)
{
    return label.fontMetrics().horizontalAdvance(QLatin1Char('x')) * wrapChars;
}

bool WrappingToolTips::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Resize:
    case QEvent::Move:
        break;
    default:
        return false;
    }
    // Qt's tooltip label: shown once, then given each new text in place.
    if (m_fitting || !watched->inherits("QTipLabel"))
        return false;
    auto* label = qobject_cast<QLabel*>(watched);
    if (label && (event->type() == QEvent::Show || label->isVisible()))
        fit(*label);
    return false;
}

void WrappingToolTips::fit(QLabel& label)
{
    m_fitting = true;
    QScreen* screen = QGuiApplication::screenAt(label.geometry().center());
    if (!screen)
        screen = label.screen();
    const QRect area = screen ? screen->availableGeometry() : QRect();

    int widest = wrapWidth(label);
    if (area.isValid())
        widest = std::min(widest, area.width());
    if (label.width() > widest) {
        // Qt wraps plain text only when it is wider than the whole screen.
        label.setWordWrap(true);
        label.resize(widest, label.heightForWidth(widest));
    }
    if (area.isValid()) {
        QRect frame = label.geometry();
        frame.moveLeft(std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() + 1 - frame.width())));
        frame.moveTop(std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height())));
        if (frame.topLeft() != label.pos())
            label.move(frame.topLeft());
    }
    m_fitting = false;
}
