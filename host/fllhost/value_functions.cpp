// The functions of values of any kind: whether one is empty or .NULL.
// (EMPTY(), ISNULL(), NVL(), EVL()) and how values compare (BETWEEN(),
// INLIST(), MAX(), MIN()).
#include "host/fllhost/builtins.h"

#include "host/fllhost/builtin_arguments.h"
#include "host/fllhost/lexer.h"
#include "host/fllhost/script_error.h"
#include "host/fllhost/settings.h"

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

const std::vector<Builtin> kValueBuiltins = {
    {"BETWEEN", 3, 3, Between},
    {"EMPTY", 1, 1, [](const Args& a) { return Value::Logical(IsEmpty(a[0])); }, Takes::NullToo},
    // EVL(a, b): b when a is empty or .NULL., else a.
    {"EVL", 2, 2, [](const Args& a) { return a[0].IsNull() || IsEmpty(a[0]) ? a[1] : a[0]; }, Takes::NullToo},
    {"INLIST", 2, 25, InList},
    {"ISNULL", 1, 1, [](const Args& a) { return Value::Logical(a[0].IsNull()); }, Takes::NullToo},
    {"MAX", 2, 26, [](const Args& a) { return Extreme(a, "MAX", 1); }},
    {"MIN", 2, 26, [](const Args& a) { return Extreme(a, "MIN", -1); }},
    {"NVL", 2, 2, [](const Args& a) { return a[0].IsNull() ? a[1] : a[0]; }, Takes::NullToo},
};

}  // namespace

const std::vector<Builtin>& ValueBuiltins()
{
    return kValueBuiltins;
}
