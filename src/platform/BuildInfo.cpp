/*
 * Hands out the version compiled in as a macro; without it the build stops.
 */
#include "platform/BuildInfo.h"

#ifndef QUORENT_BUILD_VERSION
#error "QUORENT_BUILD_VERSION must be the project's version (src/platform/CMakeLists.txt)"
#endif

namespace buildinfo {

QString version() { return QStringLiteral(QUORENT_BUILD_VERSION); }

} // namespace buildinfo
