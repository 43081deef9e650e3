// The library the tests load: Trovane.fll beside the test program or, when
// TROVANE_LIBRARY names a file relative to the program's folder, that one
// (the build with checks of undefined behaviour, ubsan/Trovane.fll, which
// CTest's <name>_ub runs name). Its file name is Trovane.fll either way.
#pragma once

#include <windows.h>

#include <string>

#include "host/fll_host.h"

inline std::string TestLibraryPath()
{
    char given[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA("TROVANE_LIBRARY", given, sizeof given);
    if (length == 0 || length >= sizeof given)
        return FllHost::DefaultLibraryPath();
    std::string relative(given, length);
    for (char& c : relative) {
        if (c == '/')
            c = '\\';
    }
    std::string path = FllHost::DefaultLibraryPath();
    path.resize(path.size() - std::string("Trovane.fll").size());
    return path + relative;
}
