/*
 * Runs the Qt Test classes of one unit, chosen by the first argument. Registrations made during
 * static initialisation file each class's maker under its source file's unit name; main then looks
 * the unit up, builds one QApplication and makes, runs and destroys the test objects one after
 * another.
 */
#include "qt_test_main.h"

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Filled before main, by each test file's registration.
std::map<std::string, std::vector<QtTestMaker>>& units()
{
    // A local static is built on first use, so registrations from other source files work whatever
    // order their statics are initialised in.
    static std::map<std::string, std::vector<QtTestMaker>> registered;
    return registered;
}

// "tests/shell_tape_test.cpp" gives "shell_tape"; a name without the suffix is kept whole.
std::string unitOf(const std::string& file)
{
    const std::string suffix = "_test.cpp";
    const std::size_t slash = file.find_last_of('/');
    std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.resize(name.size() - suffix.size());
    return name;
}

int usage(const char* program)
{
    std::fprintf(stderr, "usage: %s UNIT [Qt Test options]\nunits:", program);
    for (const auto& [name, makers] : units())
        std::fprintf(stderr, " %s", name.c_str());
    std::fprintf(stderr, "\n");
    return 2;
}

} // namespace

bool registerQtTest(const char* file, QtTestMaker make)
{
    units()[unitOf(file)].push_back(make);
    return true;
}

int main(int argc, char** argv)
{
    if (argc < 2 || units().count(argv[1]) == 0)
        return usage(argv[0]);
    const std::vector<QtTestMaker>& makers = units().at(argv[1]);
    // The unit's name is not an option for Qt Test.
    std::vector<char*> args{argv[0]};
    args.insert(args.end(), argv + 2, argv + argc);
    // Counted before the closing null, which argv needs but argc leaves out.
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);

    // As QTEST_MAIN sets the application up.
    QApplication app(count, args.data());
    app.setAttribute(Qt::AA_Use96Dpi, true);
    int failed = 0;
    for (const QtTestMaker make : makers) {
        const std::unique_ptr<QObject> test = make();
        // Results are merged bitwise, so one failing class makes the exit status nonzero, but it
        // is no failure count: 1 and 3 give 3.
        failed |= QTest::qExec(test.get(), count, args.data());
    }
    return failed;
}
