// The views' set plus Qt Test.
#include "widgets.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
