#include "editor_lines.h"
#include "listing_editor.h"
#include "listing_file.h"
#include "main_window.h"
#include "peak_memory.h"
#include "qt_dialogs.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

// The window started as the program starts it, ended at the first idle moment
// of its event loop. Given a listing file, the editor gets its lines first as
// Open Text puts them there, but without its line limit, as a paste would.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QIcon::setFallbackThemeName("Adwaita");
    QtDialogs dialogs;
    MainWindow window(dialogs, realFileLayer());
    dialogs.setParentWidget(&window);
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
