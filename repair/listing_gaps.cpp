#include "listing_gaps.h"

#include "listing_line.h"

#include <string>

namespace {

bool wrongNumber(const LineFault& fault)
{
    return fault.message.rfind("*** Wrong line number in line ", 0) == 0;
}

// How many places ahead of its position line i's number stands.
int offsetOf(std::span<const std::string_view> lines, int i)
{
    return readLineNumber(lines[static_cast<std::size_t>(i)]) - (i + 1);
}

std::string places(int n)
{
    return n == 1 ? "one place" : std::to_string(n) + " places";
}

std::string standing(int offset)
{
    if (offset == 0)
        return "in place again";
    return offset > 0 ? places(offset) + " early" : places(-offset) + " late";
}

// The gap at line i (from 0), where the numbers go from shift places off to offset.
std::string gapMessage(int i, int shift, int offset)
{
    const std::string line = std::to_string(i + 1);
    if (offset < shift) {
        const int extra = shift - offset;
        // The line too many may be this one (a blank line, say) or one before it.
        return (extra == 1 ? std::string("A line") : std::to_string(extra) + " lines") + " too many up to line " + line
            + ": the lines from it on stand " + standing(offset);
    }
    const int first = i + 1 + shift; // the first number missing
    const int last = i + offset;
    if (i == 0)
        return "The listing starts at line " + std::to_string(last + 1) + ": "
            + (first == last ? "line 1" : "lines 1 to " + std::to_string(last)) + " missing";
    if (first == last)
        return "Line " + std::to_string(first) + " missing: the lines after it stand " + standing(offset);
    return "Lines " + std::to_string(first) + " to " + std::to_string(last) + " missing: the lines after them stand "
        + standing(offset);
}

bool flagged(const std::vector<bool>& notes, int i)
{
    const auto at = static_cast<std::size_t>(i);
    return at < notes.size() && notes[at];
}

// Line i checked as if its number were right, with the notes a check gives a recognised line.
void checkInPlace(std::span<const std::string_view> lines, int i, const ListingOptions& options,
                  std::vector<LineFault>& faults)
{
    CheckOptions numberIgnored = options.line;
    numberIgnored.lineNumberCheck = false;
    const std::string_view text = lines[static_cast<std::size_t>(i)];
    LineVerdict v = checkLine(text, i, numberIgnored);
    if (flagged(options.doubtful, i))
        doubtReading(i, v);
    if (flagged(options.textAfterChecksum, i))
        textAfterChecksum(i, text, v);
    if (!v.good())
        faults.push_back({i + 1, v.message, v.colour, v.markLength});
}

} // namespace

void gatherLineGaps(std::span<const std::string_view> lines, const ListingOptions& options, ListingResult& result)
{
    if (!options.line.lineNumberCheck)
        return;
    const int count = static_cast<int>(lines.size());
    std::vector<LineFault> faults;
    int shift = 0;      // how far off the lines of the current run stand
    int lastWrong = -2; // the line (from 0) of the last wrong number
    for (LineFault& fault : result.faults) {
        const int i = fault.line - 1;
        if (!wrongNumber(fault) || i >= count) {
            faults.push_back(std::move(fault));
            continue;
        }
        // A line in place between two wrong numbers ends the run.
        if (lastWrong != i - 1)
            shift = 0;
        lastWrong = i;
        const int offset = offsetOf(lines, i);
        if (offset == shift) {
            checkInPlace(lines, i, options, faults);
            continue;
        }
        // A line off alike one or two lines on makes a gap (past one misread
        // number); one alone is a misread number, and the run goes on past it.
        const auto alike = [&](int j) { return j < count && offsetOf(lines, j) == offset; };
        if (!alike(i + 1) && !alike(i + 2)) {
            faults.push_back(std::move(fault));
            continue;
        }
        faults.push_back({fault.line, gapMessage(i, shift, offset), fault.colour, fault.markLength});
        shift = offset;
        checkInPlace(lines, i, options, faults);
    }
    result.faults = std::move(faults);
    result.faultCount = static_cast<int>(result.faults.size());
}
