// The core set plus the Qt Gui headers of the model.
#include "core.h"

#include <QColor>
#include <QGuiApplication>
#include <QMimeData>
