// Keeping the library's code mapped after the host frees it.
#pragma once

extern bool modulePinned;  // false: FreeLibrary may unmap the module

// Pins the module (GET_MODULE_HANDLE_EX_FLAG_PIN) for the rest of the
// process. Needed when code of the library must outlive its release: a
// procedure stuck in a window's chain, or a frame of the library's still on
// the stack when the host releases it.
void PinModule();
