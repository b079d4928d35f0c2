#pragma once

// Counts the C library's local-time conversions of this process: a local
// QDateTime's instant is found through mktime, and an instant's local time
// through localtime_r, each of which reads the zone file, so
// a path that converts once per stored task shows here as a count that grows
// with the store. Include in one source of a test program only: it replaces
// the library's functions for the whole process and hands every call on.

#include <atomic>
#include <ctime>
#include <dlfcn.h>

namespace localtimeconversions {
inline std::atomic<long> count { 0 };
} // namespace localtimeconversions

extern "C" time_t mktime(struct tm* tm) noexcept
{
    using Real = time_t (*)(struct tm*);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "mktime"));
    ++localtimeconversions::count;
    return real(tm);
}

extern "C" struct tm* localtime_r(const time_t* time, struct tm* out) noexcept
{
    using Real = struct tm* (*)(const time_t*, struct tm*);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "localtime_r"));
    ++localtimeconversions::count;
    return real(time, out);
}
