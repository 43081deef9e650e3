#include "host/fllhost/builtins.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "host/fllhost/lexer.h"
#include "host/fllhost/script_error.h"

using Args = std::vector<Value>;

void RequireTextFits(double length, const char* function)
{
    if (length > static_cast<double>(kLongestText))
        throw ScriptError{kErrorTextTooLong,
                          std::string(function == nullptr ? "the text" : std::string(function) + "()'s result") +
                              " would be longer than the longest text, " + std::to_string(kLongestText) +
                              " characters"};
}

namespace {

std::string ArgumentName(size_t i, const char* function)
{
    return std::string("argument ") + std::to_string(i + 1) + " of " + function + "()";
}

const std::string& TextArg(const Args& args, size_t i, const char* function)
{
    if (!args[i].IsText())
        throw ScriptError{kErrorBadArgument, ArgumentName(i, function) + " must be text"};
    return args[i].text;
}

double NumberArg(const Args& args, size_t i, const char* function)
{
    if (!args[i].IsNumber())
        throw ScriptError{kErrorBadArgument, ArgumentName(i, function) + " must be a number"};
    return args[i].number;
}

bool LogicalArg(const Args& args, size_t i, const char* function)
{
    if (!args[i].IsLogical())
        throw ScriptError{kErrorBadArgument, ArgumentName(i, function) + " must be logical"};
    return args[i].logical;
}

// A whole-number argument cut toward zero, as the host takes counts and
// positions; held within 32 bits, far beyond any text's length.
long long WholeArg(const Args& args, size_t i, const char* function)
{
    const double value = std::trunc(NumberArg(args, i, function));
    const double limit = 2147483647.0;
    return static_cast<long long>(std::max(-limit, std::min(limit, value)));
}

// A count that may not be negative.
size_t CountArg(const Args& args, size_t i, const char* function)
{
    const long long value = WholeArg(args, i, function);
    if (value < 0)
        throw ScriptError{kErrorBadArgument, ArgumentName(i, function) + " may not be negative"};
    return static_cast<size_t>(value);
}

// A length that gives the empty text when it is 0 or negative.
size_t LengthArg(const Args& args, size_t i, const char* function)
{
    const long long value = WholeArg(args, i, function);
    return value < 0 ? 0 : static_cast<size_t>(value);
}

int64_t Whole(double value)
{
    if (!(std::fabs(value) < 9.2e18))
        return 0;
    return static_cast<int64_t>(value);
}

uint32_t Bits32(const Args& args, size_t i, const char* function)
{
    return static_cast<uint32_t>(Whole(NumberArg(args, i, function)));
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

// PADL, PADR and PADC: `where` is how much of the padding goes on the left,
// 0 none (PADR), 1 half (PADC), 2 all (PADL).
Value Pad(const Args& args, const char* function, int where)
{
    const std::string text = args[0].IsText() ? args[0].text : Trimmed(Display(args[0]), true, true);
    const size_t width = LengthArg(args, 1, function);
    const std::string fill = args.size() > 2 ? TextArg(args, 2, function) : " ";
    RequireTextFits(static_cast<double>(width), function);
    if (text.size() >= width)
        return Value::Text(where == 2 ? text.substr(text.size() - width) : text.substr(0, width));
    const size_t padding = width - text.size();
    const size_t left = where == 2 ? padding : where == 1 ? padding / 2 : 0;
    const char c = fill.empty() ? ' ' : fill[0];
    return Value::Text(std::string(left, c) + text + std::string(padding - left, c));
}

Value Transform(const Args& args)
{
    const Value& value = args[0];
    const std::string picture = args.size() > 1 && !args[1].IsNull() ? Upper(TextArg(args, 1, "TRANSFORM")) : "";
    if (picture == "@0" && value.IsNumber()) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(static_cast<uint32_t>(Whole(value.number))));
        return Value::Text(text);
    }
    if (!picture.empty() && picture != "@0")
        throw ScriptError{kErrorBadArgument, "TRANSFORM() knows only the picture \"@0\" here"};
    return Value::Text(value.IsNumber() ? Trimmed(Display(value), true, true) : Display(value));
}

