// The bodies of built-in functions that other parts of fllhost use too;
// each function's row is in the table of its subject (builtins.h).
#pragma once

#include <string>

#include "host/fllhost/builtin_arguments.h"

// TRANSFORM(value [, picture]) (number_functions.cpp), which text merge
// uses for the values it puts in.
Value Transform(const Args& args);

// The rest of dividend / divisor as MOD() and "%" give it (number_functions.cpp):
// it takes the divisor's sign ((-7) % 3 is 2), and with a divisor of 0 it is
// the dividend.
double Remainder(double dividend, double divisor);

// The letter of a type that CAST takes, by its name or letter (0: none)
// (cast.cpp), which the parser uses for CAST(x AS type).
char CastTypeLetter(const std::string& upperName);
