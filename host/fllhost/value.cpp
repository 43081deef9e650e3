#include "host/fllhost/value.h"

#include "host/fllhost/dates.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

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

Value Value::Date(double dayNumber)
{
    Value result;
    result.kind = Kind::Date;
    result.number = dayNumber;
    return result;
}

Value Value::DateTime(double seconds)
{
    Value result;
    result.kind = Kind::DateTime;
    result.number = seconds;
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
    case Value::Kind::Date:
    case Value::Kind::DateTime:
        return DateValueText(value);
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
    const std::string digits = FixedDecimals(number, decimals);
    return digits.size() >= static_cast<size_t>(width)
               ? digits
               : std::string(static_cast<size_t>(width) - digits.size(), ' ') + digits;
}

// The host keeps 15 significant digits and rounds a half away from zero
// (2.5 shows as 3, 12.5 as 13). printf would round the binary value, and
// an exact half to even (2.5 as 2), so the rounding is done here on the
// 15-digit decimal form of the number.
std::string FixedDecimals(double number, int decimals)
{
    char text[400];
    if (!(std::fabs(number) < 1e15)) {
        std::snprintf(text, sizeof text, "%.*f", decimals, number);
        return text;
    }
    // d.dddddddddddddde[+-]x: the digits and where the point falls.
    std::snprintf(text, sizeof text, "%.14e", std::fabs(number));
    std::string digits;
    const char* c = text;
    for (; *c != 'e'; ++c) {
        if (*c != '.')
            digits += *c;
    }
    const int exponent = std::atoi(c + 1);
    // The digits before the point: exponent + 1 (may be 0 or less).
    int point = exponent + 1;
    if (point < 0) {
        digits.insert(0, static_cast<size_t>(-point), '0');
        point = 0;
    }
    const size_t keep = static_cast<size_t>(point + decimals);
    if (keep < digits.size()) {
        const bool up = digits[keep] >= '5';
        digits.resize(keep);
        if (up) {
            size_t i = keep;
            while (i > 0 && digits[i - 1] == '9')
                digits[--i] = '0';
            if (i == 0) {
                digits.insert(0, 1, '1');
                ++point;
            } else {
                ++digits[i - 1];
            }
        }
    } else {
        digits.append(keep - digits.size(), '0');
    }
    std::string whole = digits.substr(0, static_cast<size_t>(point));
    if (whole.empty())
        whole = "0";
    std::string result = whole;
    if (decimals > 0)
        result += "." + digits.substr(static_cast<size_t>(point));
    if (number < 0 && result.find_first_not_of("0.") != std::string::npos)
        result.insert(0, 1, '-');
    return result;
}

// Text comparison as the host makes it: with SET EXACT OFF "=" is true when
// the left text begins with the right one; "==" (and "=" with SET EXACT ON)
// wants them equal, but for trailing blanks with SET EXACT ON.
int CompareTexts(const std::string& a, const std::string& b, bool exact, bool padded)
{
    if (!exact && b.size() <= a.size() && a.compare(0, b.size(), b) == 0)
        return 0;
    if (padded) {
        const size_t aEnd = a.find_last_not_of(' ') + 1, bEnd = b.find_last_not_of(' ') + 1;
        const int order = a.compare(0, aEnd, b, 0, bEnd);
        return order < 0 ? -1 : order > 0 ? 1 : 0;
    }
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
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
    case Value::Kind::Date:
        return "D";
    case Value::Kind::DateTime:
        return "T";
    case Value::Kind::Object:
        return "O";
    }
    return "U";
}
