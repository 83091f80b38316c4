#pragma once
// The program's start-up, written once: the main block, the benchmarks and
// the tests build the screens with it.

class TApplication;

// Start-up steps 2 to 4: the built-in cursor and the four screens in order,
// the first becoming the main window.
void CreateScreens(TApplication& application);
