#include "confusion_table.h"

namespace {

constexpr Confusion kConfusions[] = {
    {'0', 'D'}, {'B', 'E'}, {'8', 'B'}, {'9', '0'}, {'B', '8'}, {'S', '8'}, {'E', '0'},
    {'O', '9'}, {'E', 'F'}, {'R', 'E'}, {'0', 'C'}, {'@', '0'}, {'\xA9', '0'},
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
