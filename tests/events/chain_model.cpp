/*
 * Window procedure chains are kept as two vectors linked by index: a window stores its front node,
 * a node stores its next one, and -1 ends a walk. Path follows those links from the front, and the
 * questions about a window's current chain are answered from its result. SwitchOn consults
 * PlaceProvable to choose between reviving a node and PutInFront, while SwitchOff and
 * TakeBackEverything hand fronts back through GiveBack. Indices are not range-checked, so callers
 * must pass ones the model already holds.
 */
#include "tests/events/chain_model.h"

#include <algorithm>

int ChainModel::AddWindow(HWND hwnd, const std::string& name)
{
    const int window = static_cast<int>(windows.size());
    nodes.push_back({NodeKind::Own, window, -1, LinkState::Live, -1, {}, false, name});
    // The own node has to be pushed before this, since the front is taken as the last index in
    // nodes.
    windows.push_back({hwnd, name, static_cast<int>(nodes.size()) - 1, true});
    return window;
}

void ChainModel::ReplaceWindow(int window, HWND hwnd)
{
    // The old window's nodes stay behind, reached by nothing.
    nodes.push_back({NodeKind::Own, window, -1, LinkState::Live, -1, {}, false, windows[window].name});
    for (ChainNode& node : nodes) {
        if (node.window != window)
            continue;
        if (IsLibrary(node.kind))
            node.state = LinkState::TakenOut;
        // A freed record makes PlaceProvable fail for anything behind this node.
        if (node.kind == NodeKind::Comctl)
            node.recordGone = true;
    }
    windows[window].hwnd = hwnd;
    windows[window].front = static_cast<int>(nodes.size()) - 1;
    // A null hwnd records a window destroyed without a successor; Path then returns nothing
    // although front is set.
    windows[window].alive = hwnd != nullptr;
}

std::vector<int> ChainModel::PathFrom(int node) const
{
    std::vector<int> path;
    // The size test ends a walk around a cycle: three nodes in a ring give four entries, then it
    // stops. A chain without a cycle is never cut short.
    for (int at = node; at != -1 && path.size() <= nodes.size(); at = nodes[at].next)
        path.push_back(at);
    return path;
}

std::vector<int> ChainModel::Path(int window) const
{
    if (!windows[window].alive)
        return {};
    return PathFrom(windows[window].front);
}

bool ChainModel::Reachable(int node) const
{
    const std::vector<int> path = Path(nodes[node].window);
    return std::find(path.begin(), path.end(), node) != path.end();
}

int ChainModel::LiveInPath(int window, NodeKind kind) const
{
    for (int node : Path(window)) {
        if (nodes[node].kind == kind && nodes[node].state == LinkState::Live)
            return node;
    }
    return -1;
}

// Only what stands in front of the node counts, so its own state and flags are not looked at. A
// node the walk never meets, dropped or in a dead window, yields false.
bool ChainModel::PlaceProvable(int node) const
{
    for (int at : Path(nodes[node].window)) {
        if (at == node)
            return true;
        const ChainNode& n = nodes[at];
        if (IsLibrary(n.kind))
            continue;
        if (!probeRegistered || n.hidesProbe || (n.kind == NodeKind::Comctl && n.recordGone))
            return false;
    }
    return false;
}

// Starts at the node itself rather than at a front, so it also answers for nodes already out of
// the chain.
bool ChainModel::ReachesUnmapped(int node) const
{
    for (int at : PathFrom(node)) {
        if (IsLibrary(nodes[at].kind) && nodes[at].unmapped)
            return true;
    }
    return false;
}

void ChainModel::ModuleUnmapped()
{
    for (ChainNode& node : nodes) {
        if (IsLibrary(node.kind))
            node.unmapped = true;
    }
}

int ChainModel::PutInFront(int window, NodeKind kind, const std::string& name)
{
    nodes.push_back({kind, window, windows[window].front, LinkState::Live, -1, {}, false, name});
    windows[window].front = static_cast<int>(nodes.size()) - 1;
    return windows[window].front;
}

int ChainModel::SwitchOn(NodeKind kind, int window)
{
    // The passing node of the kind put in last on the window comes back to
    // life when the library can prove its place; otherwise a new one goes
    // in front, and the passing ones stay where they may be.
    int newest = -1;
    // Indices grow in order of insertion, so the last match is the newest. Older passing nodes are
    // not tried if its place can't be proved.
    for (size_t node = 0; node < nodes.size(); ++node) {
        if (nodes[node].kind == kind && nodes[node].window == window && nodes[node].state == LinkState::Passing)
            newest = static_cast<int>(node);
    }
    if (newest != -1 && PlaceProvable(newest)) {
        nodes[newest].state = LinkState::Live;
        return newest;
    }
    return PutInFront(window, kind, std::string());
}

void ChainModel::SwitchOff(int node)
{
    // Anywhere but at the front it stays, passing everything on: behind
    // something, or dropped from the chain by someone else (then it is
    // reached only by what still holds its address).
    if (windows[nodes[node].window].front == node)
        GiveBack(node, false);
    else
        nodes[node].state = LinkState::Passing;
}

// With main (live), keep (passing), child (live), own from the front, false makes child the new
// front and true makes own the front, taking child out too. The next links stay intact, so
// PathFrom still works from a node taken out.
void ChainModel::GiveBack(int front, bool outsideOnly)
{
    int target = nodes[front].next;
    nodes[front].state = LinkState::TakenOut;
    while (target != -1 && IsLibrary(nodes[target].kind) &&
           !(nodes[target].state == LinkState::Live && !outsideOnly)) {
        nodes[target].state = LinkState::TakenOut;
        target = nodes[target].next;
    }
    windows[nodes[front].window].front = target;
}

void ChainModel::TakeBackEverything()
{
    for (size_t window = 0; window < windows.size(); ++window) {
        const int front = windows[window].front;
        if (windows[window].alive && IsLibrary(nodes[front].kind))
            GiveBack(front, true);
    }
    // Live nodes left here were not in the run at a front. For main, raw, keep, own, the loop
    // above takes main out and leaves raw in front; keep becomes passing.
    for (ChainNode& node : nodes) {
        if (IsLibrary(node.kind) && node.state == LinkState::Live)
            node.state = LinkState::Passing;
    }
}

bool ChainModel::AnyLibraryNodeReachable() const
{
    for (size_t window = 0; window < windows.size(); ++window) {
        for (int node : Path(static_cast<int>(window))) {
            // State is ignored: a passing node still has messages going through it.
            if (IsLibrary(nodes[node].kind))
                return true;
        }
    }
    return false;
}

std::string ChainModel::Describe() const
{
    // Both tables are indexed by enum value, so their order must follow NodeKind and LinkState.
    static const char* const kKinds[] = {"own", "raw", "comctl", "main", "keep", "child"};
    static const char* const kStates[] = {"live", "passing", "taken out"};
    std::string text;
    for (size_t window = 0; window < windows.size(); ++window) {
        text += windows[window].name + ":";
        for (int node : Path(static_cast<int>(window))) {
            const ChainNode& n = nodes[node];
            // A window named w with a raw subclass r and then a live main node prints "w:
            // main#2(live) raw#1(r) own#0".
            text += " " + std::string(kKinds[static_cast<int>(n.kind)]) + "#" + std::to_string(node);
            if (IsLibrary(n.kind))
                text += "(" + std::string(kStates[static_cast<int>(n.state)]) + ")";
            else if (n.kind != NodeKind::Own)
                text += "(" + n.name + ")";
        }
        text += "\n";
    }
    return text;
}
