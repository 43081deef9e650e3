// The three substitutions switched on and off at random among subclasses
// from outside (raw ones, taken out the careful and the classic way; raw
// ones that answer the messages they do not know themselves, so that the
// library's probe goes unanswered; raw ones bound to host code that runs
// before they forward, as the host's event binding does; and comctl32's,
// whose last one goes only from the window's front: see ComctlOff), with
// toggles, probes and releases inside the command of a frame click in
// flight (a long frame) and inside the bound host code (which may also take
// its own subclass out the careful way), the host event handler and the
// Alt key's hook switched on and off, and windows destroyed: after every
// step real messages to every window are checked against a model of each
// window's chain (chain_model.h). Each message reaches the window's own
// procedure exactly once (unless a live substitution swallows it) and every
// outside subclass in the chain once, a message held by a bound subclass
// goes on to what that subclass saved, the main-window procedure handles it
// at most once (its commands are exactly those the model predicts), and
// after a release that unmaps the module no window runs the library's code,
// no subclass saved an address in it and no host event handler or hook of
// it is left installed. Where a message would call code of an unmapped
// module the test fails before sending it.
//
// Cases 0 to 2 run fixed seeds, case 3 a seed from the clock; cases 4 and 5
// the same with the library's probe message unregistered (its
// RegisterWindowMessageA answers 0). Each prints its seed, and
// TROVANE_CHAIN_SEED=<seed> runs that seed in every case;
// TROVANE_CHAIN_SEEDS=<count> runs that many seeds in each case, one after
// another, from the case's seed (or the one given) on, 7919 apart (long
// runs). Each case runs in a process of its own: a release inside a
// command pins the module for the rest of the process.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>

#include "tests/events/chain_model.h"
#include "tests/events/outside_subclasses.h"
#include "tests/events/recording_window.h"
#include "tests/functions/import_patch.h"
#include "tests/support/host_fixture.h"

