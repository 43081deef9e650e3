// CAST(value AS type [(width [, decimals])]): a value turned into another
// kind, as the host's CAST() turns the kinds fllhost has.
#include <cmath>

#include "host/fllhost/builtin_functions.h"
#include "host/fllhost/builtins.h"
#include "host/fllhost/dates.h"
#include "host/fllhost/left_out.h"
#include "host/fllhost/script_error.h"

namespace {

const struct {
    const char* name;
    char letter;
} kCastTypes[] = {
    {"CHARACTER", 'C'}, {"VARCHAR", 'V'},  {"MEMO", 'M'},     {"NUMERIC", 'N'},  {"FLOAT", 'F'},
    {"INTEGER", 'I'},   {"DOUBLE", 'B'},   {"CURRENCY", 'Y'}, {"LOGICAL", 'L'},  {"DATE", 'D'},
    {"DATETIME", 'T'},  {"BLOB", 'W'},     {"VARBINARY", 'Q'}, {"GENERAL", 'G'},
};

ScriptError Mismatch(const Value& value, char type)
{
    return ScriptError{kErrorDataTypeMismatch,
                       std::string("CAST() does not turn a value of kind ") + KindLetter(value) + " into type " + type};
}

const Builtin& Named(const char* name)
{
    return *FindBuiltin(name);
}

Value Call(const char* function, const Value& value)
{
    return Named(function).ofValues(Args{value});
}

// The text of a value in a field of `width` characters (no width: as long
// as it is), cut or filled with blanks on the right.
Value AsText(const Value& value, long long width, bool pads)
{
    std::string text;
    if (value.IsText())
        text = value.text;
    else if (value.IsLogical() || value.IsNumber() || IsDateKind(value))
        text = Call("TRANSFORM", value).text;
    else
        throw Mismatch(value, 'C');
    if (width >= 0) {
        if (text.size() > static_cast<size_t>(width))
            text.resize(static_cast<size_t>(width));
        else if (pads)
            text.append(static_cast<size_t>(width) - text.size(), ' ');
    }
    return Value::Text(text);
}

double AsNumber(const Value& value, char type)
{
    if (value.IsNumber())
        return value.number;
    if (value.IsText())
        return Call("VAL", value).number;
    if (value.IsLogical())
        return value.logical ? 1 : 0;
    throw Mismatch(value, type);
}

}  // namespace

char CastTypeLetter(const std::string& upperName)
{
    for (const auto& type : kCastTypes) {
        if (upperName == type.name || (upperName.size() == 1 && upperName[0] == type.letter))
            return type.letter;
    }
    return 0;
}

// The parser gives the value, the type's letter, and the width and the
// decimals when they were written. Numbers take at most 20 digits with 18
// decimals, as the host's N fields; C, V and M keep the text (a number or a
// date as TRANSFORM() writes it), C filled with blanks to its width.
namespace {

Value Cast(const Args& args)
{
    const Value& value = args[0];
    const char type = TextArg(args, 1, "CAST")[0];
    const long long width = args.size() > 2 ? WholeArg(args, 2, "CAST") : -1;
    const long long decimals = args.size() > 3 ? WholeArg(args, 3, "CAST") : 0;
    if (width == 0 || width > 254 || decimals < 0 || decimals > 18 || (width > 0 && decimals >= width))
        throw ScriptError{kErrorBadArgument, "CAST()'s width or decimals are out of range"};
    switch (type) {
    case 'C':
        return AsText(value, width, true);
    case 'V':
    case 'M':
        return AsText(value, width, false);
    case 'N':
    case 'F': {
        const int digits = width < 0 ? 10 : static_cast<int>(width);
        const double scale = std::pow(10.0, static_cast<double>(decimals));
        const double number = std::round(AsNumber(value, type) * scale) / scale;
        return Value::Number(number, digits, static_cast<int>(decimals));
    }
    case 'I':
        return Value::Number(std::trunc(AsNumber(value, type)));
    case 'B':
        return Value::Number(AsNumber(value, type), 20, width < 0 ? value.decimals : static_cast<int>(decimals));
    case 'L':
        if (value.IsLogical())
            return value;
        if (value.IsNumber())
            return Value::Logical(value.number != 0);
        throw Mismatch(value, type);
    case 'D':
        if (value.IsDate())
            return value;
        if (value.IsDateTime())
            return Call("TTOD", value);
        if (value.IsText())
            return Call("CTOD", value);
        throw Mismatch(value, type);
    case 'T':
        if (value.IsDateTime())
            return value;
        if (value.IsDate())
            return Call("DTOT", value);
        throw Mismatch(value, type);
    default:
        throw ScriptError{kErrorNotAvailable, LeftOutMessage(std::string("CAST(... AS ") + type + ")")};
    }
}

const std::vector<Builtin> kCastBuiltins = {
    {"CAST", 2, 4, Cast},
};

}  // namespace

const std::vector<Builtin>& CastBuiltins()
{
    return kCastBuiltins;
}
