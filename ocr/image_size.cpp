/*
 * Finds a page image's width and height by reading a few header bytes, and words the refusal when
 * their product is over the limit. The first four bytes choose the parser for the format, and the
 * parsers read through BytesAt, so a file on disk and bytes in memory take the same path.
 */
#include "image_size.h"

#include "tiff_pages.h"

#include <algorithm>
#include <cctype>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

BytesAt fileBytes(int fd)
{
    struct stat status {};
    const uint64_t size = ::fstat(fd, &status) == 0 ? static_cast<uint64_t>(status.st_size) : 0;
    // The descriptor is borrowed: it must stay open as long as this reader is used. A short read
    // counts as a failure, so parsers never see a half-filled buffer.
    return {size, [fd](uint64_t offset, unsigned char* bytes, std::size_t count) {
                return ::pread(fd, bytes, count, static_cast<off_t>(offset)) == static_cast<ssize_t>(count);
            }};
}

uint32_t bigEndian(const unsigned char* b, int n)
{
    uint32_t v = 0;
    for (int k = 0; k < n; ++k)
        v = (v << 8) | b[k];
    return v;
}

bool pngSize(const BytesAt& file, ImageSize& size)
{
    unsigned char h[24];
    if (!file.read(0, h, sizeof h) || std::string(reinterpret_cast<char*>(h) + 12, 4) != "IHDR")
        return false;
    // The 8-byte signature and the chunk's length and type come first, so the width starts at byte
    // 16.
    size = {bigEndian(h + 16, 4), bigEndian(h + 20, 4)};
    return true;
}

bool isStartOfFrame(unsigned char marker)
{
    // C4, C8 and CC lie in the range but mark no frame: Huffman tables, a reserved code and
    // arithmetic coding conditions.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool jpegSize(const BytesAt& file, ImageSize& size)
{
    uint64_t at = 2;
    for (int segments = 0; segments < 10000; ++segments) {
        unsigned char m[9];
        if (!file.read(at, m, 4) || m[0] != 0xFF)
            return false;
        if (m[1] == 0xFF) { // fill byte
            ++at;
            continue;
        }
        // These markers stand alone, with no length after them to skip by.
        if (m[1] == 0x01 || (m[1] >= 0xD0 && m[1] <= 0xD7)) {
            at += 2;
            continue;
        }
        if (isStartOfFrame(m[1])) {
            if (!file.read(at, m, sizeof m))
                return false;
            // The frame header stores height before width, after the length and a precision byte.
            size = {bigEndian(m + 7, 2), bigEndian(m + 5, 2)};
            return true;
        }
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // puts the next at 20.
        at += 2 + bigEndian(m + 2, 2);
    }
    return false;
}

bool tiffSize(const BytesAt& file, ImageSize& size)
{
    const TiffPages tiff = readTiffPages(file);
    for (const TiffPage& page : tiff.pages)
        if (&page == &tiff.pages.front() || page.size.pixels() > size.pixels())
            size = page.size;
    return !tiff.pages.empty();
}

// "P1" to "P6", then width and height in decimal, with # comments between.
bool pnmSize(const BytesAt& file, ImageSize& size)
{
    unsigned char h[512];
    const auto got = static_cast<ssize_t>(std::min<uint64_t>(file.size, sizeof h));
    if (!file.read(0, h, static_cast<std::size_t>(got)))
        return false;
    std::size_t k = 2;
    uint32_t values[2] = {0, 0};
    for (uint32_t& value : values) {
        while (k < static_cast<std::size_t>(got) && (std::isspace(h[k]) || h[k] == '#')) {
            if (h[k] == '#')
                while (k < static_cast<std::size_t>(got) && h[k] != '\n')
                    ++k;
            else
                ++k;
        }
        if (k >= static_cast<std::size_t>(got) || !std::isdigit(h[k]))
            return false;
        // Stopping at 100,000,000 keeps the value at 999,999,999 or less, which fits 32 bits.
        for (; k < static_cast<std::size_t>(got) && std::isdigit(h[k]) && value < 100'000'000; ++k)
            value = value * 10 + static_cast<uint32_t>(h[k] - '0');
    }
    size = {values[0], values[1]};
    return true;
}

} // namespace

bool readImageSize(const BytesAt& file, ImageSize& size)
{
    unsigned char m[4] = {};
    if (!file.read(0, m, sizeof m))
        return false;
    if (m[0] == 0x89 && m[1] == 'P' && m[2] == 'N' && m[3] == 'G')
        return pngSize(file, size);
    if (m[0] == 0xFF && m[1] == 0xD8)
        return jpegSize(file, size);
    if (isTiffHeader(m))
        return tiffSize(file, size);
    if (m[0] == 'P' && m[1] >= '1' && m[1] <= '6')
        return pnmSize(file, size);
    return false;
}

bool readImageSize(const std::string& path, ImageSize& size)
{
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    const bool known = readImageSize(fileBytes(fd), size);
    ::close(fd);
    return known;
}

std::string pageTooLarge(const std::string& path)
{
    ImageSize size;
    // An unreadable size also gives an empty string, so empty does not prove the page is within
    // the limit.
    return readImageSize(path, size) ? pageTooLarge(size) : std::string();
}

std::string pageTooLarge(const ImageSize& size)
{
    // The limit itself passes: 10000 x 10000 is accepted, 10001 x 10000 refused.
    if (size.pixels() <= kMaxPagePixels)
        return {};
    return "the page image is " + std::to_string(size.width) + " x " + std::to_string(size.height)
        + " pixels, more than " + std::to_string(kMaxPagePixels / 1'000'000) + " megapixels";
}
