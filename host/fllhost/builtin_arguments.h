// What the built-in functions share: taking their arguments as the host
// takes them, with the host's errors.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/fllhost/value.h"

using Args = std::vector<Value>;

// "argument 2 of LEFT()"
std::string ArgumentName(size_t i, const char* function);
// The argument of that kind, or error 11.
const std::string& TextArg(const Args& args, size_t i, const char* function);
double NumberArg(const Args& args, size_t i, const char* function);
bool LogicalArg(const Args& args, size_t i, const char* function);
// A whole-number argument cut toward zero, held within 32 bits.
long long WholeArg(const Args& args, size_t i, const char* function);
// A count that may not be negative (error 11).
size_t CountArg(const Args& args, size_t i, const char* function);
// A length that gives the empty text when it is 0 or negative.
size_t LengthArg(const Args& args, size_t i, const char* function);
// The whole part of a number, 0 beyond 64 bits.
int64_t Whole(double value);
// A number argument as the 32 bits of an integer.
uint32_t Bits32(const Args& args, size_t i, const char* function);
// Without leading (front) and trailing (back) blanks.
std::string Trimmed(const std::string& text, bool front, bool back);
