/*
 * Keeps the DLL functions a script has declared and carries out calls to them. Declare loads a
 * library, resolves the entry and stores both under the alias; Find hands that record out, and
 * CallDllFunction turns script values into 32-bit words, calls the entry and converts the results
 * back. Each stored function owns one reference of its library, which Clear gives back, as does
 * the destructor through Clear. A record obtained from Find must therefore not be used after its
 * alias has been cleared or declared again.
 */
#include "host/fllhost/dll_functions.h"

#include <cmath>
#include <cstring>

#include "host/fllhost/dll_call.h"
#include "host/fllhost/lexer.h"
#include "host/fllhost/script_error.h"

namespace {

// The host's errors for a declaration it cannot make.

// WIN32API names these libraries, looked in in this order.
const char* const kWin32Api[] = {"kernel32.dll", "gdi32.dll", "user32.dll", "mpr.dll", "advapi32.dll"};

struct TypeWord {
    const char* word;
    DllType type;
};
// Read in both directions: DllTypeOfWord looks up the word, DllTypeName the type.
const TypeWord kTypeWords[] = {
    {"INTEGER", DllType::Integer}, {"LONG", DllType::Long},     {"SHORT", DllType::Short},
    {"STRING", DllType::String},   {"SINGLE", DllType::Single}, {"DOUBLE", DllType::Double},
};

// The entry of `function` in `module`: the name as written, else the name
// with A (the ANSI form of a Windows function), as the host looks.
void* FindEntry(HMODULE module, const std::string& function, std::string& found)
{
    // GetProcAddress compares names with their case. For MessageBox in user32 the first lookup
    // fails and the second finds MessageBoxA. `found` is written on success and left alone
    // otherwise.
    if (FARPROC entry = GetProcAddress(module, function.c_str())) {
        found = function;
        return reinterpret_cast<void*>(entry);
    }
    if (FARPROC entry = GetProcAddress(module, (function + "A").c_str())) {
        found = function + "A";
        return reinterpret_cast<void*>(entry);
    }
    return nullptr;
}

// Takes the zero-based index and reports it counted from 1. As it does not return, callers go
// straight on with a checked value.
[[noreturn]] void WrongArgument(const DllFunction& function, size_t i, const std::string& why)
{
    throw ScriptError{kErrorBadArgument, "argument " + std::to_string(i + 1) + " of " +
                                             function.signature.function + " " + why};
}

// A number as the 32 bits of an integer parameter: whole numbers from the
// signed to the unsigned end of 32 bits (a handle or a colour written in
// hex), cut toward zero.
uint32_t IntegerBits(const DllFunction& function, size_t i, const Value& value, double lowest,
                     double highest)
{
    if (!value.IsNumber())
        WrongArgument(function, i, "must be a number");
    const double whole = std::trunc(value.number);
    // Written as a negated "inside the range" so that NaN, which fails both comparisons, is
    // refused too.
    if (!(whole >= lowest && whole <= highest))
        WrongArgument(function, i, "does not fit its type");
    // The step through int64_t matters, since converting a negative double straight to an unsigned
    // type is undefined. Both -1 and 4294967295 end up as 0xFFFFFFFF.
    return static_cast<uint32_t>(static_cast<int64_t>(whole));
}

}  // namespace

DllType DllTypeOfWord(const std::string& word)
{
    const std::string upper = Upper(word);
    for (const TypeWord& type : kTypeWords) {
        const size_t length = std::strlen(type.word);
        // An abbreviation needs at least four letters and must be a prefix: INTE and INTEG both
        // mean INTEGER, while INT matches nothing.
        if (upper == type.word || (upper.size() >= 4 && upper.size() < length &&
                                   std::strncmp(type.word, upper.c_str(), upper.size()) == 0))
            return type.type;
    }
    return DllType::None;
}

const char* DllTypeName(DllType type)
{
    for (const TypeWord& word : kTypeWords) {
        if (word.type == type)
            return word.word;
    }
    return "no type";
}

DllFunctions::~DllFunctions()
{
    // An empty list means every function, so all library references are given back.
    Clear({});
}

