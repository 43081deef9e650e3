// The host language's own functions, by name, as Visual FoxPro 9 has them,
// its SYS() numbers and its system variables:
// the list that decides what a name is. A name on it is either one of
// fllhost's built-in functions or one that fllhost leaves out (left_out.h);
// never "no such function". The test fllhost_host_functions checks each.
#pragma once

#include <string>
#include <vector>

const std::vector<const char*>& HostFunctionNames();
// Whether the host's SYS() has that number.
bool IsHostSysNumber(double number);
// Whether the (upper-case) name is one of the host's system variables
// (_CLIPTEXT, _TALLY, _PAGENO, ...); fllhost has _SCREEN and _VFP of them.
bool IsHostSystemVariable(const std::string& name);
