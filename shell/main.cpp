#include "program_window.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ProgramWindow program;
    program.window().show();
    return QApplication::exec();
}
