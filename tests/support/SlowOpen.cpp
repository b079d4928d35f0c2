// A disk slow to open files, as a network home folder or a cold disk at login
// is: preloaded (LD_PRELOAD) into a test program, it holds every open and
// openat of a path under QUORENT_SLOW_OPEN_UNDER for QUORENT_SLOW_OPEN_MS
// milliseconds (3 unless set) before passing it on. Other paths open at once,
// so the program itself starts as fast as ever.

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>

namespace {

long delayMs()
{
    static const long delay = [] {
        const char* set = ::getenv("QUORENT_SLOW_OPEN_MS");
        return set && *set ? std::max(0L, std::strtol(set, nullptr, 10)) : 3L;
    }();
    return delay;
}

bool isSlow(const char* path)
{
    static const std::string under = [] {
        const char* set = ::getenv("QUORENT_SLOW_OPEN_UNDER");
        return std::string(set ? set : "");
    }();
    return !under.empty() && path && std::strncmp(path, under.c_str(), under.size()) == 0;
}

void hold(const char* path)
{
    if (!isSlow(path))
        return;
    const int saved = errno;
    const long ms = delayMs();
    timespec left { ms / 1000, (ms % 1000) * 1000000L };
    while (::nanosleep(&left, &left) != 0 && errno == EINTR) { }
    errno = saved;
}

template <typename Fn> Fn next(const char* name) { return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name)); }

// The mode argument is there only when a file may be made.
bool hasMode(int flags) { return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE; }

} // namespace

extern "C" {

__attribute__((visibility("default"))) int open(const char* path, int flags, ...)
{
    static const auto real = next<int (*)(const char*, int, ...)>("open");
    mode_t mode = 0;
    if (hasMode(flags)) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    hold(path);
    return real(path, flags, mode);
}

__attribute__((visibility("default"))) int open64(const char* path, int flags, ...)
{
    static const auto real = next<int (*)(const char*, int, ...)>("open64");
    mode_t mode = 0;
    if (hasMode(flags)) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    hold(path);
    return real(path, flags, mode);
}

__attribute__((visibility("default"))) int openat(int dir, const char* path, int flags, ...)
{
    static const auto real = next<int (*)(int, const char*, int, ...)>("openat");
    mode_t mode = 0;
    if (hasMode(flags)) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    hold(path);
    return real(dir, path, flags, mode);
}

__attribute__((visibility("default"))) int openat64(int dir, const char* path, int flags, ...)
{
    static const auto real = next<int (*)(int, const char*, int, ...)>("openat64");
    mode_t mode = 0;
    if (hasMode(flags)) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    hold(path);
    return real(dir, path, flags, mode);
}

} // extern "C"
