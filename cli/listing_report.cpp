/*
 * Builds the report on one checked listing as a string, either lines of text or a JSON object on a
 * line of its own; nothing is printed here. textReport and jsonReport ask reportShown first and
 * then join the pieces made by the smaller functions. The text pieces put the name in as they get
 * it, so it must be escaped beforehand, as textReport does once for all of them. The JSON pieces
 * take the raw name and leave quoting and escaping to jsonString.
 */
#include "listing_report.h"

#include "json_text.h"

#include <cstdio>
#include <limits>

namespace {

// A colour that matches none of the three counts as red.
const char* colourName(Colour colour)
{
    if (colour == kCyan)
        return "cyan";
    if (colour == kYellow)
        return "yellow";
    if (colour == kOrange)
        return "orange";
    return "red";
}

std::string jsonRepairs(const std::vector<LineRepair>& repairs, bool hints)
{
    std::string items;
    // An item is never empty, so empty items means that this is the first one and needs no comma.
    for (const LineRepair& r : repairs)
        items += (items.empty() ? "" : ",") + (hints ? jsonHint(r) : jsonRepair(r));
    return "[" + items + "]";
}

std::string escapedByte(unsigned char c)
{
    // Room for the backslash, the x, two digits and the closing zero: 0x1B gives "\x1B".
    char code[5];
    std::snprintf(code, sizeof code, "\\x%02X", c);
    return code;
}

} // namespace

// jsonString brings its own quotes; the colour's name is a bare word and gets them here.
std::string jsonFault(const LineFault& fault)
{
    return "{\"line\":" + std::to_string(fault.line) + ",\"message\":" + jsonString(fault.message) + ",\"colour\":\""
        + colourName(fault.colour) + "\",\"markLength\":" + std::to_string(fault.markLength) + "}";
}

std::string jsonRepair(const LineRepair& repair)
{
    return "{\"line\":" + std::to_string(repair.line) + ",\"old\":" + jsonString(repair.before)
        + ",\"new\":" + jsonString(repair.after) + "}";
}

// A hint has no text before the repair, so only the proposed line is written.
std::string jsonHint(const LineRepair& hint)
{
    return "{\"line\":" + std::to_string(hint.line) + ",\"text\":" + jsonString(hint.after) + "}";
}

// The mask tells C1 controls from printable characters that also start with 0xC2: 0x85 gives 0x80
// and is escaped as "\xC2\x85", while the 0xA3 of £ gives 0xA0 and stays. A 0xC2 at the very end
// has no second byte to look at and is copied.
std::string escapedControls(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t k = 0; k < text.size(); ++k) {
        const auto c = static_cast<unsigned char>(text[k]);
        // C1 controls (U+0080 to U+009F, 0xC2 then 0x80 to 0x9F) act like C0 ones on a terminal.
        const bool c1 = c == 0xC2 && k + 1 < text.size() && (static_cast<unsigned char>(text[k + 1]) & 0xE0) == 0x80;
        if (c >= 0x20 && c != 0x7F && !c1) {
            out += text[k];
            continue;
        }
        // The C1 case also moves k on to the second byte, so the loop does not meet it again.
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c1)
            out += escapedByte(c) + escapedByte(static_cast<unsigned char>(text[++k]));
        else
            out += escapedByte(c);
    }
    return out;
}

std::string textOpening(const std::string& name, const ListingResult& result, bool autocorrect)
{
    if (autocorrect && result.autocorrected > 0)
        return name + ": autocorrected " + std::to_string(result.autocorrected) + " characters\n";
    return {};
}

std::string textFault(const std::string& name, const LineFault& fault)
{
    return name + ":" + std::to_string(fault.line) + ": " + escapedControls(fault.message) + "\n";
}

std::string textRepair(const std::string& name, const LineRepair& repair)
{
    return name + ":" + std::to_string(repair.line) + ": repaired: " + escapedControls(repair.before) + " -> "
        + escapedControls(repair.after) + "\n";
}

std::string textHint(const std::string& name, const LineRepair& hint)
{
    return name + ":" + std::to_string(hint.line) + ": hint: " + escapedControls(hint.after) + "\n";
}

