// Procedures from outside the library that hold the address of a link's
// procedure while the library cannot see them: a subclass that runs host code
// before it passes a message on (as the host's own event binding runs the
// bound method first), one that answers registered messages itself, and the
// library's own registration of its probe failing. Whatever they do, every
// message for a window that exists reaches the window's own procedure once,
// no link forwards into a loop, two live links of one kind never stand on one
// window, and nothing calls into an unmapped module. One row per hazard, each
// in a process of its own: several leave the module pinned, as they must.
#include <functional>

#include "tests/events/chain_fixture.h"
#include "tests/functions/import_patch.h"

namespace {

// The library's image, noted while it is mapped: a call into that range
// once the library is no longer loaded would run unmapped code.
BYTE* libraryBase;
SIZE_T librarySize;

void NoteLibraryImage()
{
    const HMODULE module = GetModuleHandleA(TestLibraryPath().c_str());
    MEMORY_BASIC_INFORMATION region = {};
    VirtualQuery(module, &region, sizeof region);
    libraryBase = static_cast<BYTE*>(region.AllocationBase);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(libraryBase);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(libraryBase + dos->e_lfanew);
    librarySize = nt->OptionalHeader.SizeOfImage;
}

bool InUnmappedLibrary(WNDPROC procedure)
{
    const auto* address = reinterpret_cast<const BYTE*>(procedure);
    return address >= libraryBase && address < libraryBase + librarySize &&
           GetModuleHandleA(TestLibraryPath().c_str()) == nullptr;
}

// A subclass from outside, put in front of a window with SetWindowLongA. It
// logs WM_USER as "message holder ...". When `trigger` reaches it, it runs
// `before` once (host code) and only then passes the message on. It checks
// what it is about to call: into an unmapped library, or back into itself
// through the library's links, it logs that and calls nothing.
struct Holder {
    HWND window = nullptr;
    WNDPROC saved = nullptr;
    UINT trigger = 0;
    std::function<void()> before;
    bool answersRegistered = false;  // answers 0 to every registered message itself
    int depth = 0;
};
Holder holder;

void LogLine(const std::string& line)
{
    if (FllHost* host = FllHost::Current())
        host->Log().Append(line);
}

LRESULT CALLBACK HolderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (holder.answersRegistered && message >= 0xC000 && message <= 0xFFFF)
        return 0;
    if (message == WM_USER) {
        if (FllHost* host = FllHost::Current())
            host->Log().Message("holder", message, wParam, lParam);
    }
    if (message == holder.trigger && holder.before) {
        const std::function<void()> run = std::move(holder.before);
        holder.before = nullptr;
        run();
    }
    if (InUnmappedLibrary(holder.saved)) {
        LogLine("holder would call unmapped code");
        return 0;
    }
    if (holder.depth > 16) {
        LogLine("holder reached again through what it passes on to");
        return 0;
    }
    ++holder.depth;
    const LRESULT result = CallWindowProcA(holder.saved, window, message, wParam, lParam);
    --holder.depth;
    return result;
}

void PutHolderInFront(HWND window, bool answersRegistered)
{
    holder.window = window;
    holder.answersRegistered = answersRegistered;
    holder.saved = reinterpret_cast<WNDPROC>(
        SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG>(&HolderProc)));
}

// Only while the window runs it, as careful code takes a subclass out; its
// procedure still passes on whatever reaches it afterwards.
bool TakeHolderOutCarefully()
{
    if (GetWindowLongA(holder.window, GWL_WNDPROC) != reinterpret_cast<LONG>(&HolderProc))
        return false;
    SetWindowLongA(holder.window, GWL_WNDPROC, reinterpret_cast<LONG>(holder.saved));
    return true;
}

class HeldEntryTest : public ChainFixture, public ::testing::WithParamInterface<int> {
public:
    void SetUp() override
    {
        ChainFixture::SetUp();
        NoteLibraryImage();
        holder = Holder{};
    }
    void TearDown() override
    {
        host().OnService(nullptr);
        ChainFixture::TearDown();
    }

    FllHost& Host() { return host(); }
    HWND Main() const { return main; }
    const SubstitutedWindows& Windows() const { return *w; }
    void ExpectNoFault() { ASSERT_EQ(faults_->Count(), 0u) << faults_->Describe(); }
};

