// The entry the host runs when it releases the library: it takes back every
// connection through which Windows or the host could still call into the
// released code, whatever the switches' counts are.
#include "events/alt_key_hook.h"
#include "events/events.h"
#include "events/focus_keeping.h"
#include "events/host_event_handler.h"
#include "events/main_window_proc.h"

namespace {

// Two substitutions stacked on one window save each other's address as the
// procedure they replaced. Putting that back would leave the window running
// code that is about to be released, so the saved procedure is followed
// through the library's own ones to the procedure outside it.
WNDPROC ProcedureOutsideLibrary(WNDPROC procedure)
{
    for (int hops = 0; hops < 3; ++hops) {
        if (procedure == &MainWindowProc)
            procedure = mainPrevProc;
        else if (procedure == &KeepActiveProc)
            procedure = keepActivePrevProc;
        else if (procedure == &ChildWindowProc)
            procedure = childPrevProc;
        else
            return procedure;
    }
    return nullptr;  // a loop of the library's own procedures: give nothing back
}

}  // namespace

HOST_FUNCTION(_TROVANE_DEACTIVATEALLHOOK)
{
    // Resolved before anything is put back, while every saved procedure
    // still holds its value.
    const WNDPROC mainProc = ProcedureOutsideLibrary(mainPrevProc);
    const WNDPROC keepActiveProc = ProcedureOutsideLibrary(keepActivePrevProc);
    const WNDPROC childProc = ProcedureOutsideLibrary(childPrevProc);

    RemoveHostEventHandler();
    if (altHookCount > 0) {
        UnhookWindowsHookEx(altHook);
        altHookCount = 0;
    }
    if (mainHookCount > 0) {
        PutBackMainWindowProc(mainProc);
        mainHookCount = 0;
    }
    // The focus-keeping substitutions are not counted and need no switch of
    // host code left on to be live: whatever is held goes back too.
    PutBackKeepActiveProc(keepActiveProc);
    PutBackChildWindowProc(childProc);
}
