#include "bridge/handle_table.h"

#include <cstring>
#include <windows.h>

#include "bridge/held_locks.h"
#include "bridge/host_link.h"
#include "bridge/host_services.h"

namespace {

// GMEM_MOVEABLE | GMEM_ZEROINIT, as the host allocates its own blocks.
constexpr UINT kBlockAllocFlags = GMEM_MOVEABLE | GMEM_ZEROINIT;

// The block behind a handle, or 0 when the handle is not valid. Handles are
// unsigned, so a negative one is never below the capacity.
HGLOBAL BlockOf(uint32_t handle)
{
    if (handleTable == nullptr || handle == 0 || handle >= handleTable->capacity)
        return nullptr;
    return reinterpret_cast<HGLOBAL>(handleTable->blocks[handle]);
}

// Whether the text of a prepared parameter, its terminator included, lies
// inside its block.
bool TerminatorFits(const HostValue& parameter)
{
    HGLOBAL block = BlockOf(parameter.handle);
    return block != nullptr && GlobalSize(block) >= uint64_t{kBlockTagSize} + parameter.length + 1;
}

// The largest length among the parameters from `first` on that name the
// handle of parameter `first`: a host may pass one handle for several texts
// of a call, and its block must hold the longest of them.
uint32_t LongestSharing(const HostValue* parameters, int first, int count)
{
    uint32_t longest = parameters[first].length;
    for (int i = first + 1; i < count; ++i) {
        if (parameters[i].handle == parameters[first].handle && parameters[i].length > longest)
            longest = parameters[i].length;
    }
    return longest;
}

bool NamedEarlier(const HostValue* parameters, int index)
{
    for (int i = 0; i < index; ++i) {
        if (parameters[i].handle == parameters[index].handle)
            return true;
    }
    return false;
}

}  // namespace

uint32_t HandleAlloc(uint32_t size, uint16_t tag)
{
    HandleTable* table = handleTable;
    if (table == nullptr)
        return 0;
    // Entry 0 is never filled: 0 is the answer for "no handle".
    if (table->nextFree == 0)
        table->nextFree = 1;
    while (table->nextFree < table->capacity && table->blocks[table->nextFree] != 0)
        ++table->nextFree;
    if (table->nextFree >= table->capacity)
        return 0;
    // A size near 4 GiB would wrap around when the tag is added.
    if (size > UINT32_MAX - kBlockTagSize)
        return 0;
    HGLOBAL block = GlobalAlloc(kBlockAllocFlags, size + kBlockTagSize);
    if (block == nullptr)
        return 0;
    const uint32_t handle = table->nextFree;
    table->blocks[handle] = reinterpret_cast<uint32_t>(block);
    void* data = GlobalLock(block);
    std::memcpy(data, &tag, sizeof tag);
    GlobalUnlock(block);
    return handle;
}

void HandleFree(uint32_t handle)
{
    HGLOBAL block = BlockOf(handle);
    if (block == nullptr)
        return;
    GlobalFree(block);
    handleTable->blocks[handle] = 0;
    if (handle < handleTable->nextFree)
        handleTable->nextFree = static_cast<uint16_t>(handle);
}

char* HandlePointer(uint32_t handle)
{
    HGLOBAL block = BlockOf(handle);
    if (block == nullptr)
        return nullptr;
    char* address = static_cast<char*>(GlobalLock(block));
    GlobalUnlock(block);
    if (address == nullptr)
        return nullptr;
    return address + kBlockTagSize;
}

void HandleLock(uint32_t handle)
{
    HGLOBAL block = BlockOf(handle);
    if (block == nullptr)
        return;
    GlobalLock(block);
    NoteLock(handle);
}

void HandleUnlock(uint32_t handle)
{
    // Crossed off even when the host has freed the block since the lock.
    NoteUnlock(handle);
    HGLOBAL block = BlockOf(handle);
    if (block != nullptr)
        GlobalUnlock(block);
}

uint32_t HandleResize(uint32_t handle, uint32_t size)
{
    HGLOBAL block = BlockOf(handle);
    if (block == nullptr || size > UINT32_MAX - kBlockTagSize)
        return 0;
    return GlobalReAlloc(block, size + kBlockTagSize, GMEM_ZEROINIT) != nullptr ? 1 : 0;
}

bool PrepareTextParams(ParamBlock* block, int count)
{
    HostValue* parameters = block->params;
    // Every resize and every check comes before the first lock, so the error
    // leaves nothing locked behind it. Each handle is resized once, for the
    // longest text that names it: a second, shorter resize would cut off the
    // first text's terminator. A length of 4 GiB - 1 has no room for its
    // terminator.
    for (int i = 0; i < count; ++i) {
        if (NamedEarlier(parameters, i))
            continue;
        const uint32_t longest = LongestSharing(parameters, i, count);
        if (longest == UINT32_MAX || HandleResize(parameters[i].handle, longest + 1) == 0) {
            RaiseError(kErrorCannotResizeText);
            return false;
        }
    }
    for (int i = 0; i < count; ++i) {
        if (!TerminatorFits(parameters[i])) {
            RaiseError(kErrorCannotResizeText);
            return false;
        }
    }
    for (int i = 0; i < count; ++i)
        HandleLock(parameters[i].handle);
    for (int i = 0; i < count; ++i)
        HandlePointer(parameters[i].handle)[parameters[i].length] = '\0';
    return true;
}

void UnlockParams(ParamBlock* block, int count)
{
    for (int i = 0; i < count; ++i)
        HandleUnlock(block->params[i].handle);
}

const char* TextOf(const HostValue& parameter)
{
    return HandlePointer(parameter.handle);
}

void ReturnText(const char* text)
{
    const uint32_t length = static_cast<uint32_t>(std::strlen(text));
    const uint32_t handle = HandleAlloc(length + 1, kReturnTextTag);
    if (handle == 0)
        return;
    std::memcpy(HandlePointer(handle), text, length + 1);
    HostValue result = {};
    result.type = kValueText;
    result.length = length;
    result.handle = handle;
    CallService(kServiceReturnValue, reinterpret_cast<uint32_t>(&result));
}
