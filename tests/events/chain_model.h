// A model of every test window's procedure chain, for the random test of
// the library's substitutions among subclasses from outside: which
// procedures a message sent to the window passes, in order, and so what the
// window's own procedure, each outside subclass and the host should see.
//
// Nodes are never removed, only left behind: a node that no walk from its
// window's front reaches is out of the chain (taken out by the library,
// dropped by a subclass taken out the classic way, or of a window that is
// gone), though a message already in flight may still pass through it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

enum class NodeKind {
    Own,     // the window's own procedure
    Raw,     // a raw subclass from outside
    Comctl,  // comctl32's record of subclasses on the window
    Main,    // the library's three substitutions
    Keep,
    Child,
};

enum class LinkState {
    Live,      // its switch is on: it handles what it is there for
    Passing,   // switched off or released anywhere but the front: passes on
    TakenOut,  // out of the chain as the library knows it
};

struct ChainNode {
    NodeKind kind;
    int window;                // index into the model's windows
    int next;                  // the node it passes messages on to; -1 for Own
    LinkState state;           // the library's nodes
    int raw;                   // Raw: the subclass's number
    std::vector<UINT_PTR> ids; // Comctl: subclass ids, the one called first first
    bool recordGone;           // Comctl: the record was freed
    std::string name;          // Raw, Comctl: what it logs as, with the id
    bool hidesProbe = false;   // Raw: answers messages it does not know itself
    bool bound = false;        // Raw: runs host code before it forwards
    size_t putInAfterUnmaps = 0; // Raw: how many unloads came before it
    bool unmapped = false;     // library nodes: of a module unmapped since
};

struct ModelWindow {
    HWND hwnd;
    std::string name;  // what its own procedure logs as
    int front;         // the node the window runs now
    bool alive;
};

inline bool IsLibrary(NodeKind kind)
{
    return kind == NodeKind::Main || kind == NodeKind::Keep || kind == NodeKind::Child;
}

class ChainModel {
public:
    std::vector<ChainNode> nodes;
    std::vector<ModelWindow> windows;

    int AddWindow(HWND hwnd, const std::string& name);
    // The same window index, a new window (the old one destroyed).
    void ReplaceWindow(int window, HWND hwnd);

    // The nodes a message sent now passes, from the front to the own
    // procedure.
    std::vector<int> Path(int window) const;
    std::vector<int> PathFrom(int node) const;
    bool Reachable(int node) const;
    int LiveInPath(int window, NodeKind kind) const;
    // Whether the library can prove that `node` still has its place: every
    // procedure in front of it is one of the library's own (a walk) or lets
    // the library's probe through to it.
    bool PlaceProvable(int node) const;
    // A library node of an unmapped module in the chain from `node` on.
    bool ReachesUnmapped(int node) const;
    // The library registered no probe message: no place behind a procedure
    // from outside can be proved.
    bool probeRegistered = true;

    // What the library does (the switches, the release).
    int SwitchOn(NodeKind kind, int window);
    void SwitchOff(int node);
    void TakeBackEverything();
    bool AnyLibraryNodeReachable() const;
    // The module was unmapped: every library node there is now is of it.
    void ModuleUnmapped();
    // Every window's chain, front first, for a failure message.
    std::string Describe() const;

    // What others do.
    int PutInFront(int window, NodeKind kind, const std::string& name);
    void WriteFront(int window, int node) { windows[window].front = node; }

private:
    // Takes `front` out and gives its window the first node behind it that
    // is live (unless `outsideOnly`) or from outside; library nodes skipped
    // are taken out with it.
    void GiveBack(int front, bool outsideOnly);
};
