#include "check_tool.h"

#include <csignal>
#include <iostream>

int main(int argc, char** argv)
{
    // A reader that goes away (| head) must not cost the files being written;
    // a report that cannot be written is an error of its own.
    std::signal(SIGPIPE, SIG_IGN);
    return runCheckTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
