// Puts controls back into the states the window opens with, for the programs that run many
// cases in one process (tests, benchmarks, fuzzers). The program itself never calls these: its
// controls start in those states and nothing ever empties the log.
#pragma once

#include "controls/controls.h"

// RestoreStartUpStates: every caption, check mark and text as at start-up, both lists without
// rows (the search list hidden), the log empty. A window open over the controls is not told
// that the log was emptied.
void RestoreStartUpStates(WindowControls& controls);

// EmptyLog: the log box without any text (not recorded for a window).
void EmptyLog(LogBox& log);
