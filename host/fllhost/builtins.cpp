#include "host/fllhost/builtins.h"

#include <windows.h>

#include <cmath>
#include <cstdlib>

#include "host/fllhost/builtin_functions.h"
#include "host/fllhost/interpreter.h"
#include "host/fllhost/lexer.h"
#include "host/fllhost/script_error.h"
#include "host/fllhost/settings.h"

namespace {

// FULLPATH(name): from the current folder; the empty name gives the folder
// itself, with its backslash.
Value FullPath(const Args& args)
{
    const std::string& name = TextArg(args, 0, "FULLPATH");
    char path[MAX_PATH + 1] = {};
    const DWORD length = GetFullPathNameA(name.empty() ? ".\\" : name.c_str(), sizeof path, path, nullptr);
    return Value::Text(length == 0 || length > sizeof path ? std::string() : std::string(path, length));
}

}  // namespace

bool IsEmpty(const Value& value)
{
    switch (value.kind) {
    case Value::Kind::Logical:
        return !value.logical;
    case Value::Kind::Number:
        return value.number == 0;
    case Value::Kind::Text:
        return value.text.find_first_not_of(" \t\r\n") == std::string::npos;
    case Value::Kind::Null:
    case Value::Kind::Object:
        return false;
    case Value::Kind::Date:
    case Value::Kind::DateTime:
        return value.number == 0;
    }
    return true;
}

