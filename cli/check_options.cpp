/*
 * Turns the command line into a ToolOptions and stops at the first refusal, leaving its message in
 * error. kOptions drives it all: the tables for getopt_long are built from it, and a row's index
 * links a returned code to its setter, to the check for repeats and to the name in messages.
 * parseCheckArguments runs the loop, takeOption handles one code at a time, and the setters write
 * straight into the options, so those read before a refusal stay set. getopt_long keeps its state
 * in globals, so two parses must not run at once.
 */
#include "check_options.h"

#include "number_reading.h"

#include <getopt.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <set>

namespace {

using SetOption = bool (*)(ToolOptions& o, const std::string& value, std::string& error);

// One row per option: adding an option is adding a row.
struct OptionRow {
    const char* name; // the long name, without "--"
    char shortName;   // 0 when there is none
    bool takesValue;
    // Gets an empty text for an option without a value; false means that error holds the message.
    SetOption set;
};

// Always false, so that a setter can refuse in a single return.
bool fail(std::string& error, std::string message)
{
    error = std::move(message);
    return false;
}

// Member and value are template arguments, so each row gets a plain function that fits SetOption.
// The value is false where the option switches something off, as --no-line-numbers does.
template <bool ToolOptions::*flag, bool value>
bool setFlag(ToolOptions& o, const std::string&, std::string&)
{
    o.*flag = value;
    return true;
}

// Even an empty value, as in "--tap=", leaves the path set, and wantsImage then counts it.
template <std::optional<std::string> ToolOptions::*path>
bool setPath(ToolOptions& o, const std::string& value, std::string&)
{
    o.*path = value;
    return true;
}

// The whole value as a number from least to most, or nothing with a message
// naming the option and the value.
std::optional<int32_t> numberIn(const std::string& option, const std::string& value, int64_t least, int64_t most,
                                const std::string& outOfRange, std::string& error)
{
    const std::optional<int64_t> n = readWholeNumber(value);
    // Compared as 64-bit numbers before the cast below: 4294967297 is refused for --start instead
    // of turning into 1.
    if (!n || *n < least || *n > most) {
        error = option + " " + value + ": " + (n ? outOfRange : "not a number (decimal, $hex or %binary)");
        return std::nullopt;
    }
    return static_cast<int32_t>(*n);
}

bool setStart(ToolOptions& o, const std::string& value, std::string& error)
{
    const std::optional<int32_t> n = numberIn("--start", value, 1, 65535,
                                              "the start address must be between 1 and 65535", error);
    // A refused value leaves the start address as it was.
    o.startAddress = n.value_or(o.startAddress);
    return n.has_value();
}

// Negative numbers pass here; addImageFiles refuses a size below 0 when an image is asked for.
bool setSize(ToolOptions& o, const std::string& value, std::string& error)
{
    // The limit depends on the images asked for and is checked with them.
    o.size = numberIn("--size", value, INT32_MIN, INT32_MAX, "the number is out of range", error);
    o.sizeGiven = value;
    return o.size.has_value();
}

bool setName(ToolOptions& o, const std::string& value, std::string&)
{
    o.tapeName = value;
    return true;
}

// The spelling must match exactly: "UTF-8" in capitals is refused.
bool setEncoding(ToolOptions& o, const std::string& value, std::string& error)
{
    o.utf8Input = value == "utf-8";
    if (o.utf8Input || value == "windows-1252")
        return true;
    return fail(error, "unknown input encoding " + value + " (utf-8 or windows-1252)");
}

bool setJobs(ToolOptions& o, const std::string& value, std::string& error)
{
    const std::optional<int64_t> n = readWholeNumber(value);
    // 0 is refused although it is the default, so one job per processor is had by leaving the
    // option out. The upper bound lets the number fit the int below.
    if (!n || *n < 1 || *n > INT32_MAX)
        return fail(error, "--jobs needs a number of pages of 1 or more");
    o.jobs = static_cast<int>(*n);
    return true;
}

bool setPages(ToolOptions& o, const std::string& value, std::string& error)
{
    return readPageList(value, o.pages, error);
}

// Unlike --start, 0 is allowed; a refusal leaves no run address set.
bool setRun(ToolOptions& o, const std::string& value, std::string& error)
{
    o.runAddress = numberIn("--run", value, 0, 65535, "the run address must be between 0 and 65535", error);
    return o.runAddress.has_value();
}

// The archive notes are kept as typed; their limits are checked with the images.
template <std::string ArchiveNotes::*text>
bool setNote(ToolOptions& o, const std::string& value, std::string&)
{
    o.notes.*text = value;
    return true;
}

// Codes are worked out from a row's index, so rows can be added or moved without renumbering. The
// names in an ambiguity message come in the order of the table.
const OptionRow kOptions[] = {
    {"no-line-numbers", 0, false, setFlag<&ToolOptions::lineNumberCheck, false>},
    {"autocorrect", 0, false, setFlag<&ToolOptions::autocorrect, true>},
    {"all", 0, false, setFlag<&ToolOptions::all, true>},
    {"fix", 0, false, setFlag<&ToolOptions::fix, true>},
    {"join", 0, false, setFlag<&ToolOptions::join, true>},
    {"json", 0, false, setFlag<&ToolOptions::json, true>},
    {"quiet", 'q', false, setFlag<&ToolOptions::quiet, true>},
    {"help", 'h', false, setFlag<&ToolOptions::help, true>},
    {"version", 0, false, setFlag<&ToolOptions::version, true>},
    {"write-listing", 0, true, setPath<&ToolOptions::writeListingPath>},
    {"tap", 0, true, setPath<&ToolOptions::tapPath>},
    {"tzx", 0, true, setPath<&ToolOptions::tzxPath>},
    {"bin", 0, true, setPath<&ToolOptions::binPath>},
    {"start", 0, true, setStart},
    {"size", 0, true, setSize},
    {"name", 0, true, setName},
    {"input-encoding", 0, true, setEncoding},
    {"wav", 0, true, setPath<&ToolOptions::wavPath>},
    {"loader", 0, false, setFlag<&ToolOptions::loader, true>},
    {"run", 0, true, setRun},
    {"title", 0, true, setNote<&ArchiveNotes::title>},
    {"publisher", 0, true, setNote<&ArchiveNotes::publisher>},
    {"year", 0, true, setNote<&ArchiveNotes::year>},
    {"comment", 0, true, setNote<&ArchiveNotes::comment>},
    {"jobs", 'j', true, setJobs},
    {"pages", 0, true, setPages},
};
constexpr int kRows = static_cast<int>(std::size(kOptions));
// getopt_long's code for row k; above every character a short option can be.
constexpr int kFirstCode = 256;

std::vector<option> longOptions()
{
    std::vector<option> table;
    table.reserve(kRows + 1);
    // The null flag pointer makes getopt_long return the row's code itself instead of 0.
    for (int k = 0; k < kRows; ++k)
        table.push_back(
            {kOptions[k].name, kOptions[k].takesValue ? required_argument : no_argument, nullptr, kFirstCode + k});
    // getopt_long is given no length and finds the end of the table by this row.
    table.push_back({nullptr, 0, nullptr, 0});
    return table;
}

// "-" then the short names: listings are returned in order as code 1, ":" reports
// a missing value apart from an unknown option.
std::string shortOptions()
{
    // With the rows above the result is "-:qhj:", the last colon saying that -j takes a value.
    std::string text = "-:";
    for (const OptionRow& row : kOptions)
        if (row.shortName)
            text += std::string(1, row.shortName) + (row.takesValue ? ":" : "");
    return text;
}

// c must not be 0, which would match the first row without a short name. The codes ":" and "?"
// match no row and give -1.
int rowOfShortName(int c)
{
    for (int k = 0; k < kRows; ++k)
        if (kOptions[k].shortName == c)
            return k;
    return -1;
}

// Every long name that text (up to an "=") begins, when it begins more than one.
std::string ambiguity(const std::string& arg)
{
    if (arg.rfind("--", 0) != 0)
        return {};
    // "--s=1" gives "s". Without an "=" the length comes out huge and substr takes all that is
    // left.
    const std::string typed = arg.substr(2, arg.find('=') - 2);
    std::string names;
    int count = 0;
    for (const OptionRow& row : kOptions) {
        // A name typed in full is not ambiguous, even if it begins another one.
        if (row.name == typed)
            return {};
        if (std::strncmp(row.name, typed.c_str(), typed.size()) == 0) {
            names += std::string(count++ ? ", --" : "--") + row.name;
        }
    }
    // "--jo" gives "--join, --jobs"; a single match is no ambiguity.
    return count > 1 ? names : std::string();
}

// A page number of one to six digits, from 1; the rest of the text is left in text.
std::optional<int> readPageNumber(std::string_view& text)
{
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
        ++digits;
    // Six digits make at most 999999, so the number fits an int. On failure text is left
    // untouched.
    if (digits == 0 || digits > 6)
        return std::nullopt;
    const auto n = static_cast<int>(*readWholeNumber(text.substr(0, digits)));
    text.remove_prefix(digits);
    return n;
}

std::string optionName(int row)
{
    return std::string("--") + kOptions[row].name;
}

// Must run before getopt_long is called again, as it reads optopt and optind. optopt is the
// character of an unknown short option, the row's code of a long option given a value it does not
// take, and 0 for a long name that is unknown or ambiguous.
std::string refusedOption(const std::vector<char*>& argv)
{
    if (optopt > 0 && optopt < kFirstCode)
        return "unknown option -" + std::string(1, static_cast<char>(optopt));
    // getopt_long names the option of a value it does not take, as "--all=yes".
    if (optopt >= kFirstCode)
        return optionName(optopt - kFirstCode) + " takes no value";
    // optind has already moved past the refused long name, so that argument is the one before it.
    const std::string arg = argv[optind - 1];
    const std::string names = ambiguity(arg);
    if (!names.empty())
        return "ambiguous option " + arg + " (" + names + ")";
    return "unknown option " + arg;
}

// getopt_long's argument vector: the program's name, the arguments, a null pointer.
std::vector<char*> argvFor(std::vector<std::string>& args)
{
    std::vector<char*> argv{const_cast<char*>("moltara-check")};
    argv.reserve(args.size() + 2);
    // The pointers lead into args, so its strings must neither change nor move while the vector is
    // in use.
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    return argv;
}

enum class Taken {
    Next,    // read on
    Done,    // -h or --version: the rest is not read
    Refused, // the reason is in error
};

Taken refused(std::string& error, std::string message)
{
    fail(error, std::move(message));
    return Taken::Refused;
}

// One code getopt_long returned: a listing, an option set, or a refusal.
Taken takeOption(int code, const std::vector<char*>& argv, std::set<int>& given, ToolOptions& o, std::string& error)
{
    // A lone "-" arrives here too, and is kept as a listing name.
    if (code == 1) {
        o.listings.push_back(optarg);
        return Taken::Next;
    }
    // "--tap" comes back as 266, which is row 10; "-j" comes back as its character and is looked
    // up. For ":" and "?" the row is -1, and both are dealt with before it is used.
    const int row = code >= kFirstCode ? code - kFirstCode : rowOfShortName(code);
    if (code == ':') {
        const int missing = optopt >= kFirstCode ? optopt - kFirstCode : rowOfShortName(optopt);
        return refused(error, optionName(missing) + " needs a value");
    }
    if (code == '?' || row < 0)
        return refused(error, refusedOption(argv));
    // "-j" and "--jobs" share a row, so giving both counts as a repeat. Options without a value
    // may be repeated.
    if (kOptions[row].takesValue && !given.insert(row).second)
        return refused(error, optionName(row) + " given more than once");
    // optarg is null for an option without a value, and a std::string cannot be made from null.
    if (!kOptions[row].set(o, optarg ? optarg : "", error))
        return Taken::Refused;
    return o.help || o.version ? Taken::Done : Taken::Next;
}

} // namespace

