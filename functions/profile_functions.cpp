// Strings kept in profile (INI) files that host code names at every call.
#include <windows.h>

#include <cstring>

#include "bridge/handle_table.h"
#include "bridge/host_services.h"
#include "functions/functions.h"

namespace {

// The terminator included, so a value read is at most 499 characters.
constexpr DWORD kValueBufferSize = 500;

// Texts that Windows' profile services cannot take whole, refused before
// Windows is asked. A longer file name makes the profile code fault (under
// Wine, a name of 1,000 characters without a backslash); the conversion
// behind the ANSI profile calls holds at most 32,766 characters and turns a
// longer text into garbage while the write reports success.
constexpr size_t kFileNameLimit = MAX_PATH;         // refused from 260 characters
constexpr size_t kProfileTextLimit = 32767;         // refused from 32,767 characters

bool IsTakenWhole(const char* text, size_t limit)
{
    return std::strlen(text) < limit;
}

// Whether parameters 1 to count - 1 (section, key and value) and the file
// name in parameter `count` may go to Windows.
bool ProfileTextsFit(ParamBlock* params, int count)
{
    for (int n = 1; n < count; ++n) {
        if (!IsTakenWhole(TextOf(Param(params, n)), kProfileTextLimit))
            return false;
    }
    return IsTakenWhole(TextOf(Param(params, count)), kFileNameLimit);
}

}  // namespace

HOST_FUNCTION(_TROVANE_WRITEPRIVSTR)
{
    if (!PrepareTextParams(params, 4))
        return;
    const bool written = ProfileTextsFit(params, 4) &&
        WritePrivateProfileStringA(TextOf(Param(params, 1)), TextOf(Param(params, 2)),
                                   TextOf(Param(params, 3)), TextOf(Param(params, 4)));
    ReturnLogical(written ? 1 : 0);
    UnlockParams(params, 4);
}

HOST_FUNCTION(_TROVANE_GETPRIVSTR)
{
    if (!PrepareTextParams(params, 3))
        return;
    char value[kValueBufferSize];
    const DWORD count = !ProfileTextsFit(params, 3)
        ? 0
        : GetPrivateProfileStringA(TextOf(Param(params, 1)), TextOf(Param(params, 2)), "", value,
                                   kValueBufferSize, TextOf(Param(params, 3)));
    ReturnText(count > 0 ? value : "");
    UnlockParams(params, 3);
}
