#include "events/event_command.h"

#include "bridge/host_services.h"
#include "bridge/unwind_point.h"

void SendEventCommand(const char* command)
{
    // With no return point set, a host error has no call to abandon and the
    // request simply returns. Library calls that the command makes save and
    // restore this empty point like any other.
    const UnwindPoint outer = unwindPoint;
    unwindPoint = UnwindPoint{};
    ExecuteCommand(command);
    unwindPoint = outer;
}
