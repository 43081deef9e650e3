/*
 * Reads files whole, takes paths apart and searches folders, using the ANSI calls of Windows.
 * FindFile makes each candidate a full path and tests it with IsFile; the list of paths it tried
 * is what LookedFor turns into words. Relative names depend on the process's current folder, which
 * ChangeCurrentFolder alters for everything here.
 */
#include "host/fllhost/script_files.h"
#include "host/fllhost/script_error.h"

#include <windows.h>

#include <algorithm>

std::string ReadScriptFile(const std::string& path, std::string& text)
{
    // The attributes are asked for first because CreateFileA refuses a folder with "access
    // denied", which would be reported as a permission problem.
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
            error == ERROR_INVALID_NAME)
            return "no such file";
        if (error == ERROR_ACCESS_DENIED)
            return "permission denied";
        return "Windows error " + std::to_string(error);
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return "it is a folder, not a script";
    // Other readers may have the file open at the same time; a program that has it open for
    // writing makes this fail with a sharing violation.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION)
            return error == ERROR_ACCESS_DENIED ? "permission denied" : "another program has it open";
        return "Windows error " + std::to_string(error);
    }
    // Until here a failure leaves the caller's text untouched. A read that fails later leaves the
    // part read so far in it, so the answer must be checked before the text is used.
    text.clear();
    char buffer[65536];
    std::string problem;
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
            problem = "Windows error " + std::to_string(GetLastError());
            break;
        }
        if (got == 0)
            break;
        text.append(buffer, got);
    }
    // The error number was taken before this call, which could replace it.
    CloseHandle(file);
    return problem;
}

bool ReadWholeFile(const std::string& path, std::string& text)
{
    // An empty file counts as read: the problem text decides, not the length of what was read.
    return ReadScriptFile(path, text).empty();
}

std::string FileNameOf(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithExtension(const std::string& name, const char* extension)
{
    // Only the file name is searched for a dot, so "lib.v2\main" still becomes "lib.v2\main.prg".
    return FileNameOf(name).find('.') == std::string::npos ? name + extension : name;
}

std::string DirectoryOf(const std::string& path)
{
    // The closing slash stays, so this and FileNameOf joined give the path again.
    return path.substr(0, path.size() - FileNameOf(path).size());
}

bool IsFile(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string CurrentFolder()
{
    char folder[MAX_PATH + 1] = {};
    const DWORD length = GetCurrentDirectoryA(sizeof folder, folder);
    // When the buffer is too small, Windows answers the size it needs, which is larger than the
    // buffer; that is treated as a failure.
    return length == 0 || length > sizeof folder ? std::string() : std::string(folder, length);
}

std::string StartFolder()
{
    // Set once, by the first call, and the same from then on.
    static const std::string startFolder = CurrentFolder();
    return startFolder;
}

bool ChangeCurrentFolder(const std::string& folder)
{
    // Called for its effect: it must note the folder before the change below.
    StartFolder();
    return !folder.empty() && SetCurrentDirectoryA(folder.c_str());
}

std::string FullPathOf(const std::string& path)
{
    char full[MAX_PATH + 1] = {};
    const DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    return length == 0 || length > sizeof full ? path : std::string(full, length);
}

std::string ExecutablePath()
{
    char path[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path, length > MAX_PATH ? 0 : length);
}

bool IsAbsolutePath(const std::string& path)
{
    // A drive letter is enough: "C:x.prg" counts as absolute although Windows resolves it from
    // that drive's current folder.
    return (path.size() >= 2 && path[1] == ':') || (!path.empty() && (path[0] == '\\' || path[0] == '/'));
}

std::string FindFile(const std::string& name, const std::vector<std::string>& folders,
                     std::vector<std::string>& tried)
{
    tried.clear();
    tried.push_back(FullPathOf(name));
    if (IsFile(tried.back()))
        return tried.back();
    if (IsAbsolutePath(name))
        return std::string();
    for (const std::string& folder : folders) {
        const bool ends = !folder.empty() && (folder.back() == '\\' || folder.back() == '/');
        const std::string candidate = FullPathOf(folder + (ends ? "" : "\\") + name);
        // A folder that leads to a path already tried is passed over, so the message does not name
        // it twice.
        if (std::find(tried.begin(), tried.end(), candidate) != tried.end())
            continue;
        tried.push_back(candidate);
        if (IsFile(candidate))
            return candidate;
    }
    return std::string();
}

std::string LookedFor(const std::vector<std::string>& tried)
{
    std::string looked;
    // Gives "A", "A and B" or "A, B and C".
    for (size_t i = 0; i < tried.size(); ++i)
        looked += (i == 0 ? "" : i + 1 == tried.size() ? " and " : ", ") + tried[i];
    return "fllhost looked for " + looked;
}
