// The bodies of built-in functions that other parts of fllhost use too;
// each function's row is in the table of its subject (builtins.h).
#pragma once

#include <string>

#include "host/fllhost/builtin_arguments.h"

// TRANSFORM(value [, picture]) (number_functions.cpp), which text merge
// uses for the values it puts in.
Value Transform(const Args& args);

// The letter of a type that CAST takes, by its name or letter (0: none)
// (cast.cpp), which the parser uses for CAST(x AS type).
char CastTypeLetter(const std::string& upperName);
