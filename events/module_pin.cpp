/*
 * Pins the module once; after a failed attempt the next call tries again.
 */
#include "events/module_pin.h"

#include <windows.h>

bool modulePinned;

void PinModule()
{
    if (modulePinned)
        return;
    HMODULE module = nullptr;
    // The address of PinModule itself tells Windows which module to pin.
    const DWORD flags = GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS;
    if (GetModuleHandleExA(flags, reinterpret_cast<LPCSTR>(&PinModule), &module))
        modulePinned = true;
}
