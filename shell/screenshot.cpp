#include "editor_lines.h"
#include "listing_editor.h"
#include "program_window.h"

#include <QApplication>

// Draws the window for the README: a short listing whose third line the
// autocheck has found wrong. The picture goes to the file named by the argument.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString("window.png");
    ProgramWindow program;
    MainWindow& window = program.window();
    setEditorLines(*window.editor(), {
        "1 F3AF11FFFFC3CB112A5D 1495",
        "2 5C22085C2AD85C22065C 708",
        "3 1100403E07O1FF1AEDB0 854",
        "4 CD6E0D3E02CD0116C9FF 1076",
        "5 2AB25C110040ED52E5C1 1134",
    });
    window.show();
    window.runCommand(kStartAutocheck);
    window.runCommand(kCheckAll);
    QApplication::processEvents();
    return window.grab().save(out) ? 0 : 1;
}