namespace {

constexpr int kSteps = 150;
constexpr int kCases = 6;
// 0: a seed from the clock.
constexpr uint32_t kCaseSeeds[kCases] = {1, 21, 2026, 0, 7, 0};
bool ProbeRegistered(int testCase)
{
    return testCase < 4;
}
const std::vector<UINT> kProbed = {WM_USER, WM_MOVE, WM_KILLFOCUS, WM_KEYDOWN};
const char kClickCommand[] = "_Trovane_HideAllBands(1)";

int32_t Handle(HWND window)
{
    return static_cast<int32_t>(reinterpret_cast<uintptr_t>(window));
}

// A number from the environment, or `otherwise`.
uint32_t Given(const char* name, uint32_t otherwise)
{
    char given[32];
    const DWORD length = GetEnvironmentVariableA(name, given, sizeof given);
    if (length > 0 && length < sizeof given)
        return static_cast<uint32_t>(std::strtoul(given, nullptr, 10));
    return otherwise;
}

// The case's `run`th seed: its first (its own, or the one given), then one
// prime apart each.
uint32_t SeedOf(int testCase, uint32_t run)
{
    static const uint32_t clock = GetTickCount();
    const uint32_t first = Given("TROVANE_CHAIN_SEED", kCaseSeeds[testCase] != 0 ? kCaseSeeds[testCase] : clock);
    return first + run * 7919;
}

UINT WINAPI NoRegisteredMessage(LPCSTR)
{
    return 0;
}

// The hooks the library has installed, seen through its imports.
std::vector<HHOOK> libraryHooks;
HHOOK WINAPI RecordedSetWindowsHookExA(int id, HOOKPROC procedure, HINSTANCE module, DWORD thread)
{
    const HHOOK hook = SetWindowsHookExA(id, procedure, module, thread);
    if (hook != nullptr)
        libraryHooks.push_back(hook);
    return hook;
}
BOOL WINAPI RecordedUnhookWindowsHookEx(HHOOK hook)
{
    libraryHooks.erase(std::remove(libraryHooks.begin(), libraryHooks.end(), hook), libraryHooks.end());
    return UnhookWindowsHookEx(hook);
}

// The library's image, to tell its procedures from all others.
struct Image {
    uintptr_t base = 0;
    uintptr_t size = 0;
    bool Holds(LONG address) const
    {
        const uintptr_t at = static_cast<uintptr_t>(address);
        return at >= base && at < base + size;
    }
    bool Holds(WNDPROC procedure) const { return Holds(reinterpret_cast<LONG>(procedure)); }
};

Image ImageOf(HMODULE module)
{
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(module);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(reinterpret_cast<const BYTE*>(module) + dos->e_lfanew);
    return {reinterpret_cast<uintptr_t>(module), nt->OptionalHeader.SizeOfImage};
}

enum WindowIndex { kMain = 0, kKept = 1, kInner = 2 };

class RandomChainTest : public HostFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override { SetUpSeed(0); }
    void SetUpSeed(uint32_t run)
    {
        failuresBefore_ = FailuresSoFar();
        HostFixture::SetUp();
        model_ = ChainModel();
        model_.probeRegistered = ProbeRegistered(GetParam());
        PatchImports();
        seed_ = SeedOf(GetParam(), run);
        random_.seed(seed_);
        std::printf("chain steps from seed %u%s (TROVANE_CHAIN_SEED=%u --gtest_filter=*/%d repeats them)\n", seed_,
                    model_.probeRegistered ? "" : ", no probe message", seed_, GetParam());
        std::fflush(stdout);
        RecordMessages(kProbed);
        host().LogMainWindowMessages({WM_USER, WM_MOVE, WM_KILLFOCUS, WM_KEYDOWN, WM_NCLBUTTONDOWN});
        model_.AddWindow(host().MainWindow(), "main");
        model_.AddWindow(MakeKept(), "kept");
        model_.AddWindow(MakeFrame(), "b1");
        answers_ = {SendMessageA(host().MainWindow(), WM_USER, 1, 2), kRecordedAnswer, kRecordedAnswer};
        image_ = ImageOf(GetModuleHandleA(TestLibraryPath().c_str()));
        host().Log().Clear();
    }
    void TearDown() override
    {
        host().OnCommand(kClickCommand, [] {});
        RecordMessages({});
        HostFixture::TearDown();
        LetGoOfImports();
        // The host's main window went with the host; the other windows go
        // now, and with them everything that could run a subclass.
        for (const ModelWindow& window : model_.windows) {
            if (window.alive && window.hwnd != nullptr && IsWindow(window.hwnd))
                DestroyWindow(window.name == "b1" ? frame_ : window.hwnd);
        }
        ForgetRawSubclasses();
        std::vector<std::string>().swap(steps_);
        mainCount_ = 0;
        mainNode_ = keepNode_ = childNode_ = -1;
        released_ = false;
        handler_ = false;
        altCount_ = 0;
        libraryHooks.clear();
        rawCount_ = 0;
        unmapped_.clear();
    }

    // The library's hooks are recorded, and without a probe message its
    // RegisterWindowMessageA answers 0. The patches stay while the module is
    // loaded (the release itself unhooks through them), and are patched
    // again into a module loaded anew.
    void PatchImports()
    {
        if (!patches_.empty())
            return;
        const HMODULE module = GetModuleHandleA(TestLibraryPath().c_str());
        const auto patch = [&](const char* function, const void* replacement) {
            patches_.push_back(std::make_unique<ImportPatch>(module, "USER32.dll", function, replacement));
            ASSERT_TRUE(patches_.back()->Applied()) << function;
        };
        patch("SetWindowsHookExA", reinterpret_cast<const void*>(&RecordedSetWindowsHookExA));
        patch("UnhookWindowsHookEx", reinterpret_cast<const void*>(&RecordedUnhookWindowsHookEx));
        if (!model_.probeRegistered)
            patch("RegisterWindowMessageA", reinterpret_cast<const void*>(&NoRegisteredMessage));
    }
    // After a release: an unmapped module's patches have nothing to restore.
    void LetGoOfImports()
    {
        if (GetModuleHandleA(TestLibraryPath().c_str()) == nullptr) {
            for (const auto& patch : patches_)
                patch->Abandon();
        }
        patches_.clear();
    }

