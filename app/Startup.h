#pragma once
// The program's start-up, written once: the main block, the benchmarks and
// the tests build the screens with it.

class TApplication;

// Control kinds that live outside the screen model: the clip player, on the
// application's audio device.
void RegisterProgramControls(TApplication& application);

// Start-up steps 2 to 4: the built-in cursor, the control kinds, and the four
// screens in order, the first becoming the main window.
void CreateScreens(TApplication& application);
