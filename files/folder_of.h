#pragma once

#include <string>

// The folder that holds target, as open(2) takes it: "." for a bare name,
// "/" for a name at the root.
std::string folderOf(const std::string& target);
