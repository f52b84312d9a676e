#include "confusion_table.h"

namespace {

// Measured on 81 recognised pages (three fonts, three degradation levels):
// the read character stands for its whole look-alike row (O for 9 covers 0 and
// Q for 9 as well), so the order follows the rows' counts.
constexpr Confusion kConfusions[] = {
    {'S', '8'}, {'O', '9'}, {'B', '8'}, {'P', 'F'}, {'0', 'D'}, {'E', '6'},  {'S', '9'},
    {'R', 'B'}, {'S', '3'}, {'E', 'F'}, {'E', '8'}, {'R', 'E'}, {'B', 'E'},  {'\xA9', '0'},
    {'@', '0'}, {'A', '4'}, {'8', 'B'}, {'0', 'C'}, {'S', '6'}, {'Z', '3'},  {'9', '0'},
    {'I', '3'}, {'O', '2'}, {'I', '7'}, {'G', '0'}, {'O', '6'}, {'8', '5'},  {'9', '5'},
    {'J', '7'}, {'i', '1'}, {'E', '0'}, {'\xA2', 'C'},
};

} // namespace

std::span<const Confusion> confusionTable()
{
    return kConfusions;
}

std::string_view droppedCharacters()
{
    return "0123456789ABCDEF";
}

bool isUnreliableRead(char c)
{
    // Wrong in more than one reading in ten on the measured pages.
    constexpr std::string_view kUnreliable = "SQIGRP\x80\xA3";
    return kUnreliable.find(c) != std::string_view::npos;
}
