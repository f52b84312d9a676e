#include "autocheck.h"

#include "autocorrect.h"
#include "code_buffer.h"
#include "listing_line.h"
#include "look_alike.h"

#include <algorithm>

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

void autocorrectLine(ListingView& view, int i, LineVerdict& v)
{
    v.corrected = autocorrectDataField(v.data);
    if (v.corrected == 0)
        return;
    view.setStatus("Autocorrected " + std::to_string(v.corrected) + " bad characters");
    view.replaceLine(i, fieldAt(v.text, 1, " ") + " " + v.data + " " + fieldAt(v.text, 3, " "));
    v.text = view.lineText(i);
    v.data = readDataField(v.text);
}

int countWrongChars(const std::string& data)
{
    int wrong = 0;
    for (char c : data)
        wrong += isAllowedDataChar(static_cast<unsigned char>(c)) ? 0 : 1;
    return wrong;
}

void checkChecksum(int i, LineVerdict& v)
{
    const int32_t given = readChecksum(v.text);
    // Pairs of two characters read 0 to 255, so the decoded bytes add up to lineSum.
    decodeDataField(v.data, v.bytes.data());
    int32_t sum = 0;
    for (uint8_t b : v.bytes)
        sum += b;
    const int whole = static_cast<int>(v.text.size());
    if (given == sum)
        return;
    if (given == 0)
        fail(v, "--- Check the checksum in line " + lineNo(i) + " ---", whole, kYellow);
    else
        fail(v, "Bad Data or checksum in line " + lineNo(i) + " (is:" + std::to_string(sum)
                    + ", should be: " + std::to_string(given) + ")",
             whole);
}

} // namespace

LineVerdict checkListingLine(ListingView& view, int i)
{
    LineVerdict v;
    v.text = view.lineText(i);
    v.data = readDataField(v.text);
    if (autocorrectOn)
        autocorrectLine(view, i, v);

    const int whole = static_cast<int>(v.text.size());
    const int32_t number = readLineNumber(v.text);
    if (view.lineNumberCheckOn() && number != i + 1) {
        fail(v, "*** Wrong line number in line " + lineNo(i) + " ***",
             static_cast<int>(std::to_string(number).size()), kCyan);
    } else if (v.data.size() != 20) {
        fail(v, "Wrong Hex length in line " + lineNo(i), whole);
    } else if (const int wrong = countWrongChars(v.data); wrong > 0) {
        fail(v, std::to_string(wrong) + " wrong char(s) in line " + lineNo(i), whole);
    } else {
        checkChecksum(i, v);
    }
    return v;
}

bool acceptListingLine(int i, LineVerdict& v)
{
    const int64_t position = 10 * static_cast<int64_t>(i);
    if (position + 10 > kCodeBufferSize) {
        fail(v, "Too many lines: line " + lineNo(i) + " does not fit into the 65536-byte code buffer",
             static_cast<int>(v.text.size()));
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
