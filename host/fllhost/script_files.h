// Reading the files a script names (#INCLUDE headers, SET PROCEDURE files)
// and taking their paths apart.
#pragma once

#include <string>
#include <vector>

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
// The name with `extension` (".prg", ".fll") added when its file name has
// none, as the host completes the names of the files it opens.
std::string WithExtension(const std::string& name, const char* extension);

// A file (not a folder) is there.
bool IsFile(const std::string& path);
// The process's current folder, with its drive ("C:\work"), which SET
// DEFAULT TO sets.
std::string CurrentFolder();
// The folder fllhost started in, where SET DEFAULT TO alone goes back.
std::string StartFolder();
// Makes `folder` the current one (SET DEFAULT TO, _VFP.DefaultFilePath);
// false when it is not there. The start folder is noted before the first
// change, whichever of the two makes it.
bool ChangeCurrentFolder(const std::string& folder);
// The path made full from the current folder (as given when it cannot be).
std::string FullPathOf(const std::string& path);
// The full path of fllhost.exe ("" when it cannot be read).
std::string ExecutablePath();
// A name with a drive or a leading backslash, which no folder is put before.
bool IsAbsolutePath(const std::string& path);
// Looks for `name` as the host looks for the files it opens: from the
// current folder, then (for a relative name) in each of `folders` in turn.
// Answers the full path found, or "" with every full path tried in `tried`.
std::string FindFile(const std::string& name, const std::vector<std::string>& folders,
                     std::vector<std::string>& tried);
// Where fllhost looked for a file that is not there ("fllhost looked for
// A and B"): the explanation under the host's error 1, "File 'x' does not
// exist.".
std::string LookedFor(const std::vector<std::string>& tried);
