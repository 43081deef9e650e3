// Built-in functions of texts, numbers, files and the host itself, each as
// the host's own (arguments, results and errors): the words of a text,
// character classes, RGB() and the rounding of numbers, MESSAGEBOX(),
// reading and writing whole files and taking paths apart, VERSION(), OS()
// and INKEY().
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/fllhost/builtin_arguments.h"
#include "host/fllhost/builtin_functions.h"
#include "host/fllhost/builtins.h"
#include "host/fllhost/lexer.h"
#include "host/fllhost/output.h"
#include "host/fllhost/script_error.h"
#include "host/fllhost/script_files.h"
#include "host/fllhost/settings.h"
#include "trovane_version.h"

namespace {

const char kWordDelimiters[] = " \t\r\n";

// Splits the first argument into words, at the delimiters in the argument at delimitersAt or else
// at white space. Each character of the delimiters counts by itself, and a run of them separates
// once: "a,,b" with "," gives two words, and delimiters at either end add no empty word. An empty
// delimiter text gives the whole text as one word.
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
        // Skipping the whole run of delimiters here is what keeps empty words out; npos ends the
        // loop.
        at = end == std::string::npos ? end : text.find_first_not_of(delimiters, end);
    }
    return words;
}

Value GetWordCount(const Args& args)
{
    return Value::Number(static_cast<double>(Words(args, 1, "GETWORDCOUNT").size()));
}

// The word number counts from 1, and the delimiters are the third argument here, where
// GETWORDCOUNT has them second. A number below 1 or past the last word gives an empty text, not an
// error.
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
    // The search runs on upper-case copies, but the result is cut from the original text by the
    // positions found. That holds only while Upper keeps the length of a text.
    const bool anyCase = (flags & 1) != 0;
    const std::string haystack = anyCase ? Upper(text) : text;
    const std::string open = anyCase ? Upper(begin) : begin;
    const std::string close = anyCase ? Upper(end) : end;
    size_t start = 0;
    // An empty begin delimiter means from the start of the text; the occurrence then plays no
    // part.
    if (!open.empty()) {
        size_t at = std::string::npos;
        size_t from = 0;
        // With text "<a><b>", begin "<" and occurrence 2, the first pass finds 0 and goes on from
        // 1, the second finds 3, so start becomes 4. Too few occurrences give an empty text.
        for (long long i = 0; i < occurrence; ++i) {
            at = haystack.find(open, from);
            if (at == std::string::npos)
                return Value::Text("");
            // Going on behind the whole match keeps overlapping delimiters from being counted
            // twice.
            from = at + open.size();
        }
        start = at + open.size();
    }
    // The end is looked for only from start on, so one before the begin delimiter does not count.
    // In "<a><b>" with start 4, ">" is found at 5 and the result is "b". An empty end delimiter
    // takes the rest of the text.
    size_t stop = close.empty() ? text.size() : haystack.find(close, start);
    if (stop == std::string::npos) {
        if ((flags & 2) == 0)
            return Value::Text("");
        stop = text.size();
    }
    if ((flags & 4) != 0) {
        const size_t from = start - open.size();
        // stop equals the text's size only when no end delimiter was matched, and then none is
        // added. In the example, from is 3 and to is 6, which gives "<b>".
        const size_t to = std::min(text.size(), stop + (stop < text.size() ? close.size() : 0));
        return Value::Text(text.substr(from, to - from));
    }
    return Value::Text(text.substr(start, stop - start));
}

// Tests the first character only; an empty text gives .F. The cast matters: the C character tests
// are defined for unsigned char values, and a byte above 127 could otherwise arrive as a negative
// number.
Value CharacterClass(const Args& args, const char* function, int (*test)(int))
{
    const std::string& text = TextArg(args, 0, function);
    return Value::Logical(!text.empty() && test(static_cast<unsigned char>(text[0])) != 0);
}

// The first channel is the lowest byte: RGB(255, 128, 0) is 255 + 128 * 256 = 33023. Fractions are
// cut off before the range is checked, so 255.9 passes as 255.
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
    // The result carries the larger of the decimals set for the session and those of the argument.
    return Value::Number(std::sqrt(number), 10, std::max(Settings().decimals, args[0].decimals));
}

