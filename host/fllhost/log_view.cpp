/*
 * Turns a log line that starts with "service " and a number into one that also names that service,
 * by looking the number up in a fixed table, and hands back lines of other kinds untouched.
 */
#include "host/fllhost/log_view.h"

#include <cstdlib>

#include "bridge/host_records.h"

namespace {

struct ServiceName {
    uint32_t number;
    const char* name;
};

const ServiceName kServiceNames[] = {
    {kServiceReturnValue, "return a value"},
    {kServiceHostWindowAtPoint, "host window at a point"},
    {kServicePointToWindow, "point in a window's coordinates"},
    {kServiceSelectWindowSecond, "select a window, second step"},
    {kServiceSelectWindowFirst, "select a window, first step"},
    {kServiceCurrentHostWindow, "current host window"},
    {kServiceExecuteCommand, "run a command"},
    {kServiceAddEventHandler, "add an event handler"},
    {kServiceRemoveEventHandler, "remove an event handler"},
    {kServiceMousePosition, "mouse position"},
    {kServiceRaiseError, "raise an error"},
    {kServiceRaiseErrorAlt, "raise an error"},
    {kServiceWin32Window, "Win32 window of a host window"},
    {kServiceFindHostWindow, "find a host window"},
};

const char kService[] = "service ";

}  // namespace

std::string ReadableLogLine(const std::string& line)
{
    // The minus 1 leaves out the terminating zero. A line shorter than the prefix compares unequal
    // and so goes back as it is.
    if (line.compare(0, sizeof kService - 1, kService) != 0)
        return line;
    const size_t numberAt = sizeof kService - 1;
    const size_t numberEnd = line.find(' ', numberAt);
    // strtoul stops at the first character that is no digit, so the rest of the line does no harm.
    const uint32_t number = static_cast<uint32_t>(std::strtoul(line.c_str() + numberAt, nullptr, 10));
    const char* name = "not a service this host knows";
    for (const ServiceName& known : kServiceNames) {
        if (known.number == number)
            name = known.name;
    }
    // With nothing after the number, the name goes at the end.
    if (numberEnd == std::string::npos)
        return line + " (" + name + ")";
    return line.substr(0, numberEnd) + " (" + name + ")" + line.substr(numberEnd);
}
