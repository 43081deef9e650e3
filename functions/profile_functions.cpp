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

// The characters that the profile code strips around a section or key name.
// 0x1A is the old end-of-file mark, stripped there too.
bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r') || c == '\x1A';
}

// Whether a section or key names anything once the profile code has
// stripped its blanks. An empty name is what Windows NT's profile code is
// known to fault on in a write; a name of blanks only comes down to the
// same, and a text with a NUL first is empty to Windows whatever follows.
bool NamesSomething(const char* name)
{
    for (; *name != '\0'; ++name) {
        if (!IsBlank(*name))
            return true;
    }
    return false;
}

// Whether the texts of a call may go to Windows: the section and the key in
// parameters 1 and 2 name something, parameters 1 to count - 1 (section,
// key and value) and the file name in parameter `count` fit their limits.
bool ProfileTextsTaken(ParamBlock* params, int count)
{
    if (!NamesSomething(TextOf(Param(params, 1))) || !NamesSomething(TextOf(Param(params, 2))))
        return false;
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
    const bool written = ProfileTextsTaken(params, 4) &&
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
    const DWORD count = !ProfileTextsTaken(params, 3)
        ? 0
        : GetPrivateProfileStringA(TextOf(Param(params, 1)), TextOf(Param(params, 2)), "", value,
                                   kValueBufferSize, TextOf(Param(params, 3)));
    ReturnText(count > 0 ? value : "");
    UnlockParams(params, 3);
}
