/*
 * Finds an image's width and height from its header alone, without decoding pixels, and words the
 * refusal of a page with too many. readImageSize picks a parser by the file's first bytes, not its
 * name. Most reads go through readAt at explicit offsets, so the parsers share a descriptor but
 * depend on no file position. The size counts only when a parser returns true.
 */
#include "image_size.h"

#include <cctype>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Reads count bytes at offset; false at the end of the file.
bool readAt(int fd, uint64_t offset, unsigned char* bytes, std::size_t count)
{
    // A short read counts as failure, so callers never use a partly filled buffer.
    return ::pread(fd, bytes, count, static_cast<off_t>(offset)) == static_cast<ssize_t>(count);
}

uint32_t bigEndian(const unsigned char* b, int n)
{
    uint32_t v = 0;
    for (int k = 0; k < n; ++k)
        v = (v << 8) | b[k];
    return v;
}

uint32_t littleEndian(const unsigned char* b, int n)
{
    uint32_t v = 0;
    // Runs from the last byte to the first: 2C 01 gives 0x012C, 300.
    for (int k = n; k-- > 0;)
        v = (v << 8) | b[k];
    return v;
}

bool pngSize(int fd, ImageSize& size)
{
    // The 8-byte signature, the chunk's length and its type take 16 bytes; width and height
    // follow, four bytes each.
    unsigned char h[24];
    if (!readAt(fd, 0, h, sizeof h) || std::string(reinterpret_cast<char*>(h) + 12, 4) != "IHDR")
        return false;
    size = {bigEndian(h + 16, 4), bigEndian(h + 20, 4)};
    return true;
}

bool isStartOfFrame(unsigned char marker)
{
    // C4, C8 and CC lie in the range but are not frame headers, so they carry no size.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool jpegSize(int fd, ImageSize& size)
{
    // Starts past the two-byte start marker and hops from segment to segment; the loop's bound
    // ends the walk in a file with endless segments.
    uint64_t at = 2;
    for (int segments = 0; segments < 10000; ++segments) {
        unsigned char m[9];
        if (!readAt(fd, at, m, 4) || m[0] != 0xFF)
            return false;
        if (m[1] == 0xFF) { // fill byte
            ++at;
            continue;
        }
        // These markers stand alone with no length after them, so only their two bytes are
        // skipped.
        if (m[1] == 0x01 || (m[1] >= 0xD0 && m[1] <= 0xD7)) {
            at += 2;
            continue;
        }
        if (isStartOfFrame(m[1])) {
            if (!readAt(fd, at, m, sizeof m))
                return false;
            // Marker, length and precision fill the first five bytes; height comes before width.
            size = {bigEndian(m + 7, 2), bigEndian(m + 5, 2)};
            return true;
        }
        // The length counts its own two bytes but not the marker: a length of 16 moves on by 18.
        at += 2 + bigEndian(m + 2, 2);
    }
    return false;
}

bool tiffSize(int fd, bool little, ImageSize& size)
{
    const auto number = [&](const unsigned char* b, int n) { return little ? littleEndian(b, n) : bigEndian(b, n); };
    unsigned char b[12];
    if (!readAt(fd, 4, b, 4))
        return false;
    uint64_t ifd = number(b, 4);
    bool found = false;
    // Each directory gives the offset of the next, and 0 ends the chain. The page limit also ends
    // a chain that loops back on itself.
    for (int pages = 0; ifd != 0 && pages < 1000; ++pages) {
        if (!readAt(fd, ifd, b, 2))
            return false;
        const uint32_t entries = number(b, 2);
        if (entries > 1000)
            return false;
        ImageSize page;
        for (uint32_t e = 0; e < entries; ++e) {
            // Entries are 12 bytes each after the two-byte count: tag, type, count, value. Entry 3
            // starts 38 bytes into the directory.
            if (!readAt(fd, ifd + 2 + 12 * uint64_t{e}, b, 12))
                return false;
            const uint32_t tag = number(b, 2);
            // Type 3 is a SHORT, held in the first two bytes of the value.
            const uint32_t value = number(b + 2, 2) == 3 ? number(b + 8, 2) : number(b + 8, 4);
            if (tag == 256)
                page.width = value;
            else if (tag == 257)
                page.height = value;
        }
        // The largest page is kept; the first is taken whatever its size, replacing what the
        // caller's size held.
        if (!found || page.pixels() > size.pixels())
            size = page;
        found = true;
        if (!readAt(fd, ifd + 2 + 12 * uint64_t{entries}, b, 4))
            return found;
        ifd = number(b, 4);
    }
    return found;
}

// "P1" to "P6", then width and height in decimal, with # comments between.
bool pnmSize(int fd, ImageSize& size)
{
    unsigned char h[512];
    const ssize_t got = ::pread(fd, h, sizeof h, 0);
    std::size_t k = 2;
    uint32_t values[2] = {0, 0};
    for (uint32_t& value : values) {
        // A comment is skipped up to its newline, which the next round skips as a space.
        while (k < static_cast<std::size_t>(got) && (std::isspace(h[k]) || h[k] == '#')) {
            if (h[k] == '#')
                while (k < static_cast<std::size_t>(got) && h[k] != '\n')
                    ++k;
            else
                ++k;
        }
        if (k >= static_cast<std::size_t>(got) || !std::isdigit(h[k]))
            return false;
        // Stopping at 100,000,000 keeps the value at 999,999,999 or less, within 32 bits.
        for (; k < static_cast<std::size_t>(got) && std::isdigit(h[k]) && value < 100'000'000; ++k)
            value = value * 10 + static_cast<uint32_t>(h[k] - '0');
    }
    size = {values[0], values[1]};
    return true;
}

} // namespace

bool readImageSize(const std::string& path, ImageSize& size)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO with no writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    unsigned char m[4] = {};
    bool known = false;
    if (readAt(fd, 0, m, sizeof m)) {
        if (m[0] == 0x89 && m[1] == 'P' && m[2] == 'N' && m[3] == 'G')
            known = pngSize(fd, size);
        else if (m[0] == 0xFF && m[1] == 0xD8)
            known = jpegSize(fd, size);
        else if ((m[0] == 'I' && m[1] == 'I' && m[2] == 42 && m[3] == 0) || (m[0] == 'M' && m[1] == 'M' && m[2] == 0 && m[3] == 42))
            known = tiffSize(fd, m[0] == 'I', size);
        else if (m[0] == 'P' && m[1] >= '1' && m[1] <= '6')
            known = pnmSize(fd, size);
    }
    ::close(fd);
    return known;
}

std::string pageTooLarge(const std::string& path)
{
    ImageSize size;
    // An empty result also covers a file whose size could not be read.
    return readImageSize(path, size) ? pageTooLarge(size) : std::string();
}

std::string pageTooLarge(const ImageSize& size)
{
    // A page of exactly kMaxPagePixels passes.
    if (size.pixels() <= kMaxPagePixels)
        return {};
    return "the page image is " + std::to_string(size.width) + " x " + std::to_string(size.height)
        + " pixels, more than " + std::to_string(kMaxPagePixels / 1'000'000) + " megapixels";
}
