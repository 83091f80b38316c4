// The start-up baseline: a bare window of the home screen's size, in a
// program built from Qt Widgets alone. Prints the milliseconds from process
// start to its first paint and its peak resident size.

#include "FirstPaint.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication platform(argc, argv);
    QWidget window;
    window.setGeometry(10, 22, 1006, 715);
    FirstPaint watch(&window, nullptr);
    window.show();
    return QCoreApplication::exec();
}