    HWND MakeKept() { return CreateRecordingWindow("kept", WS_OVERLAPPEDWINDOW, nullptr, 0, 0, 200, 100); }
    // b1 is the inner window the child switch picks for the frame.
    HWND MakeFrame()
    {
        frame_ = CreateRecordingWindow("frame", WS_OVERLAPPEDWINDOW, nullptr, 0, 0, 300, 300);
        const HWND b = CreateRecordingWindow("b", WS_CHILD | WS_VISIBLE, frame_, 0, 0, 200, 200);
        return CreateRecordingWindow("b1", WS_CHILD | WS_VISIBLE, b, 0, 0, 100, 100);
    }

    uint32_t Pick(uint32_t below) { return random_() % below; }
    HWND HwndOf(int window) const { return model_.windows[window].hwnd; }
    void Note(const std::string& step)
    {
        steps_.push_back(step);
        if (steps_.size() > 40)
            steps_.erase(steps_.begin());
    }
    void Expect(const std::string& line) { expected_.push_back(line); }

    // The library's switches, done for real and in the model.
    void MainOn()
    {
        Note("H+");
        host().Call("_TROVANE_ACTIVATEHOOK");
        if (mainCount_ == 0)
            Connected(mainNode_ = model_.SwitchOn(NodeKind::Main, kMain));
        ++mainCount_;
    }
    void MainOff()
    {
        Note("H-");
        host().Call("_TROVANE_DEACTIVATEHOOK");
        if (mainCount_ == 1) {
            model_.SwitchOff(mainNode_);
            mainNode_ = -1;
        }
        --mainCount_;
    }
    // The two focus-keeping switches: not counted, held while live.
    void FocusOn(const char* function, HWND given, NodeKind kind, int window, int& live)
    {
        host().Call(function, {Arg::Int(Handle(given))});
        if (live == -1)
            Connected(live = model_.SwitchOn(kind, window));
    }
    void FocusOff(const char* function, int& live)
    {
        host().Call(function);
        if (live != -1)
            model_.SwitchOff(live);
        live = -1;
    }
    void KeepOn(int window)
    {
        Note("K+ " + model_.windows[window].name);
        FocusOn("_TROVANE_ACTIVATEWINPROC", HwndOf(window), NodeKind::Keep, window, keepNode_);
    }
    void KeepOff()
    {
        Note("K-");
        FocusOff("_TROVANE_DEACTIVATEWINPROC", keepNode_);
    }
    void ChildOn()
    {
        Note("C+");
        FocusOn("_TROVANE_ACTIVATECHILDWINPROC", frame_, NodeKind::Child, kInner, childNode_);
    }
    void ChildOff()
    {
        Note("C-");
        FocusOff("_TROVANE_DEACTIVATECHILDWINPROC", childNode_);
    }
    // The host event handler: not counted, installed once.
    void MouseOn()
    {
        Note("M+");
        host().Call("_TROVANE_MOUSEACTIVATE", {Arg::Int(Handle(HwndOf(kMain)))});
        if (!handler_)
            Connected(0);
        handler_ = true;
    }
    void MouseOff()
    {
        Note("M-");
        host().Call("_TROVANE_MOUSEDEACTIVATE");
        handler_ = false;
    }
    // The Alt key's watch: counted, a hook while on.
    void AltOn()
    {
        Note("A+");
        host().Call("_TROVANE_ALTACTIVATE");
        if (altCount_++ == 0)
            Connected(0);
    }
    void AltOff()
    {
        Note("A-");
        host().Call("_TROVANE_ALTDEACTIVATE");
        --altCount_;
    }
    // A switch connected something: commands flow again.
    void Connected(int) { released_ = false; }