// A listing with faults gets no closing line, even when pages are unread. Without faults, one
// unread page and 120 bytes give "not whole, 1 page cannot be read (120 bytes from the others)".
std::string textClosing(const std::string& name, const ListingResult& result, const std::vector<std::string>& unread)
{
    if (result.passed() && unread.empty())
        return name + ": OK, " + std::to_string(result.codeLength) + " bytes\n";
    if (result.passed())
        return name + ": not whole, " + std::to_string(unread.size())
            + (unread.size() == 1 ? " page cannot" : " pages cannot") + " be read (" + std::to_string(result.codeLength)
            + " bytes from the others)\n";
    return {};
}

// Quiet hides a listing only when it has no faults and no unread pages; repairs made in it are
// then hidden as well.
bool reportShown(const ListingResult& result, bool quiet, const std::vector<std::string>& unread)
{
    return !(quiet && result.passed() && unread.empty());
}

std::string textReport(const std::string& givenName, const ListingResult& result, bool autocorrect, bool quiet,
                       const std::vector<std::string>& unread)
{
    if (!reportShown(result, quiet, unread))
        return {};
    const std::string name = escapedControls(givenName);
    std::string out = textOpening(name, result, autocorrect);
    // Repairs and faults in the order of their lines.
    std::size_t r = 0;
    const auto repairsUpTo = [&](int line) {
        for (; r < result.repairs.size() && result.repairs[r].line <= line; ++r)
            out += textRepair(name, result.repairs[r]);
    };
    for (const LineFault& fault : result.faults) {
        repairsUpTo(fault.line);
        out += textFault(name, fault);
        for (const LineRepair& hint : result.hints) {
            if (hint.line == fault.line)
                out += textHint(name, hint);
        }
    }
    // Writes the repairs after the last fault, or all of them when there are no faults.
    repairsUpTo(std::numeric_limits<int>::max());
    return out + textClosing(name, result, unread);
}

// Stops inside the open errors array: the caller adds the faults with commas between them, then
// closes the array and the object. Unread pages make ok false even when that array stays empty.
std::string jsonOpening(const std::string& name, const ListingResult& result, const std::vector<std::string>& unread)
{
    const bool ok = result.passed() && unread.empty();
    return "{\"file\":" + jsonString(name) + ",\"ok\":" + (ok ? "true" : "false")
        + ",\"lines\":" + std::to_string(result.lineCount) + ",\"codeLength\":" + std::to_string(result.codeLength)
        + ",\"autocorrected\":" + std::to_string(result.autocorrected) + ",\"errors\":[";
}

// Starts with its own comma, so it can follow the closed errors array directly; with no unread
// pages the key is left out.
std::string jsonUnreadPages(const std::vector<std::string>& unread)
{
    if (unread.empty())
        return {};
    std::string pages;
    for (const std::string& page : unread)
        pages += (pages.empty() ? "" : ",") + jsonString(page);
    return ",\"unreadPages\":[" + pages + "]";
}

std::string jsonReport(const std::string& name, const ListingResult& result, bool quiet,
                       const std::vector<std::string>& unread)
{
    if (!reportShown(result, quiet, unread))
        return {};
    std::string errors;
    for (const LineFault& fault : result.faults)
        errors += (errors.empty() ? "" : ",") + jsonFault(fault);
    // When repairs were sought both keys appear, as empty arrays if there were none; otherwise
    // neither does.
    return jsonOpening(name, result, unread) + errors + "]" + jsonUnreadPages(unread)
        + (result.repairsSought
               ? ",\"repairs\":" + jsonRepairs(result.repairs, false) + ",\"hints\":" + jsonRepairs(result.hints, true)
               : std::string())
        + "}\n";
}

// Carries a single error text where jsonReport has an errors array, so a reader can tell the two
// objects apart by that key.
std::string jsonReadError(const std::string& name, const std::string& error)
{
    return "{\"file\":" + jsonString(name) + ",\"ok\":false,\"error\":" + jsonString(error) + "}\n";
}
