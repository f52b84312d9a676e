/*
 * Judges a file by its name alone, never its contents: both tests compare the lower-cased text
 * after the last dot, so "scan.PDF" passes each.
 */
#include "page_image.h"

#include <algorithm>
#include <cctype>

namespace {

// Lower case, without the dot; empty when the name has none.
std::string extensionOf(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    // A slash after the last dot puts that dot in a directory's name: "scans.d/page" has no
    // extension.
    if (dot == std::string::npos || name.find('/', dot) != std::string::npos)
        return {};
    std::string extension = name.substr(dot + 1);
    // Taken as unsigned char because tolower is undefined for negative values other than EOF.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

} // namespace

bool isPdfName(const std::string& name)
{
    return extensionOf(name) == "pdf";
}

bool isPageImageName(const std::string& name)
{
    const std::string extension = extensionOf(name);
    return !extension.empty()
        && std::find(std::begin(kPageImageExtensions), std::end(kPageImageExtensions), extension)
        != std::end(kPageImageExtensions);
}
