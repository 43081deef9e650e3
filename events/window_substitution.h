// Putting a procedure in front of a window and taking it back, as every
// substitution of the library does.
#pragma once

#include <windows.h>

// Gives `window` `procedure`; answers the procedure it had (0 on failure).
inline WNDPROC SubstituteProcedure(HWND window, WNDPROC procedure)
{
    return reinterpret_cast<WNDPROC>(
        SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG>(procedure)));
}

// Gives `window` `procedure` back. A null procedure (a substitution that
// never took place) is never given: it would kill the window.
inline void RestoreProcedure(HWND window, WNDPROC procedure)
{
    if (procedure != nullptr)
        SubstituteProcedure(window, procedure);
}

// Takes back a substitution held while `saved` is not 0, and holds nothing
// any more.
inline void TakeBackSubstitution(HWND window, WNDPROC& saved, WNDPROC procedure)
{
    if (saved == nullptr)
        return;
    RestoreProcedure(window, procedure);
    saved = nullptr;
}
