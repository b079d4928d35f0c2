// The views' set plus Qt Test.
#include "widgets.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Generous deadlines for QTRY_* (tests/ is on every test program's include path).
#include "support/Waits.h"