bool readPageList(const std::string& text, std::vector<int>& pages, std::string& error)
{
    const std::string option = "--pages " + text + ": ";
    pages.clear();
    std::set<int> seen;
    std::string_view rest = text;
    for (;;) {
        const std::optional<int> first = readPageNumber(rest);
        std::optional<int> last = first;
        if (first && !rest.empty() && rest.front() == '-') {
            rest.remove_prefix(1);
            last = readPageNumber(rest);
        }
        // Missing numbers are refused first because the tests below dereference both. An empty
        // list, "34-" and "34-35-36" end here, and so does "34,", where no number follows the
        // comma.
        if (!first || !last || (!rest.empty() && rest.front() != ','))
            return fail(error, option + "not a list of pages, such as 34-35 or 34,36-37");
        if (*first == 0 || *last == 0)
            return fail(error, option + "pages are counted from 1");
        if (*last < *first)
            return fail(error,
                        option + "the range " + std::to_string(*first) + "-" + std::to_string(*last)
                            + " runs backwards");
        for (int n = *first; n <= *last; ++n) {
            // The set spans the whole list: "34-36,35" is refused at the second 35. By then pages
            // holds 34, 35 and 36, so its content counts only when the result is true.
            if (!seen.insert(n).second)
                return fail(error, option + "page " + std::to_string(n) + " is named twice");
            pages.push_back(n);
        }
        if (rest.empty())
            return true;
        rest.remove_prefix(1);
    }
}

