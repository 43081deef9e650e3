// What the main-window substitution adds to a message that it only forwards:
// SendMessage(WM_NULL) to the host main window with MainWindowProc in front
// of the host's own procedure, against a procedure that only passes every
// message on (the goal), and against none (information).
#include "bench/bench_support.h"

#include <cstdio>

namespace bench {

namespace {

HWND mainWindow;

void SendNullMessages(int iterations)
{
    for (int i = 0; i < iterations; ++i)
        SendMessageA(mainWindow, WM_NULL, 0, 0);
}

void WithSubstitution(int iterations)
{
    Host().Call("_TROVANE_ACTIVATEHOOK");
    SendNullMessages(iterations);
    Host().Call("_TROVANE_DEACTIVATEHOOK");
}

// The least any substitution costs: a procedure that only passes each
// message on through CallWindowProcA, as every substitute must.
WNDPROC passOnPrevious;

LRESULT CALLBACK PassOnProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcA(passOnPrevious, window, message, wParam, lParam);
}

void WithPassOnProcedure(int iterations)
{
    passOnPrevious = reinterpret_cast<WNDPROC>(
        SetWindowLongA(mainWindow, GWL_WNDPROC, reinterpret_cast<LONG>(&PassOnProcedure)));
    SendNullMessages(iterations);
    SetWindowLongA(mainWindow, GWL_WNDPROC, reinterpret_cast<LONG>(passOnPrevious));
}

}  // namespace

bool MainWindowScenario()
{
    Heading("2. Main window: SendMessage(WM_NULL) with MainWindowProc in place against a procedure "
            "that only passes messages on");
    mainWindow = Host().MainWindow();
    const LONG ownProcedure = GetWindowLongA(mainWindow, GWL_WNDPROC);
    Host().Call("_TROVANE_ACTIVATEHOOK");
    const bool substitutes = GetWindowLongA(mainWindow, GWL_WNDPROC) != ownProcedure;
    Host().Call("_TROVANE_DEACTIVATEHOOK");
    const bool restores = GetWindowLongA(mainWindow, GWL_WNDPROC) == ownProcedure;

    // The goal: against the least any substitution costs, so that what is
    // judged is the library's own share.
    const PairTiming least = TimePair(WithSubstitution, WithPassOnProcedure, 20000, 31);
    // Against no substitute at all, for information: that measures Wine's
    // own subclassing, which no substitute can avoid.
    const PairTiming bare = TimePair(WithSubstitution, SendNullMessages, 20000, 31);
    Host().Log().Clear();
    Row("with MainWindowProc", Format("%.1f ns", least.a));
    Row("with a procedure that only passes messages on", Format("%.1f ns", least.b));
    Row("host procedure alone", Format("%.1f ns", bare.b));
    Row("MainWindowProc against the host procedure alone", Format("ratio %.3f", bare.Ratio()));
    std::printf("bench: mainwindow_vs_no_substitute ratio=%.3f (MainWindowProc %.1f ns, host "
                "procedure alone %.1f ns; information)\n",
                bare.Ratio(), bare.a, bare.b);
    Row("_TROVANE_ACTIVATEHOOK substitutes the procedure",
        substitutes ? "yes" : "no (not built yet: both variants are the same)");
    Row("_TROVANE_DEACTIVATEHOOK restores it", restores ? "yes" : "no");
    return Verdict("mainwindow", least.Ratio(), 1.05,
                   Format("(MainWindowProc %.1f ns, pass-on procedure %.1f ns%s)", least.a, least.b,
                          substitutes ? "" : ", substitution not built yet"));
}

}  // namespace bench
