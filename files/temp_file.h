#pragma once

#include <string>
#include <sys/types.h>

// Opens a temporary file in target's folder for its new bytes, write-only.
// Unnamed where the file system allows (temp stays empty): a killed run then
// leaves nothing. Else a new name beside target in temp. -1 with errno.
int openTempFor(const std::string& target, mode_t mode, std::string& temp);

// Gives the unnamed temporary file fd a new name beside target, in temp, to
// be renamed over it. False with errno.
bool nameTemp(int fd, const std::string& target, std::string& temp);

// Named temporary files from the start; for tests.
void setNamedTempsOnly(bool named);
