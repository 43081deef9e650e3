#include "bridge/held_locks.h"

#include "bridge/handle_table.h"
#include "bridge/unwind_point.h"

namespace {

// The innermost running DispatchAPI's record; 0 while no DispatchAPI runs.
HeldLocks* InnermostRecord()
{
    DispatchFrame* innermost = InnermostDispatch();
    return innermost != nullptr ? &innermost->heldLocks : nullptr;
}

}  // namespace

void NoteLock(uint32_t handle)
{
    HeldLocks* record = InnermostRecord();
    // A full record cannot happen with the rows there are; a lock that found
    // no room would only stay held if a host error came while it was.
    if (record == nullptr || record->count == kHeldLockCapacity)
        return;
    record->handles[record->count++] = handle;
}

void NoteUnlock(uint32_t handle)
{
    HeldLocks* record = InnermostRecord();
    if (record == nullptr)
        return;
    for (uint32_t i = record->count; i-- > 0;) {
        if (record->handles[i] != handle)
            continue;
        for (uint32_t j = i + 1; j < record->count; ++j)
            record->handles[j - 1] = record->handles[j];
        --record->count;
        return;
    }
}

extern "C" void __fastcall ReleaseHeldLocks()
{
    HeldLocks* record = InnermostRecord();
    // HandleUnlock crosses off the latest lock of the handle, which is the
    // last one noted, so every pass shortens the record by one.
    while (record->count > 0)
        HandleUnlock(record->handles[record->count - 1]);
}