namespace {

// The order of two values of one kind, as MIN, MAX, BETWEEN and INLIST
// compare them: texts exactly, or (`likeEquals`, INLIST) as "=" compares
// them under SET EXACT.
int Order(const Value& a, const Value& b, const char* function, bool likeEquals)
{
    if (a.kind != b.kind)
        throw ScriptError{kErrorBadArgument, std::string(function) + "() compares values of one kind only"};
    if (a.IsNumber() || a.IsDate() || a.IsDateTime())
        return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    if (a.IsText())
        return likeEquals ? CompareTexts(a.text, b.text, Settings().exact, Settings().exact)
                          : CompareTexts(a.text, b.text, true, false);
    return a.logical == b.logical ? 0 : a.logical ? 1 : -1;
}

Value Extreme(const Args& args, const char* function, int sign)
{
    size_t best = 0;
    for (size_t i = 1; i < args.size(); ++i) {
        if (Order(args[i], args[best], function, false) * sign > 0)
            best = i;
    }
    return args[best];
}

Value Between(const Args& args)
{
    return Value::Logical(Order(args[0], args[1], "BETWEEN", false) >= 0 &&
                          Order(args[0], args[2], "BETWEEN", false) <= 0);
}

Value InList(const Args& args)
{
    for (size_t i = 1; i < args.size(); ++i) {
        if (Order(args[0], args[i], "INLIST", true) == 0)
            return Value::Logical(true);
    }
    return Value::Logical(false);
}

const std::vector<Builtin> kBuiltins = {
    {"ABS", 1, 1, [](const Args& a) {
         Value v = a[0];
         v.number = std::fabs(NumberArg(a, 0, "ABS"));
         return v;
     }},
    {"ADDBS", 1, 1, [](const Args& a) {
         std::string path = TextArg(a, 0, "ADDBS");
         if (!path.empty() && path.back() != '\\' && path.back() != '/')
             path += '\\';
         return Value::Text(path);
     }},
    {"ALLTRIM", 1, 1, [](const Args& a) { return Value::Text(Trimmed(TextArg(a, 0, "ALLTRIM"), true, true)); }},
    {"AT", 2, 3, AtFromLeft},
    {"BETWEEN", 3, 3, Between},
    {"BINTOC", 1, 2, BinToC},
    {"BITAND", 2, 26, BitAnd},
    {"BITCLEAR", 2, 2, ClearBit},
    {"BITLSHIFT", 2, 2, BitLShift},
    {"BITNOT", 1, 1, BitNot},
    {"BITOR", 2, 26, BitOr},
    {"BITRSHIFT", 2, 2, BitRShift},
    {"BITSET", 2, 2, SetBit},
    {"BITTEST", 2, 2, TestBit},
    {"BITXOR", 2, 26, BitXor},
    {"CHR", 1, 1, [](const Args& a) {
         const size_t code = CountArg(a, 0, "CHR");
         if (code > 255)
             throw ScriptError{kErrorBadArgument, ArgumentName(0, "CHR") + " must be from 0 to 255"};
         return Value::Text(std::string(1, static_cast<char>(code)));
     }},
    {"CHRTRAN", 3, 3, ChrTran},
    {"CTOBIN", 1, 2, CToBin},
    {"EMPTY", 1, 1, [](const Args& a) { return Value::Logical(IsEmpty(a[0])); }, Takes::NullToo},
    {"FILE", 1, 1, [](const Args& a) {
         const DWORD attributes = GetFileAttributesA(TextArg(a, 0, "FILE").c_str());
         return Value::Logical(attributes != INVALID_FILE_ATTRIBUTES &&
                               (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0);
     }},
    {"FULLPATH", 1, 1, FullPath},
    {"GETENV", 1, 1, [](const Args& a) {
         const char* value = std::getenv(TextArg(a, 0, "GETENV").c_str());
         return Value::Text(value == nullptr ? "" : value);
     }},
    {"INLIST", 2, 25, InList},
    {"INT", 1, 1, [](const Args& a) { return Value::Number(std::trunc(NumberArg(a, 0, "INT"))); }},
    {"ISNULL", 1, 1, [](const Args& a) { return Value::Logical(a[0].IsNull()); }, Takes::NullToo},
    {"LEFT", 2, 2, [](const Args& a) {
         return Value::Text(TextArg(a, 0, "LEFT").substr(0, LengthArg(a, 1, "LEFT")));
     }},
    {"LEN", 1, 1, [](const Args& a) { return Value::Number(static_cast<double>(TextArg(a, 0, "LEN").size())); }},
    {"LOWER", 1, 1, [](const Args& a) { return Value::Text(Lower(TextArg(a, 0, "LOWER"))); }},
    {"LTRIM", 1, 1, [](const Args& a) { return Value::Text(Trimmed(TextArg(a, 0, "LTRIM"), true, false)); }},
    {"MAX", 2, 26, [](const Args& a) { return Extreme(a, "MAX", 1); }},
    {"MIN", 2, 26, [](const Args& a) { return Extreme(a, "MIN", -1); }},
    {"MOD", 2, 2, Mod},
    {"NVL", 2, 2, [](const Args& a) { return a[0].IsNull() ? a[1] : a[0]; }, Takes::NullToo},
    {"OCCURS", 2, 2, Occurs},
    {"PADC", 2, 3, PadCenter},
    {"PADL", 2, 3, PadLeft},
    {"PADR", 2, 3, PadRight},
    {"PROPER", 1, 1, Proper},
    {"RAT", 2, 3, AtFromRight},
    {"REPLICATE", 2, 2, Replicate},
    {"RIGHT", 2, 2, [](const Args& a) {
         const std::string& text = TextArg(a, 0, "RIGHT");
         const size_t length = std::min(LengthArg(a, 1, "RIGHT"), text.size());
         return Value::Text(text.substr(text.size() - length));
     }},
    {"ROUND", 2, 2, Round},
    {"RTRIM", 1, 1, [](const Args& a) { return Value::Text(Trimmed(TextArg(a, 0, "RTRIM"), false, true)); }},
    {"SPACE", 1, 1, [](const Args& a) {
         const size_t count = LengthArg(a, 0, "SPACE");
         RequireTextFits(static_cast<double>(count), "SPACE");
         return Value::Text(std::string(count, ' '));
     }},
    {"STR", 1, 3, Str},
    {"STRTRAN", 2, 6, StrTran},
    {"STUFF", 4, 4, Stuff},
    {"SUBSTR", 2, 3, Substr},
    {"TRANSFORM", 1, 2, Transform, Takes::NullToo},
    {"TRIM", 1, 1, [](const Args& a) { return Value::Text(Trimmed(TextArg(a, 0, "TRIM"), false, true)); }},
    {"UPPER", 1, 1, [](const Args& a) { return Value::Text(Upper(TextArg(a, 0, "UPPER"))); }},
    {"VAL", 1, 1, Val},
};

}  // namespace

const std::vector<Builtin>& ValueBuiltins()
{
    return kBuiltins;
}

const std::vector<Builtin>& Builtins()
{
    // The tables of the groups of functions, one list.
    static const std::vector<Builtin> all = [] {
        std::vector<Builtin> list;
        for (const std::vector<Builtin>* table :
             {&ValueBuiltins(), &DateBuiltins(), &MoreBuiltins(), &SystemBuiltins(), &Interpreter::OwnBuiltins(),
              &Interpreter::ObjectBuiltins()})
            list.insert(list.end(), table->begin(), table->end());
        return list;
    }();
    return all;
}

const Builtin* FindBuiltin(const std::string& name)
{
    for (const Builtin& builtin : Builtins()) {
        if (name == builtin.name)
            return &builtin;
    }
    return nullptr;
}
