#include "autocheck.h"

#include "autocorrect.h"
#include "code_buffer.h"
#include "listing_line.h"
#include "look_alike.h"
#include "usual_line.h"

#include <algorithm>
#include <numeric>

bool autocorrectOn = false;

namespace {

std::string lineNo(int i)
{
    return std::to_string(i + 1);
}

void fail(LineVerdict& v, std::string message, int markLength, Colour colour = kRed)
{
    v.message = std::move(message);
    v.markLength = markLength;
    v.colour = colour;
}

// Replaces the line when the autocorrection changed its data field and
// gives the text to check: the new line as the view now holds it.
std::string_view autocorrectLine(ListingView& view, int i, std::string_view text, std::string& scratch,
                                 LineVerdict& v)
{
    std::string data(splitLineFields(text).data);
    v.corrected = autocorrectDataField(data);
    if (v.corrected == 0)
        return text;
    view.setStatus("Autocorrected " + std::to_string(v.corrected) + " bad characters");
    view.replaceLine(i, fieldAt(text, 1, " ") + " " + data + " " + fieldAt(text, 3, " "));
    return view.lineBytes(i, scratch);
}

// Most fields are clean, so the count starts at the first wrong character.
int countWrongChars(std::string_view data)
{
    const auto wrong = [](char c) { return !isAllowedDataChar(static_cast<unsigned char>(c)); };
    const auto first = std::find_if(data.begin(), data.end(), wrong);
    return static_cast<int>(std::count_if(first, data.end(), wrong));
}

bool lineNumberRight(ListingView& view, int i, int32_t number, LineVerdict& v)
{
    if (number == i + 1 || !view.lineNumberCheckOn())
        return true;
    fail(v, "*** Wrong line number in line " + lineNo(i) + " ***",
         static_cast<int>(std::to_string(number).size()), kCyan);
    return false;
}

void checkChecksum(int i, int32_t given, int32_t sum, LineVerdict& v)
{
    if (given == sum)
        return;
    if (given == 0)
        fail(v, "--- Check the checksum in line " + lineNo(i) + " ---", v.textLength, kYellow);
    else
        fail(v, "Bad Data or checksum in line " + lineNo(i) + " (is:" + std::to_string(sum)
                    + ", should be: " + std::to_string(given) + ")",
             v.textLength);
}

// Any line, field by field.
void checkFields(ListingView& view, int i, std::string_view text, LineVerdict& v)
{
    const LineFields fields = splitLineFields(text);
    if (!lineNumberRight(view, i, readNumber(fields.number), v))
        return;
    if (fields.data.size() != 20) {
        fail(v, "Wrong Hex length in line " + lineNo(i), v.textLength);
    } else if (const int wrong = countWrongChars(fields.data); wrong > 0) {
        fail(v, std::to_string(wrong) + " wrong char(s) in line " + lineNo(i), v.textLength);
    } else {
        // Pairs of two characters read 0 to 255, so the decoded bytes add up to lineSum.
        decodeDataField(fields.data, v.bytes.data());
        checkChecksum(i, readNumber(fields.checksum), std::accumulate(v.bytes.begin(), v.bytes.end(), 0), v);
    }
}

} // namespace

LineVerdict checkListingLine(ListingView& view, int i)
{
    LineVerdict v;
    std::string scratch;
    std::string_view text = view.lineBytes(i, scratch);
    if (autocorrectOn)
        text = autocorrectLine(view, i, text, scratch, v);
    v.textLength = static_cast<int>(text.size());

    // Nearly every line is in the usual form, which is read in one pass. Its
    // bytes are decoded straight into the verdict: a copy made right after
    // their byte-wise stores would stall on them.
    UsualLine usual;
    if (!readUsualLine(text, usual, v.bytes.data())) {
        v.bytes = {};
        checkFields(view, i, text, v);
    } else if (lineNumberRight(view, i, usual.number, v)) {
        checkChecksum(i, usual.checksum, usual.sum, v);
    } else {
        v.bytes = {};
    }
    return v;
}

bool acceptListingLine(int i, LineVerdict& v)
{
    const int64_t position = 10 * static_cast<int64_t>(i);
    if (position + 10 > kCodeBufferSize) {
        fail(v, "Too many lines: line " + lineNo(i) + " does not fit into the 65536-byte code buffer",
             v.textLength);
        return false;
    }
    std::copy(v.bytes.begin(), v.bytes.end(), codeBuffer.begin() + position);
    codeLength += 10;
    return true;
}

void runAutocheck(ListingView& view)
{
    const int count = view.lineCount();
    codeLength = 0;
    view.clearMarks();
    view.setStatus("");

    bool found = false;
    int i = 0;
    do {
        LineVerdict v = checkListingLine(view, i);
        if (v.message.empty() && acceptListingLine(i, v))
            continue;
        view.setStatus(v.message);
        view.markRange(i, v.markLength, v.colour);
        found = true;
    } while (!found && ++i < count);

    if (found) {
        view.setImageCommandsEnabled(false);
        return;
    }
    view.showInfo("Message", "All Data looks okay, you can now save it as TAP/TZX\nFile size: "
                                 + std::to_string(codeLength) + " bytes");
    view.setImageCommandsEnabled(true);
}
