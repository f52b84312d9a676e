#pragma once

#include <chrono>
#include <ctime>

// The processor time the calling thread has used: what a page's reading
// costs, whatever else the machine is doing.
inline std::chrono::nanoseconds threadProcessorTime()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}