    // What others do to the chains.
    // Plain raw subclasses, ones that answer what they do not know ("deaf")
    // and ones bound to host code ("bound").
    void RawOn(int window)
    {
        const uint32_t sort = Pick(4);
        const std::string name = (sort == 0 ? "deaf" : sort == 1 ? "bound" : "raw") + std::to_string(rawCount_);
        const int raw = PutRawSubclassInFront(
            HwndOf(window), name, sort == 0 ? RawBehaviour::AnswersWhatItDoesNotKnow : RawBehaviour::PassesAll);
        if (raw == -1)
            return;
        ++rawCount_;
        Note("R+ " + model_.windows[window].name + " " + name);
        const int node = model_.PutInFront(window, NodeKind::Raw, name);
        model_.nodes[node].raw = raw;
        model_.nodes[node].hidesProbe = sort == 0;
        model_.nodes[node].bound = sort == 1;
        model_.nodes[node].putInAfterUnmaps = unmapped_.size();
    }
    // A raw subclass in some window's chain, or -1.
    int ReachableOf(NodeKind kind)
    {
        std::vector<int> found;
        for (size_t window = 0; window < model_.windows.size(); ++window) {
            for (int node : model_.Path(static_cast<int>(window))) {
                if (model_.nodes[node].kind == kind && !model_.nodes[node].recordGone)
                    found.push_back(node);
            }
        }
        return found.empty() ? -1 : found[Pick(static_cast<uint32_t>(found.size()))];
    }
    void RawOff(bool classic)
    {
        const int node = ReachableOf(NodeKind::Raw);
        if (node == -1)
            return;
        ChainNode& raw = model_.nodes[node];
        ModelWindow& window = model_.windows[raw.window];
        Note(std::string(classic ? "R- classic " : "R- careful ") + raw.name);
        if (classic) {
            TakeRawSubclassOutClassically(raw.raw);
            window.front = raw.next;
        } else {
            const bool inFront = window.front == node;
            ASSERT_EQ(TakeRawSubclassOutCarefully(raw.raw), inFront) << "the model lost " << raw.name;
            if (inFront)
                window.front = raw.next;
        }
    }
    void ComctlOn(int window)
    {
        const UINT_PTR id = ++comctlIds_;
        const std::string name = "cc" + std::to_string(id);
        Note("CC+ " + model_.windows[window].name + " " + name);
        PutComctlSubclass(HwndOf(window), id, name);
        // comctl32 keeps one record per window, wherever it stands in the
        // chain (dropped from it, the new subclass is never called).
        for (ChainNode& record : model_.nodes) {
            if (record.kind == NodeKind::Comctl && record.window == window && !record.recordGone) {
                record.ids.insert(record.ids.begin(), id);
                return;
            }
        }
        const int node = model_.PutInFront(window, NodeKind::Comctl, "cc");
        model_.nodes[node].ids = {id};
    }
    // The last subclass of a record is taken out only while comctl32's
    // procedure is the window's front, where every comctl32 gives the window
    // back what it saved. Behind another procedure Wine 8's writes it back
    // all the same (dropping what stands in front, as a raw subclass taken
    // out the classic way does), Wine 10's stays in the chain with its record
    // gone and passes nothing on.
    void ComctlOff()
    {
        const int node = ReachableOf(NodeKind::Comctl);
        if (node == -1)
            return;
        ChainNode& record = model_.nodes[node];
        ModelWindow& window = model_.windows[record.window];
        if (record.ids.size() == 1 && window.front != node)
            return;
        const UINT_PTR id = record.ids[Pick(static_cast<uint32_t>(record.ids.size()))];
        Note("CC- cc" + std::to_string(id));
        RemoveComctlSubclass(window.hwnd, id);
        record.ids.erase(std::find(record.ids.begin(), record.ids.end(), id));
        if (record.ids.empty()) {
            record.recordGone = true;
            window.front = record.next;
        }
    }
    void Destroy(int window)
    {
        // A window whose message a bound subclass holds stays.
        for (int node : holding_) {
            if (model_.nodes[node].window == window)
                return;
        }
        Note("destroy " + model_.windows[window].name);
        // What the new windows hear while they are made is not probed.
        RecordMessages({});
        if (window == kKept) {
            DestroyWindow(HwndOf(kKept));
            model_.ReplaceWindow(kKept, MakeKept());
        } else {
            DestroyWindow(frame_);
            model_.ReplaceWindow(kInner, MakeFrame());
            if (childNode_ != -1)
                childNode_ = -1;
        }
        if (keepNode_ != -1 && model_.nodes[keepNode_].window == window)
            keepNode_ = -1;
        RecordMessages(kProbed);
    }
    void ReleaseAndLoad()
    {
        Note("release");
        ASSERT_TRUE(host().Release());
        model_.TakeBackEverything();
        if (mainCount_ > 0)
            mainCount_ = 0;
        mainNode_ = keepNode_ = childNode_ = -1;
        handler_ = false;
        altCount_ = 0;
        released_ = true;
        const bool mapped = GetModuleHandleA(TestLibraryPath().c_str()) != nullptr;
        if (!mapped) {
            LetGoOfImports();
            unmapped_.push_back(image_);
            model_.ModuleUnmapped();
            released_ = false;  // a fresh module
            CheckNothingReachesTheModule();
            ASSERT_FALSE(SeedFailed());
        }
        ASSERT_TRUE(host().Load(TestLibraryPath()));
        image_ = ImageOf(GetModuleHandleA(TestLibraryPath().c_str()));
        PatchImports();
    }
    // After an unload: every window's chain, walked as far as the test can
    // (through the raw subclasses, whose saved procedures it knows) and
    // every procedure a raw subclass saved, against the module's range; and
    // the model's chains (comctl32's records keep theirs out of reach).
    void CheckNothingReachesTheModule()
    {
        for (const ModelWindow& window : model_.windows) {
            if (!window.alive)
                continue;
            WNDPROC at = reinterpret_cast<WNDPROC>(GetWindowLongA(window.hwnd, GWL_WNDPROC));
            for (int hops = 0; hops <= kRawSubclasses; ++hops) {
                ASSERT_FALSE(image_.Holds(at))
                    << window.name << "'s chain reaches the library's code after the module was unmapped";
                const int raw = RawSubclassOfProcedure(at);
                if (raw == -1)
                    break;
                at = SavedProcedure(raw);
            }
        }
        for (size_t index = 0; index < model_.nodes.size(); ++index) {
            const ChainNode& node = model_.nodes[index];
            if (node.kind != NodeKind::Raw || !model_.Reachable(static_cast<int>(index)))
                continue;
            ASSERT_FALSE(image_.Holds(SavedProcedure(node.raw)))
                << node.name << " forwards to the library's code after the module was unmapped";
        }
        ASSERT_FALSE(model_.AnyLibraryNodeReachable()) << "a link left in a chain of an unmapped module";
        // The host would hand its next event to the unmapped module.
        ASSERT_EQ(host().EventHandlerCount(), 0u) << "a host event handler left installed by an unmapped module";
        ASSERT_TRUE(libraryHooks.empty()) << "a hook left installed by an unmapped module";
    }

