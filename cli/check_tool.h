#pragma once

#include <ostream>
#include <string>
#include <vector>

// The whole of moltara-check: args are the arguments after the program name.
// Returns the exit status: 0 all listings pass, 1 a bad line, 2 an error of use.
int runCheckTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
