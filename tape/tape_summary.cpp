/*
 * Describes a tape from its header blocks alone; data blocks are passed over, so one without a
 * header is not listed.
 */
#include "tape_summary.h"

namespace {

int wordAt(const std::string& payload, std::size_t at)
{
    // The casts keep bytes from 0x80 up from turning negative: 00 80 gives 32768. The caller must
    // ensure that at + 1 lies inside the payload.
    return static_cast<unsigned char>(payload[at]) | static_cast<unsigned char>(payload[at + 1]) << 8;
}

// A header's file: its type, the name without its padding, and for bytes
// their length and address.
std::string fileOf(const std::string& header)
{
    std::string name = header.substr(1, kTapeNameLength);
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    if (header[0] == kProgramType)
        return "Program " + name + " (loader)";
    return "Bytes " + name + ", " + std::to_string(wordAt(header, 11)) + " bytes at "
        + std::to_string(wordAt(header, 13));
}

} // namespace

std::string tapeSummary(const Tape& tape)
{
    constexpr std::size_t kHeaderSize = 17;
    std::string summary;
    for (const RomBlock& block : tape.blocks) {
        // fileOf reads up to offset 14 without a check of its own, so shorter payloads must be
        // dropped here.
        if (block.flag != kHeaderFlag || block.payload.size() < kHeaderSize)
            continue;
        summary += (summary.empty() ? "" : ", ") + fileOf(block.payload);
    }
    return summary;
}
