#pragma once

#include <QString>

// What the caps at the top and bottom edge of an hour grid do: one more or
// one hour less on their side. The hours they give stay within 0...24, in
// order, and a shrink never leaves fewer than four hours.
namespace expandcap {

enum class Edge { top, bottom };

struct Hours {
    int startHour = 6;
    int endHour = 23;
    friend bool operator==(const Hours&, const Hours&) = default;
};

inline constexpr int minimumHours = 4;

// The hour a cap shows: the first for the top, the end for the bottom.
int shownHour(Edge edge, Hours hours);
bool canExpand(Edge edge, Hours hours);
// At least five hours shown.
bool canShrink(Hours hours);
Hours expanded(Edge edge, Hours hours);
// Unchanged when canShrink() is false.
Hours shrunk(Edge edge, Hours hours);

// "%02d:00" on the 24-hour clock, else "12 AM", "9 AM", "12 PM", "11 PM";
// 24 reads as 0.
QString hourText(int hour, bool use24Hour);

} // namespace expandcap
