/*
 * Walks the lines once in their given order, comparing each with the last one kept, so a joined
 * line can take in further pieces.
 */
#include "row_pieces.h"

#include <algorithm>

namespace {

// Most of the shorter box's height is shared: the two stand on one row.
bool oneRow(const LineBox& a, const LineBox& b)
{
    // Negative when a vertical gap parts the boxes. Tops 10 and 14, heights 20 and 10: 24 - 14 =
    // 10 shared, and 20 > 10 passes.
    const int shared = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    return 2 * shared > std::min(a.height, b.height);
}

LineBox around(const LineBox& a, const LineBox& b)
{
    const int left = std::min(a.left, b.left), top = std::min(a.top, b.top);
    const int right = std::max(a.left + a.width, b.left + b.width);
    const int bottom = std::max(a.top + a.height, b.top + b.height);
    return {left, top, right - left, bottom - top};
}

} // namespace

void joinPiecesOfOneRow(std::vector<FoundLine>& lines)
{
    std::vector<FoundLine> joined;
    joined.reserve(lines.size());
    for (FoundLine& line : lines) {
        if (!joined.empty()) {
            FoundLine& before = joined.back();
            // Touching is enough: after left 10 and width 40, a piece may start at 50, not 49.
            if (oneRow(before.box, line.box) && line.box.left >= before.box.left + before.box.width) {
                before.text += ' ' + line.text;
                before.box = around(before.box, line.box);
                before.symbols.insert(before.symbols.end(), line.symbols.begin(), line.symbols.end());
                // The right-hand piece now ends the line, so its value replaces the earlier one.
                before.textAfterChecksum = line.textAfterChecksum;
                continue;
            }
        }
        joined.push_back(std::move(line));
    }
    lines = std::move(joined);
}
