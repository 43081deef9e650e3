#include "events/procedure_chain.h"

#include "events/focus_keeping.h"
#include "events/library_frames.h"
#include "events/main_window_proc.h"
#include "events/module_pin.h"

namespace {

struct ChainLink {
    WNDPROC procedure;  // the library's procedure; 0: a free entry
    HWND window;        // the window whose chain holds it
    WNDPROC replaced;   // the procedure behind it, which gets every message
    bool live;          // false: only passes messages on
};

// Room for the three substitutions and for the windows where a switched-off
// procedure had to stay behind another's; a full table substitutes nothing.
constexpr int kMaxLinks = 32;
ChainLink links[kMaxLinks];  // all free while nothing is substituted

bool IsLibraryProcedure(WNDPROC procedure)
{
    return procedure == &MainWindowProc || procedure == &KeepActiveProc ||
           procedure == &ChildWindowProc;
}

ChainLink* Find(WNDPROC procedure, HWND window)
{
    for (ChainLink& link : links) {
        if (link.procedure == procedure && link.window == window)
            return &link;
    }
    return nullptr;
}

ChainLink* FindLive(WNDPROC procedure)
{
    for (ChainLink& link : links) {
        if (link.procedure == procedure && link.live)
            return &link;
    }
    return nullptr;
}

void Free(ChainLink& link)
{
    link = ChainLink{};
}

// Read through the ANSI entry, as the library set it: the library's own
// procedures come back as their addresses, anything else as what it is.
WNDPROC FrontOf(HWND window)
{
    return reinterpret_cast<WNDPROC>(GetWindowLongA(window, GWL_WNDPROC));
}

// True unless only the library's own links stand between the window's front
// and `link`, or `link` is the front itself.
bool OutsideInFront(const ChainLink& link)
{
    WNDPROC ahead = FrontOf(link.window);
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        if (ahead == link.procedure)
            return false;
        const ChainLink* libraryLink = IsLibraryProcedure(ahead) ? Find(ahead, link.window) : nullptr;
        if (libraryLink == nullptr)
            return true;
        ahead = libraryLink->replaced;
    }
    return true;
}

// Takes `front` (the window's procedure now) out of its window and gives
// the window the first procedure behind it that is outside the library or a
// live link (any link at all when `everything`); the passing links skipped
// on the way are taken out with it.
void GiveBack(ChainLink& front, bool everything)
{
    const HWND window = front.window;
    WNDPROC target = front.replaced;
    Free(front);
    for (int hops = 0; hops < kMaxLinks && IsLibraryProcedure(target); ++hops) {
        ChainLink* behind = Find(target, window);
        if (behind == nullptr || (behind->live && !everything))
            break;
        target = behind->replaced;
        Free(*behind);
    }
    // Never a null procedure: it would kill the window.
    if (target != nullptr)
        SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG>(target));
}

// A window gone without its last message reaching its link (its chain no
// longer held the library's procedure, or its thread ended) is forgotten:
// its handle may name another window tomorrow, and a link of it must
// neither pin the module nor be given anything back.
bool ForgetIfGone(ChainLink& link)
{
    if (IsWindow(link.window))
        return false;
    Free(link);
    return true;
}

}  // namespace

LinkView ReadLink(WNDPROC procedure, HWND window)
{
    const ChainLink* link = Find(procedure, window);
    if (link == nullptr)
        return {nullptr, false};
    return {link->replaced, link->live};
}

void PinIfBehindOutside()
{
    for (ChainLink& link : links) {
        if (modulePinned)
            return;
        if (!link.live || ForgetIfGone(link))
            continue;
        if (FrontOf(link.window) != link.procedure && OutsideInFront(link))
            PinModule();
    }
}

LRESULT PassOn(WNDPROC procedure, const LinkView& link, HWND window, UINT message, WPARAM wParam,
               LPARAM lParam)
{
    // Without a link (the procedure's address copied onto a window by
    // someone else) there is nothing to pass on to but the default.
    const LRESULT result = link.replaced != nullptr
                               ? CallWindowProcA(link.replaced, window, message, wParam, lParam)
                               : DefWindowProcA(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The window and its chain are gone; its handle may name another
        // window tomorrow.
        if (ChainLink* gone = Find(procedure, window))
            Free(*gone);
    }
    return result;
}

void SwitchOn(WNDPROC procedure, HWND window)
{
    if (window == nullptr)
        return;
    if (ChainLink* passing = Find(procedure, window)) {
        passing->live = true;
        NoteSwitchedOn();
        PinIfBehindOutside();
        return;
    }
    ChainLink* link = Find(nullptr, nullptr);  // a free entry
    if (link == nullptr)
        return;
    *link = ChainLink{procedure, window, nullptr, true};
    link->replaced = reinterpret_cast<WNDPROC>(
        SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG>(procedure)));
    // The window already ran this procedure without a link (its address
    // copied there by someone else): behind itself it would forward to
    // itself for ever.
    if (link->replaced == nullptr || link->replaced == procedure) {
        Free(*link);
        return;
    }
    NoteSwitchedOn();
    PinIfBehindOutside();
}

void SwitchOff(WNDPROC procedure)
{
    ChainLink* link = FindLive(procedure);
    if (link == nullptr || ForgetIfGone(*link))
        return;
    if (FrontOf(link->window) == procedure) {
        GiveBack(*link, false);
    } else {
        link->live = false;
        if (OutsideInFront(*link))
            PinModule();
    }
    PinIfBehindOutside();
}

HWND LiveWindow(WNDPROC procedure)
{
    const ChainLink* link = FindLive(procedure);
    return link != nullptr ? link->window : nullptr;
}

void TakeBackEveryWindow(bool pinWhatStays)
{
    for (ChainLink& link : links) {
        if (link.procedure == nullptr || ForgetIfGone(link))
            continue;
        const WNDPROC front = FrontOf(link.window);
        if (ChainLink* frontLink = IsLibraryProcedure(front) ? Find(front, link.window) : nullptr)
            GiveBack(*frontLink, true);
    }
    bool stays = false;
    for (ChainLink& link : links) {
        if (link.procedure != nullptr) {
            link.live = false;
            stays = true;
        }
    }
    if (stays && pinWhatStays)
        PinModule();
}
