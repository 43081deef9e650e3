// Strings kept in profile (INI) files that host code names at every call.
#include <windows.h>

#include "bridge/handle_table.h"
#include "bridge/host_services.h"
#include "functions/functions.h"

namespace {

// The terminator included, so a value read is at most 499 characters.
constexpr DWORD kValueBufferSize = 500;

}  // namespace

HOST_FUNCTION(_TROVANE_WRITEPRIVSTR)
{
    PrepareTextParams(params, 4);
    const BOOL written = WritePrivateProfileStringA(TextOf(Param(params, 1)),
                                                    TextOf(Param(params, 2)),
                                                    TextOf(Param(params, 3)),
                                                    TextOf(Param(params, 4)));
    ReturnLogical(written ? 1 : 0);
    UnlockParams(params, 4);
}

HOST_FUNCTION(_TROVANE_GETPRIVSTR)
{
    PrepareTextParams(params, 3);
    char value[kValueBufferSize];
    const DWORD count = GetPrivateProfileStringA(TextOf(Param(params, 1)),
                                                 TextOf(Param(params, 2)), "", value,
                                                 kValueBufferSize, TextOf(Param(params, 3)));
    ReturnText(count > 0 ? value : "");
    UnlockParams(params, 3);
}
