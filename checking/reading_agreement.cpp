/*
 * Compares two readings of a line by the values they give, and checks one reading against its own
 * checksum.
 */
#include "reading_agreement.h"

#include "listing_line.h"
#include "look_alike.h"
#include "usual_line.h"

#include <array>

namespace {

bool sameValues(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        const unsigned char ca = static_cast<unsigned char>(a[k]), cb = static_cast<unsigned char>(b[k]);
        const int va = lookAlikeValue(ca), vb = lookAlikeValue(cb);
        // Two characters without a value both give -1, so they must be the same byte to agree.
        if (va != vb || (va < 0 && ca != cb))
            return false;
    }
    return true;
}

} // namespace

bool readingsAgree(std::string_view first, std::string_view second)
{
    // The line numbers are not compared.
    const LineFields a = splitLineFields(first), b = splitLineFields(second);
    return sameValues(a.data, b.data) && sameValues(a.checksum, b.checksum);
}

bool sumMatchesChecksum(std::string_view line)
{
    UsualLine usual;
    std::array<uint8_t, 10> bytes;
    // A line not in the usual form gives false.
    return readUsualLine(line, usual, bytes.data()) && usual.sum == usual.checksum;
}
