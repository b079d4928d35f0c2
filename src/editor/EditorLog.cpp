/*
 * Defines the logging category, with debug and info off by default.
 */
#include "editor/EditorLog.h"

Q_LOGGING_CATEGORY(lcEditor, "quorent.editor", QtWarningMsg)
