#include "listing_report.h"

#include "json_text.h"

namespace {

const char* colourName(Colour colour)
{
    if (colour == kCyan)
        return "cyan";
    if (colour == kYellow)
        return "yellow";
    return "red";
}

std::string jsonFault(const LineFault& fault)
{
    return "{\"line\":" + std::to_string(fault.line) + ",\"message\":" + jsonString(fault.message)
        + ",\"colour\":\"" + colourName(fault.colour) + "\",\"markLength\":"
        + std::to_string(fault.markLength) + "}";
}

} // namespace

std::string textReport(const std::string& name, const ListingResult& result, bool autocorrect,
                       bool quiet)
{
    if (quiet && result.passed())
        return {};
    std::string out;
    if (autocorrect && result.autocorrected > 0)
        out += name + ": autocorrected " + std::to_string(result.autocorrected) + " characters\n";
    for (const LineFault& fault : result.faults)
        out += name + ":" + std::to_string(fault.line) + ": " + fault.message + "\n";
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
        + std::to_string(result.autocorrected) + ",\"errors\":[" + errors + "]}\n";
}
