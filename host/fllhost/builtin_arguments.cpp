/*
 * Turns the values a script passed into the C++ types that the built-in function bodies work with,
 * or throws a ScriptError that names the function and the argument. The checks build on one
 * another: CountArg and LengthArg go through WholeArg, which like Bits32 goes through NumberArg.
 * The argument readers do not check that argument i exists, so a body must test args.size() before
 * it asks for an optional one.
 */
#include "host/fllhost/builtin_arguments.h"

#include <algorithm>
#include <cmath>

#include "host/fllhost/builtins.h"
#include "host/fllhost/script_error.h"

void RequireTextFits(double length, const char* function)
{
    // The length comes as a double, so a product of two sizes can be tested without wrapping; a
    // text of exactly kLongestText still passes.
    if (length > static_cast<double>(kLongestText))
        throw ScriptError{kErrorTextTooLong,
                          std::string(function == nullptr ? "the text" : std::string(function) + "()'s result") +
                              " would be longer than the longest text, " + std::to_string(kLongestText) +
                              " characters"};
}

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
    // The clamp comes before the cast, because casting a double outside the target's range is
    // undefined; 1e300 gives 2147483647.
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
    // The negated comparison sends NaN to 0 as well; the bound lies just under 2^63, where the
    // cast becomes undefined.
    if (!(std::fabs(value) < 9.2e18))
        return 0;
    return static_cast<int64_t>(value);
}

uint32_t Bits32(const Args& args, size_t i, const char* function)
{
    // Going through 64 bits lets numbers wrap: -1 becomes 0xFFFFFFFF and 4294967296 becomes 0.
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
