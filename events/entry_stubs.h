// The window procedure of each entry of the table of links (link_record.h):
// a stub of a few bytes in the library's code that hands its entry's index to
// one shared body, RunEntryAt (entry_procedures.cpp). Nothing is made at run
// time, no memory is both writable and executable, and every address is
// known from the index alone, so a message that arrives at entry N's
// procedure belongs to entry N.
#pragma once

#include <windows.h>

extern "C" const unsigned char entryStubs[];
extern "C" const unsigned char entryStubsEnd[];
constexpr int kEntryStubSize = 16;  // entry_stubs.S lays them out so

inline WNDPROC EntryProcedure(int index)
{
    return reinterpret_cast<WNDPROC>(const_cast<unsigned char*>(entryStubs + index * kEntryStubSize));
}

// The index of the entry whose procedure `procedure` is; -1 for a procedure
// from outside the library.
inline int EntryIndexOf(WNDPROC procedure)
{
    const auto* address = reinterpret_cast<const unsigned char*>(procedure);
    if (address < entryStubs || address >= entryStubsEnd)
        return -1;
    const int offset = static_cast<int>(address - entryStubs);
    return offset % kEntryStubSize == 0 ? offset / kEntryStubSize : -1;
}

// Every entry of the table has its stub, and every stub its entry.
extern "C" LRESULT __stdcall RunEntryAt(int index, HWND window, UINT message, WPARAM wParam,
                                        LPARAM lParam);