    // Real messages to one window, and what the model says they bring.
    void Probe(int window)
    {
        if (!model_.windows[window].alive)
            return;
        ASSERT_FALSE(model_.ReachesUnmapped(model_.windows[window].front))
            << model_.windows[window].name << "'s chain would call code of an unmapped module";
        const HWND hwnd = HwndOf(window);
        const std::string& own = model_.windows[window].name;
        const std::vector<int> path = model_.Path(window);
        for (const UINT message : {WM_USER, WM_MOVE}) {
            const std::string tail = message == WM_USER ? " WM_USER 0x1 0x2" : " WM_MOVE 0x0 0x0";
            for (int node : path)
                ExpectSeenBy(node, tail);
            if (message == WM_USER) {
                Expect("answer " + Hex(static_cast<uint32_t>(answers_[window])));
                const LRESULT answer = SendMessageA(hwnd, WM_USER, 1, 2);
                host().Log().Append("answer " + Hex(static_cast<uint32_t>(answer)));
            } else {
                if (model_.LiveInPath(window, NodeKind::Main) != -1 && !released_) {
                    Expect("service 54 _Trovane_HideAllBands()");
                    Expect("service 54 _Trovane_MoveScreen()");
                }
                SendMessageA(hwnd, WM_MOVE, 0, 0);
            }
        }
        if (model_.LiveInPath(window, NodeKind::Keep) == -1)
            Expect("message " + own + " WM_KILLFOCUS 0x0 0x0");
        SendMessageA(hwnd, WM_KILLFOCUS, 0, 0);
        if (model_.LiveInPath(window, NodeKind::Child) == -1)
            Expect("message " + own + " WM_KEYDOWN 0x46 0x210001");
        SendMessageA(hwnd, WM_KEYDOWN, 'F', 0x210001);
        if (window == kMain) {
            if (handler_ && !released_)
                Expect("service 54 _Trovane_HideAllBands(2)");
            host().FireEvent(17);
        }
    }

