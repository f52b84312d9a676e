#pragma once

#include <cstdint>
#include <string>

// Shared by Save TAP, Save TZX and Save BIN for the whole run; the size is the code length.
struct ImageSettings {
    std::string imagePath = "C:\\Code_File.tap";
    int32_t startAddress = 24576;
    std::string tapeName = "HexBlock";
};

extern ImageSettings imageSettings;
