#include "program_window.h"

#include <QApplication>

// "moltara FILE" opens FILE; the file name stays in the file system's own bytes.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ProgramWindow program;
    program.window().show();
    if (argc > 1)
        program.window().openListingFile(argv[1]);
    return QApplication::exec();
}
