#pragma once

#include <QDeadlineTimer>
#include <QString>
#include <chrono>
#include <functional>

// A quit ends whatever the disk does. Once the app begins to quit, every
// wait for the disk made meanwhile (a store's last write, WriteBehind::flush)
// ends by waitLimit(); what is not saved by then is named in the log, and
// the process ends without waiting for threads still held by the disk. A
// watch ends it at the end limit in any case, should something else hold
// it, naming what the stores still had to write.
namespace quitdeadline {

using namespace std::chrono_literals;
// From the start of the quit: the waits for the disk end by then…
constexpr std::chrono::milliseconds waits = 7s;
// …and the process by then, whatever holds it.
constexpr std::chrono::milliseconds end = 8500ms;

// Starts the quit's clock and its watch, once; later calls change nothing.
void begin(std::chrono::milliseconds waitFor = waits, std::chrono::milliseconds endBy = end);
bool hasBegun();
// Forever while the app runs; the end of the quit's waits once it quits.
QDeadlineTimer waitLimit();
// Whether the quit's waits were cut short: threads may still wait for the disk.
bool ranOut();
// Ends the process with `code` at once: no destructor runs, no thread is waited for.
[[noreturn]] void endNow(int code);

// A store's report of what of it is not saved yet, for the watch: a log line
// ("[Defaults] changes may be lost: …"), or empty when everything is. Asked on
// the watch's thread; registered for as long as this lives, so a store keeps
// it as its last member (gone before the rest of it).
class UnsavedReport {
public:
    explicit UnsavedReport(std::function<QString()> report);
    ~UnsavedReport();
    UnsavedReport(const UnsavedReport&) = delete;
    UnsavedReport& operator=(const UnsavedReport&) = delete;

private:
    std::function<QString()> m_report;
};

} // namespace quitdeadline
