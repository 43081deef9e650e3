// The entry the host runs when it releases the library (parameter count -3).
#pragma once

#include "bridge/host_function.h"

HOST_FUNCTION(_TROVANE_DEACTIVATEALLHOOK);
