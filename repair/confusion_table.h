#pragma once

#include <span>
#include <string_view>

// One misreading of a recogniser: the character it wrote for the one printed.
// A read character with a look-alike row stands for every character of that
// row, since the recogniser may write any of them (0, O or Q for a D).
struct Confusion {
    char read;
    char meant;
};

// The misreadings that the look-alikes cannot cover, most frequent first, as
// measured on recognised pages. Candidates are tried in this order.
std::span<const Confusion> confusionTable();

// The characters a recogniser drops from a data field, most frequent first.
std::string_view droppedCharacters();

// Characters that were read as their look-alike row's digit too seldom to
// trust (S stood for 8 almost as often as for 5): a repaired line that still
// holds one may owe its checksum to two misreadings that cancel out.
bool isUnreliableRead(char c);
