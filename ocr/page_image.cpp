#include "page_image.h"

#include <algorithm>
#include <cctype>

bool isPageImageName(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || name.find('/', dot) != std::string::npos)
        return false;
    std::string extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(std::begin(kPageImageExtensions), std::end(kPageImageExtensions), extension)
        != std::end(kPageImageExtensions);
}
