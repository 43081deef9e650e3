// What the Alt-key hook adds to a key that is not Alt: a WM_KEYDOWN of F13
// retrieved with the library's WH_KEYBOARD hook installed and without it.
#include "bench/bench_support.h"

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

}  // namespace

bool KeyboardScenario()
{
    Heading("3. Keyboard: a non-Alt key retrieved with the Alt hook installed against without");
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
    const PairTiming timing = TimePair(WithHook, RetrieveKeyMessages, iterations, 31);
    Host().Log().Clear();
    Row("with the Alt hook", Format("%.1f ns", timing.a));
    Row("without", Format("%.1f ns", timing.b));
    return Verdict("keyboard", timing.Ratio(), 1.10,
                   Format("(with %.1f ns, without %.1f ns)", timing.a, timing.b));
}

}  // namespace bench
