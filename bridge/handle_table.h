// Operations on the host's HandleTable of movable global memory blocks, and
// the text helpers built on them.
#pragma once

#include "bridge/host_records.h"

// New handle of a zero-filled block with size data bytes after the tag, or 0
// when the table is full or the memory cannot be had.
uint32_t HandleAlloc(uint32_t size, uint16_t tag);
void HandleFree(uint32_t handle);
// Address of the handle's data (after the tag), or 0 for an invalid handle.
// The block is not left locked.
char* HandlePointer(uint32_t handle);
// Lock and unlock a parameter's block once; invalid handles, 0 above all, do
// nothing. Every lock is noted for the running DispatchAPI until it is
// unlocked, so that a host error releases it (held_locks.h).
void HandleLock(uint32_t handle);
void HandleUnlock(uint32_t handle);
// Resizes the block to size data bytes; 1 on success, 0 on failure.
uint32_t HandleResize(uint32_t handle, uint32_t size);

// Makes parameters 1 to count of the block NUL-terminated texts: resizes each
// distinct handle once, for the longest text that names it, and checks that
// every terminator fits its block, raising host error 182 at the first
// failure (before anything is locked); then locks every parameter's handle,
// then terminates each text at its length. false when the texts could not be
// prepared and the error did not leave the function, because no DispatchAPI
// runs: the caller then stops.
[[nodiscard]] bool PrepareTextParams(ParamBlock* block, int count);
// Unlocks parameters 1 to count, in that order.
void UnlockParams(ParamBlock* block, int count);

// The NUL-terminated text of a prepared parameter.
const char* TextOf(const HostValue& parameter);

// Hands a copy of text to host code as the function's value (service 11).
// Gives no value when no handle can be allocated.
void ReturnText(const char* text);

// The tag of blocks that carry a returned text.
constexpr uint16_t kReturnTextTag = 16;
