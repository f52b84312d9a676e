/*
 * Sorts the command line into files to open and options that are answered on the terminal, and
 * holds the usage text. The arguments are walked once, from left to right. The first help, version
 * or unknown option settles the action and ends the walk, so files collected before it stay in the
 * result and whatever follows it is not looked at.
 */
#include "window_arguments.h"

namespace {

// The option as the terminal may show it: control characters become "?".
std::string printable(std::string text)
{
    for (char& c : text) {
        // Without the cast, bytes from 0x80 up could be negative and pass for control characters;
        // this way UTF-8 letters come through whole.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F)
            c = '?';
    }
    return text;
}

} // namespace

WindowArguments readWindowArguments(const std::vector<std::string>& args)
{
    WindowArguments read;
    bool optionsEnd = false;
    for (const std::string& arg : args) {
        // An empty argument or a lone "-" is too short for an option and counts as a file. After
        // "--" even "-h" is a file name.
        if (optionsEnd || arg.size() < 2 || arg[0] != '-') {
            read.files.push_back(arg);
        } else if (arg == "--") {
            optionsEnd = true;
        } else if (arg == "--help" || arg == "-h") {
            read.action = WindowArguments::Action::Help;
            return read;
        } else if (arg == "--version") {
            read.action = WindowArguments::Action::Version;
            return read;
        } else {
            read.action = WindowArguments::Action::Refuse;
            read.refusal = "unknown option '" + printable(arg) + "'";
            return read;
        }
    }
    return read;
}

std::string windowUsageText()
{
    return "Usage: moltara [FILE | PAGE...]\n"
           "Checks hex listings of ZX Spectrum machine code in a window and saves\n"
           "them as TAP, TZX, BIN or WAV images.\n"
           "\n"
           "FILE is a listing text file, or a page image (.png, .jpg, .jpeg, .tif,\n"
           "  .tiff, .pnm, .pgm) to recognise with Tesseract, or a PDF file (.pdf)\n"
           "  whose pages to recognise are picked first. Several page images are\n"
           "  read in the order given as the pages of one listing.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and exit\n"
           "\n"
           "For checking without a window, see moltara-check --help.\n";
}
