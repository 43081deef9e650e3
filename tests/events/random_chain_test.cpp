// The three substitutions switched on and off at random among subclasses
// from outside (raw ones, taken out the careful and the classic way, and
// comctl32's, whose last one goes only from the window's front: see
// ComctlOff), with toggles, probes and releases inside the command of a
// frame click in flight (a long frame), and windows destroyed: after every
// step real messages to every window are checked against a model of each
// window's chain (chain_model.h). Each message reaches the window's own
// procedure exactly once (unless a live substitution swallows it) and every
// outside subclass in the chain once, the main-window procedure handles it
// at most once (its commands are exactly those the model predicts), and
// after a release no window runs the library's code unless the module is
// pinned.
//
// Cases 0 to 2 run fixed seeds, case 3 a seed from the clock; each prints
// its seed, and TROVANE_CHAIN_SEED=<seed> runs that seed in every case.
// Each case runs in a process of its own: a release inside a command pins
// the module for the rest of the process.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>

#include "tests/events/chain_model.h"
#include "tests/events/outside_subclasses.h"
#include "tests/events/recording_window.h"
#include "tests/support/host_fixture.h"

namespace {

constexpr int kSteps = 150;
constexpr uint32_t kFixedSeeds[] = {1, 21, 2026};
const std::vector<UINT> kProbed = {WM_USER, WM_MOVE, WM_KILLFOCUS, WM_KEYDOWN};
const char kClickCommand[] = "_Trovane_HideAllBands(1)";

int32_t Handle(HWND window)
{
    return static_cast<int32_t>(reinterpret_cast<uintptr_t>(window));
}

uint32_t SeedOf(int testCase)
{
    char given[32];
    const DWORD length = GetEnvironmentVariableA("TROVANE_CHAIN_SEED", given, sizeof given);
    if (length > 0 && length < sizeof given)
        return static_cast<uint32_t>(std::strtoul(given, nullptr, 10));
    return testCase < 3 ? kFixedSeeds[testCase] : GetTickCount();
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
    void SetUp() override
    {
        HostFixture::SetUp();
        seed_ = SeedOf(GetParam());
        random_.seed(seed_);
        std::printf("chain steps from seed %u (TROVANE_CHAIN_SEED=%u repeats them)\n", seed_, seed_);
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
    // A switch connected something: commands flow again.
    void Connected(int) { released_ = false; }

    // What others do to the chains.
    void RawOn(int window)
    {
        const std::string name = "raw" + std::to_string(rawCount_++);
        Note("R+ " + model_.windows[window].name + " " + name);
        const int node = model_.PutInFront(window, NodeKind::Raw, name);
        model_.nodes[node].raw = PutRawSubclassInFront(HwndOf(window), name);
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
        released_ = true;
        const bool mapped = GetModuleHandleA(TestLibraryPath().c_str()) != nullptr;
        for (const ModelWindow& window : model_.windows) {
            if (window.alive && !mapped) {
                EXPECT_FALSE(image_.Holds(GetWindowLongA(window.hwnd, GWL_WNDPROC)))
                    << window.name << " runs the library's code after the module was unmapped";
            }
        }
        if (!mapped) {
            EXPECT_FALSE(model_.AnyLibraryNodeReachable()) << "a link left in a chain of an unmapped module";
            released_ = false;  // a fresh module
        }
        ASSERT_TRUE(host().Load(TestLibraryPath()));
        image_ = ImageOf(GetModuleHandleA(TestLibraryPath().c_str()));
    }

    // Real messages to one window, and what the model says they bring.
    void Probe(int window)
    {
        if (!model_.windows[window].alive)
            return;
        const HWND hwnd = HwndOf(window);
        const std::string& own = model_.windows[window].name;
        const std::vector<int> path = model_.Path(window);
        for (const UINT message : {WM_USER, WM_MOVE}) {
            const std::string tail = message == WM_USER ? " WM_USER 0x1 0x2" : " WM_MOVE 0x0 0x0";
            for (int node : path) {
                const ChainNode& n = model_.nodes[node];
                if (n.kind == NodeKind::Raw)
                    Expect("message " + n.name + tail);
                if (n.kind == NodeKind::Comctl) {
                    for (UINT_PTR id : n.ids)
                        Expect("message cc" + std::to_string(id) + tail);
                }
            }
            Expect("message " + own + tail);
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
        const int kinds = inCommand ? 12 : 14;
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
        // comctl32 is left alone while a message runs through its record:
        // its removal then waits for the message to end.
        case 12:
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
    int rawCount_ = 0;
    UINT_PTR comctlIds_ = 0;
};

// What the model predicts: messages, commands and answers.
std::vector<std::string> Observed(const std::vector<std::string>& lines)
{
    return StartingWith(lines, {"message ", "service 54 ", "answer "});
}

}  // namespace

TEST_P(RandomChainTest, EveryMessageFollowsTheModelOfItsWindowsChain)
{
    for (step_ = 0; step_ < kSteps; ++step_) {
        expected_.clear();
        const size_t from = host().Log().Size();
        RandomStep();
        ASSERT_FALSE(HasFatalFailure()) << Trace();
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

INSTANTIATE_TEST_SUITE_P(Seeds, RandomChainTest, ::testing::Range(0, 4));
