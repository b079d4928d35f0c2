#pragma once

#include <QString>

namespace buildinfo {

// The version this program was built as ("1.2.0"), from the project's own.
QString version();

} // namespace buildinfo
