#pragma once

#include "file_layer.h"
#include "main_window.h"
#include "quiet_dialogs.h"

#include <QApplication>

// The real window, shown offscreen, its questions answered at once.
struct BenchWindow {
    QuietDialogs dialogs;
    MainWindow window{dialogs, realFileLayer()};
    BenchWindow()
    {
        window.show();
        QApplication::processEvents();
    }
};
