/*
 * Starts the built window program as a child process, once for each set of arguments, and compares
 * its exit status and both output streams. One helper sets up the environment and gathers the
 * results; the tests only state what they expect.
 */
#include "qt_test_main.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

// "moltara --help" and "--version" answer on the terminal and exit without a
// window; an unknown option is refused. They run with no display at all: a
// window would abort for want of one.

namespace {

struct Run {
    // Stays -1 for a program that crashed, which matches neither of the expected codes 0 and 2.
    int status = -1;
    QString out;
    QString err;
};

Run runWindowProgram(const QStringList& args)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    // Replaces any platform set for the test run itself. With one that needs no display, a window
    // opened by mistake would go unnoticed.
    env.insert("QT_QPA_PLATFORM", "xcb");
    process.setProcessEnvironment(env);
    process.start(MOLTARA_WINDOW_PROGRAM, args);
    if (!process.waitForFinished(20000))
        process.kill();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void helpAndVersionAnswerWithoutAWindow_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("start");
        QTest::newRow("--help") << QStringList{"--help"} << "Usage: moltara [FILE | PAGE...]\n";
        QTest::newRow("-h") << QStringList{"-h"} << "Usage: moltara [FILE | PAGE...]\n";
        QTest::newRow("--version") << QStringList{"--version"} << "moltara " MOLTARA_VERSION "\n";
        // The option must win wherever it stands. The file named before it does not exist and must
        // not be looked for.
        QTest::newRow("after a file") << QStringList{"game.txt", "--help"} << "Usage: moltara [FILE | PAGE...]\n";
    }
    void helpAndVersionAnswerWithoutAWindow()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, start);
        const Run run = runWindowProgram(args);
        QCOMPARE(run.status, 0);
        // Only the first line is compared, so the rest of the help text can change freely.
        QVERIFY2(run.out.startsWith(start), qPrintable(run.out));
        QCOMPARE(run.err, QString());
    }

    void anUnknownOptionIsRefused()
    {
        // The escape character is printed as a question mark, so the message cannot send a control
        // sequence to the terminal. Nothing may go to standard output, and the status is 2.
        const Run run = runWindowProgram({"--frobnicate\x1b[2J"});
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QString());
        QCOMPARE(run.err,
                 QString("moltara: unknown option '--frobnicate?[2J'\n"
                         "Try 'moltara --help' for more information.\n"));
    }
};

MOLTARA_QT_TEST(CommandLineTest)
#include "shell_command_line_test.moc"
