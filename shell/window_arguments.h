#pragma once

#include <string>
#include <vector>

// What "moltara ..." asks for: the window with a file (or none), or only an
// answer on the terminal, without a window.
struct WindowArguments {
    enum class Action { OpenWindow, Help, Version, Refuse };
    Action action = Action::OpenWindow;
    std::vector<std::string> files; // as given, in the file system's own bytes
    std::string refusal;            // for Refuse: why, naming the option
};

WindowArguments readWindowArguments(const std::vector<std::string>& args);

// The text --help prints.
std::string windowUsageText();