bool parseCheckArguments(const std::vector<std::string>& args, ToolOptions& o, std::string& error)
{
    // getopt_long takes pointers to non-const characters, so it is given copies. They must live to
    // the end of the function, since argv and optarg point into them.
    std::vector<std::string> copies = args;
    std::vector<char*> argv = argvFor(copies);
    const std::vector<option> table = longOptions();
    const std::string shorts = shortOptions();
    const int argc = static_cast<int>(argv.size()) - 1;

    std::set<int> given;
    optind = 0; // 0 starts glibc's getopt afresh, also on a second call
    // Keeps getopt_long from printing messages of its own; refusals are told through error.
    opterr = 0;
    for (;;) {
        const int code = getopt_long(argc, argv.data(), shorts.c_str(), table.data(), nullptr);
        if (code == -1)
            break;
        // After --help or --version the result is true at once, so a mistake further on is not
        // reported.
        const Taken taken = takeOption(code, argv, given, o, error);
        if (taken != Taken::Next)
            return taken == Taken::Done;
    }
    // After "--" every argument is a listing.
    for (int k = optind; k < argc; ++k)
        o.listings.push_back(argv[k]);
    return true;
}

bool wantsImage(const ToolOptions& o)
{
    return o.tapPath || o.tzxPath || o.binPath || o.wavPath;
}

// Also false when the option was not given, since an empty optional equals no string.
bool listingToStandardOutput(const ToolOptions& o)
{
    return o.writeListingPath == "-";
}
