#include "events/entry_procedures.h"

#include <utility>

#include "events/chain_probe.h"
#include "events/child_window_proc.h"
#include "events/keep_active_proc.h"
#include "events/main_window_proc.h"
#include "events/substitution.h"

namespace {

LiveHandling HandlingOf(LinkKind kind)
{
    switch (kind) {
    case LinkKind::KeepActive:
        return &KeepActive;
    case LinkKind::Child:
        return &KeepInactive;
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
    // another window tomorrow. Forgotten once its own procedure had it.
    if (message == WM_NCDESTROY)
        TakeOut(link);
    LeaveLink(link);
    return result;
}

// The whole of an entry's procedure: inside a counted frame
// (release_state.h) and a counted frame of the link, the live handling of its
// kind while the link is live; otherwise the message is passed on unchanged.
// A message for a window that is not the link's (its procedure's address
// copied there by someone else, or the entry free) gets the default handling
// and nothing else.
LRESULT RunEntry(ChainLink& link, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    EnterLibraryFrame();
    const LRESULT result = link.state != LinkState::Unused && link.window == window
                               ? RunOwnMessage(link, window, message, wParam, lParam)
                               : DefaultHandling(window, message, wParam, lParam);
    LeaveLibraryFrame();
    return result;
}

template <int N>
LRESULT CALLBACK EntryProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return RunEntry(chainLinks[N], window, message, wParam, lParam);
}

struct EntryProcedures {
    WNDPROC procedures[kLinkCapacity];
};

template <int... N>
constexpr EntryProcedures ListOf(std::integer_sequence<int, N...>)
{
    return EntryProcedures{{&EntryProcedure<N>...}};
}

// Constant data: no constructor runs to fill it.
constexpr EntryProcedures kEntries = ListOf(std::make_integer_sequence<int, kLinkCapacity>{});

}  // namespace

WNDPROC ProcedureOf(const ChainLink& link)
{
    return kEntries.procedures[IndexOf(link)];
}

ChainLink* EntryOfProcedure(WNDPROC procedure)
{
    for (int index = 0; index < kLinkCapacity; ++index) {
        if (kEntries.procedures[index] == procedure)
            return &chainLinks[index];
    }
    return nullptr;
}
