// What the library's link table holds, read straight from the loaded DLL's
// memory: every entry in use (state, window, kind, what it replaced, frames
// running in it) and the frames of the library's procedures now running.
//
// The DLL exports nothing but its entry point, so the table is found through
// the linker's map of the DLL (Trovane.map beside Trovane.fll): the map
// gives the table's address for the image base the DLL was linked at, and
// the difference to where it was loaded moves it. The record's layout is
// the library's own header's.
//
// A program that links link_table_dump.cpp prints the table once at the
// first failure of each test, while the state that failed is still there.
#pragma once

#include <string>

// The table as text, one line per entry in use; or why it cannot be read
// (the library not loaded, no map beside it).
std::string DescribeLinkTable();
