// The few built-in functions of the host language that fllhost offers, so
// that a script can lay out and name what the library answers.
#pragma once

#include <string>
#include <vector>

#include "host/fllhost/value.h"

struct Builtin {
    const char* name;
    size_t fewest;
    size_t most;
    Value (*run)(const std::vector<Value>& arguments);
};

// The built-in function of that (upper-case) name, or null.
const Builtin* FindBuiltin(const std::string& name);
const std::vector<Builtin>& Builtins();
