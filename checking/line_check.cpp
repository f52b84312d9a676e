#include "line_check.h"

#include "autocorrect.h"
#include "code_buffer.h"
#include "listing_line.h"
#include "look_alike.h"
#include "plain_lines.h"
#include "usual_line.h"

#include <algorithm>
#include <cstring>
#include <numeric>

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

// The line with its data field corrected, when the autocorrection changed it:
// fields 1 and 3 around the new field, anything after the third field dropped.
void autocorrectLine(std::string_view text, LineVerdict& v)
{
    std::string data(splitLineFields(text).data);
    v.corrected = autocorrectDataField(data);
    if (v.corrected > 0)
        v.correctedText = fieldAt(text, 1, " ") + " " + data + " " + fieldAt(text, 3, " ");
}

// Most fields are clean, so the count starts at the first wrong character.
int countWrongChars(std::string_view data)
{
    const auto wrong = [](char c) { return !isAllowedDataChar(static_cast<unsigned char>(c)); };
    const auto first = std::find_if(data.begin(), data.end(), wrong);
    return static_cast<int>(std::count_if(first, data.end(), wrong));
}

bool lineNumberRight(bool numberCheck, int i, int32_t number, LineVerdict& v)
{
    if (number == i + 1 || !numberCheck)
        return true;
    fail(v, "*** Wrong line number in line " + lineNo(i) + " ***", static_cast<int>(std::to_string(number).size()),
         kCyan);
    return false;
}

void checkChecksum(int i, int32_t given, int32_t sum, LineVerdict& v)
{
    if (given == sum)
        return;
    if (given == 0)
        fail(v, "--- Check the checksum in line " + lineNo(i) + " ---", v.textLength, kYellow);
    else
        fail(v,
             "Bad Data or checksum in line " + lineNo(i) + " (is:" + std::to_string(sum)
                 + ", should be: " + std::to_string(given) + ")",
             v.textLength);
}

// Any line, field by field.
void checkFields(bool numberCheck, int i, std::string_view text, LineVerdict& v)
{
    const LineFields fields = splitLineFields(text);
    if (!lineNumberRight(numberCheck, i, readNumber(fields.number), v))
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

void checkRoom(int i, LineVerdict& v)
{
    if (10 * static_cast<int64_t>(i) + 10 <= kCodeBufferSize)
        return;
    fail(v, "Too many lines: line " + lineNo(i) + " does not fit into the 65536-byte code buffer", v.textLength);
    v.pastCodeBuffer = true;
}

} // namespace

LineVerdict checkLine(std::string_view text, int i, const CheckOptions& options)
{
    LineVerdict v;
    if (options.autocorrect) {
        autocorrectLine(text, v);
        if (v.corrected > 0)
            text = v.correctedText;
    }
    v.textLength = static_cast<int>(text.size());

    // Nearly every line is in the usual form, which is read in one pass. Its
    // bytes are decoded straight into the verdict: a copy made right after
    // their byte-wise stores would stall on them.
    UsualLine usual;
    if (!readUsualLine(text, usual, v.bytes.data())) {
        v.bytes = {};
        checkFields(options.lineNumberCheck, i, text, v);
    } else if (lineNumberRight(options.lineNumberCheck, i, usual.number, v)) {
        checkChecksum(i, usual.checksum, usual.sum, v);
    }
    if (v.good())
        checkRoom(i, v);
    if (!v.good())
        v.bytes = {};
    return v;
}

bool passesAsUsualLine(std::string_view text, int i, const CheckOptions& options, uint8_t* bytes)
{
    // The autocorrection may rewrite look-alikes that the usual form accepts.
    if (options.autocorrect || 10 * static_cast<int64_t>(i) + 10 > kCodeBufferSize)
        return false;
    uint8_t read[10];
    if (passPlainLines({&text, 1}, i, options.lineNumberCheck, read) == 0) {
        UsualLine usual;
        if (!readUsualLine(text, usual, read) || (usual.number != i + 1 && options.lineNumberCheck)
            || usual.checksum != usual.sum)
            return false;
    }
    std::memcpy(bytes, read, sizeof read);
    return true;
}

void textAfterChecksum(int i, std::string_view text, LineVerdict& v)
{
    // A fourth field: once the user has taken it away, the line stands as typed.
    std::size_t fields = 0;
    for (std::size_t k = 0; k < text.size(); ++k)
        fields += text[k] != ' ' && text[k] != '\t' && (k == 0 || text[k - 1] == ' ' || text[k - 1] == '\t');
    if (!v.good() || fields <= 3)
        return;
    fail(v, "Text after the checksum in line " + lineNo(i) + ": compare with the page", v.textLength, kOrange);
    v.bytes = {};
}

void doubtReading(int i, LineVerdict& v)
{
    if (!v.good())
        return;
    fail(v, "Doubtful reading in line " + lineNo(i) + ": compare with the page", v.textLength, kOrange);
    v.bytes = {};
}
