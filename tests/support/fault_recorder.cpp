#include "tests/support/fault_recorder.h"

#include <cstdio>

namespace {

// Plain storage: the handler may run in the middle of anything.
constexpr size_t kMaxFaults = 64;
DWORD faultCodes[kMaxFaults];
void* faultAddresses[kMaxFaults];
volatile LONG faultCount;

}  // namespace

FaultRecorder::FaultRecorder()
{
    faultCount = 0;
    handler_ = AddVectoredExceptionHandler(1, Record);
}

FaultRecorder::~FaultRecorder()
{
    RemoveVectoredExceptionHandler(handler_);
}

LONG CALLBACK FaultRecorder::Record(EXCEPTION_POINTERS* exception)
{
    const DWORD code = exception->ExceptionRecord->ExceptionCode;
    // Informational exceptions (debug output, thread names, C++ throws that
    // are caught) are not faults; errors have both top bits set.
    if ((code & 0xC0000000u) == 0xC0000000u) {
        const LONG index = InterlockedIncrement(&faultCount) - 1;
        if (index < static_cast<LONG>(kMaxFaults)) {
            faultCodes[index] = code;
            faultAddresses[index] = exception->ExceptionRecord->ExceptionAddress;
        }
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

size_t FaultRecorder::Count() const
{
    return static_cast<size_t>(faultCount);
}

std::string FaultRecorder::Describe() const
{
    std::string text;
    const LONG count = faultCount < static_cast<LONG>(kMaxFaults) ? faultCount : kMaxFaults;
    for (LONG i = 0; i < count; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "fault 0x%08lx at %p\n", faultCodes[i],
                      faultAddresses[i]);
        text += line;
    }
    return text;
}
