#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A folder of its own for one test, removed afterwards.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string path(const std::string& name) const;
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;

    std::filesystem::path root;
};

struct CheckRun {
    int status = -1; // the exit status, -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs the built moltara-check in folder with args, input as standard input.
// With stdoutPath set, standard output goes to that file instead.
CheckRun runCheck(const TempFolder& folder, const std::vector<std::string>& args, const std::string& input = "",
                  const std::string& stdoutPath = "");

// How the child is started, beyond its arguments.
struct RunSetup {
    std::string input;           // standard input's bytes, unless inputPath is set
    std::string inputPath;       // a file to read standard input from
    std::string stdoutPath;      // standard output to this file instead of being captured
    int stdoutFd = -1;           // or to this descriptor (a pipe, say)
    bool asOrdinaryUser = false; // dropped to "nobody" when the tests run as root
    long fileSizeLimit = 0;      // bytes a file may reach, past which a write fails with "File too large"
};
CheckRun runCheckWith(const TempFolder& folder, const std::vector<std::string>& args, const RunSetup& setup);

// Gives the folder and everything in it to the user runCheckWith drops to.
void giveToOrdinaryUser(const TempFolder& folder);

// A correct listing line numbered n whose ten bytes are fill, fill + 1, ...
std::string goodLine(int n, int fill);
std::string listingText(const std::vector<std::string>& lines);
