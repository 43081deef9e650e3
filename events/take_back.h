// Taking every window back from the library's procedures when the host lets
// the library go.
#pragma once

// The unload row: every window that runs one of the library's procedures
// gets the first procedure outside the library; what must stay behind a
// procedure from outside is left passing, and pins the module.
void TakeBackAtRelease();

// DLL_PROCESS_DETACH from FreeLibrary without the unload row: the same with
// Windows calls only, under the loader lock. It never pins: a procedure that
// had to stay behind another's pinned the module when it did, and this
// detach then never comes.
void TakeBackAtDetach();
