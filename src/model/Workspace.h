#pragma once

#include <QUrl>

// Opens a local file with its default application, or a web link in the
// browser. Other schemes are refused, as links often come from outside.
// False when the URL was refused or nothing could open it.
bool openInWorkspace(const QUrl& url);
