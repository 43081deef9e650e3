// The version a file's version resource states, as "1.0.0.0".
#pragma once

#include <string>

// Empty when the file is missing or has no version resource.
std::string FileVersionOf(const std::string& path);
