// The shared body of every entry's procedure (entry_stubs.h): how a message
// that reaches entry N is handled, by the live handling of the link's kind or
// by passing it on.
#pragma once

#include "events/entry_stubs.h"
