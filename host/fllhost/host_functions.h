// The host language's own functions, by name, as Visual FoxPro 9 has them:
// the list that decides what a name is. A name on it is either one of
// fllhost's built-in functions or one that fllhost leaves out (left_out.h);
// never "no such function". The test fllhost_host_functions checks each.
#pragma once

#include <vector>

const std::vector<const char*>& HostFunctionNames();
// Whether the host's SYS() has that number.
bool IsHostSysNumber(double number);
