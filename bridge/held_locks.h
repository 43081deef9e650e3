// The handle locks a host-callable function holds at this moment.
//
// A host may answer any service with a host error (83 or 84), and the jump
// back to DispatchAPI abandons the function wherever it stands, also while it
// holds the locks of its parameters: across the window lookup of a title, or
// while it hands back its value. So every lock taken through HandleLock is
// noted in a record in the frame of the innermost running DispatchAPI
// (unwind_point.S), every HandleUnlock crosses its lock off again, and the
// jump unlocks what is still noted before that DispatchAPI returns. Each
// DispatchAPI has a record of its own, so a nested call's error releases only
// the nested function's locks, and a lock is never released twice.
#pragma once

#include <cstddef>
#include <cstdint>

// More than any function holds: at most one lock per parameter, and no row
// takes more than four parameters.
constexpr uint32_t kHeldLockCapacity = 8;

struct HeldLocks {
    uint32_t count;                         // noted locks, the latest last
    uint32_t handles[kHeldLockCapacity];    // the handle of each noted lock
};
static_assert(offsetof(HeldLocks, count) == 0, "unwind_point.S clears the count at offset 0");
static_assert(sizeof(HeldLocks) == 36, "unwind_point.S reserves 36 bytes for the record");

// Notes a lock just taken on handle in the innermost DispatchAPI's record.
// Outside any DispatchAPI there is no call to abandon, and nothing is noted.
void NoteLock(uint32_t handle);
// Crosses off the latest noted lock of handle, if there is one.
void NoteUnlock(uint32_t handle);

// Unlocks every lock noted in the innermost DispatchAPI's record, the latest
// first. The jump calls it once the return point leads to that DispatchAPI.
extern "C" void __fastcall ReleaseHeldLocks();
