#pragma once

// Every wait in a test is for an event or a state; it ends as soon as that
// comes, so its deadline only decides how long a failing test takes. Qt's
// QTRY_* macros give up after 5 s, which a loaded two-core machine
// overruns: here they wait up to waitDeadlineMs instead. Every test program
// gets this header with its kind's shared headers (cmake/pch).

#include <QSignalSpy>
#include <QTest>

namespace quorent_test {
// A deadline for one awaited event (an answer of a fake, a signal, a state).
inline constexpr int waitDeadlineMs = 30000;
} // namespace quorent_test

#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, quorent_test::waitDeadlineMs)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression)                                                                          \
    QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, quorent_test::waitDeadlineMs)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, quorent_test::waitDeadlineMs)
#undef QTRY_COMPARE_EQ
#define QTRY_COMPARE_EQ(left, right) QTRY_COMPARE_EQ_WITH_TIMEOUT(left, right, quorent_test::waitDeadlineMs)
#undef QTRY_COMPARE_NE
#define QTRY_COMPARE_NE(left, right) QTRY_COMPARE_NE_WITH_TIMEOUT(left, right, quorent_test::waitDeadlineMs)
#undef QTRY_COMPARE_LT
#define QTRY_COMPARE_LT(left, right) QTRY_COMPARE_LT_WITH_TIMEOUT(left, right, quorent_test::waitDeadlineMs)
#undef QTRY_COMPARE_LE
#define QTRY_COMPARE_LE(left, right) QTRY_COMPARE_LE_WITH_TIMEOUT(left, right, quorent_test::waitDeadlineMs)
#undef QTRY_COMPARE_GT
#define QTRY_COMPARE_GT(left, right) QTRY_COMPARE_GT_WITH_TIMEOUT(left, right, quorent_test::waitDeadlineMs)
#undef QTRY_COMPARE_GE
#define QTRY_COMPARE_GE(left, right) QTRY_COMPARE_GE_WITH_TIMEOUT(left, right, quorent_test::waitDeadlineMs)
