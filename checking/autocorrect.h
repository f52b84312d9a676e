#pragma once

#include <string>

// Replaces common misreadings in the first 20 characters of a data field by
// the hex digit they stand for; returns how many characters it replaced.
int autocorrectDataField(std::string& data);
