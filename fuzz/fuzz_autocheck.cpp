#include "autocheck.h"
#include "code_buffer.h"
#include "fuzz_check.h"
#include "listing_line.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

class RecordingView : public ListingView {
public:
    std::vector<std::string> lines;
    bool numbersOn = true;
    int marks = 0, infos = 0, markLine = -1, markCount = -1;
    Colour markColour = 0;

    int lineCount() override { return static_cast<int>(lines.size()); }
    std::string lineText(int i) override
    {
        FUZZ_CHECK(i >= 0 && i <= lineCount());
        return i < lineCount() ? lines[static_cast<std::size_t>(i)] : std::string();
    }
    bool lineNumberCheckOn() override { return numbersOn; }
    void clearMarks() override {}
    void markRange(int i, int count, Colour colour) override
    {
        ++marks;
        markLine = i;
        markCount = count;
        markColour = colour;
    }
    void setStatus(const std::string&) override {}
    void setImageCommandsEnabled(bool) override {}
    void showInfo(const std::string&, const std::string&) override { ++infos; }
    void replaceLine(int i, const std::string& text) override
    {
        FUZZ_CHECK(i >= 0 && i < lineCount());
        lines[static_cast<std::size_t>(i)] = text;
    }
};

// Lines as an editor holds them: every line feed starts a line, empty ones included.
std::vector<std::string> editorLines(const uint8_t* data, std::size_t size)
{
    std::vector<std::string> lines;
    if (size == 0)
        return lines;
    lines.emplace_back();
    for (std::size_t k = 0; k < size; ++k) {
        if (data[k] == '\n')
            lines.emplace_back();
        else
            lines.back() += static_cast<char>(data[k]);
    }
    return lines;
}

// Repeats the listing so that long inputs reach the end of the code buffer.
void repeat(std::vector<std::string>& lines, int times)
{
    const std::vector<std::string> once = lines;
    for (int t = 1; t < times; ++t)
        lines.insert(lines.end(), once.begin(), once.end());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    RecordingView view;
    view.numbersOn = (data[0] & 1) != 0;
    autocorrectOn = (data[0] & 2) != 0;
    view.lines = editorLines(data + 1, size - 1);
    if ((data[0] & 4) != 0 && !view.lines.empty())
        repeat(view.lines, 7000 / static_cast<int>(view.lines.size()) + 1);

    runAutocheck(view);

    FUZZ_CHECK((view.marks == 1) != (view.infos == 1));
    FUZZ_CHECK(view.marks + view.infos == 1);
    FUZZ_CHECK(codeLength >= 0 && codeLength <= 65530 && codeLength % 10 == 0);
    if (view.infos == 1) {
        FUZZ_CHECK(codeLength == 10 * view.lineCount());
        return 0;
    }
    FUZZ_CHECK(codeLength == 10 * view.markLine);
    const std::string bad = view.lineText(view.markLine);
    if (view.markColour == kCyan)
        FUZZ_CHECK(view.markCount == static_cast<int>(std::to_string(readLineNumber(bad)).size()));
    else
        FUZZ_CHECK(view.markCount == static_cast<int>(bad.size()));
    return 0;
}
