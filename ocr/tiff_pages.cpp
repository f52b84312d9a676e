#include "tiff_pages.h"

#include <limits>
#include <unordered_map>

namespace {

// A classic TIFF and a BigTIFF differ in the width of offsets and counts.
struct Layout {
    bool little = true;
    bool big = false;
    int offsetBytes() const { return big ? 8 : 4; }
    int countBytes() const { return big ? 8 : 2; }
    int entryBytes() const { return big ? 20 : 12; }
};

uint64_t number(const Layout& layout, const unsigned char* b, int n)
{
    uint64_t v = 0;
    if (layout.little)
        for (int k = n; k-- > 0;)
            v = v << 8 | b[k];
    else
        for (int k = 0; k < n; ++k)
            v = v << 8 | b[k];
    return v;
}

// libtiff takes a header of more entries for no header at all.
constexpr uint64_t kMostEntries = 4096;

// An integer entry's value, held at the start of its value field; any other
// type gives 0, left for the decoder to judge.
uint32_t entryValue(const Layout& layout, const unsigned char* entry)
{
    const unsigned char* value = entry + 4 + layout.offsetBytes();
    int width = 0;
    // Laid out by hand: one field type a line, with its names.
    // clang-format off
    switch (number(layout, entry + 2, 2)) {
    case 1: case 6: width = 1; break;               // BYTE, SBYTE
    case 3: case 8: width = 2; break;               // SHORT, SSHORT
    case 4: case 9: width = 4; break;               // LONG, SLONG
    case 16: case 17: width = layout.big ? 8 : 0; break; // LONG8, SLONG8
    default: break;
    }
    // clang-format on
    const uint64_t v = width ? number(layout, value, width) : 0;
    return v > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max() : static_cast<uint32_t>(v);
}

TiffPage pageOf(const Layout& layout, uint64_t directory, const unsigned char* entries, uint64_t count)
{
    TiffPage page{directory, {}};
    for (uint64_t e = 0; e < count; ++e) {
        const unsigned char* entry = entries + e * static_cast<uint64_t>(layout.entryBytes());
        const uint64_t tag = number(layout, entry, 2);
        if (tag == 256)
            page.size.width = entryValue(layout, entry);
        else if (tag == 257)
            page.size.height = entryValue(layout, entry);
    }
    return page;
}

// The first page header's offset, or 0 with a fault.
uint64_t firstDirectory(const BytesAt& file, Layout& layout, std::string& fault)
{
    unsigned char h[16];
    if (!file.read(0, h, 8)) {
        fault = "the file ends inside its TIFF header";
        return 0;
    }
    layout.little = h[0] == 'I';
    layout.big = number(layout, h + 2, 2) == 43;
    if (!layout.big)
        return number(layout, h + 4, 4);
    if (!file.read(0, h, 16) || number(layout, h + 4, 2) != 8 || number(layout, h + 6, 2) != 0) {
        fault = "a damaged BigTIFF header";
        return 0;
    }
    return number(layout, h + 8, 8);
}

} // namespace

bool isTiffHeader(const unsigned char* m)
{
    return (m[0] == 'I' && m[1] == 'I' && (m[2] == 42 || m[2] == 43) && m[3] == 0)
        || (m[0] == 'M' && m[1] == 'M' && m[2] == 0 && (m[3] == 42 || m[3] == 43));
}

TiffPages readTiffPages(const BytesAt& file)
{
    TiffPages result;
    Layout layout;
    uint64_t next = firstDirectory(file, layout, result.fault);
    if (next == 0 && result.fault.empty())
        result.fault = "a TIFF without pages";
    // Each header is read once: a chain that comes back is named, and headers
    // that overlap (more header bytes than the file holds) are refused, so
    // the walk is linear in the file's size as well.
    std::unordered_map<uint64_t, std::size_t> seen;
    uint64_t headerBytes = 0;
    std::vector<unsigned char> entries;
    while (next != 0) {
        const auto [earlier, added] = seen.emplace(next, result.pages.size());
        if (!added) {
            result.fault = "the file gives page " + std::to_string(earlier->second + 1) + "'s header again";
            break;
        }
        unsigned char c[8];
        if (!file.read(next, c, static_cast<std::size_t>(layout.countBytes()))) {
            result.fault = "the file ends before this page's header";
            break;
        }
        const uint64_t count = number(layout, c, layout.countBytes());
        if (count == 0 || count > kMostEntries) {
            result.fault = "a damaged page header";
            break;
        }
        const uint64_t length = count * static_cast<uint64_t>(layout.entryBytes()) + static_cast<uint64_t>(layout.offsetBytes());
        entries.resize(length);
        if (!file.read(next + static_cast<uint64_t>(layout.countBytes()), entries.data(), entries.size())) {
            result.fault = "the file ends inside this page's header";
            break;
        }
        headerBytes += static_cast<uint64_t>(layout.countBytes()) + length;
        if (headerBytes > file.size) {
            result.fault = "a damaged page header (it overlaps another)";
            break;
        }
        result.pages.push_back(pageOf(layout, next, entries.data(), count));
        next = number(layout, entries.data() + length - static_cast<uint64_t>(layout.offsetBytes()), layout.offsetBytes());
    }
    return result;
}
