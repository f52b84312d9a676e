/*
 * Runs the selected benchmarks and turns their counters into Markdown table rows. The entry point
 * completes the command line, lets the library parse it and passes a reporter to the run. The
 * reporter prints the console report as results arrive, picks one run per benchmark and holds its
 * row back until the end. Which counters a benchmark set decides the kind of row: memory,
 * comparison only, or time against a goal.
 */
#include "bench_support.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// Gives -1 for a counter the run lacks; tableRow relies on that to tell the kinds of row apart.
double counter(const benchmark::BenchmarkReporter::Run& run, const char* name)
{
    const auto found = run.counters.find(name);
    return found == run.counters.end() ? -1 : static_cast<double>(found->second);
}

std::string milliseconds(double us)
{
    char text[32];
    // 999 us prints as 0.999 ms, 2500 us as 2.5 ms.
    std::snprintf(text, sizeof text, us < 1000 ? "%.3f ms" : "%.1f ms", us / 1000);
    return text;
}

std::string rowName(const benchmark::BenchmarkReporter::Run& run)
{
    // Leaves out the suffixes for iterations, repetitions and manual time, so the repetitions and
    // aggregates of one benchmark share a name such as PeakMemory/6553.
    const std::string& args = run.run_name.args;
    return run.run_name.function_name + (args.empty() ? "" : "/" + args);
}

std::string tableRow(const benchmark::BenchmarkReporter::Run& run)
{
    const std::string name = rowName(run);
    if (run.error_occurred)
        return "| " + name + " | | | | | " + run.error_message + " |";
    char text[256];
    const double ratio = counter(run, "ratio");
    const double goal = counter(run, "goal");
    // Tested before the goal: these runs set none, so the -1 would turn them into comparison rows
    // without times.
    if (counter(run, "window_mb") >= 0) {
        std::snprintf(text, sizeof text, "| %s | %.1f MB | %.1f MB | %.2f | | peak memory |", name.c_str(),
                      counter(run, "window_mb"), counter(run, "bare_qt_mb"), ratio);
        return text;
    }
    if (counter(run, "subject_mb") >= 0) {
        std::snprintf(text, sizeof text, "| %s | %.1f MB | %.1f MB | %.2f | %.1f | %s |", name.c_str(),
                      counter(run, "subject_mb"), counter(run, "floor_mb"), ratio, goal,
                      ratio <= goal ? "met" : "missed");
        return text;
    }
    // A goal of 0 marks a row measured for comparison only.
    if (goal <= 0) {
        std::snprintf(text, sizeof text, "| %s | %s | %s | %.2f | | for comparison |", name.c_str(),
                      milliseconds(counter(run, "subject_us")).c_str(), milliseconds(counter(run, "floor_us")).c_str(),
                      ratio);
        return text;
    }
    // The verdict uses the unrounded ratio: 1.204 against a goal of 1.2 prints as 1.20 but is
    // missed.
    std::snprintf(text, sizeof text, "| %s | %s | %s | %.2f | %.1f | %s |", name.c_str(),
                  milliseconds(counter(run, "subject_us")).c_str(), milliseconds(counter(run, "floor_us")).c_str(),
                  ratio, goal, ratio <= goal ? "met" : "missed");
    return text;
}

// The console's report, then the table of medians (or of the single run,
// when a benchmark runs once).
class TableReporter : public benchmark::ConsoleReporter {
public:
    // Without colours: `make bench` finds the table rows by their first characters.
    TableReporter()
        : ConsoleReporter(OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (!single && run.aggregate_name != "median" && !run.error_occurred)
                continue;
            // Only a run that passed the filter above claims the name, so a mean cannot block the
            // median, and repeated errors give one row.
            if (!reported_.insert(rowName(run)).second)
                continue;
            rows_.push_back(tableRow(run));
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const std::string& row : rows_)
            GetOutputStream() << row << "\n";
    }

private:
    std::vector<std::string> rows_;
    std::set<std::string> reported_;
};

bool hasOption(int argc, char** argv, const char* option)
{
    for (int k = 1; k < argc; ++k)
        if (std::strncmp(argv[k], option, std::strlen(option)) == 0)
            return true;
    return false;
}

} // namespace

int runBenchmarks(int argc, char** argv)
{
    std::vector<char*> args(argv, argv + argc);
    // args holds bare pointers into these two strings, so they must outlive its use.
    std::string repetitions = "--benchmark_repetitions=3";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    if (!hasOption(argc, argv, "--benchmark_repetitions")) {
        args.push_back(repetitions.data());
        args.push_back(aggregates.data());
    }
    int count = static_cast<int>(args.size());
    // Initialize takes out the options it knows and lowers count, so whatever is left after the
    // program name is unrecognised.
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
