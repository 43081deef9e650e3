// The first words of the host's commands, all of them: fllhost runs some
// (its statement table, parser.cpp) and names the rest as left out
// (left_out.cpp). The test fllhost_host_commands checks that each is one
// or the other, and that none meets a generic "unknown command".
#pragma once

#include <string>
#include <vector>

const std::vector<const char*>& HostCommandVerbs();
// Whether `upperWord` is one of them, or one cut to four letters or more.
bool IsHostCommandVerb(const std::string& upperWord);
