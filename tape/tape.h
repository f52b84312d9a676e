#pragma once

#include "tape_block.h"

#include <cstdint>
#include <string>
#include <vector>

// One text of TZX's archive-info block: its id (0 title, 1 publisher, 3 year, 0xFF comment) and bytes.
struct ArchiveText {
    uint8_t id = 0;
    std::string text;
};

// A tape as the writers see it: the ROM blocks in loading order, and the archive notes that
// only TZX has room for (written as its first block when there are any).
struct Tape {
    std::vector<ArchiveText> archiveInfo;
    std::vector<RomBlock> blocks;
};
