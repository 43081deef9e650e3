// Other program files: SET PROCEDURE TO makes the procedures of another
// program file reachable, as a real application makes the menu
// component's procedures reachable for the library's commands; DO file.prg
// runs one, and DO name IN file one of its procedures.
#include "host/fllhost/interpreter.h"

#include <windows.h>

#include "host/fllhost/lexer.h"
#include "host/fllhost/parser.h"
#include "host/fllhost/script_files.h"
#include "host/fllhost/settings.h"
#include "host/fllhost/suggest.h"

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
    const std::string file = WithExtension(name, ".prg");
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
    // The program files running (DO file, DO name IN file) first, the
    // innermost first, as the host looks in the running program first.
    for (auto file = runningFiles_.rbegin(); file != runningFiles_.rend(); ++file) {
        const auto found = (*file)->procedures.find(name);
        if (found != (*file)->procedures.end())
            return found->second.get();
    }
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
    const std::shared_ptr<Program> program = LoadProgramFile(*stmt.file, "procedure file");
    if (!stmt.additive)
        procedureFiles_.clear();
    for (const auto& loaded : procedureFiles_) {
        if (_stricmp(loaded->origin.c_str(), program->origin.c_str()) == 0 &&
            loaded->directory == program->directory)
            return;
    }
    procedureFiles_.push_back(program);
}

std::shared_ptr<Program> Interpreter::LoadProgramFile(const Expr& file, const char* what)
{
    const Value named = Evaluate(file);
    if (!named.IsText())
        throw ScriptError{kErrorBadArgument, std::string("the ") + what + "'s name must be text"};
    return LoadProgramFile(named.text, what);
}

std::string Interpreter::ProgramFilePath(const std::string& file, std::string& text,
                                         std::vector<std::string>& tried) const
{
    const std::string name = WithExtension(file, ".prg");
    const std::string script = programs_.empty() ? std::string() : programs_.front()->directory;
    const std::string path = FindProcedureFile(name, script, tried);
    if (path.empty() || !ReadWholeFile(path, text))
        return std::string();
    return path;
}

std::shared_ptr<Program> Interpreter::LoadProgramFile(const std::string& file, const char* what)
{
    std::string text;
    std::vector<std::string> tried;
    const std::string path = ProgramFilePath(file, text, tried);
    if (path.empty()) {
        const std::string name = WithExtension(file, ".prg");
        throw ScriptError{kErrorNotFound, LookedFor(tried), name};
    }
    // Read once, as the host compiles a program once: its procedures may
    // still be running when a later DO names the file again.
    const auto loaded = loadedFiles_.find(Upper(path));
    if (loaded != loadedFiles_.end())
        return loaded->second;
    const std::string origin = FileNameOf(path);
    ParseResult parsed = ParseProgram(text, origin, 1, DirectoryOf(path));
    parsed.program.path = path;
    if (!parsed.errors.empty()) {
        for (const SyntaxError& error : parsed.errors)
            output_.Message(SyntaxErrorReport(error, origin));
        throw ScriptError{kErrorSyntax, std::string(what) + " " + origin + " has syntax errors; " +
                                            (std::string(what) == "procedure file" ? "its procedures are not reachable"
                                                                                    : "it does not run")};
    }
    auto program = std::make_shared<Program>(std::move(parsed.program));
    loadedFiles_[Upper(path)] = program;
    return program;
}

std::shared_ptr<Program> Interpreter::LoadProgramOfName(const std::string& name)
{
    // The host looks for name.prg when no procedure has the name: its
    // message says so, with where fllhost looked and the nearest name.
    try {
        return LoadProgramFile(ProgramFileOf(name), "program file");
    } catch (ScriptError& error) {
        if (error.number == kErrorNotFound && error.subject == ProgramFileOf(name))
            error.message += "; no procedure is named " + name + DidYouMean(name, KnownNames(false));
        throw;
    }
}

void Interpreter::Do(const Stmt& stmt)
{
    // DO passes variables by reference, as the host does.
    std::vector<std::shared_ptr<Storage>> references;
    const std::string name = stmt.names.empty() ? std::string() : stmt.names[0];
    const Procedure* procedure = name.empty() || stmt.file ? nullptr : FindProcedure(name);
    std::shared_ptr<Program> file;
    if (procedure == nullptr) {
        // DO file, DO name IN file, or DO name of no procedure: name.prg.
        if (stmt.file)
            file = LoadProgramFile(*stmt.file, "program file");
        else
            file = LoadProgramOfName(name);
        if (!name.empty() && stmt.file) {
            const auto found = file->procedures.find(name);
            if (found == file->procedures.end())
                throw ScriptError{kErrorNotFound, "procedure " + name + " is not in " + file->origin,
                                  ProgramFileOf(name)};
            procedure = found->second.get();
        } else {
            procedure = MainOf(file);
        }
    }
    std::vector<Value> arguments = Arguments(stmt.exprs, &references, true);
    if (file && procedure == filesMains_[file.get()].get() && !arguments.empty() && procedure->parameters.empty())
        throw ScriptError{kErrorNoParameters, file->origin + " takes no parameters: it has no PARAMETERS or "
                                                              "LPARAMETERS statement"};
    if (!file) {
        CallProcedure(*procedure, std::move(arguments), std::move(references));
        return;
    }
    // The file's own procedures come first while it runs.
    runningFiles_.push_back(file);
    try {
        CallProcedure(*procedure, std::move(arguments), std::move(references));
    } catch (...) {
        runningFiles_.pop_back();
        throw;
    }
    runningFiles_.pop_back();
}

const Procedure* Interpreter::MainOf(const std::shared_ptr<Program>& file)
{
    // The file's main program runs as a procedure named after the file,
    // as PROGRAM() names it there; its PARAMETERS statement takes DO's
    // arguments.
    const auto made = filesMains_.find(file.get());
    if (made != filesMains_.end())
        return made->second.get();
    auto main = std::make_shared<Procedure>();
    std::string stem = file->origin;
    const size_t dot = stem.rfind('.');
    if (dot != std::string::npos)
        stem.erase(dot);
    main->name = Upper(stem);
    main->origin = file->origin;
    main->line = 1;
    main->body = std::move(file->main);
    // Its first statement, PARAMETERS or LPARAMETERS, takes DO's arguments.
    if (!main->body.empty() && main->body.front()->kind == Stmt::Kind::Parameters) {
        main->parameters = main->body.front()->names;
        main->localParameters = main->body.front()->local;
        main->body.erase(main->body.begin());
    }
    filesMains_[file.get()] = main;
    return main.get();
}
