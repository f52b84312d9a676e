#pragma once

#include <QString>

#include <string>

// "Moltara 0.11", then " - " and the listing file's name when the listing
// came from a file or went to one, and "*" while the editor holds changes
// that are not in that file.
QString mainWindowTitle(const std::string& listingPath, bool modified);
