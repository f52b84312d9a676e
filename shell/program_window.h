#pragma once

#include "main_window.h"
#include "qt_dialogs.h"

// The window with its real dialogs and files, set up as the program starts it;
// the program, the screenshot tool and the start-up benchmark share it.
class ProgramWindow {
public:
    ProgramWindow();

    MainWindow& window() { return window_; }

private:
    [[maybe_unused]] bool themed_; // the fallback icon theme must be set before the window asks for icons
    QtDialogs dialogs_;
    MainWindow window_;
};
