/*
 * Sets the fallback icon theme, then builds the window on its dialogs, which get it as parent once
 * it exists.
 */
#include "program_window.h"

#include "paint_threads.h"

#include <QIcon>

namespace {

bool setFallbackIconTheme()
{
    QIcon::setFallbackThemeName("Adwaita");
    return true;
}

} // namespace

ProgramWindow::ProgramWindow()
    : themed_(setFallbackIconTheme())
    , window_(dialogs_, realFileLayer())
{
    dialogs_.setParentWidget(&window_);
    oneDrawingThreadUntilPainted(window_);
}