    // What a node logs of a message that passes it: outside subclasses and
    // the window's own procedure log it, the library's links log nothing.
    void ExpectSeenBy(int node, const std::string& tail)
    {
        const ChainNode& n = model_.nodes[node];
        if (n.kind == NodeKind::Raw || n.kind == NodeKind::Own)
            Expect("message " + n.name + tail);
        if (n.kind == NodeKind::Comctl) {
            for (UINT_PTR id : n.ids)
                Expect("message cc" + std::to_string(id) + tail);
        }
    }

    // A message to a bound subclass's window: every procedure in front of
    // the subclass passes it, the subclass runs its host code (changes of
    // every sort but a click, and perhaps its own careful removal), then
    // the message goes on from what the subclass saved, through whatever
    // stood behind it then, to the window's own procedure, once.
    void SendBound()
    {
        std::vector<int> found;
        for (size_t window = 0; window < model_.windows.size(); ++window) {
            for (int node : model_.Path(static_cast<int>(window))) {
                if (model_.nodes[node].bound &&
                    std::find(holding_.begin(), holding_.end(), node) == holding_.end())
                    found.push_back(node);
            }
        }
        if (found.empty() || holding_.size() >= 2)
            return;
        const int node = found[Pick(static_cast<uint32_t>(found.size()))];
        const int raw = model_.nodes[node].raw;
        const int window = model_.nodes[node].window;
        Note("bound " + model_.nodes[node].name);
        const std::string tail = " WM_USER " + Hex(kBoundMark) + " " + Hex(static_cast<uint32_t>(raw));
        for (int at : model_.Path(window)) {
            ExpectSeenBy(at, tail);
            if (at == node)
                break;
        }
        holding_.push_back(node);
        BindHostCode(raw, [this, node, raw, tail] {
            const uint32_t changes = Pick(5);
            for (uint32_t i = 0; i < changes && !SeedFailed(); ++i) {
                if (Pick(5) == 0)
                    TakeOutItself(node);
                else
                    RandomChange(true);
            }
            if (SeedFailed())
                return false;
            Note("bound goes on");
            const ChainNode& bound = model_.nodes[node];
            const WNDPROC saved = SavedProcedure(raw);
            for (size_t unload = bound.putInAfterUnmaps; unload < unmapped_.size(); ++unload) {
                if (unmapped_[unload].Holds(saved)) {
                    ADD_FAILURE() << bound.name << " would forward to the library's code after its module was unmapped";
                    return false;
                }
            }
            if (model_.ReachesUnmapped(bound.next)) {
                ADD_FAILURE() << bound.name << "'s message would reach code of an unmapped module";
                return false;
            }
            for (int at : model_.PathFrom(bound.next))
                ExpectSeenBy(at, tail);
            return true;
        });
        SendMessageA(HwndOf(window), kBoundMessage, kBoundMark, raw);
        BindHostCode(raw, nullptr);
        holding_.pop_back();
    }
    void TakeOutItself(int node)
    {
        ChainNode& bound = model_.nodes[node];
        ModelWindow& window = model_.windows[bound.window];
        Note("R- itself " + bound.name);
        const bool inFront = window.front == node;
        ASSERT_EQ(TakeRawSubclassOutCarefully(bound.raw), inFront) << "the model lost " << bound.name;
        if (inFront)
            window.front = bound.next;
    }

