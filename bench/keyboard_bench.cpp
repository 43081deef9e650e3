// What the Alt-key hook adds to a key that is not Alt: a WM_KEYDOWN of F13
// retrieved with the library's WH_KEYBOARD hook installed, against a hook
// that only passes the key on (the goal), and against none (information).
#include "bench/bench_support.h"

#include <cstdio>

namespace bench {

namespace {

// A key no program reacts to, so its messages change nothing.
constexpr WPARAM kQuietKey = VK_F13;
constexpr LPARAM kQuietKeyDown = 0x00640001;  // repeat 1, scan code 0x64

HWND target;
bool typeForReal;  // SendInput when posted keys do not reach the hook
HHOOK probe;
int probeCalls;

LRESULT CALLBACK CountingHook(int code, WPARAM key, LPARAM data)
{
    ++probeCalls;
    return CallNextHookEx(probe, code, key, data);
}

void SendQuietKey(bool release)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = static_cast<WORD>(kQuietKey);
    input.ki.wScan = 0x64;
    input.ki.dwFlags = release ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}

// Retrieves the key messages waiting for the thread; false when none came
// within a short bounded wait.
bool RetrieveKeys(int expected)
{
    MSG message;
    int seen = 0;
    for (int spin = 0; seen < expected && spin < 100000; ++spin) {
        while (PeekMessageA(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE))
            ++seen;
    }
    return seen >= expected;
}

void RetrieveKeyMessages(int iterations)
{
    for (int i = 0; i < iterations; ++i) {
        if (typeForReal) {
            SendQuietKey(false);
            SendQuietKey(true);
            RetrieveKeys(2);
        } else {
            PostMessageA(target, WM_KEYDOWN, kQuietKey, kQuietKeyDown);
            RetrieveKeys(1);
        }
    }
}

void WithHook(int iterations)
{
    Host().Call("_TROVANE_ALTACTIVATE");
    RetrieveKeyMessages(iterations);
    Host().Call("_TROVANE_ALTDEACTIVATE");
}

// The least any WH_KEYBOARD hook costs: one that only passes the key on.
HHOOK passOn;

LRESULT CALLBACK PassOnHook(int code, WPARAM key, LPARAM data)
{
    return CallNextHookEx(passOn, code, key, data);
}

void WithPassOnHook(int iterations)
{
    passOn = SetWindowsHookExA(WH_KEYBOARD, PassOnHook, nullptr, GetCurrentThreadId());
    RetrieveKeyMessages(iterations);
    UnhookWindowsHookEx(passOn);
}

}  // namespace

bool KeyboardScenario()
{
    Heading("3. Keyboard: a non-Alt key retrieved with the Alt hook installed against a hook that "
            "only passes it on");
    target = Host().MainWindow();
    SetForegroundWindow(target);
    Host().PumpMessages(50);

    // Does retrieving a posted key call the thread's keyboard hooks here?
    probe = SetWindowsHookExA(WH_KEYBOARD, CountingHook, nullptr, GetCurrentThreadId());
    probeCalls = 0;
    typeForReal = false;
    RetrieveKeyMessages(1);
    if (probeCalls == 0) {
        typeForReal = true;
        RetrieveKeyMessages(1);
    }
    UnhookWindowsHookEx(probe);
    if (probeCalls == 0) {
        NotAvailable("keyboard", "no key message reached a keyboard hook");
        return false;
    }
    Row("keys reach the hook by", typeForReal ? "SendInput (posted keys do not)" : "PostMessage");

    const int iterations = typeForReal ? 500 : 20000;
    // The goal: against the least any hook costs, so that what is judged is
    // the library's own share.
    const PairTiming least = TimePair(WithHook, WithPassOnHook, iterations, 31);
    // Against no hook at all, for information: that measures Wine's own
    // hook chain, which no hook can avoid.
    const PairTiming bare = TimePair(WithHook, RetrieveKeyMessages, iterations, 31);
    Host().Log().Clear();
    const char* unit = typeForReal ? "per key press and release" : "per key";
    Row(Format("with the Alt hook, %s", unit), Format("%.1f us", least.a / 1000));
    Row("with a hook that only passes the key on", Format("%.1f us", least.b / 1000));
    Row("without any hook", Format("%.1f us", bare.b / 1000));
    Row("Alt hook against no hook", Format("ratio %.3f", bare.Ratio()));
    std::printf("bench: keyboard_vs_no_hook ratio=%.3f (Alt hook %.1f us, no hook %.1f us; "
                "information)\n",
                bare.Ratio(), bare.a / 1000, bare.b / 1000);
    return Verdict("keyboard", least.Ratio(), 1.05,
                   Format("(Alt hook %.1f us, pass-on hook %.1f us)", least.a / 1000,
                          least.b / 1000));
}

}  // namespace bench
