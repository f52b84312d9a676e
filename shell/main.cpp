#include "program_window.h"
#include "window_arguments.h"

#include <QApplication>

#include <cstdio>

// "moltara FILE" opens FILE, "moltara PAGE..." reads the pages as one listing; the file name stays in the file system's own
// bytes. --help and --version answer on the terminal before any window,
// so they need no display.
int main(int argc, char** argv)
{
    const WindowArguments args = readWindowArguments(std::vector<std::string>(argv + 1, argv + argc));
    switch (args.action) {
    case WindowArguments::Action::Help:
        std::fputs(windowUsageText().c_str(), stdout);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 2;
    case WindowArguments::Action::Version:
        std::puts("moltara " MOLTARA_VERSION);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 2;
    case WindowArguments::Action::Refuse:
        std::fprintf(stderr, "moltara: %s\nTry 'moltara --help' for more information.\n", args.refusal.c_str());
        return 2;
    case WindowArguments::Action::OpenWindow:
        break;
    }
    QApplication app(argc, argv);
    ProgramWindow program;
    program.window().show();
    // Several files are the pages of one listing.
    if (!args.files.empty())
        program.window().openPageFiles(args.files);
    return QApplication::exec();
}
