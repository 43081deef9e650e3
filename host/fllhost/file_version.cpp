/*
 * Reads the fixed part of a file's version resource through the Windows version API and writes its
 * four numbers with dots; a failure at any step gives an empty text.
 */
#include "host/fllhost/file_version.h"

#include <windows.h>

#include <cstdio>
#include <vector>

std::string FileVersionOf(const std::string& path)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    if (size == 0)
        return std::string();
    std::vector<char> data(size);
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    if (!GetFileVersionInfoA(path.c_str(), 0, size, data.data()) ||
        !VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&info), &length) ||
        info == nullptr || length < sizeof *info)
        return std::string();
    char text[64];
    // Each DWORD holds two 16-bit numbers, high half first: 0x00010002 gives "1.2".
    std::snprintf(text, sizeof text, "%lu.%lu.%lu.%lu", info->dwFileVersionMS >> 16,
                  info->dwFileVersionMS & 0xFFFF, info->dwFileVersionLS >> 16,
                  info->dwFileVersionLS & 0xFFFF);
    return text;
}
