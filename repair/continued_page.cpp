#include "continued_page.h"

#include "colour.h"

int continuedFromLine(std::string_view firstLine)
{
    const std::size_t start = firstLine.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return 0;
    int number = 0;
    std::size_t k = start;
    // Five digits at most keep number from overflowing; 123456 stops before the 6, so whole is
    // false and 0 comes back.
    for (; k < firstLine.size() && firstLine[k] >= '0' && firstLine[k] <= '9' && k - start < 5; ++k)
        number = 10 * number + (firstLine[k] - '0');
    const bool whole = k > start && (k == firstLine.size() || firstLine[k] == ' ' || firstLine[k] == '\t');
    return whole && number > 1 ? number : 0;
}

bool reportContinuedPage(const std::string& name, std::string_view firstLine, ListingResult& result)
{
    const int number = continuedFromLine(firstLine);
    if (number == 0 || result.faults.empty() || result.faults.front().line != 1
        || result.faults.front().message.find("Wrong line number") == std::string::npos)
        return false;
    // Copied first, because assign destroys the fault it is read from.
    const int markLength = result.faults.front().markLength;
    result.faults.assign(1,
                         {1, name + " starts at listing line " + std::to_string(number) + ": add the pages before it",
                          kRed, markLength});
    // Counted apart from the list, so it must be reset with it.
    result.faultCount = 1;
    result.codeLength = 0;
    result.bytes.clear();
    return true;
}
