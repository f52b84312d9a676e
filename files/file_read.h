#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Far beyond any listing (at most 6553 lines of some 30 characters), and
// still a size every reader can hold.
inline constexpr uint64_t kMaxReadBytes = uint64_t{256} << 20;

struct ReadRules {
    uint64_t maxBytes = kMaxReadBytes;
    // Devices, FIFOs and the like are refused, without waiting on a FIFO.
    bool regularOnly = false;
    // Asked with every chunk as it is read; a reason stops the reading.
    std::function<std::string(std::string_view chunk)> stop;
};

// Reads a whole file, refusing a folder and anything larger than the rules
// allow. False with the reason when it cannot be read.
bool readWholeFile(const std::string& path, std::string& bytes, std::string& reason, const ReadRules& rules = {});

// The same from an open descriptor (standard input, say), left open; what
// names the source in the size refusal ("the input is larger than ...").
bool readWholeDescriptor(int fd, std::string& bytes, std::string& reason, const ReadRules& rules = {},
                         std::string_view what = "the file");

// True when path names something other than a regular file (a FIFO, a
// device, a folder), told without opening it, so a FIFO never waits.
bool isOtherThanRegularFile(const std::string& path);