    // A frame click on the main window; its first command runs `inside`
    // while the click waits, then the click goes on through the chain it
    // entered by.
    void Click(const std::function<void()>& inside)
    {
        Note("click");
        const int entered = model_.LiveInPath(kMain, NodeKind::Main);
        if (entered == -1) {
            Expect("message main WM_NCLBUTTONDOWN 0x0 0x0");
            SendMessageA(HwndOf(kMain), WM_NCLBUTTONDOWN, HTNOWHERE, 0);
            return;
        }
        Expect(std::string("service 54 ") + kClickCommand);
        bool ran = false;
        host().OnCommand(kClickCommand, [&, entered] {
            if (ran)
                return;
            ran = true;
            inside();
            Note("click goes on");
            // Where the click goes from the procedure it entered: every live
            // main-window procedure it reaches handles it once.
            std::vector<int> handling = {entered};
            for (int node : model_.PathFrom(model_.nodes[entered].next)) {
                const ChainNode& n = model_.nodes[node];
                if (n.kind == NodeKind::Main && n.state == LinkState::Live) {
                    handling.push_back(node);
                    if (!released_)
                        Expect(std::string("service 54 ") + kClickCommand);
                }
            }
            Expect("message main WM_NCLBUTTONDOWN 0x0 0x0");
            for (size_t i = 0; i < handling.size(); ++i) {
                if (!released_)
                    Expect(std::string("service 54 ") + kClickCommand);
            }
        });
        SendMessageA(HwndOf(kMain), WM_NCLBUTTONDOWN, HTNOWHERE, 0);
        host().OnCommand(kClickCommand, [] {});
        EXPECT_TRUE(ran);
    }

    // One switch or change of a chain, at random; `inCommand` while a
    // command of the main window runs.
    void RandomChange(bool inCommand)
    {
        const int kinds = inCommand ? 14 : 16;
        switch (Pick(kinds)) {
        case 0:
            if (mainCount_ < 2)
                MainOn();
            break;
        case 1:
            if (mainCount_ > 0)
                MainOff();
            break;
        case 2:
            KeepOn(static_cast<int>(Pick(3)));
            break;
        case 3:
            KeepOff();
            break;
        case 4:
            ChildOn();
            break;
        case 5:
            ChildOff();
            break;
        case 6:
            RawOn(static_cast<int>(Pick(3)));
            break;
        case 7:
            RawOff(false);
            break;
        case 8:
            RawOff(true);
            break;
        case 9: {
            const int window = static_cast<int>(Pick(3));
            Note("probe " + model_.windows[window].name);
            Probe(window);
            break;
        }
        case 10:
            if (Pick(4) == 0)
                ReleaseAndLoad();
            break;
        case 11:
            if (Pick(3) == 0)
                Destroy(Pick(2) == 0 ? kKept : kInner);
            break;
        case 12:
            SendBound();
            break;
        case 13:
            if (Pick(2) == 0)
                handler_ ? MouseOff() : MouseOn();
            else
                altCount_ > 0 && Pick(2) == 0 ? AltOff() : AltOn();
            break;
        // comctl32 is left alone while a message runs through its record:
        // its removal then waits for the message to end.
        case 14:
            ComctlOn(static_cast<int>(Pick(3)));
            break;
        default:
            ComctlOff();
            break;
        }
    }

