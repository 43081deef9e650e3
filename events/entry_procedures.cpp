#include "events/entry_procedures.h"

#include "events/chain_probe.h"
#include "events/child_window_proc.h"
#include "events/keep_active_proc.h"
#include "events/link_table.h"
#include "events/main_window_proc.h"
#include "events/release_state.h"

namespace {

LiveHandling HandlingOf(LinkKind kind)
{
    switch (kind) {
    case LinkKind::KeepActive:
        return &KeepActive;
    case LinkKind::Child:
        return &PaintInactiveIgnoreFocusAndKeys;
    case LinkKind::MainWindow:
        break;
    }
    return &NotifyAroundForwarding;
}

LRESULT RunOwnMessage(ChainLink& link, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsProbeFor(link, message, wParam, lParam))
        return kProbeAnswer;
    EnterLink(link);
    const LinkView view = {link.replaced, link.unicode, link.state == LinkState::Live};
    const LRESULT result = view.live ? HandlingOf(link.kind)(view, window, message, wParam, lParam)
                                     : PassOn(view, window, message, wParam, lParam);
    // The window's last message: its chain is gone, and its handle may name
    // another window tomorrow. Taken out once its own procedure had it.
    if (message == WM_NCDESTROY)
        TakeOut(link);
    LeaveLink(link);
    return result;
}

}  // namespace

// The whole of an entry's procedure: inside a counted frame
// (release_state.h) and a counted frame of the link, the live handling of its
// kind while the link is live; otherwise the message is passed on unchanged.
// A message for a window that is not the link's (its procedure's address
// copied there by someone else, or the entry free) gets the default handling
// and nothing else.
extern "C" LRESULT __stdcall RunEntryAt(int index, HWND window, UINT message, WPARAM wParam,
                                        LPARAM lParam)
{
    ChainLink& link = chainLinks[index];
    EnterLibraryFrame();
    const LRESULT result = link.state != LinkState::Unused && link.window == window
                               ? RunOwnMessage(link, window, message, wParam, lParam)
                               : DefaultHandling(window, message, wParam, lParam);
    LeaveLibraryFrame();
    return result;
}
