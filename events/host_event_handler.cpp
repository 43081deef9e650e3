// Events of the host's own stream that close or move the menu: while the
// handler is installed, the host hands it every event and it asks the menu
// component to hide its bands, or to follow the mouse into the parent window.
#include "events/host_event_handler.h"

#include <cstring>

#include "bridge/dispatch.h"
#include "bridge/handle_table.h"
#include "bridge/host_services.h"
#include "events/event_command.h"
#include "events/events.h"
#include "events/library_frames.h"

uint32_t handlerId;
uint32_t menuOutsideMain;

namespace {

// What the host's argument 1 of service 56 asks for; the host defines it.
constexpr uint32_t kHandlerKind = 1;

// The event the host asks the handler to confirm; it is answered 1.
constexpr uint16_t kEventConfirm = 2;

}  // namespace

namespace {

uint32_t AnswerEvent(void* eventRecord)
{
    uint16_t code;
    std::memcpy(&code, eventRecord, sizeof code);
    switch (code) {
    case kEventConfirm:
        return 1;
    case 9:
    case 11:
    case 13:
        SendEventCommand("_Trovane_HideAllBands(1)");
        break;
    case 15:
        // Read before the command runs: whatever the command does to the
        // library cannot change this event's answer.
        if (menuOutsideMain == 1)
            SendEventCommand("_Trovane_MouseInParentWindow()");
        break;
    case 17:
        SendEventCommand("_Trovane_HideAllBands(2)");
        break;
    default:
        break;
    }
    return 0;
}

}  // namespace

uint32_t __fastcall HostEventHandler([[maybe_unused]] uint32_t value, void* eventRecord)
{
    // Its commands go through SendEventCommand like every procedure's: a host
    // error answering one must not abandon this frame, which the unload row
    // counts, so the event is answered all the same.
    EnterLibraryFrame();
    const uint32_t result = AnswerEvent(eventRecord);
    LeaveLibraryFrame();
    return result;
}

void RemoveHostEventHandler()
{
    if (handlerId == 0)
        return;
    CallService(kServiceRemoveEventHandler, handlerId);
    menuOutsideMain = 0;
    handlerId = 0;
}

HOST_FUNCTION(_TROVANE_MOUSEACTIVATE)
{
    // Not counted: one handler at most, and the window that installed it
    // decides for as long as it stays.
    if (handlerId != 0)
        return;
    HostValue& window = Param(params, 1);
    HandleLock(window.handle);
    menuOutsideMain = static_cast<uint32_t>(window.intValue) != MainWindowHandle() ? 1 : 0;
    HandleUnlock(window.handle);
    handlerId = CallService(kServiceAddEventHandler, reinterpret_cast<uint32_t>(&HostEventHandler),
                            kHandlerKind, reinterpret_cast<uint32_t>(&DispatchAPI));
    if (handlerId != 0)
        NoteSwitchedOn();
}

HOST_FUNCTION(_TROVANE_MOUSEDEACTIVATE)
{
    RemoveHostEventHandler();
}
