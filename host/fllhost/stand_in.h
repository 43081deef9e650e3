// Statements of the stand-in itself, not of the host language: each drives
// real input or real window changes on the stand-in's own windows, or puts
// the stand-in host in a state a test needs, so that a script can show the
// events the library reacts to. They are written in words that no host
// command uses (PRESS ALT, MOVE MAIN TO, FIRE EVENT, ...).
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/fll_host.h"

struct StandInForm {
    std::vector<std::string> words;  // upper case, each written in full
    int arguments;                   // numbers after the words, comma separated
    const char* meaning;             // one line for --help
};

// The forms, in the order the parser tries them; Stmt::standIn indexes it.
const std::vector<StandInForm>& StandInForms();

class StandIn {
public:
    explicit StandIn(FllHost& host) : host_(host) {}
    ~StandIn();
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    void Run(int form, const std::vector<double>& arguments);

    // Processes the messages waiting for this thread: until none has come
    // for a short while, and never for longer than `limitMs`.
    void Pump(DWORD limitMs = 500);
    // Runs at the start of every Pump (fllhost's --host-noise acts there).
    void OnPump(std::function<void()> moment) { onPump_ = std::move(moment); }
    // Waits (boundedly) until the stand-in's main window is the foreground.
    void WaitForMainInForeground();

    // The main window moved, sized, minimized, maximized or restored for
    // real (MOVE MAIN TO, RESIZE MAIN TO, ..., and _SCREEN's properties),
    // then the messages that follow processed.
    void MoveMain(int x, int y);
    void ResizeMain(int width, int height);
    void MinimizeMain();
    void MaximizeMain();
    void RestoreMain();

private:
    // Processes messages until `window` is in the foreground (boundedly),
    // then those that follow.
    void PumpUntilForeground(HWND window);
    void PressAlt(bool right);
    void PressAltF();
    void HoldAlt();
    void ClickMainFrame();
    void ClickMainFrameWith(DWORD downFlag, DWORD upFlag);
    // The pointer put at a screen point, then a press and release there.
    void ClickAt(POINT at, DWORD downFlag, DWORD upFlag);
    void ClickOtherApplication();
    void ChangeSystemColours();
    void ChangeSystemSetting();
    void ChangeNonclientMetrics();
    void ActivateMain();
    void DeactivateMain();
    void FireEvent(double code);
    void FillHandleTable();
    void EmptyHandleTable();
    HWND OtherApplicationWindow();

    FllHost& host_;
    std::vector<uint32_t> fillers_;
    std::function<void()> onPump_;
};
