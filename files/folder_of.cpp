/*
 * Cuts a path at its last slash, without asking the file system.
 */
#include "folder_of.h"

std::string folderOf(const std::string& target)
{
    const std::size_t slash = target.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : target.substr(0, slash);
}
