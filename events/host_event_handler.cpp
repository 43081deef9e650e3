// Events of the host's own stream that close or move the menu: while the
// handler is installed, the host hands it every event and it asks the menu
// component to hide its bands, or to follow the mouse into the parent window.
#include "events/host_event_handler.h"

#include <cstddef>
#include <cstring>

#include "bridge/dispatch.h"
#include "bridge/handle_table.h"
#include "bridge/host_services.h"
#include "events/command_texts.h"
#include "events/event_command.h"
#include "events/release_state.h"

namespace {

uint32_t handlerId;        // the host's id of the installed handler; 0: none
uint32_t menuOutsideMain;  // 1: the menu's window is not the main window; 0 after removal

// What the host's argument 1 of service 56 asks for; the host defines it.
constexpr uint32_t kHandlerKind = 1;

// The codes of the host's events that the handler answers; the host defines
// them (examples/trovane.h names them for host code).
constexpr uint16_t kEventConfirm = 2;           // answered 1, nothing run
constexpr uint16_t kEventHideAtClick9 = 9;      // these three hide the bands as a frame click does
constexpr uint16_t kEventHideAtClick11 = 11;
constexpr uint16_t kEventHideAtClick13 = 13;
constexpr uint16_t kEventMouseInParent = 15;    // only for a menu outside the main window
constexpr uint16_t kEventHideAtEvent17 = 17;

// The host's event record, in the request's payload area: it belongs to the
// host, which defines more of it; the handler reads its first field alone.
#pragma pack(push, 1)
struct HostEventRecord {
    uint16_t code;  // the event code
};
#pragma pack(pop)
static_assert(sizeof(HostEventRecord) == 2, "HostEventRecord: the part the handler reads");
static_assert(offsetof(HostEventRecord, code) == 0, "HostEventRecord.code");

uint32_t AnswerEvent(const void* eventRecord)
{
    HostEventRecord record;
    std::memcpy(&record, eventRecord, sizeof record);
    const uint16_t code = record.code;
    switch (code) {
    case kEventConfirm:
        return 1;
    case kEventHideAtClick9:
    case kEventHideAtClick11:
    case kEventHideAtClick13:
        SendEventCommand(kHideAllBandsAtClick);
        break;
    case kEventMouseInParent:
        // Read before the command runs: whatever the command does to the
        // library cannot change this event's answer.
        if (menuOutsideMain == 1)
            SendEventCommand(kMouseInParentWindow);
        break;
    case kEventHideAtEvent17:
        SendEventCommand(kHideAllBandsAtHostEvent);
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
    // Cleared before the host is asked: host code that the request runs may
    // release the library again, and that unload row has nothing left to
    // remove.
    const uint32_t removed = handlerId;
    menuOutsideMain = 0;
    handlerId = 0;
    // A host error answering the removal leaves the library not knowing
    // whether the host still holds the handler.
    BeginHostHandlerRequest();
    if (CallServiceUnlessRaised(kServiceRemoveEventHandler, removed))
        SettleHostHandlerRequest();
}

HOST_FUNCTION(_TROVANE_MOUSEACTIVATE)
{
    if (handlerId != 0)
        return;
    const SwitchTicket ticket = BeginSwitch();
    if (!MayConnect(ticket))
        return;
    HostValue& window = Param(params, 1);
    HandleLock(window.handle);
    const uint32_t mainWindow = MainWindowHandle();
    // Released while the host looked the window up: nothing is announced.
    // Nor when host code run by the lookup installed the handler meanwhile:
    // the window given to that switch-on decides.
    const bool nothingToDo = !MayConnect(ticket) || handlerId != 0;
    if (!nothingToDo)
        menuOutsideMain = static_cast<uint32_t>(window.intValue) != mainWindow ? 1 : 0;
    HandleUnlock(window.handle);
    if (nothingToDo)
        return;
    // A host error answering the announcement abandons this function before
    // the id is known, though the host may hold the handler by then.
    BeginHostHandlerRequest();
    handlerId = CallService(kServiceAddEventHandler, reinterpret_cast<uint32_t>(&HostEventHandler),
                            kHandlerKind, reinterpret_cast<uint32_t>(&DispatchAPI));
    SettleHostHandlerRequest();
    // Released while the host installed it: the id is kept, so that the
    // next removal or unload row takes it away, but the library stays
    // released.
    if (handlerId != 0 && MayConnect(ticket))
        NoteConnected();
}

HOST_FUNCTION(_TROVANE_MOUSEDEACTIVATE)
{
    RemoveHostEventHandler();
}
