#pragma once

#include <QString>
#include <QtGlobal>

namespace quietoffscreen {

inline QtMessageHandler& previous()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline void filter(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (previous())
        previous()(type, context, message);
}

} // namespace quietoffscreen

// The offscreen platform warns on every raise() and size hint it cannot
// honour; those lines would bury a real warning. Call it from init(): the
// test library installs its own handler for each test function.
inline void quietOffscreenPlatform()
{
    const QtMessageHandler old = qInstallMessageHandler(&quietoffscreen::filter);
    if (old != &quietoffscreen::filter)
        quietoffscreen::previous() = old;
}
