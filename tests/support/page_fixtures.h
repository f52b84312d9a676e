#pragma once

#include <libspectrum.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The page images of tests/fixtures/ocr, their true listings, and what a
// tape made from them holds, for the tests that read pages end to end.

inline std::string fixture(const std::string& name)
{
    std::ifstream in(std::string(MOLTARA_OCR_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The lines of a true listing, empty lines left out.
inline std::vector<std::string> trueListingLines(const std::string& name)
{
    std::istringstream in(fixture(name));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

// The bytes of a true listing's data fields, in order.
inline std::string listingBytes(const std::string& listing)
{
    std::istringstream lines(listing);
    std::string number, data, sum, bytes;
    while (lines >> number >> data >> sum) {
        for (std::size_t k = 0; k + 1 < data.size(); k += 2)
            bytes += static_cast<char>(std::strtol(data.substr(k, 2).c_str(), nullptr, 16));
    }
    return bytes;
}

// The data block of a TAP image as libspectrum reads it, flag and checksum included.
inline std::string tapDataBlock(const std::string& image)
{
    libspectrum_init();
    libspectrum_tape* tape = libspectrum_tape_alloc();
    std::string data;
    if (libspectrum_tape_read(tape, reinterpret_cast<const libspectrum_byte*>(image.data()), image.size(),
                              LIBSPECTRUM_ID_TAPE_TAP, nullptr) == LIBSPECTRUM_ERROR_NONE) {
        libspectrum_tape_iterator it;
        for (libspectrum_tape_block* b = libspectrum_tape_iterator_init(&it, tape); b;
             b = libspectrum_tape_iterator_next(&it))
            data = std::string(reinterpret_cast<const char*>(libspectrum_tape_block_data(b)),
                               libspectrum_tape_block_data_length(b));
    }
    libspectrum_tape_free(tape);
    return data;
}