// A WM_USER sent to `window`, whose own procedure logs it as `own`: the
// holder (when in front) and the own procedure each see it once, and no
// unmapped code or loop was met on the way.
void ExpectReachesOwnOnce(HeldEntryTest& t, HWND window, const std::string& own, bool holderInFront,
                          const std::string& where)
{
    SCOPED_TRACE(where);
    const size_t from = t.Host().Log().Size();
    SendMessageA(window, WM_USER, 1, 2);
    std::vector<std::string> expected;
    if (holderInFront)
        expected.push_back("message holder WM_USER 0x1 0x2");
    expected.push_back("message " + own + " WM_USER 0x1 0x2");
    ExpectSequenceAt(__FILE__, __LINE__, StartingWith(t.Host().Log().Since(from), {"message ", "holder "}),
                     expected);
    t.ExpectNoFault();
}

// One substitution of each kind, on the window it substitutes.
struct Kind {
    const char* name;
    const char* on;
    const char* off;
    HWND (*given)(HeldEntryTest&);     // the window the switch-on is given
    HWND (*window)(HeldEntryTest&);    // the window it substitutes
    const char* own;                   // how that window's own procedure logs
};
const Kind kKinds[] = {
    {"main window", "_TROVANE_ACTIVATEHOOK", "_TROVANE_DEACTIVATEHOOK",
     [](HeldEntryTest& t) { return t.Main(); }, [](HeldEntryTest& t) { return t.Main(); }, "main"},
    {"keep-active", "_TROVANE_ACTIVATEWINPROC", "_TROVANE_DEACTIVATEWINPROC",
     [](HeldEntryTest& t) { return t.Windows().kept; }, [](HeldEntryTest& t) { return t.Windows().kept; },
     "kept"},
    {"child", "_TROVANE_ACTIVATECHILDWINPROC", "_TROVANE_DEACTIVATECHILDWINPROC",
     [](HeldEntryTest& t) { return t.Windows().frame; }, [](HeldEntryTest& t) { return t.Windows().b1; },
     "b1"},
};

void SwitchOn(HeldEntryTest& t, const Kind& kind)
{
    if (kind.given(t) == t.Main())
        t.Host().Call(kind.on);
    else
        t.Host().Call(kind.on, {Arg::Int(Handle(kind.given(t)))});
}

// Switches `kind` on and puts the holder in front of its link; answers the
// window.
HWND SwitchOnBehindHolder(HeldEntryTest& t, const Kind& kind, bool answersRegistered)
{
    SwitchOn(t, kind);
    const HWND window = kind.window(t);
    PutHolderInFront(window, answersRegistered);
    return window;
}

// A switch of another window: the library looks at every live link's chain.
void SwitchAnotherWindow(HeldEntryTest& t)
{
    t.Host().Call("_TROVANE_ACTIVATEWINPROC", {Arg::Int(Handle(t.Windows().b))});
    t.Host().Call("_TROVANE_DEACTIVATEWINPROC");
}

// The holder, in front of the link, takes itself out carefully and switches
// the substitution off before it passes the message on to the link's
// procedure: the message must still reach the window's own procedure.
void SwitchedOffWhileHeld(HeldEntryTest& t, const Kind& kind)
{
    const HWND window = SwitchOnBehindHolder(t, kind, false);
    holder.trigger = WM_USER;
    holder.before = [&] {
        ASSERT_TRUE(TakeHolderOutCarefully());
        t.Host().Call(kind.off);
    };
    ExpectReachesOwnOnce(t, window, kind.own, true, "the message the holder held");
    ExpectReachesOwnOnce(t, window, kind.own, false, "the next message");
}

// The same, with the library released from inside the holder: the module
// must still be there when the holder passes the message on.
void ReleasedWhileHeld(HeldEntryTest& t, const Kind& kind)
{
    const HWND window = SwitchOnBehindHolder(t, kind, false);
    // The library sees the holder in front at a switch (any switch, or any
    // command, would do).
    SwitchAnotherWindow(t);
    holder.trigger = WM_USER;
    holder.before = [&] {
        ASSERT_TRUE(TakeHolderOutCarefully());
        ASSERT_TRUE(t.Host().Release());
    };
    ExpectReachesOwnOnce(t, window, kind.own, true, "released while the holder held the message");
}

// A holder that answers registered messages itself hides the link behind it
// from the library's probe: switched off, the link must go on passing what
// the holder passes on.
void SwitchedOffBehindASilentHolder(HeldEntryTest& t, const Kind& kind)
{
    const HWND window = SwitchOnBehindHolder(t, kind, true);
    t.Host().Call(kind.off);
    ExpectReachesOwnOnce(t, window, kind.own, true, "switched off behind the silent holder");
    SwitchAnotherWindow(t);
    ExpectReachesOwnOnce(t, window, kind.own, true, "after another switch");
}

