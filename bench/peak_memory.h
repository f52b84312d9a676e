#pragma once

#include <cstdio>
#include <sys/resource.h>

// The launchers print their peak resident memory as their last line, for bench_startup.
inline void printPeakMemory()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak_rss_kb %ld\n", usage.ru_maxrss);
}
