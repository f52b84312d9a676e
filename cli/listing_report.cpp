#include "listing_report.h"

#include "json_text.h"

#include <cstdio>
#include <limits>

namespace {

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

std::string jsonFault(const LineFault& fault)
{
    return "{\"line\":" + std::to_string(fault.line) + ",\"message\":" + jsonString(fault.message)
        + ",\"colour\":\"" + colourName(fault.colour) + "\",\"markLength\":"
        + std::to_string(fault.markLength) + "}";
}

std::string jsonRepairs(const std::vector<LineRepair>& repairs, bool hints)
{
    std::string items;
    for (const LineRepair& r : repairs) {
        items += (items.empty() ? "{\"line\":" : ",{\"line\":") + std::to_string(r.line);
        if (hints)
            items += ",\"text\":" + jsonString(r.after) + "}";
        else
            items += ",\"old\":" + jsonString(r.before) + ",\"new\":" + jsonString(r.after) + "}";
    }
    return "[" + items + "]";
}

std::string escapedByte(unsigned char c)
{
    char code[5];
    std::snprintf(code, sizeof code, "\\x%02X", c);
    return code;
}

} // namespace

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

std::string textReport(const std::string& givenName, const ListingResult& result, bool autocorrect,
                       bool quiet)
{
    if (quiet && result.passed())
        return {};
    const std::string name = escapedControls(givenName);
    std::string out;
    if (autocorrect && result.autocorrected > 0)
        out += name + ": autocorrected " + std::to_string(result.autocorrected) + " characters\n";
    // Repairs and faults in the order of their lines.
    std::size_t r = 0;
    const auto repairsUpTo = [&](int line) {
        for (; r < result.repairs.size() && result.repairs[r].line <= line; ++r) {
            const LineRepair& repair = result.repairs[r];
            out += name + ":" + std::to_string(repair.line) + ": repaired: " + escapedControls(repair.before)
                + " -> " + escapedControls(repair.after) + "\n";
        }
    };
    for (const LineFault& fault : result.faults) {
        repairsUpTo(fault.line);
        out += name + ":" + std::to_string(fault.line) + ": " + escapedControls(fault.message) + "\n";
        for (const LineRepair& hint : result.hints) {
            if (hint.line == fault.line)
                out += name + ":" + std::to_string(hint.line) + ": hint: " + escapedControls(hint.after) + "\n";
        }
    }
    repairsUpTo(std::numeric_limits<int>::max());
    if (result.passed())
        out += name + ": OK, " + std::to_string(result.codeLength) + " bytes\n";
    return out;
}

std::string jsonReport(const std::string& name, const ListingResult& result, bool quiet)
{
    if (quiet && result.passed())
        return {};
    std::string errors;
    for (const LineFault& fault : result.faults)
        errors += (errors.empty() ? "" : ",") + jsonFault(fault);
    return "{\"file\":" + jsonString(name) + ",\"ok\":" + (result.passed() ? "true" : "false")
        + ",\"lines\":" + std::to_string(result.lineCount) + ",\"codeLength\":"
        + std::to_string(result.codeLength) + ",\"autocorrected\":"
        + std::to_string(result.autocorrected) + ",\"errors\":[" + errors + "]"
        + (result.repairsSought ? ",\"repairs\":" + jsonRepairs(result.repairs, false)
                                      + ",\"hints\":" + jsonRepairs(result.hints, true)
                                : std::string())
        + "}\n";
}

std::string jsonReadError(const std::string& name, const std::string& error)
{
    return "{\"file\":" + jsonString(name) + ",\"ok\":false,\"error\":" + jsonString(error) + "}\n";
}
