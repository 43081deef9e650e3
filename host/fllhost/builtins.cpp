#include "host/fllhost/builtins.h"

#include <windows.h>

#include <cmath>
#include <cstdio>

#include "host/fllhost/lexer.h"
#include "host/fllhost/script_error.h"

namespace {

const std::string& TextArg(const std::vector<Value>& args, size_t i, const char* function)
{
    if (!args[i].IsText())
        throw ScriptError{kErrorBadArgument, std::string("argument ") + std::to_string(i + 1) +
                                                 " of " + function + "() must be text"};
    return args[i].text;
}

double NumberArg(const std::vector<Value>& args, size_t i, const char* function)
{
    if (!args[i].IsNumber())
        throw ScriptError{kErrorBadArgument, std::string("argument ") + std::to_string(i + 1) +
                                                 " of " + function + "() must be a number"};
    return args[i].number;
}

int CountArg(const std::vector<Value>& args, size_t i, const char* function)
{
    const double value = NumberArg(args, i, function);
    if (!(value >= 0 && value <= 100000))
        throw ScriptError{kErrorBadArgument, std::string("argument ") + std::to_string(i + 1) +
                                                 " of " + function + "() is out of range"};
    return static_cast<int>(value);
}

int64_t Whole(double value)
{
    if (!(std::fabs(value) < 9.2e18))
        return 0;
    return static_cast<int64_t>(value);
}

Value Pad(const std::vector<Value>& args, const char* function, bool left)
{
    const std::string text = args[0].IsText() ? args[0].text : Display(args[0]);
    const size_t width = static_cast<size_t>(CountArg(args, 1, function));
    const std::string fill = args.size() > 2 ? TextArg(args, 2, function) : " ";
    if (text.size() >= width)
        return Value::Text(left ? text.substr(text.size() - width) : text.substr(0, width));
    const std::string padding(width - text.size(), fill.empty() ? ' ' : fill[0]);
    return Value::Text(left ? padding + text : text + padding);
}

std::string Trimmed(const std::string& text, bool front, bool back)
{
    size_t start = 0, end = text.size();
    while (front && start < end && text[start] == ' ')
        ++start;
    while (back && end > start && text[end - 1] == ' ')
        --end;
    return text.substr(start, end - start);
}

Value Transform(const std::vector<Value>& args)
{
    const Value& value = args[0];
    const std::string picture = args.size() > 1 ? Upper(TextArg(args, 1, "TRANSFORM")) : "";
    if (picture == "@0") {
        char text[16];
        std::snprintf(text, sizeof text, "0x%08X",
                      static_cast<unsigned>(static_cast<uint32_t>(Whole(NumberArg(args, 0, "TRANSFORM")))));
        return Value::Text(text);
    }
    if (!picture.empty())
        throw ScriptError{kErrorBadArgument, "TRANSFORM() knows only the picture \"@0\""};
    return Value::Text(value.IsNumber() ? Trimmed(Display(value), true, true) : Display(value));
}

Value Str(const std::vector<Value>& args)
{
    Value number = Value::Number(NumberArg(args, 0, "STR"), 10, 0);
    if (args.size() > 1)
        number.width = CountArg(args, 1, "STR");
    if (args.size() > 2)
        number.decimals = CountArg(args, 2, "STR");
    if (number.decimals > 18)
        number.decimals = 18;
    std::string text = Display(number);
    if (text.size() > static_cast<size_t>(number.width))
        text = std::string(static_cast<size_t>(number.width), '*');
    return Value::Text(text);
}

Value Sys(const std::vector<Value>& args)
{
    const double code = NumberArg(args, 0, "SYS");
    if (code != 2023)
        throw ScriptError{kErrorBadArgument, "SYS() knows only SYS(2023), the temporary folder"};
    char path[MAX_PATH + 1] = {};
    DWORD length = GetTempPathA(sizeof path, path);
    std::string folder(path, length > sizeof path ? 0 : length);
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    return Value::Text(folder);
}

Value FullPath(const std::vector<Value>& args)
{
    char path[MAX_PATH + 1] = {};
    const DWORD length = GetFullPathNameA(TextArg(args, 0, "FULLPATH").c_str(), sizeof path, path, nullptr);
    return Value::Text(length == 0 || length > sizeof path ? std::string() : std::string(path, length));
}

Value Bits(const std::vector<Value>& args, const char* function, int op)
{
    const uint32_t a = static_cast<uint32_t>(Whole(NumberArg(args, 0, function)));
    const uint32_t b = static_cast<uint32_t>(Whole(NumberArg(args, 1, function)));
    int32_t result = 0;
    switch (op) {
    case 0: result = static_cast<int32_t>(a & b); break;
    case 1: result = static_cast<int32_t>(a | b); break;
    case 2: result = static_cast<int32_t>(b > 31 ? 0 : a >> b); break;
    default: result = static_cast<int32_t>(b > 31 ? 0 : a << b); break;
    }
    return Value::Number(result);
}

bool IsEmpty(const Value& value)
{
    switch (value.kind) {
    case Value::Kind::Logical:
        return !value.logical;
    case Value::Kind::Number:
        return value.number == 0;
    case Value::Kind::Text:
        return Trimmed(value.text, true, true).empty();
    }
    return true;
}

const std::vector<Builtin> kBuiltins = {
    {"ABS", 1, 1, [](const std::vector<Value>& a) {
         Value v = a[0];
         v.number = std::fabs(NumberArg(a, 0, "ABS"));
         return v;
     }},
    {"ADDBS", 1, 1, [](const std::vector<Value>& a) {
         std::string path = TextArg(a, 0, "ADDBS");
         if (!path.empty() && path.back() != '\\' && path.back() != '/')
             path += '\\';
         return Value::Text(path);
     }},
    {"ALLTRIM", 1, 1, [](const std::vector<Value>& a) { return Value::Text(Trimmed(TextArg(a, 0, "ALLTRIM"), true, true)); }},
    {"BITAND", 2, 2, [](const std::vector<Value>& a) { return Bits(a, "BITAND", 0); }},
    {"BITOR", 2, 2, [](const std::vector<Value>& a) { return Bits(a, "BITOR", 1); }},
    {"BITRSHIFT", 2, 2, [](const std::vector<Value>& a) { return Bits(a, "BITRSHIFT", 2); }},
    {"BITLSHIFT", 2, 2, [](const std::vector<Value>& a) { return Bits(a, "BITLSHIFT", 3); }},
    {"CHR", 1, 1, [](const std::vector<Value>& a) {
         return Value::Text(std::string(1, static_cast<char>(CountArg(a, 0, "CHR") & 0xFF)));
     }},
    {"EMPTY", 1, 1, [](const std::vector<Value>& a) { return Value::Logical(IsEmpty(a[0])); }},
    {"FILE", 1, 1, [](const std::vector<Value>& a) {
         const DWORD attributes = GetFileAttributesA(TextArg(a, 0, "FILE").c_str());
         return Value::Logical(attributes != INVALID_FILE_ATTRIBUTES &&
                               (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0);
     }},
    {"FULLPATH", 1, 1, FullPath},
    {"GETENV", 1, 1, [](const std::vector<Value>& a) {
         const char* value = std::getenv(TextArg(a, 0, "GETENV").c_str());
         return Value::Text(value == nullptr ? "" : value);
     }},
    {"INT", 1, 1, [](const std::vector<Value>& a) {
         return Value::Number(std::trunc(NumberArg(a, 0, "INT")));
     }},
    {"LEN", 1, 1, [](const std::vector<Value>& a) {
         return Value::Number(static_cast<double>(TextArg(a, 0, "LEN").size()));
     }},
    {"LOWER", 1, 1, [](const std::vector<Value>& a) {
         std::string text = TextArg(a, 0, "LOWER");
         for (char& c : text)
             c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
         return Value::Text(text);
     }},
    {"LTRIM", 1, 1, [](const std::vector<Value>& a) { return Value::Text(Trimmed(TextArg(a, 0, "LTRIM"), true, false)); }},
    {"MOD", 2, 2, [](const std::vector<Value>& a) {
         const double divisor = NumberArg(a, 1, "MOD");
         if (divisor == 0)
             throw ScriptError{kErrorDivisionByZero, "division by zero"};
         const double rest = std::fmod(NumberArg(a, 0, "MOD"), divisor);
         return Value::Number(rest != 0 && ((rest < 0) != (divisor < 0)) ? rest + divisor : rest);
     }},
    {"PADL", 2, 3, [](const std::vector<Value>& a) { return Pad(a, "PADL", true); }},
    {"PADR", 2, 3, [](const std::vector<Value>& a) { return Pad(a, "PADR", false); }},
    {"REPLICATE", 2, 2, [](const std::vector<Value>& a) {
         const std::string& text = TextArg(a, 0, "REPLICATE");
         std::string result;
         for (int i = CountArg(a, 1, "REPLICATE"); i > 0 && result.size() < 100000; --i)
             result += text;
         return Value::Text(result);
     }},
    {"ROUND", 2, 2, [](const std::vector<Value>& a) {
         const int decimals = CountArg(a, 1, "ROUND");
         const double scale = std::pow(10.0, decimals > 15 ? 15 : decimals);
         return Value::Number(std::round(NumberArg(a, 0, "ROUND") * scale) / scale, 10, decimals);
     }},
    {"RTRIM", 1, 1, [](const std::vector<Value>& a) { return Value::Text(Trimmed(TextArg(a, 0, "RTRIM"), false, true)); }},
    {"SPACE", 1, 1, [](const std::vector<Value>& a) {
         return Value::Text(std::string(static_cast<size_t>(CountArg(a, 0, "SPACE")), ' '));
     }},
    {"STR", 1, 3, Str},
    {"SYS", 1, 1, Sys},
    {"TRANSFORM", 1, 2, Transform},
    {"TRIM", 1, 1, [](const std::vector<Value>& a) { return Value::Text(Trimmed(TextArg(a, 0, "TRIM"), false, true)); }},
    {"UPPER", 1, 1, [](const std::vector<Value>& a) { return Value::Text(Upper(TextArg(a, 0, "UPPER"))); }},
    {"VARTYPE", 1, 1, [](const std::vector<Value>& a) { return Value::Text(KindLetter(a[0])); }},
};

}  // namespace

const std::vector<Builtin>& Builtins()
{
    return kBuiltins;
}

const Builtin* FindBuiltin(const std::string& name)
{
    for (const Builtin& builtin : kBuiltins) {
        if (name == builtin.name)
            return &builtin;
    }
    return nullptr;
}
