// The entry the host runs when it releases the library: it takes back every
// connection through which Windows or the host could still call into the
// released code, whatever the switches' counts are.
#include "bridge/unwind_point.h"
#include "events/alt_key_hook.h"
#include "events/events.h"
#include "events/host_event_handler.h"
#include "events/library_frames.h"
#include "events/main_window_proc.h"
#include "events/module_pin.h"
#include "events/procedure_chain.h"

HOST_FUNCTION(_TROVANE_DEACTIVATEALLHOOK)
{
    // Run from inside a command that one of the library's procedures sent,
    // the host frees the library while that procedure waits for the command
    // to end: its code must still be there when the command returns.
    // The same when host code that a host-callable function of the library
    // waits for (a service it asked for, a message a Windows call of it sent
    // to a host window) releases the library.
    if (libraryFrames > 0 || OuterDispatchRunning())
        PinModule();

    // A host error answering the handler's removal must not abandon the row:
    // the hook and the windows would stay connected to released code.
    const UnwindPoint outer = SuspendUnwindPoint();
    RemoveHostEventHandler();
    ResumeUnwindPoint(outer);
    RemoveAltHook();
    if (mainHookCount > 0)
        mainHookCount = 0;
    // The main window and the focus-keeping windows alike: every window the
    // library substituted goes back to a procedure outside the library where
    // it runs one of the library's; what must stay behind another's
    // procedure stays passing messages on, in a pinned module.
    TakeBackEveryWindow(true);
    libraryReleased = true;
}
