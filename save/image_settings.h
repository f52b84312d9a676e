#pragma once

#include "archive_info.h"

#include <cstdint>
#include <optional>
#include <string>


// Shared by the save commands for the whole run; the size is the code length.
struct ImageSettings {
    std::string imagePath = "C:\\Code_File.tap";
    int32_t startAddress = 24576;
    std::string tapeName = "HexBlock";
    // A BASIC program in front of the code that loads and runs it.
    bool basicLoader = false;
    // Where the loader calls the code; the start address when not set.
    std::optional<int32_t> runAddress;
    ArchiveNotes notes;
};

extern ImageSettings imageSettings;
