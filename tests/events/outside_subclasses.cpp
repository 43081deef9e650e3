#include "tests/events/outside_subclasses.h"

#include <commctrl.h>

#include <array>
#include <map>
#include <utility>

#include "host/fll_host.h"

namespace {

struct RawSubclass {
    HWND window;
    WNDPROC saved;
    WNDPROC procedure;
    std::string name;
    RawBehaviour behaviour;
    std::function<bool()> boundCode;
};
RawSubclass raw[kRawSubclasses];
int rawUsed;

void LogMessage(const std::string& name, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_USER && message != WM_MOVE)
        return;
    // Without a current host the line is dropped, but the message still goes on down the chain.
    if (FllHost* host = FllHost::Current())
        host->Log().Message(name, message, wParam, lParam);
}

// One procedure per subclass, so that each is an identity of its own, as
// separate components' subclasses are.
bool Knows(UINT message)
{
    return message <= WM_USER;
}

LRESULT RunRaw(int n, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    RawSubclass& s = raw[n];
    if (s.behaviour == RawBehaviour::AnswersWhatItDoesNotKnow && !Knows(message))
        return 0;
    LogMessage(s.name, message, wParam, lParam);
    if (message == kBoundMessage && wParam == kBoundMark && lParam == n && s.boundCode) {
        // A copy: the code may bind the subclass again.
        const std::function<bool()> code = s.boundCode;
        if (!code())
            return 0;
    }
    return CallWindowProcA(s.saved, window, message, wParam, lParam);
}

template <int N>
LRESULT CALLBACK RawProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return RunRaw(N, window, message, wParam, lParam);
}

template <int... N>
constexpr std::array<WNDPROC, sizeof...(N)> RawProcedures(std::integer_sequence<int, N...>)
{
    // Element n is RawProcedure<n>, which reads raw[n], so table and slots must be indexed alike.
    return {&RawProcedure<N>...};
}
const auto kRawProcedures = RawProcedures(std::make_integer_sequence<int, kRawSubclasses>());

std::map<std::pair<HWND, UINT_PTR>, std::string>& ComctlNames()
{
    static std::map<std::pair<HWND, UINT_PTR>, std::string> names;
    return names;
}

LRESULT CALLBACK ComctlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                 UINT_PTR id, DWORD_PTR)
{
    const auto named = ComctlNames().find({window, id});
    if (named != ComctlNames().end())
        LogMessage(named->second, message, wParam, lParam);
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

int PutRawSubclassInFront(HWND window, const std::string& name, RawBehaviour behaviour)
{
    if (rawUsed == kRawSubclasses)
        return -1;
    const int n = rawUsed++;
    raw[n].window = window;
    raw[n].name = name;
    raw[n].behaviour = behaviour;
    raw[n].boundCode = nullptr;
    raw[n].procedure = kRawProcedures[n];
    raw[n].saved = reinterpret_cast<WNDPROC>(
        SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG>(raw[n].procedure)));
    return n;
}

bool RawSubclassInFront(int subclass)
{
    const RawSubclass& s = raw[subclass];
    return GetWindowLongA(s.window, GWL_WNDPROC) == reinterpret_cast<LONG>(s.procedure);
}

bool TakeRawSubclassOutCarefully(int subclass)
{
    if (!RawSubclassInFront(subclass))
        return false;
    TakeRawSubclassOutClassically(subclass);
    return true;
}

void TakeRawSubclassOutClassically(int subclass)
{
    const RawSubclass& s = raw[subclass];
    SetWindowLongA(s.window, GWL_WNDPROC, reinterpret_cast<LONG>(s.saved));
}

int RawSubclassOfProcedure(WNDPROC procedure)
{
    for (int n = 0; n < rawUsed; ++n) {
        if (raw[n].procedure == procedure)
            return n;
    }
    return -1;
}

void ForgetRawSubclasses()
{
    for (int n = 0; n < rawUsed; ++n)
        raw[n] = RawSubclass{};
    rawUsed = 0;
}

void BindHostCode(int subclass, std::function<bool()> code)
{
    raw[subclass].boundCode = std::move(code);
}

WNDPROC SavedProcedure(int subclass)
{
    return raw[subclass].saved;
}

void PutComctlSubclass(HWND window, UINT_PTR id, const std::string& name)
{
    // The name goes in before the subclass, so that its first message can be logged; removal runs
    // in the opposite order.
    ComctlNames()[{window, id}] = name;
    SetWindowSubclass(window, &ComctlProcedure, id, 0);
}

void RemoveComctlSubclass(HWND window, UINT_PTR id)
{
    RemoveWindowSubclass(window, &ComctlProcedure, id);
    ComctlNames().erase({window, id});
}