// STR(n [, width [, decimals]]): decimals are given up before the width is,
// and a number whose whole part does not fit gives asterisks.
Value Str(const Args& args)
{
    Value number = Value::Number(NumberArg(args, 0, "STR"), 10, 0);
    if (args.size() > 1)
        number.width = static_cast<int>(std::min<size_t>(CountArg(args, 1, "STR"), 255));
    if (args.size() > 2)
        number.decimals = static_cast<int>(std::min<size_t>(CountArg(args, 2, "STR"), 18));
    std::string text = Display(number);
    while (text.size() > static_cast<size_t>(number.width) && number.decimals > 0) {
        --number.decimals;
        text = Display(number);
    }
    if (text.size() > static_cast<size_t>(number.width))
        text = std::string(static_cast<size_t>(number.width), '*');
    return Value::Text(text);
}

// VAL(text): the number that the text begins with (after blanks), 0 when it
// begins with none.
Value Val(const Args& args)
{
    const std::string& text = TextArg(args, 0, "VAL");
    size_t at = text.find_first_not_of(" \t");
    if (at == std::string::npos)
        return Value::Number(0, 10, 2);
    const char* start = text.c_str() + at;
    char* end = nullptr;
    double number = std::strtod(start, &end);
    // strtod also reads hex, "inf" and "nan": the host reads none of them.
    const std::string read(start, static_cast<size_t>(end - start));
    if (read.find_first_of("xXiInN") != std::string::npos)
        number = std::strtod(std::string(start, read.find_first_of("xXiInN")).c_str(), nullptr);
    const size_t point = read.find('.');
    int decimals = 0;
    if (point != std::string::npos) {
        while (point + 1 + static_cast<size_t>(decimals) < read.size() &&
               std::isdigit(static_cast<unsigned char>(read[point + 1 + static_cast<size_t>(decimals)])))
            ++decimals;
    }
    return Value::Number(number, 10, std::max(2, decimals));
}

Value Sys(const Args& args)
{
    const double code = NumberArg(args, 0, "SYS");
    if (code != 2023)
        throw ScriptError{kErrorBadArgument, "SYS() knows only SYS(2023), the temporary folder, here"};
    char path[MAX_PATH + 1] = {};
    DWORD length = GetTempPathA(sizeof path, path);
    std::string folder(path, length > sizeof path ? 0 : length);
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    return Value::Text(folder);
}

Value FullPath(const Args& args)
{
    char path[MAX_PATH + 1] = {};
    const DWORD length = GetFullPathNameA(TextArg(args, 0, "FULLPATH").c_str(), sizeof path, path, nullptr);
    return Value::Text(length == 0 || length > sizeof path ? std::string() : std::string(path, length));
}

// BITAND, BITOR and BITXOR of two or more numbers, as 32-bit integers.
Value Bits(const Args& args, const char* function, char op)
{
    uint32_t result = Bits32(args, 0, function);
    for (size_t i = 1; i < args.size(); ++i) {
        const uint32_t b = Bits32(args, i, function);
        result = op == '&' ? result & b : op == '|' ? result | b : result ^ b;
    }
    return Value::Number(static_cast<int32_t>(result));
}

Value Shift(const Args& args, const char* function, bool left)
{
    const uint32_t a = Bits32(args, 0, function);
    const uint32_t b = Bits32(args, 1, function);
    const uint32_t result = b > 31 ? 0 : left ? a << b : a >> b;
    return Value::Number(static_cast<int32_t>(result));
}

// The bit number of BITTEST, BITSET and BITCLEAR: 0 to 31.
uint32_t BitMask(const Args& args, const char* function)
{
    const double bit = NumberArg(args, 1, function);
    if (!(bit >= 0 && bit <= 31))
        throw ScriptError{kErrorBadArgument, ArgumentName(1, function) + " must be a bit number from 0 to 31"};
    return 1u << static_cast<unsigned>(bit);
}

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
        return false;
    }
    return true;
}

