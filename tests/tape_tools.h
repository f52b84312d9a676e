#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

// A folder of its own for one test, removed afterwards.
struct ScratchFolder {
    ScratchFolder()
    {
        std::string pattern = ::testing::TempDir() + "/moltara_tape_XXXXXX";
        if (::mkdtemp(pattern.data()))
            root = pattern;
    }
    ~ScratchFolder()
    {
        if (!root.empty())
            std::filesystem::remove_all(root);
    }
    std::string at(const std::string& name) const { return root + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(at(name), std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const
    {
        std::ifstream in(at(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string root;
};

struct ToolRun {
    int status = -1;    // the exit status, -1 when the tool did not exit normally
    std::string output; // standard output and error together
};

// Runs a shell command line in folder; the tools' paths come from the build.
inline ToolRun runTool(const ScratchFolder& folder, const std::string& command)
{
    const std::string log = folder.at("tool.log");
    const int raw = std::system(("cd " + folder.root + " && " + command + " >" + log + " 2>&1").c_str());
    ToolRun run;
    run.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.output = folder.read("tool.log");
    return run;
}
