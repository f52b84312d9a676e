#include "peak_memory.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTimer>

// The start-up floor of a listing window: a QMainWindow with a menu and a
// text editor pays for fonts as every window that shows text does, which the
// bare QMainWindow never loads.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu("Project");
    window.setCentralWidget(new QPlainTextEdit);
    window.show();
    QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    QApplication::exec();
    printPeakMemory();
    return 0;
}