    void RandomStep()
    {
        if (Pick(5) == 0) {
            Click([this] {
                const uint32_t changes = 1 + Pick(5);
                for (uint32_t i = 0; i < changes; ++i)
                    RandomChange(true);
            });
        } else {
            RandomChange(false);
        }
    }

    void RunSeed();
    // A failure of this seed's, fatal or not, ends its steps.
    static int FailuresSoFar()
    {
        return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    }
    bool SeedFailed() const { return FailuresSoFar() != failuresBefore_; }
    int failuresBefore_ = 0;

    std::string Trace() const
    {
        std::string text = "seed " + std::to_string(seed_) + " (TROVANE_CHAIN_SEED=" +
                           std::to_string(seed_) + "), step " + std::to_string(step_) + "; last steps:";
        for (const std::string& step : steps_)
            text += " [" + step + "]";
        return text;
    }

    uint32_t seed_ = 0;
    std::mt19937 random_;
    ChainModel model_;
    HWND frame_ = nullptr;
    Image image_;
    std::vector<LRESULT> answers_;
    std::vector<std::string> expected_;
    std::vector<std::string> steps_;
    int step_ = 0;
    int mainCount_ = 0;
    int mainNode_ = -1, keepNode_ = -1, childNode_ = -1;
    bool released_ = false;
    bool handler_ = false;  // the host event handler is installed
    int altCount_ = 0;      // the Alt key's watch: activations not yet taken back
    int rawCount_ = 0;
    UINT_PTR comctlIds_ = 0;
    std::vector<int> holding_;     // bound subclasses whose host code runs
    std::vector<Image> unmapped_;  // the images of every module unmapped
    std::vector<std::unique_ptr<ImportPatch>> patches_;
};

// What the model predicts: messages, commands and answers.
std::vector<std::string> Observed(const std::vector<std::string>& lines)
{
    return StartingWith(lines, {"message ", "service 54 ", "answer "});
}

}  // namespace

TEST_P(RandomChainTest, EveryMessageFollowsTheModelOfItsWindowsChain)
{
    // A long run goes on past a failing seed, so that one run names every
    // seed that fails.
    const uint32_t seeds = Given("TROVANE_CHAIN_SEEDS", 1);
    std::vector<uint32_t> failed;
    for (uint32_t run = 0; run < seeds; ++run) {
        if (run > 0) {
            TearDown();
            SetUpSeed(run);
        }
        RunSeed();
        if (SeedFailed())
            failed.push_back(seed_);
    }
    if (seeds > 1) {
        std::printf("%zu of %u seeds failed:", failed.size(), seeds);
        for (uint32_t seed : failed)
            std::printf(" %u", seed);
        std::printf("\n");
    }
}

void RandomChainTest::RunSeed()
{
    for (step_ = 0; step_ < kSteps; ++step_) {
        expected_.clear();
        const size_t from = host().Log().Size();
        RandomStep();
        ASSERT_FALSE(SeedFailed()) << Trace();
        for (int window : {kMain, kKept, kInner})
            Probe(window);
        const std::vector<std::string> seen = Observed(host().Log().Since(from));
        ASSERT_TRUE(SequenceMatches(expected_, seen))
            << Trace() << "\nthe chains as modelled:\n" << model_.Describe() << DescribeSequences(expected_, seen);
        ASSERT_EQ(faults_->Count(), 0u) << Trace() << "\n" << faults_->Describe();
        if (step_ % 20 == 19)
            host().Log().Clear();
    }
    ReleaseAndLoad();
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomChainTest, ::testing::Range(0, kCases));
