#include "check_options.h"

#include "listing_line.h"

namespace {

bool setOnce(std::optional<std::string>& slot, const std::string& option, const std::string& value,
             std::string& error)
{
    if (slot) {
        error = option + " given more than once";
        return false;
    }
    slot = value;
    return true;
}

bool takesValue(const std::string& arg)
{
    return arg == "--write-listing" || arg == "--tap" || arg == "--tzx" || arg == "--bin"
        || arg == "--start" || arg == "--size" || arg == "--name" || arg == "--input-encoding" || arg == "--wav"
        || arg == "--run" || arg == "--title" || arg == "--publisher" || arg == "--year" || arg == "--comment";
}

bool setFlag(const std::string& arg, ToolOptions& o)
{
    if (arg == "--no-line-numbers")
        o.lineNumberCheck = false;
    else if (arg == "--autocorrect")
        o.autocorrect = true;
    else if (arg == "--all")
        o.all = true;
    else if (arg == "--fix")
        o.fix = true;
    else if (arg == "--join")
        o.join = true;
    else if (arg == "--json")
        o.json = true;
    else if (arg == "-q" || arg == "--quiet")
        o.quiet = true;
    else if (arg == "--loader")
        o.loader = true;
    else
        return false;
    return true;
}

// The value options, with the texts they were given as (to refuse repeats).
struct GivenValues {
    std::optional<std::string> start, size, name, encoding, run, title, publisher, year, comment;
};

// The archive notes, each given at most once and kept as typed.
bool setNote(const std::string& arg, const std::string& value, ToolOptions& o, GivenValues& given,
             std::string& error)
{
    const std::pair<const char*, std::pair<std::optional<std::string>*, std::string*>> notes[] = {
        {"--title", {&given.title, &o.notes.title}},
        {"--publisher", {&given.publisher, &o.notes.publisher}},
        {"--year", {&given.year, &o.notes.year}},
        {"--comment", {&given.comment, &o.notes.comment}},
    };
    for (const auto& [option, slots] : notes) {
        if (arg != option)
            continue;
        if (!setOnce(*slots.first, arg, value, error))
            return false;
        *slots.second = value;
        return true;
    }
    return false;
}

bool setValue(const std::string& arg, const std::string& value, ToolOptions& o, GivenValues& given,
              std::string& error)
{
    if (arg == "--write-listing")
        return setOnce(o.writeListingPath, arg, value, error);
    if (arg == "--tap")
        return setOnce(o.tapPath, arg, value, error);
    if (arg == "--tzx")
        return setOnce(o.tzxPath, arg, value, error);
    if (arg == "--bin")
        return setOnce(o.binPath, arg, value, error);
    if (arg == "--start" && setOnce(given.start, arg, value, error)) {
        o.startAddress = readNumber(value);
        return true;
    }
    if (arg == "--size" && setOnce(given.size, arg, value, error)) {
        o.size = readNumber(value);
        return true;
    }
    if (arg == "--name" && setOnce(given.name, arg, value, error)) {
        o.tapeName = value;
        return true;
    }
    if (arg == "--wav")
        return setOnce(o.wavPath, arg, value, error);
    if (arg == "--run" && setOnce(given.run, arg, value, error)) {
        o.runAddress = readNumber(value);
        return true;
    }
    if (setNote(arg, value, o, given, error))
        return true;
    if (!error.empty())
        return false;
    if (arg == "--input-encoding" && setOnce(given.encoding, arg, value, error)) {
        o.utf8Input = value == "utf-8";
        if (o.utf8Input || value == "windows-1252")
            return true;
        error = "unknown input encoding " + value + " (utf-8 or windows-1252)";
    }
    return false;
}

} // namespace

bool parseCheckArguments(const std::vector<std::string>& args, ToolOptions& o, std::string& error)
{
    GivenValues given;
    bool optionsEnded = false;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
            o.listings.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "-h" || arg == "--help") {
            o.help = true;
            return true;
        } else if (arg == "--version") {
            o.version = true;
            return true;
        } else if (takesValue(arg)) {
            // The value is the next argument whatever it looks like: --start -1, --name "".
            if (k + 1 == args.size()) {
                error = arg + " needs a value";
                return false;
            }
            if (!setValue(arg, args[++k], o, given, error))
                return false;
        } else if (!setFlag(arg, o)) {
            error = "unknown option " + arg;
            return false;
        }
    }
    return true;
}

bool wantsImage(const ToolOptions& o)
{
    return o.tapPath || o.tzxPath || o.binPath || o.wavPath;
}
