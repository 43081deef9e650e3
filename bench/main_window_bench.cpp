// What the main-window substitution adds to a message that it only forwards:
// SendMessage(WM_NULL) to the host main window with MainWindowProc in front
// of the host's own procedure and without it.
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
    Heading("2. Main window: SendMessage(WM_NULL) with MainWindowProc in place against without");
    mainWindow = Host().MainWindow();
    const LONG ownProcedure = GetWindowLongA(mainWindow, GWL_WNDPROC);
    Host().Call("_TROVANE_ACTIVATEHOOK");
    const bool substitutes = GetWindowLongA(mainWindow, GWL_WNDPROC) != ownProcedure;
    Host().Call("_TROVANE_DEACTIVATEHOOK");
    const bool restores = GetWindowLongA(mainWindow, GWL_WNDPROC) == ownProcedure;

    const PairTiming timing = TimePair(WithSubstitution, SendNullMessages, 20000, 31);
    // What the platform charges for any substitution, to tell it from the
    // library's own share.
    const PairTiming least = TimePair(WithSubstitution, WithPassOnProcedure, 20000, 31);
    Host().Log().Clear();
    Row("with MainWindowProc", Format("%.1f ns", timing.a));
    Row("host procedure alone", Format("%.1f ns", timing.b));
    Row("with a procedure that only passes messages on", Format("%.1f ns", least.b));
    Row("MainWindowProc against the pass-on procedure", Format("ratio %.3f", least.Ratio()));
    std::printf("bench: mainwindow_vs_passon_procedure ratio=%.3f (MainWindowProc %.1f ns, pass-on "
                "procedure %.1f ns; information)\n",
                least.Ratio(), least.a, least.b);
    Row("_TROVANE_ACTIVATEHOOK substitutes the procedure",
        substitutes ? "yes" : "no (not built yet: both variants are the same)");
    Row("_TROVANE_DEACTIVATEHOOK restores it", restores ? "yes" : "no");
    return Verdict("mainwindow", timing.Ratio(), 1.10,
                   Format("(with %.1f ns, without %.1f ns%s)", timing.a, timing.b,
                          substitutes ? "" : ", substitution not built yet"));
}

}  // namespace bench