// MESSAGEBOX(text [, type [, title [, timeout]]]): printed, and answered
// as if its first button were chosen.
Value MessageBoxFunction(const Args& args)
{
    const std::string text = args[0].IsText() ? args[0].text : Trimmed(Display(args[0]), true, true);
    const long long type = args.size() > 1 ? WholeArg(args, 1, "MESSAGEBOX") : 0;
    const std::string title = args.size() > 2 ? TextArg(args, 2, "MESSAGEBOX") : "Microsoft Visual FoxPro";
    // The timeout is read as a number, but its value is not used: nothing here waits.
    if (args.size() > 3)
        NumberArg(args, 3, "MESSAGEBOX");
    // The buttons of each type, the first one's answer and name.
    static const struct {
        int answer;
        const char* button;
    } kFirstButtons[] = {{1, "OK"}, {1, "OK"}, {3, "Abort"}, {6, "Yes"}, {6, "Yes"}, {4, "Retry"}, {2, "Cancel"}};
    // The low four bits choose the buttons; higher bits, such as the icon's, change nothing. Type
    // 36 is 32 + 4, so buttons is 4 and the answer is 6, "Yes". The check below must come before
    // the table is indexed, since it has rows for 0 to 6 only.
    const long long buttons = type & 15;
    if (type < 0 || buttons > 6)
        throw ScriptError{kErrorBadArgument, ArgumentName(1, "MESSAGEBOX") + " names no buttons the host has"};
    ScriptOutput().Message("[MESSAGEBOX \"" + title + "\"] " + text + " -> " + kFirstButtons[buttons].button);
    return Value::Number(kFirstButtons[buttons].answer);
}

// FILETOSTR(file): the file's bytes as they are.
Value FileToStr(const Args& args)
{
    const std::string& name = TextArg(args, 0, "FILETOSTR");
    std::string text;
    const std::string problem = ReadScriptFile(name, text);
    if (!problem.empty()) {
        // This compares the wording of ReadScriptFile's message. If that text changes there, a
        // missing file is reported as access denied instead.
        if (problem == "no such file")
            throw ScriptError{kErrorNotFound, LookedFor({FullPathOf(name)}), name};
        throw ScriptError{kErrorAccessDenied, "FILETOSTR() cannot read " + FullPathOf(name) + ": " + problem};
    }
    RequireTextFits(static_cast<double>(text.size()), "FILETOSTR");
    return Value::Text(text);
}

