// The built-in functions of the host language that fllhost offers, so
// that a script can lay out and name what the library answers. Each is one
// row of a table: its name, its fewest and most arguments, how it takes
// them and its body (see "Adding a built-in" in docs/fllhost-internals.md).
#pragma once

#include <string>
#include <vector>

#include "host/fllhost/builtin_arguments.h"
#include "host/fllhost/value.h"

class Interpreter;
struct Expr;

// How a built-in function takes its arguments.
enum class Takes {
    Values,       // evaluated; a .NULL. one makes the result .NULL., and the body never sees it
    NullToo,      // evaluated, .NULL. as any other value (ISNULL, NVL, EMPTY, ...)
    Expressions,  // as written: the body evaluates what it needs (IIF, ICASE, the arrays by name)
};

struct Builtin {
    // The body of a function of its values alone.
    using OfValues = Value (*)(const Args& arguments);
    // The body of a function that needs the running interpreter (the
    // procedure running, its variables, the last error, arrays by name):
    // the call as written, and its values unless it takes Expressions.
    using OfInterpreter = Value (Interpreter::*)(const Expr& call, const Args& arguments);

    Builtin(const char* upperName, size_t fewestArguments, size_t mostArguments, OfValues body,
            Takes how = Takes::Values)
        : name(upperName), fewest(fewestArguments), most(mostArguments), ofValues(body), takes(how) {}
    Builtin(const char* upperName, size_t fewestArguments, size_t mostArguments, OfInterpreter body,
            Takes how = Takes::Values)
        : name(upperName), fewest(fewestArguments), most(mostArguments), ofInterpreter(body), takes(how) {}

    const char* name;  // upper case
    size_t fewest;
    size_t most;
    OfValues ofValues = nullptr;            // one of the two bodies
    OfInterpreter ofInterpreter = nullptr;
    Takes takes;
};

// The longest text the host keeps in a variable, in bytes.
constexpr size_t kLongestText = 16777184;
// Refuses (error 1903) a text of `length` bytes before it is built.
void RequireTextFits(double length, const char* function);

// EMPTY(): false, 0, blanks, the empty date; never .NULL.
bool IsEmpty(const Value& value);

// The built-in function of that (upper-case) name, or null.
const Builtin* FindBuiltin(const std::string& name);
// Every built-in function: the tables below, one list (builtins.cpp).
const std::vector<Builtin>& Builtins();

// The tables, one for each subject, each in the file that holds its
// bodies. A new subject gets its file and its table here, and a place in
// the list of Builtins().
const std::vector<Builtin>& TextBuiltins();    // text_functions.cpp
const std::vector<Builtin>& NumberBuiltins();  // number_functions.cpp: arithmetic, bits, STR(), VAL(), TRANSFORM()
const std::vector<Builtin>& ValueBuiltins();   // value_functions.cpp: empty, .NULL., comparisons
const std::vector<Builtin>& CastBuiltins();    // cast.cpp
const std::vector<Builtin>& BinaryBuiltins();  // binary_functions.cpp: BINTOC(), CTOBIN()
const std::vector<Builtin>& DateBuiltins();    // date_functions.cpp
const std::vector<Builtin>& FileBuiltins();    // file_functions.cpp
const std::vector<Builtin>& UserBuiltins();    // user_messages.cpp: MESSAGEBOX(), INKEY()
const std::vector<Builtin>& SystemBuiltins();  // system_functions.cpp: SYS(), VERSION(), OS(), GETENV(), folders
// The tables whose rows name members of the interpreter (it makes them its
// friends, so that they may name its private members).
const std::vector<Builtin>& EvaluationBuiltins();  // interpreter_builtins.cpp: IIF(), EVALUATE(), TYPE(), ...
const std::vector<Builtin>& ArrayBuiltins();       // arrays.cpp, array_of_files.cpp
const std::vector<Builtin>& ErrorBuiltins();       // errors.cpp: ERROR(), MESSAGE(), LINENO(), ...
const std::vector<Builtin>& SettingBuiltins();     // settings_statements.cpp: SET()
const std::vector<Builtin>& ObjectBuiltins();      // object_builtins.cpp: CREATEOBJECT(), PEMSTATUS(), ...
