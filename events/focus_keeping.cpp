#include "events/focus_keeping.h"

#include "bridge/handle_table.h"
#include "bridge/host_function.h"
#include "events/substitution.h"

void SwitchOnFocusKeeping(LinkKind kind, ParamBlock* params, PickWindow pick, FrameDrawn frame)
{
    if (LiveWindow(kind) != nullptr)
        return;
    // Drawing the frame sends the window messages, which host code bound to
    // it may answer by releasing the library.
    const SwitchTicket ticket = BeginSwitch();
    if (!MayConnect(ticket))
        return;
    HostValue& given = Param(params, 1);
    HandleLock(given.handle);
    const HWND window = pick(reinterpret_cast<HWND>(given.intValue));
    HandleUnlock(given.handle);
    if (!OfCallingThread(window))
        return;
    DefWindowProcA(window, WM_NCACTIVATE, static_cast<WPARAM>(frame), 0);
    SwitchOn(kind, window, ticket);
}
