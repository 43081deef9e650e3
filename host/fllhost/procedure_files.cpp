// Procedure files: SET PROCEDURE TO makes the procedures of another
// program file reachable, as a real application makes the menu
// component's procedures reachable for the library's commands.
#include "host/fllhost/interpreter.h"

#include <windows.h>

#include <fstream>
#include <sstream>

#include "host/fllhost/parser.h"

namespace {

bool ReadProgramFile(const std::string& path, std::string& text)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return false;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream content;
    content << file.rdbuf();
    text = content.str();
    return true;
}

std::string FileNameOf(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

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
    if (!ReadProgramFile(path, text) && (beside.empty() || !ReadProgramFile(path = beside, text)))
        throw ScriptError{kErrorNotFound, "procedure file " + name + " is not found"};
    const std::string origin = FileNameOf(path);
    ParseResult parsed = ParseProgram(text, origin, 1, path.substr(0, path.size() - origin.size()));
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
