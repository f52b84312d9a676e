#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

// Every figure is a ratio against a floor measured in the same run: the subject
// and its floor are timed alternately, so drift on a shared machine hits both.
struct Pair {
    double subjectSeconds = 0;
    double floorSeconds = 0;
};

template <typename Work>
double secondsOf(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The mean times of subject and floor, their ratio and the goal, as counters.
inline void reportAgainstFloor(benchmark::State& state, const Pair& total, double goal)
{
    const double n = static_cast<double>(state.iterations());
    state.counters["subject_us"] = total.subjectSeconds / n * 1e6;
    state.counters["floor_us"] = total.floorSeconds / n * 1e6;
    state.counters["ratio"] = total.subjectSeconds / total.floorSeconds;
    state.counters["goal"] = goal;
}

// Runs subject and floor alternately for each benchmark iteration and reports
// both times, their ratio and the goal as counters; the benchmark's own time is the subject's.
template <typename Subject, typename Floor>
void runAgainstFloor(benchmark::State& state, double goal, Subject&& subject, Floor&& floor)
{
    Pair total;
    for (auto _ : state) {
        total.floorSeconds += secondsOf(floor);
        const double s = secondsOf(subject);
        total.subjectSeconds += s;
        state.SetIterationTime(s);
    }
    reportAgainstFloor(state, total, goal);
}

// n correct listing lines numbered from 1, as text lines without line ends.
std::vector<std::string> goodListingLines(int n);
std::string listingFileText(const std::vector<std::string>& lines);

// Runs a program (searched in PATH) with its output thrown away and waits for it; the wait status.
int runQuietly(std::vector<std::string> args);

// What one finished child process cost: wall time, processor time (user +
// system, as the kernel counted it for the child) and peak resident memory.
struct ProcessCost {
    int status = -1;
    double wallSeconds = 0;
    double processorSeconds = 0;
    long peakKb = 0;
};
ProcessCost runMeasured(std::vector<std::string> args);

// Which cost of a process a benchmark weighs against its floor's.
enum class Clock { Wall, Processor };

// Subject and floor processes run alternately, as runAgainstFloor runs work;
// the status of the subject's last run.
int runProcessesAgainstFloor(benchmark::State& state, double goal, Clock clock, const std::vector<std::string>& subject,
                             const std::vector<std::string>& floor);

// Runs a program and waits for it; its standard output, empty when it failed.
std::string runForOutput(std::vector<std::string> args);

// Runs the benchmarks the command line selects (all by default), each three
// times unless --benchmark_repetitions says otherwise, prints the medians, then
// one Markdown table row per benchmark ("| name | subject | floor | ratio |
// goal | verdict |") for `make bench` to gather. Returns main's status.
int runBenchmarks(int argc, char** argv);
