#include "host/fllhost/value.h"

#include <cmath>
#include <cstdio>

Value Value::Logical(bool value)
{
    Value result;
    result.kind = Kind::Logical;
    result.logical = value;
    return result;
}

Value Value::Number(double value, int width, int decimals)
{
    Value result;
    result.kind = Kind::Number;
    result.number = value;
    result.width = width;
    result.decimals = decimals;
    return result;
}

Value Value::Text(std::string value)
{
    Value result;
    result.kind = Kind::Text;
    result.text = std::move(value);
    return result;
}

Value Value::Null()
{
    Value result;
    result.kind = Kind::Null;
    return result;
}

Value Value::Object(std::shared_ptr<ScriptObject> object)
{
    Value result;
    result.kind = Kind::Object;
    result.object = std::move(object);
    return result;
}

std::string Display(const Value& value)
{
    switch (value.kind) {
    case Value::Kind::Logical:
        return value.logical ? ".T." : ".F.";
    case Value::Kind::Text:
        return value.text;
    case Value::Kind::Null:
        return ".NULL.";
    case Value::Kind::Object:
        return "(Object)";
    case Value::Kind::Number:
        break;
    }
    if (!std::isfinite(value.number))
        return std::string(static_cast<size_t>(value.width > 0 ? value.width : 1), '*');
    const int decimals = value.decimals < 0 ? 0 : (value.decimals > 18 ? 18 : value.decimals);
    const int width = value.width < 0 ? 0 : (value.width > 64 ? 64 : value.width);
    // A negative zero prints as zero, as the host shows it.
    const double number = value.number == 0 ? 0.0 : value.number;
    char text[400];
    std::snprintf(text, sizeof text, "%*.*f", width, decimals, number);
    return text;
}

const char* KindLetter(const Value& value)
{
    switch (value.kind) {
    case Value::Kind::Logical:
        return "L";
    case Value::Kind::Number:
        return "N";
    case Value::Kind::Text:
        return "C";
    case Value::Kind::Null:
        return "X";
    case Value::Kind::Object:
        return "O";
    }
    return "U";
}
