#include "image_writers.h"

// Each ROM block behind its 16-bit length (flag and checksum included); nothing else in the file.
void writeTap(ByteSink& out, const Tape& tape)
{
    for (const RomBlock& block : tape.blocks) {
        out.writeWord(static_cast<int32_t>(block.payload.size() + 2));
        writeRomBlock(out, block);
    }
}
