#include "basic_loader.h"

#include "byte_sink.h"
#include "code_fit.h"

namespace {

// The ROM's tokens for the keywords of the line.
constexpr char kUsr = '\xC0';
constexpr char kCode = '\xAF';
constexpr char kLoad = '\xEF';
constexpr char kRandomize = '\xF9';
constexpr char kClear = '\xFD';
constexpr char kNumberMark = '\x0E';
constexpr char kEndOfLine = '\x0D';

// The digits as typed, then the hidden five-byte form the ROM adds when it enters
// the line: a small integer is 0, sign 0, low byte, high byte, 0.
std::string number(int32_t value)
{
    std::string text = std::to_string(value);
    text += kNumberMark;
    text += {'\0', '\0', static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF), '\0'};
    return text;
}

} // namespace

std::string loaderProblem(int32_t start, int32_t size, int32_t run)
{
    if (start < kLowestLoaderStart || start > 65535)
        return "Start address " + std::to_string(start) + " cannot be loaded by a BASIC loader: it must be from "
            + std::to_string(kLowestLoaderStart) + " to 65535";
    if (std::string problem = codeFitProblem(start, size); !problem.empty())
        return problem;
    if (run < 0 || run > 65535)
        return "Run address " + std::to_string(run) + " must be from 0 to 65535";
    return {};
}

std::string loaderProgram(int32_t start, int32_t run)
{
    std::string text;
    text += kClear + number(start - 1) + ':';
    text += std::string{kLoad, '"', '"', kCode, ':'};
    text += std::string{kRandomize, kUsr} + number(run) + kEndOfLine;
    MemorySink line;
    line.writeByte(kLoaderLine >> 8); // line numbers are stored high byte first
    line.writeByte(kLoaderLine & 0xFF);
    line.writeWord(static_cast<int32_t>(text.size()));
    line.writeText(text);
    return line.bytes;
}

RomBlock loaderHeader(const std::string& tapeName, const std::string& program)
{
    // Parameter 2 is where the variables start, counted from the program: no variables follow.
    const auto length = static_cast<int32_t>(program.size());
    return headerBlock(kProgramType, tapeName, length, kLoaderLine, length);
}
