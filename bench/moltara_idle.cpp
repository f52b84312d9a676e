#include "editor_lines.h"
#include "listing_editor.h"
#include "listing_file.h"
#include "peak_memory.h"
#include "program_window.h"

#include <QApplication>
#include <QTimer>

// The window started as the program starts it, ended at the first idle moment
// of its event loop. Given a listing file, the editor gets its lines first as
// Open Text puts them there, but without its line limit, as a paste would.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ProgramWindow program;
    MainWindow& window = program.window();
    if (argc > 1) {
        std::string bytes, reason;
        if (!readWholeFile(argv[1], bytes, reason))
            return 1;
        setEditorLines(*window.editor(), splitListingText(bytes));
    }
    window.show();
    // exit, not quit: quit closes the window first, and closing asks about unsaved changes.
    QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    QApplication::exec();
    printPeakMemory();
    return 0;
}