void DllFunctions::Declare(const DllSignature& signature)
{
    std::vector<std::string> libraries;
    if (Upper(signature.library) == "WIN32API")
        libraries.assign(std::begin(kWin32Api), std::end(kWin32Api));
    else
        libraries.push_back(signature.library);
    // Tells the two failures apart: no library could be loaded, or one was loaded but lacks the
    // entry.
    bool loadedAny = false;
    for (const std::string& library : libraries) {
        HMODULE module = LoadLibraryA(library.c_str());
        if (module == nullptr)
            continue;
        loadedAny = true;
        std::string found;
        if (void* entry = FindEntry(module, signature.function, found)) {
            auto function = std::make_unique<DllFunction>();
            function->signature = signature;
            function->entryName = found;
            function->entry = entry;
            function->module = module;
            // The earlier declaration is released after the new one has been resolved. A failed
            // DECLARE thus leaves the old function usable, and declaring again from the same
            // library does not unload it in between.
            Clear({signature.alias});
            functions_[signature.alias] = std::move(function);
            return;
        }
        // No record will hold this reference, so it is dropped before the next library is tried.
        FreeLibrary(module);
    }
    if (!loadedAny)
        throw ScriptError{kErrorDllNotFound,
                          "Windows looked for it as LoadLibrary does: beside fllhost.exe, in the system "
                          "folders, the current folder and along PATH",
                          signature.library};
    const std::string where = libraries.size() > 1 ? "kernel32, gdi32, user32, mpr or advapi32 (WIN32API)"
                                                   : signature.library;
    throw ScriptError{kErrorEntryNotFound,
                      "neither " + signature.function + " nor " + signature.function + "A is exported by " + where +
                          "; the name's case counts",
                      signature.function};
}

const DllFunction* DllFunctions::Find(const std::string& alias) const
{
    // The match is exact, so the alias must already be in upper case. The pointer stays good while
    // other aliases are added, as the map holds each record through a unique_ptr.
    const auto found = functions_.find(alias);
    return found == functions_.end() ? nullptr : found->second.get();
}

std::vector<std::string> DllFunctions::Aliases() const
{
    std::vector<std::string> aliases;
    for (const auto& function : functions_)
        aliases.push_back(function.first);
    return aliases;
}

void DllFunctions::Clear(const std::vector<std::string>& aliases)
{
    for (auto it = functions_.begin(); it != functions_.end();) {
        bool named = aliases.empty();
        for (const std::string& alias : aliases)
            named = named || alias == it->first;
        if (!named) {
            ++it;
            continue;
        }
        // The handle lives in the record, so the library is released before the record is erased.
        // Names that are not declared are passed over.
        FreeLibrary(it->second->module);
        it = functions_.erase(it);
    }
}

