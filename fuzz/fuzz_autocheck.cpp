#include "fuzz_check.h"
#include "listing_check.h"
#include "listing_line.h"
#include "plain_lines.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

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

// The autocheck's pass as the window runs it (the first bad line ends it),
// over the lines without a view: one verdict, a code length that fits, and a
// mark as the verdict's rules give it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    ListingOptions options;
    options.line = {(data[0] & 1) != 0, (data[0] & 2) != 0};
    std::vector<std::string> lines = editorLines(data + 1, size - 1);
    if ((data[0] & 4) != 0 && !lines.empty())
        repeat(lines, 7000 / static_cast<int>(lines.size()) + 1);

    const std::vector<std::string_view> views(lines.begin(), lines.end());
    const ListingResult result = checkListing(views, options);

    // The lines that the fast way takes at the start are right as the long way
    // reads them, with the same bytes.
    const std::size_t compared = std::min<std::size_t>(views.size(), 200);
    std::vector<uint8_t> fast(10 * compared);
    const std::size_t plain = passPlainLines(std::span(views).first(compared), 0, options.line.lineNumberCheck,
                                             fast.data());
    for (std::size_t k = 0; k < plain; ++k) {
        const LineVerdict v = checkLine(views[k], static_cast<int>(k), {options.line.lineNumberCheck, false});
        FUZZ_CHECK(v.good());
        FUZZ_CHECK(std::equal(v.bytes.begin(), v.bytes.end(), fast.begin() + static_cast<std::ptrdiff_t>(10 * k)));
    }
    const int32_t codeLength = result.codeLength;

    FUZZ_CHECK(result.faults.size() <= 1);
    FUZZ_CHECK(codeLength >= 0 && codeLength <= 65530 && codeLength % 10 == 0);
    FUZZ_CHECK(result.bytes.size() == static_cast<std::size_t>(codeLength));
    if (result.passed()) {
        FUZZ_CHECK(codeLength == 10 * static_cast<int>(lines.size()));
        return 0;
    }
    const LineFault& fault = result.faults.front();
    FUZZ_CHECK(codeLength == 10 * (fault.line - 1));
    const std::vector<std::string> checked = checkedLines(views, result);
    const std::string bad = fault.line - 1 < static_cast<int>(checked.size())
        ? checked[static_cast<std::size_t>(fault.line - 1)]
        : std::string();
    if (fault.colour == kCyan)
        FUZZ_CHECK(fault.markLength == static_cast<int>(std::to_string(readLineNumber(bad)).size()));
    else
        FUZZ_CHECK(fault.markLength == static_cast<int>(bad.size()));
    return 0;
}
