#pragma once

#include <QLoggingCategory>

// The task editor's lines, each starting with its component tag.
Q_DECLARE_LOGGING_CATEGORY(lcEditor)
