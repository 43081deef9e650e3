// What the two focus-keeping switch-ons share: one window at a time,
// picked from the window that the host names, drawn at once, then
// substituted. Neither is counted, and neither asks the host for anything.
#pragma once

#include <windows.h>

#include "bridge/host_records.h"
#include "events/link_table.h"

// From the given window to the one substituted; 0: none.
typedef HWND (*PickWindow)(HWND given);

// How the picked window's frame is drawn at once, by the default handling of
// WM_NCACTIVATE.
enum class FrameDrawn : BOOL {
    Inactive = FALSE,
    Active = TRUE,
};

// Does nothing while `kind` is live somewhere, or while the switch may not
// connect anything (an unload row runs). Otherwise reads the
// window of parameter 1 with its handle locked, picks the window to
// substitute, draws that window's frame (active or inactive, behind the
// back of its own procedure) and switches `kind` on for it. A window
// that is no window of the calling thread gets nothing.
void SwitchOnFocusKeeping(LinkKind kind, ParamBlock* params, PickWindow pick, FrameDrawn frame);
