// The rows host code calls by name, in the order the host has always seen.
#include "bridge/function_table.h"

#include "bridge/held_locks.h"
#include "events/events.h"
#include "functions/functions.h"

namespace {

// A function locks at most one handle per parameter, and the record of held
// locks in DispatchAPI's frame must hold them all: every row's count is
// checked against its capacity.
template <int count>
constexpr int16_t LockableParamCount()
{
    static_assert(count <= static_cast<int>(kHeldLockCapacity),
                  "a row takes more parameters than the held-locks record holds");
    return static_cast<int16_t>(count);
}

#define ROW(name, count, types) {#name, reinterpret_cast<const void*>(&(name)), LockableParamCount<(count)>(), (types)}

// paramCount -3 marks the entry the host runs when it releases the library.
constexpr int16_t kUnloadEntry = -3;

const FunctionEntry rows[] = {
    ROW(_TROVANE_ALTACTIVATE, 0, ""),
    ROW(_TROVANE_ALTDEACTIVATE, 0, ""),
    ROW(_TROVANE_MOUSEACTIVATE, 1, "I"),
    ROW(_TROVANE_MOUSEDEACTIVATE, 0, ""),
    ROW(_TROVANE_ACTIVATEHOOK, 0, ""),
    ROW(_TROVANE_DEACTIVATEHOOK, 0, ""),
    ROW(_TROVANE_GETMAINHWND, 0, ""),
    ROW(_TROVANE_GETWINDOWHWND, 1, "C"),
    ROW(_TROVANE_GETWINDOWTOP, 1, "N"),
    ROW(_TROVANE_GETWINDOWLEFT, 1, "N"),
    ROW(_TROVANE_GETWINDOWWIDTH, 1, "N"),
    ROW(_TROVANE_GETWINDOWHEIGHT, 1, "N"),
    ROW(_TROVANE_GETGRADCOLOR, 1, "N"),
    ROW(_TROVANE_GETGRADCOLOREXPAND, 1, "N"),
    ROW(_TROVANE_GETSYSTEMINFO, 0, ""),
    ROW(_TROVANE_MOUSEPOSHOR, 0, ""),
    ROW(_TROVANE_MOUSEPOSVER, 0, ""),
    ROW(_TROVANE_MOUSEPOSLOCHOR, 0, ""),
    ROW(_TROVANE_MOUSEPOSLOCVER, 0, ""),
    ROW(_TROVANE_MOUSEINWINDOW, 1, "C"),
    ROW(_TROVANE_MOUSEINWINDOWSELECT, 1, "C"),
    ROW(_TROVANE_SETACTIVEWINDOW, 1, "N"),
    ROW(_TROVANE_SETTRANSPARENCY, 2, "N,N"),
    ROW(_TROVANE_SETPARENTWINDOW, 2, "N,N"),
    ROW(_TROVANE_ACTIVATEWINPROC, 1, "N"),
    ROW(_TROVANE_DEACTIVATEWINPROC, 0, ""),
    ROW(_TROVANE_ACTIVATECHILDWINPROC, 1, "N"),
    ROW(_TROVANE_DEACTIVATECHILDWINPROC, 0, ""),
    ROW(_TROVANE_SETMOUSEEVENT, 3, "N,N,N"),
    ROW(_TROVANE_WRITEPRIVSTR, 4, "C,C,C,C"),
    ROW(_TROVANE_GETPRIVSTR, 3, "C,C,C"),
    ROW(_TROVANE_DEACTIVATEALLHOOK, kUnloadEntry, ""),
};

#undef ROW

}  // namespace

// Writable: the host keeps its list of loaded libraries in `next` and writes
// it when it links the library in. The library never reads it.
FunctionTable functionTable = {0, static_cast<int16_t>(sizeof rows / sizeof rows[0]), rows};
