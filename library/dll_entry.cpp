// The library's own DLL entry: no C runtime start-up runs before or around
// it. It needs nothing from Windows' load notifications but to be spared the
// thread ones, since it keeps no per-thread state (with no TLS callbacks in
// the image, Windows grants that), and, when a host frees it without the
// unload row, to take its hook and window procedures back. At the process's
// end (reserved not 0) nothing is taken back: the windows go with it.
#include <windows.h>

#include "events/process_detach.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        DisableThreadLibraryCalls(instance);
        break;
    case DLL_PROCESS_DETACH:
        if (reserved == nullptr)
            TakeBackAtProcessDetach();
        break;
    default:
        break;
    }
    return TRUE;
}
