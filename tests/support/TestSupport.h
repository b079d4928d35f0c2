#pragma once

#include <QStandardPaths>
#include <QString>
#include <QTest>

// With CI=true a missing outside tool fails the test; elsewhere it skips.
#define QUORENT_REQUIRE_TOOL(tool)                                                                                     \
    do {                                                                                                               \
        if (QStandardPaths::findExecutable(QStringLiteral(tool)).isEmpty()) {                                          \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))                                                   \
                QFAIL("required tool missing in CI: " tool);                                                           \
            QSKIP("tool not installed: " tool);                                                                        \
        }                                                                                                              \
    } while (false)
