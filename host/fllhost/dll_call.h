// One call of a function of another DLL through its stdcall entry, with
// the arguments as 32-bit words, for the functions that a script declares
// with DECLARE ... IN (dll_functions.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The record that CallStdcallEntry (dll_call.S) reads and fills; its
// offsets are written out in the assembly.
#pragma pack(push, 1)
struct DllCallRecord {
    void* entry;                // the function's address
    const uint32_t* words;      // the arguments, first argument first
    uint32_t count;             // how many words
    uint32_t floatResult;       // non-zero: the result comes back in ST(0)
    uint32_t eax;               // the result in EAX (integers, pointers)
    uint32_t edx;               // and EDX
    double st0;                 // the result in ST(0), when floatResult
    int32_t bytesRemoved;       // how many argument bytes the function took off the stack
};
#pragma pack(pop)
static_assert(sizeof(DllCallRecord) == 36, "DllCallRecord is laid out for dll_call.S");
static_assert(offsetof(DllCallRecord, entry) == 0, "entry");
static_assert(offsetof(DllCallRecord, words) == 4, "words");
static_assert(offsetof(DllCallRecord, count) == 8, "count");
static_assert(offsetof(DllCallRecord, floatResult) == 12, "floatResult");
static_assert(offsetof(DllCallRecord, eax) == 16, "eax");
static_assert(offsetof(DllCallRecord, edx) == 20, "edx");
static_assert(offsetof(DllCallRecord, st0) == 24, "st0");
static_assert(offsetof(DllCallRecord, bytesRemoved) == 32, "bytesRemoved");

// Pushes the words (the last one first, so that the first argument lies
// lowest, on a stack aligned to 16 bytes), calls the entry and records what
// it answered and how many bytes of arguments it removed. The stack pointer
// is put back from the frame whatever the function removed, so a function
// declared with the wrong arguments, or one that leaves its arguments to
// its caller (cdecl), cannot unbalance the caller.
extern "C" void CallStdcallEntry(DllCallRecord* call);

// The same with the words in a vector.
inline DllCallRecord CallEntry(void* entry, const std::vector<uint32_t>& words, bool floatResult)
{
    DllCallRecord call = {};
    call.entry = entry;
    call.words = words.empty() ? nullptr : words.data();
    call.count = static_cast<uint32_t>(words.size());
    call.floatResult = floatResult ? 1 : 0;
    CallStdcallEntry(&call);
    return call;
}
