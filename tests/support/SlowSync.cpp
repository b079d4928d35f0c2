// A disk that is slow to confirm: preloaded (LD_PRELOAD) into a test program
// or the app, it holds every fsync, fdatasync and sync_file_range for
// QUORENT_SLOW_SYNC_MS milliseconds (200 unless set) before passing it on, as
// a busy disk or a network home folder does; "forever" holds each for good,
// as a disk that has gone away does. With QUORENT_SYNC_LOG naming a
// file, each of those calls and each rename is added to it as one line:
//
//     sync <begin ns> <end ns> <pid> <tid> <call> <dir|file|other> <path>
//     rename <ns> <pid> <tid> <from> <to>
//
// its fields apart by tabs, times from the monotonic clock
// (std::chrono::steady_clock), the path as the kernel names the descriptor. A call with tid == pid came from a
// process's main thread. Child processes inherit both variables and log to the same file, each line written whole by
// one append.

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

long long nowNs()
{
    timespec ts {};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// The delay in milliseconds; -1 for ever.
long delayMs()
{
    static const long delay = [] {
        const char* set = ::getenv("QUORENT_SLOW_SYNC_MS");
        if (!set || !*set)
            return 200L;
        if (std::strcmp(set, "forever") == 0)
            return -1L;
        return std::max(0L, std::strtol(set, nullptr, 10));
    }();
    return delay;
}

void hold()
{
    long ms = delayMs();
    if (ms < 0) {
        for (;;)
            ::pause();
    }
    timespec left { ms / 1000, (ms % 1000) * 1000000L };
    while (ms > 0 && ::nanosleep(&left, &left) != 0 && errno == EINTR) { }
}

int logFd()
{
    static std::atomic<int> fd { -2 };
    int current = fd.load();
    if (current != -2)
        return current;
    const char* path = ::getenv("QUORENT_SYNC_LOG");
    const int opened = path && *path ? ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600) : -1;
    if (!fd.compare_exchange_strong(current, opened) && opened >= 0)
        ::close(opened);
    return fd.load();
}

void append(const std::string& line)
{
    const int fd = logFd();
    if (fd < 0)
        return;
    const int saved = errno;
    [[maybe_unused]] const ssize_t n = ::write(fd, line.data(), line.size());
    errno = saved;
}

std::string describe(int fd, const char** kind)
{
    struct stat st { };
    *kind = "other";
    if (::fstat(fd, &st) == 0)
        *kind = S_ISDIR(st.st_mode) ? "dir" : S_ISREG(st.st_mode) ? "file" : "other";
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    return n > 0 ? std::string(target, size_t(n)) : std::string("?");
}

std::string ids() { return std::to_string(::getpid()) + '\t' + std::to_string(::syscall(SYS_gettid)); }

template <typename Call> int heldSync(const char* name, int fd, Call call)
{
    const int saved = errno;
    const char* kind = nullptr;
    const std::string path = describe(fd, &kind);
    errno = saved;
    const long long begin = nowNs();
    hold();
    const int result = call();
    const int error = errno;
    append(std::string("sync\t") + std::to_string(begin) + '\t' + std::to_string(nowNs()) + '\t' + ids() + '\t' + name
        + '\t' + kind + '\t' + path + '\n');
    errno = error;
    return result;
}

template <typename Fn> Fn next(const char* name) { return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name)); }

} // namespace

extern "C" {

__attribute__((visibility("default"))) int fsync(int fd)
{
    static const auto real = next<int (*)(int)>("fsync");
    return heldSync("fsync", fd, [&] { return real(fd); });
}

__attribute__((visibility("default"))) int fdatasync(int fd)
{
    static const auto real = next<int (*)(int)>("fdatasync");
    return heldSync("fdatasync", fd, [&] { return real(fd); });
}

__attribute__((visibility("default"))) int sync_file_range(int fd, off64_t offset, off64_t nbytes, unsigned int flags)
{
    static const auto real = next<int (*)(int, off64_t, off64_t, unsigned int)>("sync_file_range");
    return heldSync("sync_file_range", fd, [&] { return real(fd, offset, nbytes, flags); });
}

__attribute__((visibility("default"))) int rename(const char* from, const char* to)
{
    static const auto real = next<int (*)(const char*, const char*)>("rename");
    const int result = real(from, to);
    if (result == 0) {
        const int saved = errno;
        append(std::string("rename\t") + std::to_string(nowNs()) + '\t' + ids() + '\t' + from + '\t' + to + '\n');
        errno = saved;
    }
    return result;
}

} // extern "C"
