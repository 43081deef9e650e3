#include "events/release_state.h"

#include "bridge/unwind_point.h"

LONG libraryFrames;
uint32_t releaseCount;
uint32_t unloadRowsRunning;
bool libraryReleased;
uint32_t unsettledHandlerRequests;

namespace {

bool modulePinned;

}  // namespace

void BeginRelease()
{
    // A frame below waits for the command or the answer inside which the
    // host frees the library; so does a host-callable function whose service
    // or Windows call ran the host code that released it. Both return into
    // this module.
    if (libraryFrames > 0 || OuterDispatchRunning())
        PinModule();
    ++releaseCount;
    ++unloadRowsRunning;
    EnterLibraryFrame();
}

void EndRelease()
{
    if (unsettledHandlerRequests != 0)
        PinModule();
    LeaveLibraryFrame();
    --unloadRowsRunning;
    libraryReleased = true;
}

void PinModule()
{
    if (modulePinned)
        return;
    HMODULE module = nullptr;
    const DWORD flags = GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS;
    if (GetModuleHandleExA(flags, reinterpret_cast<LPCSTR>(&PinModule), &module))
        modulePinned = true;
}

bool ModulePinned()
{
    return modulePinned;
}
