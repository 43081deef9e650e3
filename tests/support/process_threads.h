// The threads of the test program's own process.
#pragma once

#include <windows.h>

// How many threads this process has, started or not; 0 when they cannot be
// counted.
DWORD ThreadsOfThisProcess();
