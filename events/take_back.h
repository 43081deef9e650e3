// Taking every window back from the library's procedures when the host lets
// the library go.
#pragma once

// The unload row: every window that runs one of the library's procedures
// gets the first procedure outside the library; a link behind a procedure
// from outside stays passing and pins the module, whether its probe
// (chain_probe.h) is answered or not: an unanswered probe does not prove
// that nothing holds it.
void TakeBackAtRelease();

// DLL_PROCESS_DETACH from FreeLibrary without the unload row: the same with
// Windows calls only, under the loader lock, and no probe (it would run host
// code there): what stands behind a procedure from outside is left passing.
// It never pins: a procedure that had to stay behind another's pinned the
// module when it was seen, and this detach then never comes.
void TakeBackAtDetach();