// The order of two values of one kind, as MIN, MAX, BETWEEN and INLIST
// compare them (texts with "=": SET EXACT OFF, as the host starts).
int Order(const Value& a, const Value& b, const char* function, bool prefix)
{
    if (a.kind != b.kind)
        throw ScriptError{kErrorBadArgument, std::string(function) + "() compares values of one kind only"};
    if (a.IsNumber())
        return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    if (a.IsText()) {
        if (prefix && b.text.size() <= a.text.size() && a.text.compare(0, b.text.size(), b.text) == 0)
            return 0;
        return a.text.compare(b.text) < 0 ? -1 : a.text == b.text ? 0 : 1;
    }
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

// Where `sought` begins in `text` (0-based) the `occurrence`th time,
// counted from the left or from the right; occurrences may overlap.
size_t Find(const std::string& sought, const std::string& text, size_t occurrence, bool fromRight)
{
    if (sought.empty() || sought.size() > text.size() || occurrence == 0)
        return std::string::npos;
    size_t at = fromRight ? text.size() - sought.size() : 0;
    for (;;) {
        const size_t found = fromRight ? text.rfind(sought, at) : text.find(sought, at);
        if (found == std::string::npos || --occurrence == 0)
            return found;
        if (fromRight && found == 0)
            return std::string::npos;
        at = fromRight ? found - 1 : found + 1;
    }
}

Value At(const Args& args, const char* function, bool fromRight)
{
    const std::string& sought = TextArg(args, 0, function);
    const std::string& text = TextArg(args, 1, function);
    size_t occurrence = 1;
    if (args.size() > 2) {
        occurrence = CountArg(args, 2, function);
        if (occurrence == 0)
            throw ScriptError{kErrorBadArgument, ArgumentName(2, function) + " must be 1 or more"};
    }
    const size_t found = Find(sought, text, occurrence, fromRight);
    return Value::Number(found == std::string::npos ? 0 : static_cast<double>(found + 1));
}

Value Occurs(const Args& args)
{
    const std::string& sought = TextArg(args, 0, "OCCURS");
    const std::string& text = TextArg(args, 1, "OCCURS");
    size_t count = 0;
    for (size_t at = sought.empty() ? std::string::npos : text.find(sought); at != std::string::npos;
         at = text.find(sought, at + 1))
        ++count;
    return Value::Number(static_cast<double>(count));
}

Value Substr(const Args& args)
{
    const std::string& text = TextArg(args, 0, "SUBSTR");
    const long long start = WholeArg(args, 1, "SUBSTR");
    const size_t length = args.size() > 2 ? LengthArg(args, 2, "SUBSTR") : text.size();
    if (start < 1 || static_cast<size_t>(start) > text.size())
        return Value::Text(std::string());
    return Value::Text(text.substr(static_cast<size_t>(start - 1), length));
}

Value Stuff(const Args& args)
{
    const std::string& text = TextArg(args, 0, "STUFF");
    const long long start = WholeArg(args, 1, "STUFF");
    const size_t count = LengthArg(args, 2, "STUFF");
    const std::string& replacement = TextArg(args, 3, "STUFF");
    const size_t at = static_cast<size_t>(std::max(1LL, std::min(start, static_cast<long long>(text.size()) + 1))) - 1;
    const size_t removed = std::min(count, text.size() - at);
    RequireTextFits(static_cast<double>(text.size() - removed) + static_cast<double>(replacement.size()), "STUFF");
    return Value::Text(text.substr(0, at) + replacement + text.substr(at + removed));
}

// STRTRAN(text, sought [, replacement [, first [, count [, flags]]]]):
// flags 1 finds `sought` in any case; -1 for `first` or `count` is the
// default (the first occurrence; all of them).
Value StrTran(const Args& args)
{
    const std::string& text = TextArg(args, 0, "STRTRAN");
    const std::string& sought = TextArg(args, 1, "STRTRAN");
    const std::string replacement = args.size() > 2 ? TextArg(args, 2, "STRTRAN") : std::string();
    const long long first = args.size() > 3 ? WholeArg(args, 3, "STRTRAN") : -1;
    const long long count = args.size() > 4 ? WholeArg(args, 4, "STRTRAN") : -1;
    const long long flags = args.size() > 5 ? WholeArg(args, 5, "STRTRAN") : 0;
    if (flags != 0 && flags != 1)
        throw ScriptError{kErrorBadArgument, "STRTRAN() flags 2 and 3 (keeping the case of what is "
                                             "replaced) are not part of fllhost's language"};
    if (sought.empty())
        return Value::Text(text);
    const std::string haystack = flags == 1 ? Upper(text) : text;
    const std::string needle = flags == 1 ? Upper(sought) : sought;
    std::string result;
    size_t from = 0;
    long long seen = 0, replaced = 0;
    for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + needle.size())) {
        ++seen;
        if (seen < (first < 1 ? 1 : first))
            continue;
        if (count >= 0 && replaced >= count)
            break;
        result += text.substr(from, at - from) + replacement;
        from = at + needle.size();
        ++replaced;
        RequireTextFits(static_cast<double>(result.size()) + static_cast<double>(text.size() - from), "STRTRAN");
    }
    return Value::Text(result + text.substr(from));
}

