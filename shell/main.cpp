#include "main_window.h"
#include "qt_dialogs.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QIcon::setFallbackThemeName("Adwaita");
    QtDialogs dialogs;
    MainWindow window(dialogs, realFileLayer());
    dialogs.setParentWidget(&window);
    window.show();
    QApplication::exec();
    return 0;
}
