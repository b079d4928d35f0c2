// The services' set plus Qt Test.
#include "service.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Generous deadlines for QTRY_* (tests/ is on every test program's include path).
#include "support/Waits.h"
