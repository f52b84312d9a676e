#pragma once

#include "line_check.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Lines that would pass all the checks of line i in place of its text, each
// made by one edit: stray spaces removed from the data, one substitution from
// the confusion table, one deletion from a 21-character field or one insertion
// into a 19-character field, or a misread line number read through the
// look-alikes. In that order, one line for each set of ten bytes. Each is
// judged by checkLine with the options given.
std::vector<std::string> repairCandidates(std::string_view text, int i, const CheckOptions& options);

// Lines with other bytes than every candidate's that would pass too, yet are
// never taken: a misreading of the table the other way round (F for E where
// the table has E for F), or one checksum digit read otherwise. Any of them
// makes a candidate doubtful, since the true repair may be the rival.
std::vector<std::string> repairRivals(std::string_view text, int i, const CheckOptions& options);

// The repair to apply: the one candidate when there is exactly one, no rival,
// and its data field holds no unreliable character. Otherwise none may be taken.
std::optional<std::string> uniqueRepair(const std::vector<std::string>& candidates,
                                        const std::vector<std::string>& rivals = {});
