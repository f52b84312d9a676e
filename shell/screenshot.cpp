#include "editor_lines.h"
#include "listing_editor.h"
#include "page_session.h"
#include "program_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QTextBlock>
#include <QTextCursor>

#include <cstdlib>
#include <string>


namespace {

// The autocheck, then Check All. A listing that passes answers the autocheck
// with a message box: closed at once.
void checkAll(MainWindow& window)
{
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    closer.start(100);
    window.runCommand(Command::StartAutocheck);
    window.runCommand(Command::CheckAll);
}

// The proofreading view: the page recognised beside the editor, the cursor
// on the line that failed the autocheck, or on the line given (from 1).
int drawPage(MainWindow& window, const char* page, int line, const QString& out)
{
    window.show();
    window.openListingFile(page);
    QElapsedTimer waited;
    waited.start();
    while (window.pageSession().isRecognising() && waited.elapsed() < 120000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    checkAll(window);
    const int current = line > 0 ? line - 1 : window.editor()->textCursor().blockNumber();
    window.editor()->setTextCursor(QTextCursor(window.editor()->document()->findBlockByNumber(current)));
    QApplication::processEvents();
    return window.grab().save(out) ? 0 : 1;
}

} // namespace

// Draws the window for the README: a short listing whose third line the
// autocheck has found wrong, or with --page IMAGE [--line N] the
// proofreading view of a scanned page. The picture goes to the file named by
// the last argument.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[argc - 1]) : QString("window.png");
    ProgramWindow program;
    MainWindow& window = program.window();
    if (argc > 3 && std::string(argv[1]) == "--page") {
        const int line = argc > 5 && std::string(argv[3]) == "--line" ? std::atoi(argv[4]) : 0;
        return drawPage(window, argv[2], line, out);
    }
    setEditorLines(*window.editor(),
                   {
                       "1 F3AF11FFFFC3CB112A5D 1495",
                       "2 5C22085C2AD85C22065C 708",
                       "3 1100403E07O1FF1AEDB0 854",
                       "4 CD6E0D3E02CD0116C9FF 1076",
                       "5 2AB25C110040ED52E5C1 1134",
                   });
    window.show();
    checkAll(window);
    QApplication::processEvents();
    return window.grab().save(out) ? 0 : 1;
}
