// The functions of texts, as the host's own (arguments, results and
// errors): padding, searching, cutting and replacing, case, character
// classes and the words of a text.
#include <algorithm>
#include <string>

#include "host/fllhost/builtin_functions.h"
#include "host/fllhost/builtins.h"
#include "host/fllhost/code_page.h"
#include "host/fllhost/lexer.h"
#include "host/fllhost/script_error.h"

namespace {

// PADL, PADR and PADC: `where` is how much of the padding goes on the left,
// 0 none (PADR), 1 half (PADC), 2 all (PADL).
Value Pad(const Args& args, const char* function, int where)
{
    // A number's display form is filled with blanks on the left, so it is trimmed before its
    // length counts: 5 padded on the left to 3 places with "0" gives "005".
    const std::string text = args[0].IsText() ? args[0].text : Trimmed(Display(args[0]), true, true);
    const size_t width = LengthArg(args, 1, function);
    const std::string fill = args.size() > 2 ? TextArg(args, 2, function) : " ";
    RequireTextFits(static_cast<double>(width), function);
    // Text that is too long is cut, not refused: "abcde" in 3 places is "cde" for PADL and "abc"
    // for the other two.
    if (text.size() >= width)
        return Value::Text(where == 2 ? text.substr(text.size() - width) : text.substr(0, width));
    const size_t padding = width - text.size();
    // An odd blank goes to the right when centering: "ab" in 5 places has 3 to fill, 1 on the left
    // and 2 on the right.
    const size_t left = where == 2 ? padding : where == 1 ? padding / 2 : 0;
    const char c = fill.empty() ? ' ' : fill[0];
    return Value::Text(std::string(left, c) + text + std::string(padding - left, c));
}

// Where `sought` begins in `text` (0-based) the `occurrence`th time,
// counted from the left or from the right; occurrences may overlap.
size_t Find(const std::string& sought, const std::string& text, size_t occurrence, bool fromRight)
{
    // Keeps the subtraction below and the countdown of occurrence from wrapping around zero.
    if (sought.empty() || sought.size() > text.size() || occurrence == 0)
        return std::string::npos;
    size_t at = fromRight ? text.size() - sought.size() : 0;
    for (;;) {
        const size_t found = fromRight ? text.rfind(sought, at) : text.find(sought, at);
        if (found == std::string::npos || --occurrence == 0)
            return found;
        // Going on from found - 1 would wrap to npos here, and rfind would start again from the
        // end of the text.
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

Value PadLeft(const Args& args)
{
    return Pad(args, "PADL", 2);
}

Value PadRight(const Args& args)
{
    return Pad(args, "PADR", 0);
}

Value PadCenter(const Args& args)
{
    return Pad(args, "PADC", 1);
}

Value AtFromLeft(const Args& args)
{
    return At(args, "AT", false);
}

Value AtFromRight(const Args& args)
{
    return At(args, "RAT", true);
}

// Moves on by one character after each find, so overlapping finds count: "aa" is in "aaa" twice.
// An empty sought text counts 0.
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
    // A start outside the text gives empty text, not an error; a length that runs past the end is
    // cut by substr.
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
    // The start is held between 1 and one past the end: for "abc", 0 acts as 1, and 9 acts as 4,
    // which appends the replacement.
    const size_t at = static_cast<size_t>(std::max(1LL, std::min(start, static_cast<long long>(text.size()) + 1))) - 1;
    // Never more than what is left after at, so the size computed below cannot wrap.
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
    const std::string haystack = flags == 1 ? Capitals(text) : text;
    const std::string needle = flags == 1 ? Capitals(sought) : sought;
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

// Pairs characters by position, and those without a partner are dropped: "abc" with sought "abc"
// and replacement "xy" gives "xy". For a character that sought holds twice, the first place
// counts.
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
        c = wordStart ? CapitalOf(c) : SmallLetterOf(c);
        wordStart = c == ' ';
    }
    return Value::Text(text);
}

Value Replicate(const Args& args)
{
    const std::string& text = TextArg(args, 0, "REPLICATE");
    const size_t count = LengthArg(args, 1, "REPLICATE");
    // Multiplied as doubles, since the product could overflow size_t, and checked before any
    // memory is reserved.
    RequireTextFits(static_cast<double>(text.size()) * static_cast<double>(count), "REPLICATE");
    std::string result;
    result.reserve(text.size() * count);
    for (size_t i = 0; i < count; ++i)
        result += text;
    return Value::Text(result);
}

const char kWordDelimiters[] = " \t\r\n";

std::vector<std::string> Words(const Args& args, size_t delimitersAt, const char* function)
{
    const std::string& text = TextArg(args, 0, function);
    const std::string delimiters =
        args.size() > delimitersAt ? TextArg(args, delimitersAt, function) : std::string(kWordDelimiters);
    std::vector<std::string> words;
    size_t at = text.find_first_not_of(delimiters);
    while (at != std::string::npos) {
        const size_t end = text.find_first_of(delimiters, at);
        words.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? end : text.find_first_not_of(delimiters, end);
    }
    return words;
}

Value GetWordCount(const Args& args)
{
    return Value::Number(static_cast<double>(Words(args, 1, "GETWORDCOUNT").size()));
}

Value GetWordNum(const Args& args)
{
    const std::vector<std::string> words = Words(args, 2, "GETWORDNUM");
    const long long n = WholeArg(args, 1, "GETWORDNUM");
    return Value::Text(n >= 1 && static_cast<size_t>(n) <= words.size() ? words[static_cast<size_t>(n - 1)] : "");
}

// STREXTRACT(text, begin [, end [, occurrence [, flags]]]): flags 1 finds
// the delimiters in any case, 2 lets the end delimiter be missing, 4 keeps
// the delimiters in the result.
Value StrExtract(const Args& args)
{
    const std::string& text = TextArg(args, 0, "STREXTRACT");
    const std::string& begin = TextArg(args, 1, "STREXTRACT");
    const std::string end = args.size() > 2 ? TextArg(args, 2, "STREXTRACT") : std::string();
    const long long occurrence = args.size() > 3 ? WholeArg(args, 3, "STREXTRACT") : 1;
    const long long flags = args.size() > 4 ? WholeArg(args, 4, "STREXTRACT") : 0;
    if (occurrence < 1)
        throw ScriptError{kErrorBadArgument, ArgumentName(3, "STREXTRACT") + " must be 1 or more"};
    const bool anyCase = (flags & 1) != 0;
    const std::string haystack = anyCase ? Capitals(text) : text;
    const std::string open = anyCase ? Capitals(begin) : begin;
    const std::string close = anyCase ? Capitals(end) : end;
    size_t start = 0;
    if (!open.empty()) {
        size_t at = std::string::npos;
        size_t from = 0;
        for (long long i = 0; i < occurrence; ++i) {
            at = haystack.find(open, from);
            if (at == std::string::npos)
                return Value::Text("");
            from = at + open.size();
        }
        start = at + open.size();
    }
    size_t stop = close.empty() ? text.size() : haystack.find(close, start);
    if (stop == std::string::npos) {
        if ((flags & 2) == 0)
            return Value::Text("");
        stop = text.size();
    }
    if ((flags & 4) != 0) {
        const size_t from = start - open.size();
        const size_t to = std::min(text.size(), stop + (stop < text.size() ? close.size() : 0));
        return Value::Text(text.substr(from, to - from));
    }
    return Value::Text(text.substr(start, stop - start));
}

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

Value CharacterClass(const Args& args, const char* function, bool (*test)(unsigned char))
{
    const std::string& text = TextArg(args, 0, function);
    return Value::Logical(!text.empty() && test(static_cast<unsigned char>(text[0])));
}

const std::vector<Builtin> kTextBuiltins = {
    {"ALLTRIM", 1, 1, [](const Args& a) { return Value::Text(Trimmed(TextArg(a, 0, "ALLTRIM"), true, true)); }},
    {"ASC", 1, 1, [](const Args& a) {
         const std::string& text = TextArg(a, 0, "ASC");
         return Value::Number(text.empty() ? 0 : static_cast<unsigned char>(text[0]));
     }},
    {"AT", 2, 3, AtFromLeft},
    {"CHR", 1, 1, [](const Args& a) {
         const size_t code = CountArg(a, 0, "CHR");
         if (code > 255)
             throw ScriptError{kErrorBadArgument, ArgumentName(0, "CHR") + " must be from 0 to 255"};
         return Value::Text(std::string(1, static_cast<char>(code)));
     }},
    {"CHRTRAN", 3, 3, ChrTran},
    {"GETWORDCOUNT", 1, 2, GetWordCount},
    {"GETWORDNUM", 2, 3, GetWordNum},
    {"ISALPHA", 1, 1, [](const Args& a) { return CharacterClass(a, "ISALPHA", IsLetter); }},
    {"ISDIGIT", 1, 1, [](const Args& a) { return CharacterClass(a, "ISDIGIT", IsDigit); }},
    {"ISLOWER", 1, 1, [](const Args& a) { return CharacterClass(a, "ISLOWER", IsSmallLetter); }},
    {"ISUPPER", 1, 1, [](const Args& a) { return CharacterClass(a, "ISUPPER", IsCapital); }},
    {"LEFT", 2, 2, [](const Args& a) {
         return Value::Text(TextArg(a, 0, "LEFT").substr(0, LengthArg(a, 1, "LEFT")));
     }},
    {"LEN", 1, 1, [](const Args& a) { return Value::Number(static_cast<double>(TextArg(a, 0, "LEN").size())); }},
    {"LOWER", 1, 1, [](const Args& a) { return Value::Text(SmallLetters(TextArg(a, 0, "LOWER"))); }},
    {"LTRIM", 1, 1, [](const Args& a) { return Value::Text(Trimmed(TextArg(a, 0, "LTRIM"), true, false)); }},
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
    {"RTRIM", 1, 1, [](const Args& a) { return Value::Text(Trimmed(TextArg(a, 0, "RTRIM"), false, true)); }},
    {"SPACE", 1, 1, [](const Args& a) {
         const size_t count = LengthArg(a, 0, "SPACE");
         RequireTextFits(static_cast<double>(count), "SPACE");
         return Value::Text(std::string(count, ' '));
     }},
    {"STREXTRACT", 2, 5, StrExtract},
    {"STRTRAN", 2, 6, StrTran},
    {"STUFF", 4, 4, Stuff},
    {"SUBSTR", 2, 3, Substr},
    {"TRIM", 1, 1, [](const Args& a) { return Value::Text(Trimmed(TextArg(a, 0, "TRIM"), false, true)); }},
    {"UPPER", 1, 1, [](const Args& a) { return Value::Text(Capitals(TextArg(a, 0, "UPPER"))); }},
};

}  // namespace

const std::vector<Builtin>& TextBuiltins()
{
    return kTextBuiltins;
}
