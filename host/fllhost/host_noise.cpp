#include "host/fllhost/host_noise.h"

#include <cerrno>
#include <cstdlib>

#include "host/fllhost/other_thread_window.h"

namespace {

// Out of a hundred moments: how many hand an event to the handlers; how
// many, while the script's application holds activation, let the other
// program take it; and how many, while the other program holds it, give
// it back (so that it holds it for a few moments, as a program does that
// shows a window of its own for a while).
constexpr uint32_t kEventPercent = 20;
constexpr uint32_t kTakePercent = 4;
constexpr uint32_t kGiveBackPercent = 30;
// The host events the noise hands out: 9 to 17.
constexpr uint16_t kFirstEvent = 9;
constexpr uint16_t kEventCodes = 9;
// How long an activation may take to arrive, at most.
constexpr DWORD kActivationWaitMs = 1000;

constexpr char kNoiseOption[] = "--host-noise";
constexpr char kNoiseOptionWithSeed[] = "--host-noise=";

constexpr UINT kTakeMessage = WM_APP + 1;
constexpr UINT kGiveBackMessage = WM_APP + 2;

// The other program: a window of a thread of its own (other_thread_window.h),
// so the script's main window sees what it sees when another program takes
// activation. And a thread of the foreground process may take the
// foreground and, holding it, hand it back, on Windows as under Wine: a
// program of its own would need the foreground rights granted to it and a
// way to be told when to act.
LRESULT CALLBACK OtherProgramProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kTakeMessage) {
        SetForegroundWindow(window);
        return 0;
    }
    if (message == kGiveBackMessage) {
        // To the window it was taken from; to the main window when that
        // one cannot have it (destroyed, or hidden).
        if (!SetForegroundWindow(reinterpret_cast<HWND>(wParam)))
            SetForegroundWindow(reinterpret_cast<HWND>(lParam));
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Made once, at the first activation taken, and kept as long as the
// process. Small, in the primary screen's lower right corner, away from the
// stand-in's windows; without a system menu, so that keys meant for the
// main window that reach it instead (Alt) open nothing.
HWND otherProgram;

HWND OtherProgramWindow(FllHost& host)
{
    if (otherProgram != nullptr)
        return otherProgram;
    const int right = GetSystemMetrics(SM_CXSCREEN) - 20;
    const int bottom = GetSystemMetrics(SM_CYSCREEN) - 40;
    otherProgram = StartOtherThreadWindow(
        host, {"TrovaneHostNoise", OtherProgramProc, "Another program (host noise)",
               WS_EX_TOOLWINDOW, WS_POPUP | WS_BORDER, {right - 200, bottom - 80, right, bottom}});
    return otherProgram;
}

bool OfThisThread(HWND window)
{
    return window != nullptr && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

// splitmix64: every seed gives a sequence of its own, the same on every
// machine.
uint64_t Mixed(uint64_t& state)
{
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

uint32_t ChooseNoiseSeed()
{
    LARGE_INTEGER counter = {};
    QueryPerformanceCounter(&counter);
    uint64_t state = (static_cast<uint64_t>(GetCurrentProcessId()) << 32) ^ GetTickCount() ^
                     static_cast<uint64_t>(counter.QuadPart);
    return static_cast<uint32_t>(Mixed(state) >> 32);
}

bool IsHostNoiseOption(const std::string& argument)
{
    return argument == kNoiseOption || argument.rfind(kNoiseOptionWithSeed, 0) == 0;
}

bool ReadHostNoiseSeed(const std::string& argument, uint32_t& seed, std::string& problem)
{
    if (argument == kNoiseOption) {
        seed = ChooseNoiseSeed();
        return true;
    }
    const std::string digits = argument.substr(sizeof kNoiseOptionWithSeed - 1);
    bool allDigits = !digits.empty() && digits.size() <= 10;
    for (char c : digits)
        allDigits = allDigits && c >= '0' && c <= '9';
    errno = 0;
    const unsigned long long value = allDigits ? std::strtoull(digits.c_str(), nullptr, 10) : 0;
    if (!allDigits || errno != 0 || value > 0xFFFFFFFFull) {
        problem = "--host-noise=SEED takes a whole number from 0 to 4294967295, not \"" + digits +
                  "\"";
        return false;
    }
    seed = static_cast<uint32_t>(value);
    return true;
}

HostNoise::HostNoise(FllHost& host, StandIn& standIn, uint32_t seed, Output* trace)
    : host_(host), standIn_(standIn), trace_(trace), seed_(seed), state_(seed)
{
}

uint32_t HostNoise::Next()
{
    return static_cast<uint32_t>(Mixed(state_) >> 32);
}

void HostNoise::AtMoment()
{
    if (acting_ || stopped_)
        return;
    // Cleared on every way out: a command the noise sets off may end the
    // script.
    struct Acting {
        bool& flag;
        explicit Acting(bool& f) : flag(f) { flag = true; }
        ~Acting() { flag = false; }
    } acting(acting_);
    ++moments_;
    // Three draws at every moment, whatever they lead to, so that a moment
    // acts alike in every run with the seed.
    const uint32_t eventDraw = Next();
    const uint32_t codeDraw = Next();
    const uint32_t activationDraw = Next();
    if (eventDraw % 100 < kEventPercent)
        FireEvent(static_cast<uint16_t>(kFirstEvent + codeDraw % kEventCodes));
    if (takenFrom_ == nullptr && activationDraw % 100 < kTakePercent)
        TakeActivation();
    else if (takenFrom_ != nullptr && activationDraw % 100 < kGiveBackPercent)
        GiveActivationBack();
}

void HostNoise::Stop()
{
    if (stopped_)
        return;
    acting_ = true;
    if (takenFrom_ != nullptr)
        GiveActivationBack();
    acting_ = false;
    stopped_ = true;
}

void HostNoise::FireEvent(uint16_t code)
{
    // Events come from the host while a library is loaded; a script that
    // installed no handler never sees them.
    if (!host_.HasLibrary() || host_.EventHandlerCount() == 0)
        return;
    ++events_;
    Tell("host event " + std::to_string(code));
    host_.FireEvent(code);
    standIn_.Pump();
}

void HostNoise::TakeActivation()
{
    // Only from the script's own application: a window of this thread.
    HWND foreground = GetForegroundWindow();
    if (!OfThisThread(foreground))
        return;
    HWND other = OtherProgramWindow(host_);
    if (other == nullptr)
        return;
    Tell("another program takes activation");
    PostMessageA(other, kTakeMessage, 0, 0);
    // Until the application has been told it is no longer active.
    host_.PumpUntil([other] { return GetForegroundWindow() == other && GetActiveWindow() == nullptr; },
                    kActivationWaitMs);
    standIn_.Pump();
    if (GetForegroundWindow() != other)
        return;  // Windows did not let it (another program took the foreground first)
    takenFrom_ = foreground;
    ++activations_;
}

void HostNoise::GiveActivationBack()
{
    HWND other = otherProgram;
    HWND to = IsWindow(takenFrom_) ? takenFrom_ : host_.MainWindow();
    takenFrom_ = nullptr;
    if (other == nullptr || GetForegroundWindow() != other)
        return;  // someone else took it meanwhile
    Tell("the other program gives activation back");
    PostMessageA(other, kGiveBackMessage, reinterpret_cast<WPARAM>(to),
                 reinterpret_cast<LPARAM>(host_.MainWindow()));
    // Until a window of the application is active again.
    host_.PumpUntil(
        [other] {
            HWND foreground = GetForegroundWindow();
            return foreground != other && OfThisThread(foreground) && GetActiveWindow() == foreground;
        },
        kActivationWaitMs);
    standIn_.Pump();
}

void HostNoise::Tell(const std::string& what)
{
    if (trace_ != nullptr)
        trace_->Message("host noise: " + what);
}

std::string HostNoise::Summary() const
{
    return std::to_string(moments_) + " moments, " + std::to_string(events_) + " host event" +
           (events_ == 1 ? "" : "s") + " handed to the handlers, " + std::to_string(activations_) +
           " activation" + (activations_ == 1 ? "" : "s") + " taken by another program and given back";
}
