// Reading the files a script names (#INCLUDE headers, SET PROCEDURE files)
// and taking their paths apart.
#pragma once

#include <string>

// The whole file, bytes as they are; false when it is missing, a
// directory, or cannot be read.
bool ReadWholeFile(const std::string& path, std::string& text);

// "dir\name.prg" gives "name.prg" and "dir\"; a bare name gives itself
// and "".
std::string FileNameOf(const std::string& path);
std::string DirectoryOf(const std::string& path);
