// Functions of other DLLs that a script declares, as the host's
// DECLARE [type] name IN library [AS alias] [type [@] [name], ...] does:
// the library is loaded and the entry found when the declaration runs, and
// a call goes to the real function through its stdcall entry (dll_call.S).
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/fllhost/value.h"

// The host's types of a declared function's result and parameters.
enum class DllType { None, Integer, Long, Short, String, Single, Double };

struct DllParameter {
    DllType type = DllType::Integer;
    bool byReference = false;  // declared with @
};

// What a DECLARE statement says.
struct DllSignature {
    DllType result = DllType::None;  // None: no type given, the function answers nothing
    std::string function;            // the entry's name as written (its case matters)
    std::string library;             // as written: user32, kernel32.dll, WIN32API, a path
    std::string alias;               // upper case: the name the script calls it by
    std::vector<DllParameter> parameters;
};

// The type of a word of a declaration (INTEGER, LONG, SHORT, STRING,
// SINGLE, DOUBLE, or their first four letters), else None.
DllType DllTypeOfWord(const std::string& word);
const char* DllTypeName(DllType type);

// A declared function, ready to be called.
struct DllFunction {
    DllSignature signature;
    std::string entryName;  // the entry found: the name, or the name with A
    void* entry = nullptr;
    HMODULE module = nullptr;  // one reference of the library, given back when cleared
};

class DllFunctions {
public:
    DllFunctions() = default;
    ~DllFunctions();
    DllFunctions(const DllFunctions&) = delete;
    DllFunctions& operator=(const DllFunctions&) = delete;

    // Loads the library and finds the entry (error 1753 or 1754 when it
    // cannot), then keeps the function under its alias, replacing an
    // earlier declaration of that alias.
    void Declare(const DllSignature& signature);
    // The function declared under that (upper-case) alias, or null.
    const DllFunction* Find(const std::string& alias) const;
    // The aliases declared, for the nearest name to a misspelt one.
    std::vector<std::string> Aliases() const;
    // CLEAR DLLS: forgets the named aliases, or all when none is named,
    // and gives their libraries back.
    void Clear(const std::vector<std::string>& aliases);

private:
    std::map<std::string, std::unique_ptr<DllFunction>> functions_;
};

// Calls a declared function with the script's arguments (`byReference`:
// which were written @name). On return `arguments` holds what the
// function left in the by-reference ones. `bytesRemoved` tells how many
// bytes of arguments the function took off the stack, and `bytesPassed`
// how many it was given.
struct DllCallResult {
    Value value;
    int bytesPassed = 0;
    int bytesRemoved = 0;
};
DllCallResult CallDllFunction(const DllFunction& function, std::vector<Value>& arguments,
                              const std::vector<bool>& byReference);
