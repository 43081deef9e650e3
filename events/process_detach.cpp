#include "events/process_detach.h"

#include "events/alt_key_hook.h"
#include "events/procedure_chain.h"

void TakeBackAtProcessDetach()
{
    RemoveAltHook();
    // Pinning now would come too late: a procedure that had to stay behind
    // another's pinned the module when it did, and this detach never comes.
    TakeBackEveryWindow(false);
}