// The same holder at the release: the module must stay for it.
void ReleasedBehindASilentHolder(HeldEntryTest& t, const Kind& kind)
{
    const HWND window = SwitchOnBehindHolder(t, kind, true);
    ASSERT_TRUE(t.Host().Release());
    ExpectReachesOwnOnce(t, window, kind.own, true, "after the release");
}

// Switched on and off again and again behind the silent holder: a new link
// must never take an entry the holder still passes messages on to, or the
// two would pass each message to each other for good.
void ToggledBehindASilentHolder(HeldEntryTest& t, const Kind& kind)
{
    const HWND window = SwitchOnBehindHolder(t, kind, true);
    t.Host().Call(kind.off);
    const std::vector<std::string> once = {"message holder WM_USER 0x1 0x2",
                                           "message " + std::string(kind.own) + " WM_USER 0x1 0x2"};
    constexpr int kToggles = 300;
    int heardOnce = 0;
    for (int i = 0; i < kToggles; ++i) {
        SwitchOn(t, kind);
        const size_t from = t.Host().Log().Size();
        SendMessageA(window, WM_USER, 1, 2);
        const std::vector<std::string> lines =
            StartingWith(t.Host().Log().Since(from), {"message ", "holder "});
        ASSERT_TRUE(StartingWith(lines, {"holder reached again"}).empty())
            << "switch-on " << i << ": the new link took an entry the holder passes messages on to";
        heardOnce += lines == once ? 1 : 0;
        t.Host().Call(kind.off);
    }
    EXPECT_EQ(heardOnce, kToggles) << "switch-ons after which the window's own procedure heard a message once";
    t.ExpectNoFault();
}

// With no probe message at all (RegisterWindowMessageA answers 0) the
// library can prove nothing behind a procedure from outside: what the
// holder passes on after the switch-off must still arrive, and the release
// must leave the module mapped.
UINT WINAPI NoRegisteredMessage(LPCSTR)
{
    return 0;
}

void SwitchedOffAndReleasedWithoutAProbe(HeldEntryTest& t, const Kind& kind)
{
    // Never undone: the library may be unmapped by the time the row ends,
    // and the process ends with the row.
    const auto* noProbe = new ImportPatch(GetModuleHandleA(TestLibraryPath().c_str()), "USER32.dll",
                                          "RegisterWindowMessageA",
                                          reinterpret_cast<const void*>(&NoRegisteredMessage));
    ASSERT_TRUE(noProbe->Applied());
    const HWND window = SwitchOnBehindHolder(t, kind, false);
    t.Host().Call(kind.off);
    ExpectReachesOwnOnce(t, window, kind.own, true, "switched off with no probe");
    ASSERT_TRUE(t.Host().Release());
    ExpectReachesOwnOnce(t, window, kind.own, true, "released with no probe");
}

struct Hazard {
    const char* name;
    void (*run)(HeldEntryTest&, const Kind&);
};
const Hazard kHazards[] = {
    {"switched off from inside a holder in front", &SwitchedOffWhileHeld},
    {"released from inside a holder in front", &ReleasedWhileHeld},
    {"switched off behind a holder that answers registered messages", &SwitchedOffBehindASilentHolder},
    {"released behind a holder that answers registered messages", &ReleasedBehindASilentHolder},
    {"toggled behind a holder that answers registered messages", &ToggledBehindASilentHolder},
    {"switched off and released with no probe message", &SwitchedOffAndReleasedWithoutAProbe},
};
constexpr int kKindCount = sizeof kKinds / sizeof kKinds[0];
constexpr int kHazardCount = sizeof kHazards / sizeof kHazards[0];

}  // namespace

TEST_P(HeldEntryTest, EveryMessageReachesTheWindowsOwnProcedureAndNothingCallsUnmappedCode)
{
    const Hazard& hazard = kHazards[GetParam() / kKindCount];
    const Kind& kind = kKinds[GetParam() % kKindCount];
    SCOPED_TRACE(std::string(hazard.name) + ", " + kind.name);
    hazard.run(*this, kind);
}

INSTANTIATE_TEST_SUITE_P(Hazards, HeldEntryTest, ::testing::Range(0, kHazardCount * kKindCount));
