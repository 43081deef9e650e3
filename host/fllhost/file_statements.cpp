// The statements of files and folders: ERASE (DELETE FILE) and SET DEFAULT
// TO, which makes a folder the process's current one, so that relative file
// names, CURDIR(), SYS(5) and SYS(2003) follow it as in the host.
#include "host/fllhost/interpreter.h"

#include <windows.h>

#include "host/fllhost/script_files.h"

void Interpreter::EraseFile(const Stmt& stmt)
{
    const Value file = Evaluate(*stmt.file);
    if (!file.IsText())
        throw ScriptError{kErrorBadArgument, "the file's name must be text"};
    if (!DeleteFileA(file.text.c_str()))
        throw ScriptError{kErrorNotFound, LookedFor({FullPathOf(file.text)}), file.text};
}

// SET DEFAULT TO folder; SET DEFAULT TO alone goes back to the folder
// fllhost started in, as the host goes back to its own.
void Interpreter::SetDefault(const Stmt& stmt)
{
    std::string folder = StartFolder();
    if (stmt.file) {
        const Value value = Evaluate(*stmt.file);
        if (!value.IsText())
            throw ScriptError{kErrorBadArgument, "SET DEFAULT TO takes the folder as text"};
        folder = value.text;
    }
    if (!ChangeCurrentFolder(folder))
        throw ScriptError{kErrorInvalidPath, "SET DEFAULT TO " + folder + ": there is no such folder"};
}
