// A profile file of a test's own.
#pragma once

#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>

// A file name in the temporary directory that no other test uses; the file
// is deleted when the test ends, whatever it wrote.
class TemporaryIniFile {
public:
    explicit TemporaryIniFile(const std::string& stem = "trovane profile")
    {
        static unsigned counter = 0;
        char directory[MAX_PATH];
        GetTempPathA(sizeof directory, directory);
        path_ = std::string(directory) + stem + " " + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(++counter) + ".ini";
        DeleteFileA(path_.c_str());
    }
    ~TemporaryIniFile() { DeleteFileA(path_.c_str()); }
    TemporaryIniFile(const TemporaryIniFile&) = delete;
    TemporaryIniFile& operator=(const TemporaryIniFile&) = delete;

    const std::string& path() const { return path_; }
    bool Exists() const { return GetFileAttributesA(path_.c_str()) != INVALID_FILE_ATTRIBUTES; }
    std::string Bytes() const
    {
        std::ifstream in(path_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string path_;
};
