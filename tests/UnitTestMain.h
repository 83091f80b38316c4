#pragma once
// The main block of a suite below the shell: only the platform's application
// object (offscreen, as CTest sets it), no shell and no screens.

#include <QApplication>
#include <QTest>

#define LEARN3A_UNIT_TEST_MAIN(TestClass)       \
    int main(int argc, char** argv)             \
    {                                           \
        QApplication platform(argc, argv);      \
        TestClass test;                         \
        QTEST_SET_MAIN_SOURCE_PATH              \
        return QTest::qExec(&test, argc, argv); \
    }
