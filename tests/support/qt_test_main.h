#pragma once

#include <QObject>

#include <memory>

// The window's tests share a few executables. Each test file registers its
// Qt Test classes under its own name (the file's, less "_test.cpp"); the
// executable runs the classes of the unit named as its first argument, each
// unit in a process of its own as ctest starts it.
using QtTestMaker = std::unique_ptr<QObject> (*)();
bool registerQtTest(const char* file, QtTestMaker make);

#define MOLTARA_QT_TEST(Class)                                                 \
    static const bool moltaraRegistered##Class = registerQtTest(__FILE__, [] { \
        return std::unique_ptr<QObject>(std::make_unique<Class>());            \
    });
