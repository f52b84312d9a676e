#include "program_window.h"

#include <QApplication>

#include <cstdlib>

// "moltara FILE" opens FILE; the file name stays in the file system's own bytes.
int main(int argc, char** argv)
{
    // Page images are read by one Tesseract engine per processor, each on one thread.
    setenv("OMP_THREAD_LIMIT", "1", 0);
    QApplication app(argc, argv);
    ProgramWindow program;
    program.window().show();
    if (argc > 1)
        program.window().openListingFile(argv[1]);
    return QApplication::exec();
}
