#include "host/fllhost/crash_report.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include "host/fllhost/output.h"

namespace {

// Where the crash line goes; null before ReportCrashesThrough.
Output* crashOutput;
// Set by the first crash: a fault while reporting one ends the process
// without a second report.
LONG reporting;
// The statement running now (NoteRunningStatement).
const char* volatile runningOrigin;
volatile int runningLine;
const char* volatile runningSource;

std::string ModuleAt(const void* address)
{
    HMODULE module = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCSTR>(address), &module))
        return "no module";
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(module, path, sizeof path);
    if (length == 0 || length >= sizeof path)
        return "an unnamed module";
    const std::string full(path, length);
    const size_t slash = full.find_last_of("\\/");
    return slash == std::string::npos ? full : full.substr(slash + 1);
}

LONG WINAPI ReportCrash(EXCEPTION_POINTERS* pointers)
{
    if (InterlockedExchange(&reporting, 1) == 0 && crashOutput != nullptr) {
        const EXCEPTION_RECORD* record = pointers->ExceptionRecord;
        char line[160];
        std::snprintf(line, sizeof line,
                      "fllhost: the host process crashed (exception 0x%08lX at 0x%08lX, in ",
                      static_cast<unsigned long>(record->ExceptionCode),
                      static_cast<unsigned long>(reinterpret_cast<uintptr_t>(record->ExceptionAddress)));
        std::string where;
        if (runningSource != nullptr)
            where = ", while line " + std::to_string(runningLine) + " of " +
                    (runningOrigin != nullptr ? runningOrigin : "the script") + " ran: " + runningSource;
        crashOutput->Message(line + ModuleAt(record->ExceptionAddress) + ")" + where);
        std::fflush(stdout);
        std::fflush(stderr);
    }
    // Not ExitProcess: the library's detach code would run in a process
    // that has just faulted, and could fault or wait again.
    TerminateProcess(GetCurrentProcess(), kHostCrashed);
    return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

void ReportCrashesThrough(Output& output)
{
    crashOutput = &output;
    SetUnhandledExceptionFilter(ReportCrash);
    // No "program has stopped working" box on Windows either.
    SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
}

void NoteRunningStatement(const char* origin, int line, const char* source)
{
    runningOrigin = origin;
    runningLine = line;
    runningSource = source;
}
