/*
 * Takes back the Alt hook first, then the substituted windows.
 */
#include "events/process_detach.h"

#include "events/alt_key_hook.h"
#include "events/take_back.h"

void TakeBackAtProcessDetach()
{
    RemoveAltHook();
    TakeBackAtDetach();
}
