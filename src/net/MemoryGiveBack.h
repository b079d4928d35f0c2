#pragma once

// Gives the pages large answers left behind back to the system, on a thread
// of its own ("quorent-trim"): a large answer is parsed on a pool thread,
// whose malloc arena keeps the pages it freed, and each refresh would add a
// step.
//
// Not between answers that come one after another: each give-back costs
// the system calls to return every free page, and the next answer faults
// them in again. So once large answers pause (or every few seconds while
// they never do).
//
// And only while the main thread waits for work: glibc's malloc_trim holds
// each arena's lock while it returns that arena's pages, the main thread's
// own arena among them and those of the answers it lets go; a main thread
// that allocated meanwhile would wait for the whole give-back, and for as
// long again when a busy machine takes the core from the trimming thread
// half way. So the give-back waits until the main thread's event loop is
// about to sleep, and begins then.

namespace net::memory {

// A large answer was let go: its pages are given back soon. Any thread.
void giveBackSoon();

} // namespace net::memory
