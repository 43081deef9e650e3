// The functions of the system around the script: SYS() and the numbers
// fllhost has of it, the current folder (CURDIR(), SYS(5), SYS(2003),
// which follow SET DEFAULT), the host's own folder (HOME()), the running
// program's file (SYS(16)), the host's and Windows' versions (VERSION(),
// OS()) and the environment (GETENV()).
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "host/fllhost/builtin_arguments.h"
#include "host/fllhost/builtins.h"
#include "host/fllhost/host_functions.h"
#include "host/fllhost/interpreter.h"
#include "host/fllhost/left_out.h"
#include "host/fllhost/script_files.h"
#include "trovane_version.h"

namespace {

// The current folder's drive and its path on that drive; a UNC folder
// (\\server\share\path) has its server and share for a drive.
void SplitFolder(std::string& drive, std::string& path)
{
    const std::string folder = CurrentFolder();
    size_t cut = 0;
    if (folder.size() >= 2 && folder[1] == ':') {
        cut = 2;
    } else if (folder.compare(0, 2, "\\\\") == 0) {
        const size_t share = folder.find('\\', 2);
        cut = share == std::string::npos ? folder.size() : folder.find('\\', share + 1);
        if (cut == std::string::npos)
            cut = folder.size();
    }
    drive = folder.substr(0, cut);
    path = folder.substr(cut);
    if (path.empty())
        path = "\\";
}

// SYS(5): the current drive ("C:").
Value CurrentDrive()
{
    std::string drive, path;
    SplitFolder(drive, path);
    return Value::Text(drive);
}

// SYS(2003): the current folder without its drive, with no backslash at
// its end but for the root ("\", "\work\app").
Value CurrentPath()
{
    std::string drive, path;
    SplitFolder(drive, path);
    if (path.size() > 1 && path.back() == '\\')
        path.pop_back();
    return Value::Text(path);
}

// SYS(2015): a name no other call in this run gives, "_" and nine letters
// and digits made from the time (base 36 of the milliseconds since 2000),
// so that the names sort in the order they were made, as the host's do.
Value UniqueName()
{
    static ULONGLONG last;
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const ULONGLONG ticks = (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    const ULONGLONG since2000 = 125911584000000000ULL;  // 2000-01-01 in FILETIME ticks
    ULONGLONG count = ticks > since2000 ? (ticks - since2000) / 10000 : 0;
    if (count <= last)
        count = last + 1;
    last = count;
    std::string name(10, '0');
    name[0] = '_';
    for (size_t i = 9; i >= 1 && count != 0; --i, count /= 36)
        name[i] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[count % 36];
    return Value::Text(name);
}

// SYS(2023): the temporary folder, without its backslash.
Value TemporaryFolder()
{
    char path[MAX_PATH + 1] = {};
    DWORD length = GetTempPathA(sizeof path, path);
    std::string folder(path, length > sizeof path ? 0 : length);
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    return Value::Text(folder);
}

// The numbers of SYS() that fllhost has; 16 needs the interpreter.
const struct {
    int number;
    Value (*run)();
} kSysNumbers[] = {{5, CurrentDrive}, {16, nullptr}, {2003, CurrentPath}, {2015, UniqueName}, {2023, TemporaryFolder}};

std::string KnownSysNumbers()
{
    std::string list;
    const size_t count = sizeof kSysNumbers / sizeof kSysNumbers[0];
    for (size_t i = 0; i < count; ++i)
        list += std::string(i == 0 ? "" : i + 1 == count ? " and " : ", ") + "SYS(" +
                std::to_string(kSysNumbers[i].number) + ")";
    return list;
}

// CURDIR(): the current folder without its drive, with its backslash.
Value CurDir(const Args&)
{
    std::string drive, path;
    SplitFolder(drive, path);
    if (path.back() != '\\')
        path += '\\';
    return Value::Text(path);
}

// HOME(): the host's own folder, with its backslash; here the folder of
// fllhost.exe, where the build puts the libraries.
Value Home(const Args&)
{
    return Value::Text(DirectoryOf(ExecutablePath()));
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
    version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    GetVersionExA(&version);
#pragma GCC diagnostic pop
    char text[40];
    std::snprintf(text, sizeof text, "Windows %lu.%02lu", static_cast<unsigned long>(version.dwMajorVersion),
                  static_cast<unsigned long>(version.dwMinorVersion));
    return Value::Text(text);
}

}  // namespace

const std::vector<Builtin>& SystemBuiltins()
{
    static const std::vector<Builtin> table = {
        {"CURDIR", 0, 0, CurDir},
        {"GETENV", 1, 1, [](const Args& a) {
             const char* value = std::getenv(TextArg(a, 0, "GETENV").c_str());
             return Value::Text(value == nullptr ? "" : value);
         }},
        {"HOME", 0, 1, Home},
        {"OS", 0, 1, Os},
        {"SYS", 1, 1, &Interpreter::SysFunction},
        {"VERSION", 0, 1, Version},
    };
    return table;
}

Value Interpreter::SysFunction(const Expr&, const Args& arguments)
{
    const double number = NumberArg(arguments, 0, "SYS");
    if (number == 16)
        return RunningProgram();
    for (const auto& known : kSysNumbers) {
        if (number == known.number)
            return known.run();
    }
    const std::string which = "SYS(" + Trimmed(Display(arguments[0]), true, false) + ")";
    if (IsHostSysNumber(number))
        throw ScriptError{kErrorNotAvailable, LeftOutMessage(which) + "; fllhost has " + KnownSysNumbers()};
    throw ScriptError{kErrorBadArgument, which + " is no function of the host's SYS(); fllhost has " +
                                             KnownSysNumbers()};
}

Value Interpreter::RunningProgram() const
{
    const Frame& frame = frames_.back();
    for (const auto* list : {&runningFiles_, &programs_, &procedureFiles_}) {
        for (const std::shared_ptr<Program>& program : *list) {
            if (program->origin != frame.origin)
                continue;
            const std::string file = FullPathOf(program->directory + program->origin);
            return Value::Text(frame.procedure.empty() ? file : "PROCEDURE " + frame.procedure + " " + file);
        }
    }
    return Value::Text("");
}