Value ChrTran(const Args& args)
{
    const std::string& text = TextArg(args, 0, "CHRTRAN");
    const std::string& sought = TextArg(args, 1, "CHRTRAN");
    const std::string& replacement = TextArg(args, 2, "CHRTRAN");
    std::string result;
    for (char c : text) {
        const size_t at = sought.find(c);
        if (at == std::string::npos)
            result += c;
        else if (at < replacement.size())
            result += replacement[at];
    }
    return Value::Text(result);
}

Value Proper(const Args& args)
{
    std::string text = TextArg(args, 0, "PROPER");
    bool wordStart = true;
    for (char& c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        c = static_cast<char>(wordStart ? std::toupper(u) : std::tolower(u));
        wordStart = c == ' ';
    }
    return Value::Text(text);
}

Value Replicate(const Args& args)
{
    const std::string& text = TextArg(args, 0, "REPLICATE");
    const size_t count = LengthArg(args, 1, "REPLICATE");
    RequireTextFits(static_cast<double>(text.size()) * static_cast<double>(count), "REPLICATE");
    std::string result;
    result.reserve(text.size() * count);
    for (size_t i = 0; i < count; ++i)
        result += text;
    return Value::Text(result);
}

Value Round(const Args& args)
{
    const double number = NumberArg(args, 0, "ROUND");
    const double places = std::trunc(NumberArg(args, 1, "ROUND"));
    const int decimals = static_cast<int>(std::max(-18.0, std::min(18.0, places)));
    const double scale = std::pow(10.0, std::abs(decimals));
    // Halves round away from zero, as the host rounds.
    const double rounded = decimals >= 0 ? std::round(number * scale) / scale : std::round(number / scale) * scale;
    return Value::Number(rounded, 10, std::max(0, decimals));
}

