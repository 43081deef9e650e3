// The two focus-keeping substitutions. Each is held while its procedure is
// live on a window (procedure_chain.h).
#pragma once

#include <windows.h>

LRESULT CALLBACK KeepActiveProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ChildWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
