#include "peak_memory.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

// The floor for start-up: a bare QMainWindow, shown and ended at the first idle moment.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.show();
    QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    QApplication::exec();
    printPeakMemory();
    return 0;
}
