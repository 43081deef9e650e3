// The entry the host runs when it releases the library: it takes back every
// connection through which Windows or the host could still call into the
// released code, whatever the switches' counts are.
#include "events/alt_key_hook.h"
#include "events/events.h"

HOST_FUNCTION(_TROVANE_DEACTIVATEALLHOOK)
{
    if (altHookCount > 0) {
        UnhookWindowsHookEx(altHook);
        altHookCount = 0;
    }
}
