#pragma once

#include "platform/Clock.h"

// Makes `clock` the shared clock while it lives, so what runs on the shared
// clock (the request core's wait before a retry) runs on the test's time.
class SharedClock {
public:
    explicit SharedClock(Clock& clock) { Clock::setShared(&clock); }
    ~SharedClock() { Clock::setShared(nullptr); }
    SharedClock(const SharedClock&) = delete;
    SharedClock& operator=(const SharedClock&) = delete;
};
