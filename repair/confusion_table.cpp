#include "confusion_table.h"

namespace {

// Counted on 153 recognised pages (three fonts, three degradation levels, two
// sets of pages), most frequent first. The read character stands for its whole
// look-alike row (O for 9 covers Q for 9 as well). E for 0 is rare but known.
constexpr Confusion kConfusions[] = {
    {'S', '8'}, {'O', '9'}, {'B', '8'},    {'P', 'F'}, {'0', 'D'}, {'E', '6'},    {'S', '9'}, {'R', 'B'}, {'S', '3'},
    {'E', 'F'}, {'R', 'E'}, {'E', '8'},    {'B', 'E'}, {'@', '0'}, {'A', '4'},    {'0', 'C'}, {'O', '6'}, {'8', 'B'},
    {'S', '6'}, {'9', '0'}, {'\xA9', '0'}, {'i', '1'}, {'I', '7'}, {'G', '0'},    {'6', '8'}, {'V', '7'}, {'Z', '3'},
    {'I', '3'}, {'O', '2'}, {'\xA2', 'C'}, {'@', '8'}, {'E', 'C'}, {'I', '9'},    {'J', '7'}, {'9', '5'}, {'8', '5'},
    {'9', '8'}, {'N', 'A'}, {'S', '4'},    {'8', '3'}, {'6', 'E'}, {'\xAE', '0'}, {'E', '0'},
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
