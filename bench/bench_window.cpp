#include "autocheck.h"
#include "bench_support.h"
#include "bench_window_setup.h"
#include "code_buffer.h"
#include "editor_lines.h"
#include "listing_check.h"
#include "listing_editor.h"
#include "listing_file.h"
#include "listing_text.h"
#include "main_window.h"
#include "text_1252.h"

#include <QApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTreeWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> listingWithLastBad(int n)
{
    std::vector<std::string> lines = goodListingLines(n);
    lines.back() += "1"; // the checksum no longer matches
    return lines;
}

QString editorText(const std::vector<std::string>& lines)
{
    QString text;
    for (const std::string& line : lines) {
        if (!text.isEmpty())
            text += u'\n';
        text += fromWindows1252(line);
    }
    return text;
}

// The floor: every line's text read from the document, then the whole
// document set to black in one go. It runs on an editor of its own, so the
// window's listing and its undo history stay as the autocheck left them.
void readAndResetColours(QPlainTextEdit& editor)
{
    QTextDocument* doc = editor.document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        benchmark::DoNotOptimize(block.text());
    QTextCursor all(doc);
    all.select(QTextCursor::Document);
    QTextCharFormat black;
    black.setForeground(Qt::black);
    all.mergeCharFormat(black);
}

void windowAutocheck(benchmark::State& state, const std::vector<std::string>& lines, const char* expected)
{
    BenchWindow w;
    setEditorLines(*w.window.editor(), lines);
    ListingEditor floorEditor;
    floorEditor.document()->setUndoRedoEnabled(false);
    floorEditor.setPlainText(editorText(lines));
    floorEditor.show();
    QApplication::processEvents();

    runAgainstFloor(
        state, 1.1, [&] { w.window.runCommand(Command::StartAutocheck); }, [&] { readAndResetColours(floorEditor); });
    if (w.window.statusText().toStdString().rfind(expected, 0) != 0)
        state.SkipWithError(("unexpected status: " + w.window.statusText().toStdString()).c_str());
}

void WindowAutocheck6553Good(benchmark::State& state)
{
    windowAutocheck(state, goodListingLines(6553), "");
    if (codeLength != 65530)
        state.SkipWithError("the listing did not pass");
}
BENCHMARK(WindowAutocheck6553Good)->UseManualTime()->Unit(benchmark::kMillisecond);

void WindowAutocheck6553LastBad(benchmark::State& state)
{
    windowAutocheck(state, listingWithLastBad(6553), "Bad Data or checksum in line 6553");
}
BENCHMARK(WindowAutocheck6553LastBad)->UseManualTime()->Unit(benchmark::kMillisecond);

// Check All against its floor, the autocheck of the same lines in the same
// window: both read every line and check it, Check All also fills the panel.
void checkAllAgainstAutocheck(benchmark::State& state, const std::vector<std::string>& lines, int expectedRows)
{
    BenchWindow w;
    setEditorLines(*w.window.editor(), lines);
    runAgainstFloor(
        state, 2.0, [&] { w.window.runCommand(Command::CheckAll); },
        [&] { w.window.runCommand(Command::StartAutocheck); });
    const auto* panel = w.window.findChild<QTreeWidget*>();
    if (!panel || panel->topLevelItemCount() != expectedRows)
        state.SkipWithError("the panel does not show the expected rows");
}

void CheckAll6553Good(benchmark::State& state)
{
    checkAllAgainstAutocheck(state, goodListingLines(6553), 1); // "No bad lines"
}
BENCHMARK(CheckAll6553Good)->UseManualTime()->Unit(benchmark::kMillisecond);

void CheckAll6553LastBad(benchmark::State& state)
{
    checkAllAgainstAutocheck(state, listingWithLastBad(6553), 1);
}
BENCHMARK(CheckAll6553LastBad)->UseManualTime()->Unit(benchmark::kMillisecond);

// Every line bad (its checksum one off), each with its repairs: Check All
// against the check alone, checkListing as moltara-check --all runs it with
// repairs offered, over the same lines. For comparison: no goal is set.
void CheckAll6553AllBad(benchmark::State& state)
{
    std::vector<std::string> lines = goodListingLines(6553);
    for (std::string& line : lines)
        line += "1";
    BenchWindow w;
    setEditorLines(*w.window.editor(), lines);
    ListingOptions options;
    options.all = true;
    options.fix = FixMode::Suggest;
    std::size_t faults = 0;
    runAgainstFloor(
        state, 0, [&] { w.window.runCommand(Command::CheckAll); },
        [&] { faults = checkListing(lines, options).faults.size(); });
    const auto* panel = w.window.findChild<QTreeWidget*>();
    if (!panel || panel->topLevelItemCount() != 6553 || faults != 6553)
        state.SkipWithError("not every line is shown as bad");
}
BENCHMARK(CheckAll6553AllBad)->UseManualTime()->Unit(benchmark::kMillisecond);

// Open Text through the window's own command against setPlainText of the same text.
void LoadListing(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<std::string> lines = goodListingLines(n);
    const fs::path path = fs::temp_directory_path() / ("moltara-bench-load-" + std::to_string(n) + ".txt");
    std::ofstream(path, std::ios::binary) << listingFileText(lines);
    const QString text = editorText(lines);

    BenchWindow w;
    w.dialogs.openPath = path.string();
    ListingEditor& editor = *w.window.editor();
    int loaded = 0;
    runAgainstFloor(
        state, 1.5,
        [&] {
            w.window.runCommand(Command::OpenText);
            loaded = w.window.listingView().lineCount();
        },
        [&] { editor.setPlainText(text); });
    fs::remove(path);
    if (loaded != n)
        state.SkipWithError(
            ("Open Text refused the file: the window loads at most " + std::to_string(kMaxListingTextLines) + " lines")
                .c_str());
}
BENCHMARK(LoadListing)->Arg(6553)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
