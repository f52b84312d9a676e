/*
 * Checks the listing line by line up to the first failure, gathering ten decoded bytes a line in
 * codeBuffer. A line in plain form is checked and stored in one step; any other gets a full
 * verdict, which may rewrite its text, then either stores its bytes or marks it and ends the pass.
 * Image commands are enabled only when no line failed.
 */
#include "autocheck.h"

#include "code_buffer.h"
#include "line_check.h"

#include <algorithm>

bool autocorrectOn = false;

namespace {

// The autocorrection's edit, shown and made before the checks' verdict.
void rewriteLine(ListingView& view, int i, const LineVerdict& v)
{
    view.setStatus("Autocorrected " + std::to_string(v.corrected) + " bad characters");
    view.replaceLine(i, v.correctedText);
}

// Line i goes to positions 10 i to 10 i + 9; checkLine has made sure they exist.
void acceptLine(int i, const LineVerdict& v)
{
    std::copy(v.bytes.begin(), v.bytes.end(), codeBuffer.begin() + 10 * static_cast<std::ptrdiff_t>(i));
    codeLength += 10;
}

} // namespace

void runAutocheck(ListingView& view)
{
    const int count = view.lineCount();
    codeLength = 0;
    view.clearMarks();
    view.setStatus("");

    std::string scratch;
    bool found = false;
    int i = 0;
    do {
        const CheckOptions options{view.lineNumberCheckOn(), autocorrectOn};
        const std::string_view text = view.lineBytes(i, scratch);
        // A reading in doubt may owe its checksum to two misreadings that cancel out.
        const LineNote note = view.lineNote(i, text);
        // The bound is tested first so that the pointer stays inside the buffer: i = 6552 fills
        // bytes 65520 to 65529, while i = 6553 goes to checkLine, which fails it. A refused line
        // leaves the buffer untouched.
        if (!note.inDoubt && !note.textAfterChecksum && i < kMaxListingLines
            && passesAsUsualLine(text, i, options, codeBuffer.data() + 10 * static_cast<std::ptrdiff_t>(i))) {
            codeLength += 10;
            // In a do-while, continue still evaluates the condition, so ++i runs.
            continue;
        }
        LineVerdict v = checkLine(text, i, options);
        if (v.corrected > 0)
            rewriteLine(view, i, v);
        // Both notes change only a good verdict, so a failed check keeps its own message.
        if (note.inDoubt)
            doubtReading(i, v);
        if (note.textAfterChecksum)
            textAfterChecksum(i, text, v);
        if (v.good()) {
            acceptLine(i, v);
            continue;
        }
        view.setStatus(v.message);
        view.markRange(i, v.markLength, v.colour);
        found = true;
    } while (!found && ++i < count);

    if (found) {
        view.setImageCommandsEnabled(false);
        return;
    }
    view.showInfo("Message",
                  "All Data looks okay, you can now save it as TAP/TZX\nFile size: " + std::to_string(codeLength)
                      + " bytes");
    view.setImageCommandsEnabled(true);
}
