#pragma once

// Drives a view's animations by hand: a test puts each running animation
// at a chosen moment instead of waiting on the wall clock.

#include <QObject>
#include <QVariantAnimation>

namespace animations {

// The animation named `name` under `root`; null when there is none.
inline QVariantAnimation* named(QObject* root, const QString& name)
{
    return root->findChild<QVariantAnimation*>(name);
}

// Puts every running animation under `root` at `ms` from its start
// (past its duration ends it, as the clock would).
inline void stepTo(QObject* root, int ms)
{
    const auto running = root->findChildren<QVariantAnimation*>();
    for (QVariantAnimation* a : running)
        if (a->state() == QAbstractAnimation::Running)
            a->setCurrentTime(qMin(ms, a->duration()));
}

inline void finish(QObject* root) { stepTo(root, 1 << 30); }

} // namespace animations