// STRTOFILE(text, file [, additive]): the bytes written. `additive` is .T.
// or 1 to append; 0 or .F. replaces the file.
Value StrToFile(const Args& args)
{
    const std::string& text = TextArg(args, 0, "STRTOFILE");
    const std::string& name = TextArg(args, 1, "STRTOFILE");
    bool append = false;
    if (args.size() > 2) {
        // A logical is taken directly, because WholeArg is for numbers.
        if (args[2].IsLogical()) {
            append = args[2].logical;
        } else {
            const long long flags = WholeArg(args, 2, "STRTOFILE");
            if (flags != 0 && flags != 1)
                throw ScriptError{kErrorBadArgument, "STRTOFILE() flags 2 and 4 (a Unicode byte-order mark) "
                                                     "are not part of fllhost's language"};
            append = flags == 1;
        }
    }
    // FILE_APPEND_DATA without general write access makes Windows put the bytes at the file's end,
    // so no seek is needed. OPEN_ALWAYS keeps what is there or creates the file; CREATE_ALWAYS
    // empties an existing one. Others may read the file meanwhile but not write to it.
    HANDLE file = CreateFileA(name.c_str(), append ? FILE_APPEND_DATA : GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              append ? OPEN_ALWAYS : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw ScriptError{kErrorCannotCreateFile, "STRTOFILE() cannot write " + FullPathOf(name) +
                                                    " (Windows error " + std::to_string(GetLastError()) + ")"};
    DWORD written = 0;
    // An empty text skips the write and counts as success: the file has still been created or
    // emptied, and the result is 0.
    const BOOL wrote = text.empty() || WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    // Closed before the check, so that the error thrown below leaves no open handle.
    CloseHandle(file);
    if (!wrote)
        throw ScriptError{kErrorCannotCreateFile, "STRTOFILE() could not write all of " + FullPathOf(name)};
    return Value::Number(static_cast<double>(written));
}

// Where the file name begins: behind the last backslash, slash or colon, so "C:x.txt" gives 2.
// Without any it is 0; for a path that ends in one it is the path's length, and the name is empty.
size_t NameStart(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/:");
    return slash == std::string::npos ? 0 : slash + 1;
}

// Where the extension's point is in the file name, or npos.
size_t ExtensionPoint(const std::string& path)
{
    // A point in a folder's name is no extension: in "a.b\c" the point is at 1 and the name starts
    // at 4, so the answer is npos.
    const size_t point = path.rfind('.');
    return point == std::string::npos || point < NameStart(path) ? std::string::npos : point;
}

// Drops the separator at the end, except where it is the root: "C:\a\b.txt" gives "C:\a", but
// "C:\b.txt" gives "C:\", as "C:" alone would mean the drive's current folder.
Value JustPath(const Args& args)
{
    const std::string& path = TextArg(args, 0, "JUSTPATH");
    std::string folder = path.substr(0, NameStart(path));
    if (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/') && folder[folder.size() - 2] != ':')
        folder.pop_back();
    return Value::Text(folder);
}

// The extension may come with or without its point. An empty one removes the old extension
// together with the point.
Value ForceExt(const Args& args)
{
    const std::string& path = TextArg(args, 0, "FORCEEXT");
    std::string extension = TextArg(args, 1, "FORCEEXT");
    if (!extension.empty() && extension[0] == '.')
        extension.erase(0, 1);
    const size_t point = ExtensionPoint(path);
    const std::string stem = point == std::string::npos ? path : path.substr(0, point);
    return Value::Text(extension.empty() ? stem : stem + "." + extension);
}

Value ForcePath(const Args& args)
{
    const std::string& path = TextArg(args, 0, "FORCEPATH");
    std::string folder = TextArg(args, 1, "FORCEPATH");
    // An empty folder gets no separator, which would turn the bare name into a path from the root.
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
        folder += '\\';
    return Value::Text(folder + path.substr(NameStart(path)));
}

// VERSION([n]): the host's answers for Visual FoxPro 9 SP2's run time,
// which fllhost stands in for.
Value Version(const Args& args)
{
    const long long which = args.empty() ? 0 : WholeArg(args, 0, "VERSION");
    switch (which) {
    case 0:
        return Value::Text("Visual FoxPro 09.00.0000.7423 for Windows");
    case 1:
        // Where the host names its build and product, fllhost names itself,
        // so that a report of the self-test says which host ran it.
        return Value::Text(std::string("Visual FoxPro 09.00.0000.7423 for Windows [fllhost ") +
                           TROVANE_VERSION_TEXT + "]");
    case 2:
        return Value::Number(0);  // the run time, not the development edition
    case 3:
        return Value::Text("00");  // English
    case 4:
        return Value::Text("09.00.0000.7423");
    case 5:
        return Value::Number(900);
    default:
        throw ScriptError{kErrorBadArgument, "VERSION() takes 0 to 5 here"};
    }
}

// OS([1]): "Windows 6.01", the Windows version as GetVersionEx answers it.
Value Os(const Args& args)
{
    if (!args.empty() && WholeArg(args, 0, "OS") > 1)
        throw ScriptError{kErrorBadArgument, "OS() takes no argument or 1 here"};
    OSVERSIONINFOA version = {};
    // GetVersionEx needs the size filled in before the call; it fails without it.
    version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    GetVersionExA(&version);
#pragma GCC diagnostic pop
    // Two 32-bit numbers have at most 10 digits each, so the text takes 30 bytes at most with its
    // terminating zero.
    char text[40];
    // The minor version has at least two digits: 10 and 0 give "Windows 10.00".
    std::snprintf(text, sizeof text, "Windows %lu.%02lu", static_cast<unsigned long>(version.dwMajorVersion),
                  static_cast<unsigned long>(version.dwMinorVersion));
    return Value::Text(text);
}

// Each row gives the name, the fewest and the most arguments, and the function. Functions such as
// MessageBoxFunction read args[0] without looking at the count, so they depend on the numbers
// here.
const std::vector<Builtin> kMoreBuiltins = {
    {"ASC", 1, 1, [](const Args& a) {
         const std::string& text = TextArg(a, 0, "ASC");
         // Through unsigned char a byte above 127 gives 128 to 255, not a negative number. An
         // empty text gives 0.
         return Value::Number(text.empty() ? 0 : static_cast<unsigned char>(text[0]));
     }},
    {"CAST", 2, 4, Cast},
    {"CEILING", 1, 1, [](const Args& a) { return Value::Number(std::ceil(NumberArg(a, 0, "CEILING"))); }},
    // EVL(a, b): b when a is empty or .NULL., else a.
    {"EVL", 2, 2, [](const Args& a) { return a[0].IsNull() || IsEmpty(a[0]) ? a[1] : a[0]; }, Takes::NullToo},
    {"FILETOSTR", 1, 1, FileToStr},
    {"FLOOR", 1, 1, [](const Args& a) { return Value::Number(std::floor(NumberArg(a, 0, "FLOOR"))); }},
    {"FORCEEXT", 2, 2, ForceExt},
    {"FORCEPATH", 2, 2, ForcePath},
    {"GETWORDCOUNT", 1, 2, GetWordCount},
    {"GETWORDNUM", 2, 3, GetWordNum},
    {"INKEY", 0, 2, [](const Args&) { return Value::Number(0); }},
    {"ISALPHA", 1, 1, [](const Args& a) { return CharacterClass(a, "ISALPHA", isalpha); }},
    {"ISDIGIT", 1, 1, [](const Args& a) { return CharacterClass(a, "ISDIGIT", isdigit); }},
    {"ISLOWER", 1, 1, [](const Args& a) { return CharacterClass(a, "ISLOWER", islower); }},
    {"ISUPPER", 1, 1, [](const Args& a) { return CharacterClass(a, "ISUPPER", isupper); }},
    {"JUSTDRIVE", 1, 1, [](const Args& a) {
         const std::string& path = TextArg(a, 0, "JUSTDRIVE");
         // The size is tested first, so a path of one character is not read past its end. A path
         // without a drive gives an empty text.
         return Value::Text(path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : "");
     }},
    {"JUSTEXT", 1, 1, [](const Args& a) {
         const std::string& path = TextArg(a, 0, "JUSTEXT");
         const size_t point = ExtensionPoint(path);
         return Value::Text(point == std::string::npos ? "" : path.substr(point + 1));
     }},
    {"JUSTFNAME", 1, 1, [](const Args& a) {
         const std::string& path = TextArg(a, 0, "JUSTFNAME");
         return Value::Text(path.substr(NameStart(path)));
     }},
    {"JUSTPATH", 1, 1, JustPath},
    {"JUSTSTEM", 1, 1, [](const Args& a) {
         const std::string& path = TextArg(a, 0, "JUSTSTEM");
         const size_t start = NameStart(path), point = ExtensionPoint(path);
         // Only the last point ends the stem: "C:\a.b.txt" has start 3 and point 6, which gives
         // "a.b".
         return Value::Text(path.substr(start, point == std::string::npos ? std::string::npos : point - start));
     }},
    {"MESSAGEBOX", 1, 4, MessageBoxFunction},
    {"OS", 0, 1, Os},
    {"RGB", 3, 3, Rgb},
    {"SIGN", 1, 1, [](const Args& a) {
         const double number = NumberArg(a, 0, "SIGN");
         return Value::Number(number > 0 ? 1 : number < 0 ? -1 : 0);
     }},
    {"SQRT", 1, 1, Sqrt},
    {"STREXTRACT", 2, 5, StrExtract},
    {"STRTOFILE", 2, 3, StrToFile},
    {"VERSION", 0, 1, Version},
};

}  // namespace

// The table is filled while the program starts, so code that runs in another source file's static
// initialisation must not count on it yet.
const std::vector<Builtin>& MoreBuiltins()
{
    return kMoreBuiltins;
}
