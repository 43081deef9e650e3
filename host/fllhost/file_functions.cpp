// Files and their paths, as the host's functions take them: whether a file
// is there (FILE()), paths made full and taken apart (FULLPATH(), ADDBS(),
// JUSTPATH() and the others), and whole files read and written
// (FILETOSTR(), STRTOFILE()).
#include <windows.h>

#include "host/fllhost/builtin_arguments.h"
#include "host/fllhost/builtins.h"
#include "host/fllhost/script_error.h"
#include "host/fllhost/script_files.h"

namespace {

// FULLPATH(name): from the current folder; the empty name gives the folder
// itself, with its backslash.
Value FullPath(const Args& args)
{
    const std::string& name = TextArg(args, 0, "FULLPATH");
    char path[MAX_PATH + 1] = {};
    const DWORD length = GetFullPathNameA(name.empty() ? ".\\" : name.c_str(), sizeof path, path, nullptr);
    return Value::Text(length == 0 || length > sizeof path ? std::string() : std::string(path, length));
}

// FILETOSTR(file): the file's bytes as they are.
Value FileToStr(const Args& args)
{
    const std::string& name = TextArg(args, 0, "FILETOSTR");
    std::string text;
    const std::string problem = ReadScriptFile(name, text);
    if (!problem.empty()) {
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
    HANDLE file = CreateFileA(name.c_str(), append ? FILE_APPEND_DATA : GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              append ? OPEN_ALWAYS : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw ScriptError{kErrorCannotCreateFile, "STRTOFILE() cannot write " + FullPathOf(name) +
                                                    " (Windows error " + std::to_string(GetLastError()) + ")"};
    DWORD written = 0;
    const BOOL wrote = text.empty() || WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    if (!wrote)
        throw ScriptError{kErrorCannotCreateFile, "STRTOFILE() could not write all of " + FullPathOf(name)};
    return Value::Number(static_cast<double>(written));
}

size_t NameStart(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/:");
    return slash == std::string::npos ? 0 : slash + 1;
}

// Where the extension's point is in the file name, or npos.
size_t ExtensionPoint(const std::string& path)
{
    const size_t point = path.rfind('.');
    return point == std::string::npos || point < NameStart(path) ? std::string::npos : point;
}

Value JustPath(const Args& args)
{
    const std::string& path = TextArg(args, 0, "JUSTPATH");
    std::string folder = path.substr(0, NameStart(path));
    if (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/') && folder[folder.size() - 2] != ':')
        folder.pop_back();
    return Value::Text(folder);
}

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
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
        folder += '\\';
    return Value::Text(folder + path.substr(NameStart(path)));
}

const std::vector<Builtin> kFileBuiltins = {
    {"ADDBS", 1, 1, [](const Args& a) {
         std::string path = TextArg(a, 0, "ADDBS");
         if (!path.empty() && path.back() != '\\' && path.back() != '/')
             path += '\\';
         return Value::Text(path);
     }},
    {"FILE", 1, 1, [](const Args& a) {
         const DWORD attributes = GetFileAttributesA(TextArg(a, 0, "FILE").c_str());
         return Value::Logical(attributes != INVALID_FILE_ATTRIBUTES &&
                               (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0);
     }},
    {"FILETOSTR", 1, 1, FileToStr},
    {"FORCEEXT", 2, 2, ForceExt},
    {"FORCEPATH", 2, 2, ForcePath},
    {"FULLPATH", 1, 1, FullPath},
    {"JUSTDRIVE", 1, 1, [](const Args& a) {
         const std::string& path = TextArg(a, 0, "JUSTDRIVE");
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
         return Value::Text(path.substr(start, point == std::string::npos ? std::string::npos : point - start));
     }},
    {"STRTOFILE", 2, 3, StrToFile},
};

}  // namespace

const std::vector<Builtin>& FileBuiltins()
{
    return kFileBuiltins;
}
