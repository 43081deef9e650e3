// The built-in functions of the host language that fllhost offers, so
// that a script can lay out and name what the library answers.
#pragma once

#include <string>
#include <vector>

#include "host/fllhost/value.h"

struct Builtin {
    const char* name;
    size_t fewest;
    size_t most;
    // Null for the functions that the interpreter runs itself, because they
    // need the running procedure or its variables (EVALUATE, PCOUNT, TYPE,
    // ERROR, MESSAGE, LINENO, PROGRAM).
    Value (*run)(const std::vector<Value>& arguments);
    // False: a .NULL. argument makes the result .NULL., as in the host,
    // and `run` never sees one.
    bool takesNull = false;
};

// The longest text the host keeps in a variable, in bytes.
constexpr size_t kLongestText = 16777184;
// Refuses (error 1903) a text of `length` bytes before it is built.
void RequireTextFits(double length, const char* function);

// EMPTY(): false, 0, blanks, the empty date; never .NULL.
bool IsEmpty(const Value& value);

// The built-in function of that (upper-case) name, or null.
const Builtin* FindBuiltin(const std::string& name);
const std::vector<Builtin>& Builtins();
// The groups of functions kept in files of their own.
const std::vector<Builtin>& DateBuiltins();   // date_functions.cpp
const std::vector<Builtin>& MoreBuiltins();   // more_functions.cpp: texts, numbers, files, the host
