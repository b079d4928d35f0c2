#pragma once

#include <QString>

namespace privatefiles {
// Whether a file can be made and written in `folder` now, the folder made
// (owner-only) when it is missing: 0, or the errno of the step that failed
// (ENOSPC on a full disk, EROFS on a read-only one, ENOTDIR where a file
// stands in a folder's place). A page is written to a file without a name
// in the folder, gone as soon as it is closed.
int checkCanWrite(const QString& folder);
} // namespace privatefiles