Value Mod(const Args& args)
{
    const double divisor = NumberArg(args, 1, "MOD");
    if (divisor == 0)
        throw ScriptError{kErrorDivisionByZero, "division by zero"};
    const double rest = std::fmod(NumberArg(args, 0, "MOD"), divisor);
    // The rest takes the divisor's sign, as the host's MOD does.
    const double result = rest != 0 && ((rest < 0) != (divisor < 0)) ? rest + divisor : rest;
    return Value::Number(result, 10, std::max(args[0].decimals, args[1].decimals));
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
    {"AT", 2, 3, [](const Args& a) { return At(a, "AT", false); }},
    {"BETWEEN", 3, 3, Between},
    {"BITAND", 2, 26, [](const Args& a) { return Bits(a, "BITAND", '&'); }},
    {"BITCLEAR", 2, 2, [](const Args& a) {
         return Value::Number(static_cast<int32_t>(Bits32(a, 0, "BITCLEAR") & ~BitMask(a, "BITCLEAR")));
     }},
    {"BITLSHIFT", 2, 2, [](const Args& a) { return Shift(a, "BITLSHIFT", true); }},
    {"BITOR", 2, 26, [](const Args& a) { return Bits(a, "BITOR", '|'); }},
    {"BITRSHIFT", 2, 2, [](const Args& a) { return Shift(a, "BITRSHIFT", false); }},
    {"BITSET", 2, 2, [](const Args& a) {
         return Value::Number(static_cast<int32_t>(Bits32(a, 0, "BITSET") | BitMask(a, "BITSET")));
     }},
    {"BITTEST", 2, 2, [](const Args& a) {
         return Value::Logical((Bits32(a, 0, "BITTEST") & BitMask(a, "BITTEST")) != 0);
     }},
    {"BITXOR", 2, 26, [](const Args& a) { return Bits(a, "BITXOR", '^'); }},
    {"CHR", 1, 1, [](const Args& a) {
         const size_t code = CountArg(a, 0, "CHR");
         if (code > 255)
             throw ScriptError{kErrorBadArgument, ArgumentName(0, "CHR") + " must be from 0 to 255"};
         return Value::Text(std::string(1, static_cast<char>(code)));
     }},
    {"CHRTRAN", 3, 3, ChrTran},
    {"EMPTY", 1, 1, [](const Args& a) { return Value::Logical(IsEmpty(a[0])); }, true},
    {"EVALUATE", 1, 1, nullptr},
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
    {"ISNULL", 1, 1, [](const Args& a) { return Value::Logical(a[0].IsNull()); }, true},
    {"LEFT", 2, 2, [](const Args& a) {
         return Value::Text(TextArg(a, 0, "LEFT").substr(0, LengthArg(a, 1, "LEFT")));
     }},
    {"LEN", 1, 1, [](const Args& a) { return Value::Number(static_cast<double>(TextArg(a, 0, "LEN").size())); }},
    {"LOWER", 1, 1, [](const Args& a) {
         std::string text = TextArg(a, 0, "LOWER");
         for (char& c : text)
             c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
         return Value::Text(text);
     }},
    {"LTRIM", 1, 1, [](const Args& a) { return Value::Text(Trimmed(TextArg(a, 0, "LTRIM"), true, false)); }},
    {"MAX", 2, 26, [](const Args& a) { return Extreme(a, "MAX", 1); }},
    {"MIN", 2, 26, [](const Args& a) { return Extreme(a, "MIN", -1); }},
    {"MOD", 2, 2, Mod},
    {"NVL", 2, 2, [](const Args& a) { return a[0].IsNull() ? a[1] : a[0]; }, true},
    {"OCCURS", 2, 2, Occurs},
    {"PADC", 2, 3, [](const Args& a) { return Pad(a, "PADC", 1); }},
    {"PADL", 2, 3, [](const Args& a) { return Pad(a, "PADL", 2); }},
    {"PADR", 2, 3, [](const Args& a) { return Pad(a, "PADR", 0); }},
    {"PCOUNT", 0, 0, nullptr},
    {"PROPER", 1, 1, Proper},
    {"RAT", 2, 3, [](const Args& a) { return At(a, "RAT", true); }},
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
    {"SYS", 1, 1, Sys},
    {"TRANSFORM", 1, 2, Transform, true},
    {"TRIM", 1, 1, [](const Args& a) { return Value::Text(Trimmed(TextArg(a, 0, "TRIM"), false, true)); }},
    {"TYPE", 1, 1, nullptr},
    {"UPPER", 1, 1, [](const Args& a) { return Value::Text(Upper(TextArg(a, 0, "UPPER"))); }},
    {"VAL", 1, 1, Val},
    {"VARTYPE", 1, 2, [](const Args& a) {
         // With lNullDataType .T., the kind a .NULL. has: fllhost's .NULL.
         // is always the host's logical one (the .NULL. literal).
         if (a.size() > 1 && LogicalArg(a, 1, "VARTYPE") && a[0].IsNull())
             return Value::Text("L");
         return Value::Text(KindLetter(a[0]));
     }, true},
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
