/*
 * Writes a tape as a TZX file: signature and version, then blocks that each open with an id byte.
 */
#include "image_writers.h"

namespace {

constexpr int kStandardSpeedBlock = 0x10;
constexpr int kArchiveInfoBlock = 0x32;
constexpr int kPauseMs = 1000;

void writeArchiveInfo(ByteSink& out, const std::vector<ArchiveText>& texts)
{
    // The 1 is for the count byte, and each text adds its id and length bytes: "GAME" alone gives
    // 1 + 2 + 4 = 7.
    int32_t length = 1;
    for (const ArchiveText& t : texts)
        length += 2 + static_cast<int32_t>(t.text.size());
    out.writeByte(kArchiveInfoBlock);
    out.writeWord(length);
    out.writeByte(static_cast<int>(texts.size()));
    for (const ArchiveText& t : texts) {
        out.writeByte(t.id);
        // The length has one byte, so texts must be held to 255 bytes before they get here.
        out.writeByte(static_cast<int>(t.text.size()));
        out.writeText(t.text);
    }
}

} // namespace

// TZX revision 1.00: the archive notes, then a standard speed data block for each ROM block.
void writeTzx(ByteSink& out, const Tape& tape)
{
    out.writeText("ZXTape!");
    out.writeByte(0x1A);
    out.writeByte(1);
    out.writeByte(0);
    if (!tape.archiveInfo.empty())
        writeArchiveInfo(out, tape.archiveInfo);
    for (const RomBlock& block : tape.blocks) {
        out.writeByte(kStandardSpeedBlock);
        out.writeWord(kPauseMs);
        // The 2 covers the flag and the checksum that writeRomBlock puts around the payload.
        out.writeWord(static_cast<int32_t>(block.payload.size() + 2));
        writeRomBlock(out, block);
    }
}
