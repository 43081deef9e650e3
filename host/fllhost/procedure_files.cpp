// Procedure files: SET PROCEDURE TO makes the procedures of another
// program file reachable, as a real application makes the menu
// component's procedures reachable for the library's commands.
#include "host/fllhost/interpreter.h"

#include <windows.h>

#include "host/fllhost/parser.h"
#include "host/fllhost/script_files.h"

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
    // As given (from the current directory), then beside the main script.
    std::string path = name;
    std::string text;
    const std::string beside = programs_.empty() ? std::string() : programs_.front()->directory + name;
    if (!ReadWholeFile(path, text) && (beside.empty() || !ReadWholeFile(path = beside, text)))
        throw ScriptError{kErrorNotFound, "procedure file " + name + " is not found", name};
    const std::string origin = FileNameOf(path);
    ParseResult parsed = ParseProgram(text, origin, 1, DirectoryOf(path));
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
