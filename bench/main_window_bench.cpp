// What the main-window substitution adds to a message that it only forwards:
// SendMessage(WM_NULL) to the host main window with MainWindowProc in front
// of the host's own procedure and without it.
#include "bench/bench_support.h"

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
    Host().Log().Clear();
    Row("with MainWindowProc", Format("%.1f ns", timing.a));
    Row("host procedure alone", Format("%.1f ns", timing.b));
    Row("_TROVANE_ACTIVATEHOOK substitutes the procedure",
        substitutes ? "yes" : "no (not built yet: both variants are the same)");
    Row("_TROVANE_DEACTIVATEHOOK restores it", restores ? "yes" : "no");
    return Verdict("mainwindow", timing.Ratio(), 1.10,
                   Format("(with %.1f ns, without %.1f ns%s)", timing.a, timing.b,
                          substitutes ? "" : ", substitution not built yet"));
}

}  // namespace bench
