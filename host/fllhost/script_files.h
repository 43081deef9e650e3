// Reading the files a script names (#INCLUDE headers, SET PROCEDURE files)
// and taking their paths apart.
#pragma once

#include <string>

// Reads the whole file, bytes as they are; on failure answers why, in the
// words a user knows from the shell ("no such file", "permission denied",
// "it is a folder, not a script"), and "" on success.
std::string ReadScriptFile(const std::string& path, std::string& text);

// The same, answering only whether it could be read.
bool ReadWholeFile(const std::string& path, std::string& text);

// "dir\name.prg" gives "name.prg" and "dir\"; a bare name gives itself
// and "".
std::string FileNameOf(const std::string& path);
std::string DirectoryOf(const std::string& path);
