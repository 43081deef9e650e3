// What the library takes back by itself when a host frees it without running
// the unload row.
#pragma once

// Called at DLL_PROCESS_DETACH from FreeLibrary (not at the process's end),
// under the loader lock: Windows calls only, on the library's own hook and
// on the windows it substituted, and nothing asked of the host. The host
// event handler stays with the host, which alone can remove it.
void TakeBackAtProcessDetach();
