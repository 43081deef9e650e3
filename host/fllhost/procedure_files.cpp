// Procedure files: SET PROCEDURE TO makes the procedures of another
// program file reachable, as a real application makes the menu
// component's procedures reachable for the library's commands.
#include "host/fllhost/interpreter.h"

#include <windows.h>

#include "host/fllhost/parser.h"
#include "host/fllhost/script_files.h"
#include "host/fllhost/settings.h"

#include <algorithm>

// As given (from the current folder), then beside the main script, then
// in the folders of SET PATH.
std::string FindProcedureFile(const std::string& name, const std::string& scriptDirectory,
                              std::vector<std::string>& tried)
{
    std::vector<std::string> folders;
    if (!scriptDirectory.empty() && !IsAbsolutePath(name))
        folders.push_back(scriptDirectory);
    folders.insert(folders.end(), Settings().path.begin(), Settings().path.end());
    return FindFile(name, folders, tried);
}

namespace {

// Whether the file, or a procedure file that it names, says SET LIBRARY.
bool FileSetsLibrary(const std::string& name, const std::string& scriptDirectory,
                     std::vector<std::string>& seen)
{
    std::string file = name;
    if (FileNameOf(file).find('.') == std::string::npos)
        file += ".prg";
    std::vector<std::string> tried;
    const std::string path = FindProcedureFile(file, scriptDirectory, tried);
    std::string text;
    if (path.empty() || std::find(seen.begin(), seen.end(), Upper(path)) != seen.end() ||
        !ReadWholeFile(path, text))
        return false;
    seen.push_back(Upper(path));
    const ParseResult parsed = ParseProgram(text, FileNameOf(path), 1, DirectoryOf(path));
    if (parsed.program.setsLibrary)
        return true;
    for (const std::string& other : parsed.program.procedureFiles) {
        if (FileSetsLibrary(other, scriptDirectory, seen))
            return true;
    }
    return false;
}

}  // namespace

bool LoadsALibrary(const Program& program)
{
    if (program.setsLibrary)
        return true;
    std::vector<std::string> seen;
    for (const std::string& file : program.procedureFiles) {
        if (FileSetsLibrary(file, program.directory, seen))
            return true;
    }
    return false;
}

const Procedure* Interpreter::FindProcedure(const std::string& name) const
{
    const auto own = procedures_.find(name);
    if (own != procedures_.end())
        return own->second.get();
    for (const auto& file : procedureFiles_) {
        const auto found = file->procedures.find(name);
        if (found != file->procedures.end())
            return found->second.get();
    }
    return nullptr;
}

void Interpreter::SetProcedure(const Stmt& stmt)
{
    if (!stmt.file) {
        procedureFiles_.clear();
        return;
    }
    const Value file = Evaluate(*stmt.file);
    if (!file.IsText())
        throw ScriptError{kErrorBadArgument, "the procedure file's name must be text"};
    std::string name = file.text;
    if (FileNameOf(name).find('.') == std::string::npos)
        name += ".prg";
    std::vector<std::string> tried;
    const std::string path =
        FindProcedureFile(name, programs_.empty() ? std::string() : programs_.front()->directory, tried);
    std::string text;
    if (path.empty() || !ReadWholeFile(path, text))
        throw ScriptError{kErrorNotFound, NotFoundMessage(name, tried)};
    const std::string origin = FileNameOf(path);
    ParseResult parsed = ParseProgram(text, origin, 1, DirectoryOf(path));
    parsed.program.path = path;
    if (!parsed.errors.empty()) {
        for (const SyntaxError& error : parsed.errors)
            output_.Message("Syntax error in line " + std::to_string(error.position.line) + ", column " +
                            std::to_string(error.position.column) + " of " + origin + ": " + error.what());
        throw ScriptError{kErrorSyntax, "procedure file " + origin + " has syntax errors; its procedures "
                                        "are not reachable"};
    }
    if (!stmt.additive)
        procedureFiles_.clear();
    for (const auto& loaded : procedureFiles_) {
        if (_stricmp(loaded->origin.c_str(), origin.c_str()) == 0 && loaded->directory == parsed.program.directory)
            return;
    }
    procedureFiles_.push_back(std::make_shared<Program>(std::move(parsed.program)));
}
