#include "bench_support.h"
#include "bench_window_setup.h"
#include "listing_file.h"
#include "page_session.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace {

const std::string kPage = MOLTARA_OCR_FIXTURES "/page.png";

// Runs an event loop, as the program's own does, until done() holds; looked
// at every 5 ms without keeping a processor busy.
template <typename Done>
void runEventLoopUntil(Done done)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done())
            loop.quit();
    });
    poll.start(5);
    if (!done())
        loop.exec();
}

// Opens the page in the window and runs the event loop until its lines are in the editor.
void recogniseInWindow(MainWindow& window)
{
    window.openListingFile(kPage);
    runEventLoopUntil([&] { return !window.pageSession().isRecognising(); });
}

// The longest wait between two ticks of a 10 ms timer while work runs, in microseconds.
template <typename Running>
double longestTickGap(Running running)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    qint64 longest = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    ticks.start(10);
    runEventLoopUntil([&] { return !running(); });
    return static_cast<double>(longest) / 1000.0;
}

// The window's recognition of one page against moltara-check reading the same page.
void WindowRecognisePage(benchmark::State& state)
{
    BenchWindow w;
    runAgainstFloor(
        state, 1.1, [&] { recogniseInWindow(w.window); },
        [&] {
            runQuietly({MOLTARA_CHECK, "-q", kPage});
        });
    if (w.window.listingView().lineCount() != 8)
        state.SkipWithError("the page did not give its eight lines");
}
BENCHMARK(WindowRecognisePage)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

// The event loop's longest wait while a page is recognised, against the 100 ms
// it may take; the same timer's longest wait with the window idle is shown beside.
void EventLoopGapDuringRecognition(benchmark::State& state)
{
    BenchWindow w;
    constexpr double kLimitUs = 100000;
    double gap = 0;
    double idle = 0;
    for (auto _ : state) {
        w.window.openListingFile(kPage);
        QElapsedTimer took;
        took.start();
        gap = std::max(gap, longestTickGap([&] { return w.window.pageSession().isRecognising(); }));
        const qint64 ms = took.elapsed();
        took.restart();
        idle = std::max(idle, longestTickGap([&] { return took.elapsed() < ms; }));
        state.SetIterationTime(gap / 1e6);
    }
    state.counters["subject_us"] = gap;
    state.counters["floor_us"] = kLimitUs;
    state.counters["idle_gap_us"] = idle;
    state.counters["ratio"] = gap / kLimitUs;
    state.counters["goal"] = 1.0;
}
BENCHMARK(EventLoopGapDuringRecognition)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
