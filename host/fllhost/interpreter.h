// Runs parsed scripts against the libraries loaded into the host stand-in:
// variables, expressions, calls of library functions, built-in functions
// and the script's procedures, and the statements that load, list and
// release libraries and procedure files. The commands the library asks the host to run come
// back here and run in the same interpreter, nested. Statements live in
// interpreter.cpp, expressions in expressions.cpp, libraries in
// libraries.cpp.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/fll_host.h"
#include "host/fllhost/output.h"
#include "host/fllhost/script_error.h"
#include "host/fllhost/stand_in.h"
#include "host/fllhost/syntax.h"

struct InterpreterOptions {
    bool stopOnError = false;  // the first error ends the script
    bool traceCommands = false;  // print every command the library sends
    // A script file runs (not -e statements alone): a command of the
    // library that names no procedure of it is then error 1, as in the host.
    bool scriptGiven = false;
};

// Whether the program, or a procedure file it names as it stands (SET
// PROCEDURE TO file), says SET LIBRARY: fllhost then loads no library of
// its own before it runs.
bool LoadsALibrary(const Program& program);
// A procedure file's full path: as given, beside the script, then in the
// folders of SET PATH; "" with every path tried in `tried`.
std::string FindProcedureFile(const std::string& name, const std::string& scriptDirectory,
                              std::vector<std::string>& tried);

class Interpreter {
public:
    Interpreter(FllHost& host, StandIn& standIn, Output& output, const InterpreterOptions& options);

    // Keeps the program's procedures, then runs its main statements.
    void Run(const std::shared_ptr<Program>& program);
    // A command text that the library asked the host to run (service 54).
    void RunCommand(const std::string& text);
    // Loads the Trovane.fll beside fllhost.exe; false when it cannot.
    bool LoadDefaultLibrary();
    // Releases every library still loaded, running its unload row, as the
    // host does when it quits.
    void ReleaseAllLibraries();

    int ErrorCount() const { return errors_; }
    void CountError() { ++errors_; }
    bool Stopped() const { return stopping_; }

private:
    enum class Flow { Next, Exit, Loop, Return, Stop };
    // Abandons the statements still running when the script stops.
    struct StopScript {};
    // Abandons every statement, procedure and library command nested in the
    // statement of the main program that ran into the nesting limit.
    struct AbandonNesting {};
    struct Variable {
        Value value;
        bool local = false;  // LOCAL and LPARAMETERS: not seen by called procedures
    };
    struct Frame {
        std::map<std::string, Variable> variables;
        std::vector<Value> arguments;
        Value result = Value::Logical(true);
        std::string origin;
        std::string procedure;
    };

    // Where each procedure and library command that runs now stands, the
    // main program first: the chain of calls that errors show, as the
    // host's program stack.
    class RunningStatement;
    struct Position {
        std::string origin;
        std::string procedure;  // "" in the main program and in a library command
        const Stmt* stmt = nullptr;  // the statement running there, if any
    };
    // Enters and leaves a procedure's or a library command's position.
    void EnterPosition(const std::string& origin, const std::string& procedure);
    void LeavePosition();
    // "    called from line 5 of x.prg: DO Outer" lines, innermost caller first.
    std::string CallChain() const;
    // For error 1490: where the nesting began and what set it off again.
    std::string NestingStory() const;

    Flow RunBlock(const Block& block);
    Flow RunStatement(const Stmt& stmt);
    Flow RunUnchecked(const Stmt& stmt);
    void Report(const Stmt& stmt, const ScriptError& error);
    bool AtOutermostStatement() const { return frames_.size() == 1 && commandDepth_ == 0; }

    void Print(const Stmt& stmt);
    Flow For(const Stmt& stmt);
    Flow While(const Stmt& stmt);
    Flow Case(const Stmt& stmt);
    void SetLibrary(const Stmt& stmt);
    void SetProcedure(const Stmt& stmt);
    void Set(const Stmt& stmt);
    void SetCenturyOfTwoDigits(const Stmt& stmt);
    void Wait(const Stmt& stmt);
    // ICASE(condition, value, ... [, otherwise]): only what decides it is evaluated.
    Value ImmediateCase(const Expr& expr);
    Value SetFunction(const std::vector<Value>& arguments);
    // The script's own procedure of that name, else one of the procedure
    // files' (SET PROCEDURE TO), else null.
    const Procedure* FindProcedure(const std::string& name) const;
    // The names a misspelt one may have meant: the procedures, and with
    // `functions` the built-in and library functions too.
    std::vector<std::string> KnownNames(bool functions) const;
    void ReleaseLibrary(const Stmt& stmt);
    void ListFunctions();
    void Declare(const Stmt& stmt);
    void BindParameters(const std::vector<std::string>& names, bool local);
    void RunStandIn(const Stmt& stmt);

    Value Evaluate(const Expr& expr);
    bool Condition(const Expr& expr, const char* statement);
    Value Unary(const Expr& expr);
    Value Binary(const Expr& expr);
    Value Call(const Expr& expr);
    Value InterpretersOwn(const std::string& name, const std::vector<Value>& arguments);
    Value CallLibrary(const FunctionEntry& entry, const std::vector<Value>& arguments);
    Value CallProcedure(const Procedure& procedure, std::vector<Value> arguments);

    Variable* Find(const std::string& name);
    void Assign(const std::string& name, const Value& value);

    std::string ResolveLibrary(const std::string& name) const;
    std::string LoadedLibrary(const std::string& name) const;
    void Load(const std::string& path);
    void Release(const std::string& path);
    void ReleaseInHost(const std::string& path);

    FllHost& host_;
    StandIn& standIn_;
    Output& output_;
    InterpreterOptions options_;
    std::vector<std::shared_ptr<Program>> programs_;
    std::map<std::string, std::shared_ptr<Procedure>> procedures_;
    std::vector<std::shared_ptr<Program>> procedureFiles_;  // SET PROCEDURE TO, in order
    std::deque<Frame> frames_;
    std::vector<Position> positions_;
    std::map<std::string, Variable> publics_;
    std::vector<std::string> libraries_;  // full paths, in the host's order
    int libraryDepth_ = 0;  // library functions running right now
    int commandDepth_ = 0;  // library commands running right now, one inside the other
    bool unwinding_ = false;  // a nesting error abandons what runs, up to the main program
    int errors_ = 0;
    bool stopping_ = false;
};
