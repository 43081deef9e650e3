// The library needs nothing from Windows' load notifications but to be spared
// the thread ones (it keeps no per-thread state), and, when a host frees it
// without the unload row, to take its hook and window procedures back.
#include <windows.h>

#include "events/process_detach.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_ATTACH)
        DisableThreadLibraryCalls(instance);
    else if (reason == DLL_PROCESS_DETACH && reserved == nullptr)
        TakeBackAtProcessDetach();
    return TRUE;
}
