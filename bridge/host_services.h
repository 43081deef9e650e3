// Requests for the host's numbered services, and the small operations built
// on them that every other part of the library uses.
#pragma once

#include "bridge/host_records.h"

// Asks the host for a service and returns the arg0 it left in the record.
// When the host answers with service 83 or 84 (a host error), control leaves
// through the unwind point to the innermost running DispatchAPI and the
// caller is never resumed.
uint32_t CallService(uint32_t service, uint32_t arg0);
uint32_t CallService(uint32_t service, uint32_t arg0, uint32_t arg1);
uint32_t CallService(uint32_t service, uint32_t arg0, uint32_t arg1, uint32_t arg2);
// The same for a request made with no return point set (SuspendUnwindPoint),
// where a host error returns: false when the host answered with one.
bool CallServiceUnlessRaised(uint32_t service, uint32_t arg0);

// Hand a host-callable function's value to host code (service 11).
void ReturnInt(int32_t value, int16_t width);
void ReturnFloat(double value, int16_t width, uint32_t decimals);
void ReturnLogical(uint32_t flag);

// Runs a command of the host language (service 54); its answer is ignored.
void ExecuteCommand(const char* command);

// Raises a host error (service 83) and resumes the innermost running
// DispatchAPI. Returns only when no DispatchAPI runs; the caller then stops.
void RaiseError(uint32_t errorNumber);

// The Win32 handle of the host's main window, asked afresh every time.
uint32_t MainWindowHandle();

// Display widths of returned numbers.
constexpr int16_t kIntegerWidth = 10;
constexpr int16_t kWindowHandleWidth = 15;
constexpr int16_t kNumberWidth = 10;
constexpr uint32_t kNumberDecimals = 5;
