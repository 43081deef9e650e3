// The library's own DLL entry: no C runtime start-up runs before or around
// it. It needs nothing from Windows' load notifications but to be spared the
// thread ones, since it keeps no per-thread state; with no TLS callbacks in
// the image, Windows grants that.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        DisableThreadLibraryCalls(instance);
        break;
    case DLL_PROCESS_DETACH:
        break;
    default:
        break;
    }
    return TRUE;
}