DllCallResult CallDllFunction(const DllFunction& function, std::vector<Value>& arguments,
                              const std::vector<bool>& byReference)
{
    const std::vector<DllParameter>& parameters = function.signature.parameters;
    const std::string& name = function.signature.function;
    // The counts are settled first because the loops below index `arguments` by parameter.
    // `byReference` is not checked and must have an entry for each parameter as well.
    if (arguments.size() < parameters.size())
        throw ScriptError{kErrorTooFewArguments, "too few arguments: " + name + " is declared with " +
                                                     std::to_string(parameters.size()) + ", " +
                                                     std::to_string(arguments.size()) + " given"};
    if (arguments.size() > parameters.size())
        throw ScriptError{kErrorTooManyArguments, "too many arguments: " + name + " is declared with " +
                                                      std::to_string(parameters.size()) + ", " +
                                                      std::to_string(arguments.size()) + " given"};
    // What the function reads and writes: a text for each STRING parameter
    // (NUL-terminated), a number's cell for each one by reference.
    std::vector<std::string> texts(parameters.size());
    // Two words per parameter leave room for a double. Both vectors get their full size here,
    // because `words` will hold addresses into them that must not move before the results are read
    // back.
    std::vector<uint32_t> cells(parameters.size() * 2);
    std::vector<uint32_t> words;
    for (size_t i = 0; i < parameters.size(); ++i) {
        const DllParameter& parameter = parameters[i];
        const Value& value = arguments[i];
        if (parameter.byReference != byReference[i])
            WrongArgument(function, i, parameter.byReference
                                           ? "is declared by reference (@): pass it as @name"
                                           : "is declared by value: pass it without @");
        uint32_t* cell = &cells[i * 2];
        switch (parameter.type) {
        case DllType::String:
            if (!value.IsText())
                WrongArgument(function, i, "must be text");
            // The function works on a copy that has the length of the script's text plus the NUL.
            // A script that expects an answer in it must pass a text already long enough. The NUL
            // goes on before the address is taken, since push_back may move the buffer.
            texts[i] = value.text;
            texts[i].push_back('\0');
            words.push_back(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&texts[i][0])));
            continue;
        case DllType::Integer:
        case DllType::Long:
            // Accepts signed and unsigned notation alike, so a script may write a value as -1 or
            // as 4294967295.
            cell[0] = IntegerBits(function, i, value, -2147483648.0, 4294967295.0);
            break;
        case DllType::Short:
            // 65535 becomes 0xFFFF, and by value 0xFFFFFFFF. By reference the upper half stays
            // zero, as the function sees a 16-bit cell at that address.
            cell[0] = IntegerBits(function, i, value, -32768.0, 65535.0) & 0xFFFF;
            if (!parameter.byReference && (cell[0] & 0x8000) != 0)
                cell[0] |= 0xFFFF0000;  // a short travels sign-extended in its word
            break;
        case DllType::Single: {
            if (!value.IsNumber())
                WrongArgument(function, i, "must be a number");
            const float single = static_cast<float>(value.number);
            std::memcpy(cell, &single, sizeof single);
            break;
        }
        case DllType::Double:
            if (!value.IsNumber())
                WrongArgument(function, i, "must be a number");
            // The low half lands in cell[0]: 1.0 is stored as 0 and 0x3FF00000. By value the two
            // go out in that order, which puts the low word at the lower address, as a double lies
            // in memory.
            std::memcpy(cell, &value.number, sizeof value.number);
            break;
        case DllType::None:
            break;
        }
        if (parameter.byReference) {
            words.push_back(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(cell)));
        } else {
            words.push_back(cell[0]);
            if (parameter.type == DllType::Double)
                words.push_back(cell[1]);
        }
    }

    const DllType result = function.signature.result;
    // In the 32-bit x86 conventions a float or double comes back in ST(0), anything else here in
    // EAX, so the declared result type decides which one is read.
    const DllCallRecord call =
        CallEntry(function.entry, words, result == DllType::Single || result == DllType::Double);

    // What the function left in the parameters passed by reference.
    for (size_t i = 0; i < parameters.size(); ++i) {
        // Arguments passed by value keep what the script gave, even a text whose copy the function
        // has changed.
        if (!parameters[i].byReference)
            continue;
        const uint32_t* cell = &cells[i * 2];
        Value& value = arguments[i];
        switch (parameters[i].type) {
        case DllType::String:
            // The text keeps its length: the function wrote into it in place.
            value = Value::Text(texts[i].substr(0, texts[i].size() - 1));
            break;
        case DllType::Integer:
        case DllType::Long:
            // Read back as signed: a cell left at 4294967295 returns to the script as -1.
            value = Value::Number(static_cast<int32_t>(cell[0]));
            break;
        case DllType::Short:
            value = Value::Number(static_cast<int16_t>(cell[0] & 0xFFFF));
            break;
        case DllType::Single: {
            float single;
            std::memcpy(&single, cell, sizeof single);
            value = Value::Number(single, 10, 2);
            break;
        }
        case DllType::Double: {
            double number;
            std::memcpy(&number, cell, sizeof number);
            value = Value::Number(number, 10, 2);
            break;
        }
        case DllType::None:
            break;
        }
    }

    DllCallResult outcome;
    // A DOUBLE by value counts 8 bytes and any other parameter 4, so an INTEGER and a DOUBLE make
    // 12. A stdcall function declared correctly removes the same number; a cdecl one removes 0.
    outcome.bytesPassed = static_cast<int>(words.size() * 4);
    outcome.bytesRemoved = call.bytesRemoved;
    switch (result) {
    case DllType::None:
        // Without a declared result type EAX is ignored and the call answers true.
        outcome.value = Value::Logical(true);
        break;
    case DllType::Integer:
    case DllType::Long:
        outcome.value = Value::Number(static_cast<int32_t>(call.eax));
        break;
    case DllType::Short:
        // A 16-bit result fills just the low half of EAX, so the upper half is masked away before
        // the sign is applied: 0xFFFF gives -1.
        outcome.value = Value::Number(static_cast<int16_t>(call.eax & 0xFFFF));
        break;
    case DllType::String: {
        // EAX is taken as the address of a NUL-terminated text, with null giving an empty one. The
        // memory stays the function's own and is not freed here.
        const char* text = reinterpret_cast<const char*>(static_cast<uintptr_t>(call.eax));
        outcome.value = Value::Text(text == nullptr ? "" : text);
        break;
    }
    case DllType::Single:
    case DllType::Double:
        outcome.value = Value::Number(call.st0, 10, 2);
        break;
    }
    return outcome;
}
