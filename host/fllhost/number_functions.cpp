// The functions of numbers, as the host's own: arithmetic and rounding,
// the bits of 32-bit integers, RGB(), and numbers as texts and back (STR(),
// VAL(), TRANSFORM()).
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "host/fllhost/builtin_functions.h"
#include "host/fllhost/builtins.h"
#include "host/fllhost/code_page.h"
#include "host/fllhost/lexer.h"
#include "host/fllhost/pictures.h"
#include "host/fllhost/script_error.h"
#include "host/fllhost/settings.h"

namespace {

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

Value BitAnd(const Args& args)
{
    return Bits(args, "BITAND", '&');
}

Value BitOr(const Args& args)
{
    return Bits(args, "BITOR", '|');
}

Value BitNot(const Args& args)
{
    return Value::Number(static_cast<int32_t>(~Bits32(args, 0, "BITNOT")));
}

Value BitXor(const Args& args)
{
    return Bits(args, "BITXOR", '^');
}

Value BitLShift(const Args& args)
{
    return Shift(args, "BITLSHIFT", true);
}

Value BitRShift(const Args& args)
{
    return Shift(args, "BITRSHIFT", false);
}

Value TestBit(const Args& args)
{
    return Value::Logical((Bits32(args, 0, "BITTEST") & BitMask(args, "BITTEST")) != 0);
}

Value SetBit(const Args& args)
{
    return Value::Number(static_cast<int32_t>(Bits32(args, 0, "BITSET") | BitMask(args, "BITSET")));
}

Value ClearBit(const Args& args)
{
    return Value::Number(static_cast<int32_t>(Bits32(args, 0, "BITCLEAR") & ~BitMask(args, "BITCLEAR")));
}

}  // namespace

double Remainder(double dividend, double divisor)
{
    // The host divides by nothing here without an error, unlike "/": the
    // dividend is what remains.
    if (divisor == 0)
        return dividend;
    const double rest = std::fmod(dividend, divisor);
    return rest != 0 && ((rest < 0) != (divisor < 0)) ? rest + divisor : rest;
}

// TRANSFORM(value [, picture]): a number with a picture as pictures.cpp
// lays it out; without one a number loses its leading blanks. A text takes
// @! and @R (TextWithPicture).
Value Transform(const Args& args)
{
    const Value& value = args[0];
    const std::string picture = args.size() > 1 && !args[1].IsNull() ? TextArg(args, 1, "TRANSFORM") : "";
    if (value.IsNumber())
        return Value::Text(NumberWithPicture(value.number, Trimmed(Display(value), true, true), picture));
    if (picture.empty())
        return Value::Text(Display(value));
    if (value.IsText())
        return Value::Text(TextWithPicture(value.text, picture));
    throw ScriptError{kErrorBadArgument, "TRANSFORM() takes pictures for numbers and texts here"};
}

namespace {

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
        return Value::Number(0, 10, Settings().decimals);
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
    return Value::Number(number, 10, std::max(Settings().decimals, decimals));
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
    const double rest = Remainder(NumberArg(args, 0, "MOD"), NumberArg(args, 1, "MOD"));
    return Value::Number(rest, 10, std::max(args[0].decimals, args[1].decimals));
}

Value Rgb(const Args& args)
{
    double colour = 0;
    for (size_t i = 0; i < 3; ++i) {
        const double channel = std::trunc(NumberArg(args, i, "RGB"));
        if (channel < 0 || channel > 255)
            throw ScriptError{kErrorBadArgument, ArgumentName(i, "RGB") + " must be from 0 to 255"};
        colour += channel * std::pow(256.0, static_cast<double>(i));
    }
    return Value::Number(colour);
}

Value Sqrt(const Args& args)
{
    const double number = NumberArg(args, 0, "SQRT");
    if (number < 0)
        throw ScriptError{kErrorBadArgument, ArgumentName(0, "SQRT") + " may not be negative"};
    return Value::Number(std::sqrt(number), 10, std::max(Settings().decimals, args[0].decimals));
}

const std::vector<Builtin> kNumberBuiltins = {
    {"ABS", 1, 1, [](const Args& a) {
         Value v = a[0];
         v.number = std::fabs(NumberArg(a, 0, "ABS"));
         return v;
     }},
    {"BITAND", 2, 26, BitAnd},
    {"BITCLEAR", 2, 2, ClearBit},
    {"BITLSHIFT", 2, 2, BitLShift},
    {"BITNOT", 1, 1, BitNot},
    {"BITOR", 2, 26, BitOr},
    {"BITRSHIFT", 2, 2, BitRShift},
    {"BITSET", 2, 2, SetBit},
    {"BITTEST", 2, 2, TestBit},
    {"BITXOR", 2, 26, BitXor},
    {"CEILING", 1, 1, [](const Args& a) { return Value::Number(std::ceil(NumberArg(a, 0, "CEILING"))); }},
    {"FLOOR", 1, 1, [](const Args& a) { return Value::Number(std::floor(NumberArg(a, 0, "FLOOR"))); }},
    {"INT", 1, 1, [](const Args& a) { return Value::Number(std::trunc(NumberArg(a, 0, "INT"))); }},
    {"MOD", 2, 2, Mod},
    // PI(): shown with SET DECIMALS' places, as the host shows it.
    {"PI", 0, 0, [](const Args&) { return Value::Number(3.14159265358979323846, 10, Settings().decimals); }},
    {"RGB", 3, 3, Rgb},
    {"ROUND", 2, 2, Round},
    {"SIGN", 1, 1, [](const Args& a) {
         const double number = NumberArg(a, 0, "SIGN");
         return Value::Number(number > 0 ? 1 : number < 0 ? -1 : 0);
     }},
    {"SQRT", 1, 1, Sqrt},
    {"STR", 1, 3, Str},
    {"TRANSFORM", 1, 2, Transform, Takes::NullToo},
    {"VAL", 1, 1, Val},
};

}  // namespace

const std::vector<Builtin>& NumberBuiltins()
{
    return kNumberBuiltins;
}
