// The built-in functions of texts and numbers, each as the host's own:
// arguments, results and errors (see docs/fllhost.md for what the subset
// does where the host leaves room).
#pragma once

#include "host/fllhost/builtin_arguments.h"

// Texts (text_functions.cpp).
Value PadLeft(const Args& args);
Value PadRight(const Args& args);
Value PadCenter(const Args& args);
Value AtFromLeft(const Args& args);
Value AtFromRight(const Args& args);
Value Occurs(const Args& args);
Value Substr(const Args& args);
Value Stuff(const Args& args);
Value StrTran(const Args& args);
Value ChrTran(const Args& args);
Value Proper(const Args& args);
Value Replicate(const Args& args);

// Numbers (number_functions.cpp).
Value Transform(const Args& args);
Value Str(const Args& args);
Value Val(const Args& args);
Value BitAnd(const Args& args);
Value BitOr(const Args& args);
Value BitXor(const Args& args);
Value BitNot(const Args& args);
Value BitLShift(const Args& args);
Value BitRShift(const Args& args);
Value TestBit(const Args& args);
Value SetBit(const Args& args);
Value ClearBit(const Args& args);
Value Round(const Args& args);
Value Mod(const Args& args);

// Binary records (binary_functions.cpp).
Value BinToC(const Args& args);
Value CToBin(const Args& args);

// Conversions (cast.cpp): the letter of a type that CAST takes, by its
// name or letter (0: none), and CAST(value, letter [, width [, decimals]])
// as the parser hands it on.
char CastTypeLetter(const std::string& upperName);
Value Cast(const Args& args);
