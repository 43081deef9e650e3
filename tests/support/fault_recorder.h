// Wine swallows faults raised inside window and hook procedures and carries
// on, so a live process proves nothing: this records every fault first-hand
// with a vectored exception handler while it exists.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class FaultRecorder {
public:
    FaultRecorder();
    ~FaultRecorder();
    FaultRecorder(const FaultRecorder&) = delete;
    FaultRecorder& operator=(const FaultRecorder&) = delete;

    size_t Count() const;
    // "code at address", one line per fault seen.
    std::string Describe() const;

private:
    static LONG CALLBACK Record(EXCEPTION_POINTERS* exception);
    void* handler_ = nullptr;
};
