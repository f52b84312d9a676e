#pragma once

#include "image_settings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What one run of moltara-check was asked to do.
struct ToolOptions {
    bool lineNumberCheck = true;
    bool autocorrect = false;
    bool all = false;
    bool fix = false;
    bool join = false;      // all listings checked as one, in the order given
    bool utf8Input = false; // text listings are UTF-8, not Windows-1252 bytes
    int jobs = 0;           // pages recognised at once; 0 for one per processor
    std::vector<int> pages; // of each PDF listing, counted from 1 in the order given; empty for all
    bool json = false;
    bool quiet = false;
    bool help = false;
    bool version = false;
    std::optional<std::string> writeListingPath;
    std::optional<std::string> tapPath;
    std::optional<std::string> tzxPath;
    std::optional<std::string> binPath;
    std::optional<std::string> wavPath;
    bool loader = false;               // a BASIC loader in front of the code
    std::optional<int32_t> runAddress; // where the loader calls the code
    ArchiveNotes notes;                // TZX's archive-info block
    int32_t startAddress = 24576;
    std::optional<int32_t> size; // the code length when not given
    std::string sizeGiven;       // as typed, for messages
    std::string tapeName = "HexBlock";
    std::vector<std::string> listings; // "-" is standard input
};

// Reads the arguments after the program name as GNU tools do: --opt VALUE or
// --opt=VALUE, any unambiguous beginning of a long name, "--" ends the options.
// Stops at -h/--help and --version. False with a message for an unknown or
// ambiguous option, a missing, repeated or wrong value.
bool parseCheckArguments(const std::vector<std::string>& args, ToolOptions& options, std::string& error);

// The refusals that must come before any file is read or written.
bool validateCheckOptions(const ToolOptions& options, std::string& error);

// A list of pages as "34-35" or "34,36-37": every page counted from 1, in the
// order given, each once. False with a message naming the option otherwise.
bool readPageList(const std::string& text, std::vector<int>& pages, std::string& error);

bool wantsImage(const ToolOptions& options);
// "--write-listing -" writes the listing to standard output, after the report.
bool listingToStandardOutput(const ToolOptions& options);
