// The services' set plus Qt Test.
#include "service.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
