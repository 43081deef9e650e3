// What fllhost does when its process faults, in the library, in Windows or
// in fllhost itself: one line saying so, and an exit status of its own, at
// once. Without this, Wine's crash debugger starts and, where the prefix
// still shows its crash dialog, waits for ever on the hidden display.
#pragma once

class Output;

// The exit status of a run whose process crashed.
constexpr int kHostCrashed = 3;

// From here on an unhandled exception in any thread prints
//   fllhost: the host process crashed (exception 0xC0000005 at 0x..., in Probe.fll)
//   ..., while line 6 of crash.prg ran: _PROBE_FAULT()
// through `output` (after what the script printed) and ends the process.
void ReportCrashesThrough(Output& output);

// The statement that runs now, named by the crash line ("while line 6 of
// crash.prg ran: ? _PROBE_FAULT()"). The texts must live as long as the
// statement runs; null `source` when none runs.
void NoteRunningStatement(const char* origin, int line, const char* source);
