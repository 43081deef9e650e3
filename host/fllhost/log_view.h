// How --log shows the host's record of a request: each service with its
// name beside its number, so that a reader needs no table at hand.
#pragma once

#include <string>

// "service 11 int 10 42" -> "service 11 (return a value) int 10 42"; other
// lines as they stand.
std::string ReadableLogLine(const std::string& line);
