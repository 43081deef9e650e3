// The entry the host runs when it releases the library: it takes back every
// connection through which Windows or the host could still call into the
// released code, whatever the switches' counts are.
#include "events/unload.h"

#include "bridge/unwind_point.h"
#include "events/alt_key_hook.h"
#include "events/host_event_handler.h"
#include "events/main_window_proc.h"
#include "events/release_state.h"
#include "events/take_back.h"

HOST_FUNCTION(_TROVANE_DEACTIVATEALLHOOK)
{
    BeginRelease();
    // A host error answering the handler's removal must not abandon the row:
    // the hook and the windows would stay connected to released code. It
    // leaves the request unsettled, and EndRelease pins the module for the
    // handler the host may still hold. No switch that host code runs meanwhile
    // connects anything (MayConnect).
    const UnwindPoint outer = SuspendUnwindPoint();
    RemoveHostEventHandler();
    ResumeUnwindPoint(outer);
    RemoveAltHook();
    ForgetMainWindowCount();
    // The main window and the focus-keeping windows alike: every window the
    // library substituted goes back to a procedure outside the library where
    // it runs one of the library's; what must stay behind another's
    // procedure stays passing messages on, in a pinned module.
    TakeBackAtRelease();
    EndRelease();
}
