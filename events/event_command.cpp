#include "events/event_command.h"

#include "bridge/host_services.h"
#include "bridge/unwind_point.h"
#include "events/chain_pin.h"
#include "events/release_state.h"

void SendEventCommand(const char* command)
{
    // A host that has let the library go may have nothing left to run it
    // with; a frame still finishing after the release keeps quiet.
    if (!MaySendCommands())
        return;
    // With no return point set, a host error has no call to abandon and the
    // request simply returns.
    const UnwindPoint outer = SuspendUnwindPoint();
    ExecuteCommand(command);
    ResumeUnwindPoint(outer);
    // Component code that subclasses the library's windows runs in commands.
    ProbeLiveLinks();
}
