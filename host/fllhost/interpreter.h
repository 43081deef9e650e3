// Runs parsed scripts against the libraries loaded into the host stand-in:
// variables, expressions, calls of library functions, built-in functions
// and the script's procedures, and the statements that load, list and
// release libraries and procedure files. The commands the library asks the host to run come
// back here and run in the same interpreter, nested. interpreter.cpp runs
// programs, blocks, loops and procedures and dispatches each statement
// (RunUnchecked); the other statements and the expressions live in the
// files named at their members below (docs/fllhost-internals.md maps them).
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/fll_host.h"
#include "host/fllhost/builtins.h"
#include "host/fllhost/class_object.h"
#include "host/fllhost/dll_functions.h"
#include "host/fllhost/output.h"
#include "host/fllhost/screen_object.h"
#include "host/fllhost/script_error.h"
#include "host/fllhost/stand_in.h"
#include "host/fllhost/syntax.h"
#include "host/fllhost/variables.h"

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

// A call of a function that takes arrays by their names (ALEN, ASCAN,
// ACOPY, ...): the arrays it names, and the values of its arguments by
// their places in the call (the arrays' places hold .F.), each of which
// after the arrays may be left out.
struct ArrayCall {
    std::string names[2];
    std::vector<Value> values;
    const char* function = "";

    bool Has(size_t i) const { return i < values.size(); }
    // The whole number given as argument `i` (from 0), or `fallback` when
    // it was left out.
    long long Whole(size_t i, long long fallback) const;
};

class Interpreter {
public:
    Interpreter(FllHost& host, StandIn& standIn, Output& output, const InterpreterOptions& options);

    // Keeps the program's procedures, then runs its main statements, whose
    // PARAMETERS take `arguments`; the value its RETURN gives (.T. without
    // one).
    Value Run(const std::shared_ptr<Program>& program, const std::vector<Value>& arguments = {});
    // A command text that the library asked the host to run (service 54).
    void RunCommand(const std::string& text);
    // Loads the Trovane.fll beside fllhost.exe; false when it cannot
    // (libraries.cpp, as the next).
    bool LoadDefaultLibrary();
    // Releases every library still loaded, running its unload row, as the
    // host does when it quits.
    void ReleaseAllLibraries();
    // Drops every variable, running the Destroy of each object that goes
    // with them, as the host does when it quits.
    void ReleaseObjects();
    ~Interpreter();

    int ErrorCount() const { return errors_; }
    void CountError() { ++errors_; }
    bool Stopped() const { return stopping_; }

private:
    // The tables of built-in functions whose rows name the members below
    // ("The built-in functions of the interpreter").
    friend const std::vector<Builtin>& EvaluationBuiltins();
    friend const std::vector<Builtin>& ArrayBuiltins();
    friend const std::vector<Builtin>& ErrorBuiltins();
    friend const std::vector<Builtin>& SettingBuiltins();
    friend const std::vector<Builtin>& SystemBuiltins();
    friend const std::vector<Builtin>& ObjectBuiltins();

    enum class Flow { Next, Exit, Loop, Return, Stop };
    // Abandons the statements still running when the script stops.
    struct StopScript {};
    // Abandons every statement, procedure and library command nested in the
    // statement of the main program that ran into the nesting limit.
    struct AbandonNesting {};
    struct Frame {
        std::map<std::string, Variable> variables;
        std::vector<Value> arguments;
        // The variables passed by reference, by argument (null: by value).
        std::vector<std::shared_ptr<Storage>> references;
        Value result = Value::Logical(true);
        std::string origin;
        std::string procedure;
        std::string program;  // what PROGRAM() names: the procedure, or the main program
        int line = 0;         // the line of the statement running (LINENO())
        // The ON ERROR command runs with the line of the error kept.
        bool lineKept = false;
        // The objects of the WITH blocks running here, innermost last.
        std::vector<std::shared_ptr<ScriptObject>> with;
        // A method: its object (THIS), the method, and the TRY blocks that
        // were running around its call (a TRY inside it takes its errors
        // before the object's Error method does).
        std::shared_ptr<ScriptObject> self;
        const Procedure* method = nullptr;
        int tryDepthAtCall = 0;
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
    // Enters and leaves a procedure's or a library command's position
    // (interpreter.cpp, as the two below).
    void EnterPosition(const std::string& origin, const std::string& procedure);
    void LeavePosition();
    // "    called from line 5 of x.prg: DO Outer" lines, innermost caller first.
    std::string CallChain() const;
    // For error 1490: where the nesting began and what set it off again.
    std::string NestingStory() const;

    // Programs, blocks, loops, procedures and their variables, and the
    // report of an error (interpreter.cpp).
    Flow RunBlock(const Block& block);
    Flow RunStatement(const Stmt& stmt);
    Flow RunUnchecked(const Stmt& stmt);
    void Report(const ScriptError& error);
    bool AtOutermostStatement() const { return frames_.size() == 1 && commandDepth_ == 0; }

    void Print(const Stmt& stmt);
    Flow For(const Stmt& stmt);
    Flow ForEach(const Stmt& stmt);
    // One round of a loop's body: true when the loop ends there, with the
    // flow that follows it in `ending`.
    bool RoundEnds(const Stmt& loop, Flow& ending);
    Flow While(const Stmt& stmt);
    Flow Case(const Stmt& stmt);
    void Declare(const Stmt& stmt);
    void BindParameters(const std::vector<std::string>& names, bool local);
    // The stand-in's statements, their values evaluated here and run by
    // StandIn::Run (stand_in_statements.cpp).
    void RunStandIn(const Stmt& stmt);
    // With `self`, a method of that object: THIS in it.
    Value CallProcedure(const Procedure& procedure, std::vector<Value> arguments,
                        std::vector<std::shared_ptr<Storage>> references = {},
                        std::shared_ptr<ScriptObject> self = nullptr);
    Variable* Find(const std::string& name);
    // The variables among which Find finds `name` (null when none has it).
    std::map<std::string, Variable>* VariablesWith(const std::string& name);
    void Assign(const std::string& name, const Value& value);

    // TEXT ... ENDTEXT and macro substitution (text_and_macros.cpp).
    void Text(const Stmt& stmt);
    // Each <<expression>> (or between the delimiters given) replaced by its
    // value, as TRANSFORM() writes it.
    std::string Merged(const std::string& text, const std::string& open = "<<", const std::string& close = ">>");
    // The statement with each &name (and &name.) outside quotes replaced
    // by the text the variable holds: error 12 for no such variable, 11 for
    // no text. With `inText`, the text of a literal: a name that is no
    // variable holding text stays as it is.
    std::string Substituted(const std::string& statement, bool inText = false);
    Flow Macro(const Stmt& stmt);
    // The value of an expression written with &name in it, substituted first.
    Value MacroExpression(const std::string& text);

    // Errors as host code handles them (errors.cpp): TRY, THROW, ON ERROR,
    // and the functions that tell the last error.
    Flow Try(const Stmt& stmt);
    [[noreturn]] void Throw(const Stmt& stmt);
    // Where the error happened, filled in once, by the statement that met it.
    void Place(ScriptError& error, const Stmt& stmt) const;
    // The object CATCH TO gives: ErrorNo, Message, LineNo, LineContents,
    // Procedure, Details, StackLevel, UserValue.
    Value ExceptionOf(const ScriptError& error) const;
    // Runs the ON ERROR command for an error met outside any TRY; false when
    // there is none (or it is running already).
    bool HandleWithOnError(const ScriptError& error);

    // Program and procedure files (procedure_files.cpp): SET PROCEDURE TO,
    // DO and the procedures a name finds.
    void SetProcedure(const Stmt& stmt);
    // A program file read and parsed (`what` names it in the errors: its
    // syntax errors are printed, then error 10; a missing one is error 1).
    std::shared_ptr<Program> LoadProgramFile(const Expr& file, const char* what);
    std::shared_ptr<Program> LoadProgramFile(const std::string& file, const char* what);
    // Where the program file is (".prg" added to a name without one), with
    // its text: as given, then beside the script, then in SET PATH's
    // folders; "" when it is nowhere, with every path tried.
    std::string ProgramFilePath(const std::string& file, std::string& text, std::vector<std::string>& tried) const;
    // name.prg, for DO name of no procedure.
    std::shared_ptr<Program> LoadProgramOfName(const std::string& name);
    // DO name, DO file.prg, DO name IN file [WITH ...].
    void Do(const Stmt& stmt);
    // A program file's main program as a procedure that DO can run.
    const Procedure* MainOf(const std::shared_ptr<Program>& file);
    // The script's own procedure of that name, else one of the procedure
    // files' (SET PROCEDURE TO), else null.
    const Procedure* FindProcedure(const std::string& name) const;

    // The SET commands (settings_statements.cpp).
    void Set(const Stmt& stmt);
    void SetCenturyOfTwoDigits(const Stmt& stmt);
    // WAIT (user_messages.cpp).
    void Wait(const Stmt& stmt);
    // Variables of the run time (memory_statements.cpp): CLEAR ALL, CLEAR
    // MEMORY, RELEASE names, RELEASE ALL [LIKE | EXCEPT].
    void Clear(const Stmt& stmt);
    void ReleaseVariables(const Stmt& stmt);
    // Files and folders (file_statements.cpp): ERASE, SET DEFAULT TO.
    void EraseFile(const Stmt& stmt);
    void SetDefault(const Stmt& stmt);
    // Messages for the developer (debug_statements.cpp): ASSERT, DEBUGOUT.
    void Assert(const Stmt& stmt);
    void DebugOut(const Stmt& stmt);
    // WITH ... ENDWITH (members.cpp).
    Flow With(const Stmt& stmt);
    // DLL declarations (dll_statements.cpp).
    void DeclareDll(const Stmt& stmt);
    Value CallDll(const DllFunction& function, const Expr& call);

    // Expressions and calls (expressions.cpp).
    Value Evaluate(const Expr& expr);
    bool Condition(const Expr& expr, const char* statement);
    Value Unary(const Expr& expr);
    Value Binary(const Expr& expr);
    Value Call(const Expr& expr);
    // A built-in function's row run for the call (its arguments counted,
    // evaluated as the row takes them).
    Value CallBuiltin(const Builtin& builtin, const Expr& call);
    // The values of a call's arguments; with `references`, the storage of
    // each argument written @name (and, with `namesByReference`, of each
    // written as a bare variable name, as DO ... WITH passes them).
    std::vector<Value> Arguments(const std::vector<ExprPtr>& exprs,
                                 std::vector<std::shared_ptr<Storage>>* references,
                                 bool namesByReference);
    // The same for the expressions from `first` on (a method's, after its object).
    std::vector<Value> Arguments(const std::vector<ExprPtr>& exprs, size_t first,
                                 std::vector<std::shared_ptr<Storage>>* references,
                                 bool namesByReference);
    // The names a misspelt one may have meant: the procedures, and with
    // `functions` the built-in and library functions too.
    std::vector<std::string> KnownNames(bool functions) const;

    // Arrays (arrays.cpp): DIMENSION and declared arrays, elements read
    // and set, and the functions that take an array by its name.
    void Dimension(const Stmt& stmt);
    // The array of that name (error 12 when there is no such variable, 232
    // when it is no array).
    Storage& ArrayNamed(const std::string& name);
    // The element that the subscripts name (error 1234 outside the array).
    Value& Element(Storage& array, const std::string& name, const std::vector<ExprPtr>& subscripts,
                   size_t first = 0);
    Value ReadElement(const Expr& expr);
    void AssignElement(const Expr& target, const Value& value);
    // The arrays that a call names by name (or @name) as its first `named`
    // arguments, and the values of the others.
    ArrayCall NamedArrays(const Expr& call, size_t named);
    Value InsertOrDelete(const Expr& call, bool inserts);
    // The variable that ACOPY or ALINES fills: the visible one of that name,
    // or a new private one.
    Storage& ArrayToFill(const std::string& name);
    size_t CopyArray(const ArrayCall& call);
    size_t SplitLines(const std::string& name, const std::vector<Value>& values);
    // The shape of an array from a declaration's subscripts.
    void DimensionFrom(Storage& storage, const std::string& name, const std::vector<ExprPtr>& dimensions);

    // Objects (members.cpp): obj.Property read and set, and the system
    // variables that hold objects (_SCREEN).
    Value Member(const Expr& expr);
    // The object that `member` (obj.Name) is a member of, or the host's error.
    std::shared_ptr<ScriptObject> OwnerOf(const Expr& member);
    void AssignMember(const Expr& target, const Value& value);
    // The system variable's value when `name` is one and no variable hides
    // it; false otherwise.
    bool SystemVariable(const std::string& name, Value& value);

    // Objects of classes (objects.cpp): DEFINE CLASS's classes found, their
    // objects made, their members reached, Destroy run, the Error method.
    // The class of that name: in `first` (NEWOBJECT's file, the file of the
    // class made from it), the program files running, the script's, the SET
    // PROCEDURE files; null when none defines it.
    const ClassDefinition* FindClass(const std::string& name, const Program* first) const;
    // The program that defines the class (null for none kept here).
    const Program* ProgramOf(const ClassDefinition* definition) const;
    // An object as CREATEOBJECT makes it: its properties, its ADD OBJECT
    // members, then Init with the arguments; null when Init refuses it.
    std::shared_ptr<ScriptObject> CreateObject(const std::string& className, const Program* file,
                                               std::vector<Value> arguments);
    std::shared_ptr<ClassObject> MakeObject(const std::string& className, const Program* file,
                                            const std::string& name, const std::shared_ptr<ScriptObject>& container);
    // Runs Init; false when it returns .F.
    bool RunInit(const std::shared_ptr<ClassObject>& object, std::vector<Value> arguments);
    // obj.Name read, obj.Name(...) called or an array property's element.
    Value ClassMember(const std::shared_ptr<ScriptObject>& owner, ClassObject& object, const Expr& expr);
    void AssignClassMember(ClassObject& object, const Expr& target, const Value& value);
    // A method of the object called by name: its code in the class chain
    // from `from` on, else the base class's own (Init, AddProperty, ...).
    Value CallMethod(const std::shared_ptr<ScriptObject>& owner, const std::string& name,
                     std::vector<Value> arguments, std::vector<std::shared_ptr<Storage>> references, size_t from);
    Value BaseMethod(const std::shared_ptr<ScriptObject>& owner, const std::string& name,
                     const std::vector<Value>& arguments);
    // A member object added to the container (ADD OBJECT, AddObject()):
    // made, its WITH properties set, its Init run (unless NOINIT); null when
    // it refused.
    ObjectProperty* AddMember(const std::shared_ptr<ClassObject>& container, const std::string& name,
                              const std::string& className, const Program* file,
                              const ClassDefinition::Member* declared, std::vector<Value> arguments);
    // Error 1734 (a property) or 1925 (a method) when the code running may
    // not reach a PROTECTED or HIDDEN member of the object.
    void CheckAccess(const ClassObject& object, const std::string& name, Access access,
                     const ClassDefinition* declaredBy, bool method) const;
    bool MayReach(const ClassObject& object, Access access, const ClassDefinition* declaredBy) const;
    // Class::Method(...) and DODEFAULT(...) inside a method.
    Value ScopedCall(const Expr& call);
    // The storage of an array property written by its path (THIS.aItems).
    Storage& PropertyStorage(const std::string& path);
    // Runs Destroy for the objects whose last reference went.
    void RunDestroys();
    // A method called by name (obj.Method(), RAISEEVENT()),
    // with the delegates BINDEVENT() bound to it, before or after
    // (object_events.cpp); `raised`: by RAISEEVENT().
    Value CallEvent(const std::shared_ptr<ScriptObject>& owner, const std::string& name,
                    std::vector<Value> arguments, std::vector<std::shared_ptr<Storage>> references, bool raised);
    // An error in a method whose object has an Error method: that method
    // takes it; false when it does not.
    bool HandleWithErrorMethod(const ScriptError& error);

    // The built-in functions of the interpreter: the call as written, and
    // its values unless the row takes Expressions (Builtin::OfInterpreter).
    // Evaluation (interpreter_builtins.cpp).
    Value ImmediateIf(const Expr& call, const Args& arguments);
    Value ImmediateCase(const Expr& call, const Args& arguments);
    Value EvaluateFunction(const Expr& call, const Args& arguments);
    Value TypeFunction(const Expr& call, const Args& arguments);
    Value TextMergeFunction(const Expr& call, const Args& arguments);  // text_and_macros.cpp
    Value VarType(const Expr& call, const Args& arguments);
    Value ParameterCount(const Expr& call, const Args& arguments);
    // Arrays by name (arrays.cpp, array_of_files.cpp).
    Value ArrayLength(const Expr& call, const Args& arguments);
    Value ArrayScan(const Expr& call, const Args& arguments);
    Value ArraySort(const Expr& call, const Args& arguments);
    Value ArrayCopy(const Expr& call, const Args& arguments);
    Value ArrayInsert(const Expr& call, const Args& arguments);
    Value ArrayDelete(const Expr& call, const Args& arguments);
    Value ArrayLines(const Expr& call, const Args& arguments);
    Value ArraySubscript(const Expr& call, const Args& arguments);
    Value ArrayElement(const Expr& call, const Args& arguments);
    Value ArrayOfFiles(const Expr& call, const Args& arguments);
    // The last error and where the code runs (errors.cpp).
    Value ErrorNumber(const Expr& call, const Args& arguments);
    Value ErrorMessage(const Expr& call, const Args& arguments);
    Value LineNumber(const Expr& call, const Args& arguments);
    Value ProgramFunction(const Expr& call, const Args& arguments);
    Value ErrorArray(const Expr& call, const Args& arguments);
    // Objects (object_builtins.cpp).
    Value CreateObjectFunction(const Expr& call, const Args& arguments);
    Value NewObjectFunction(const Expr& call, const Args& arguments);
    Value AddPropertyFunction(const Expr& call, const Args& arguments);
    Value RemovePropertyFunction(const Expr& call, const Args& arguments);
    Value PemStatusFunction(const Expr& call, const Args& arguments);
    Value MembersFunction(const Expr& call, const Args& arguments);
    Value CompareObjectsFunction(const Expr& call, const Args& arguments);
    Value DoDefaultFunction(const Expr& call, const Args& arguments);
    // BINDEVENT(), UNBINDEVENTS(), RAISEEVENT() (object_events.cpp).
    Value BindEventFunction(const Expr& call, const Args& arguments);
    Value UnbindEventsFunction(const Expr& call, const Args& arguments);
    Value RaiseEventFunction(const Expr& call, const Args& arguments);
    // SET() (settings_statements.cpp).
    Value SetFunction(const Expr& call, const Args& arguments);
    // SYS() (system_functions.cpp), and SYS(16): the running program's
    // file, full path, after "PROCEDURE name " inside a procedure.
    Value SysFunction(const Expr& call, const Args& arguments);
    Value RunningProgram() const;

    // Libraries (libraries.cpp): SET LIBRARY TO, RELEASE LIBRARY, LIST
    // FUNCTIONS, and the calls of their functions.
    void SetLibrary(const Stmt& stmt);
    void ReleaseLibrary(const Stmt& stmt);
    void ListFunctions();
    Value CallLibrary(const FunctionEntry& entry, const std::vector<Value>& arguments);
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
    std::vector<std::shared_ptr<Program>> runningFiles_;  // DO file, DO name IN file: innermost last
    // Every program file read, by its path in upper case, kept for the run,
    // and the main programs of those DO ran, as procedures.
    std::map<std::string, std::shared_ptr<Program>> loadedFiles_;
    std::map<const Program*, std::shared_ptr<Procedure>> filesMains_;
    std::deque<Frame> frames_;
    std::vector<Position> positions_;
    std::map<std::string, Variable> publics_;
    std::vector<std::string> libraries_;  // full paths, in the host's order
    DllFunctions dlls_;  // DECLARE ... IN, by alias
    std::shared_ptr<ScreenObject> screen_;  // _SCREEN
    std::shared_ptr<ScriptObject> vfp_;     // _VFP, made when host code first names it
    std::shared_ptr<DestroyQueue> destroys_;  // objects whose Destroy is to run
    std::vector<EventBinding> bindings_;      // BINDEVENT(), in the order they were made
    int memberDepth_ = 0;  // member objects being made, one inside the other
    int libraryDepth_ = 0;  // library functions running right now
    int commandDepth_ = 0;  // library commands running right now, one inside the other
    bool unwinding_ = false;  // a nesting error abandons what runs, up to the main program
    int errors_ = 0;
    bool stopping_ = false;
    int tryDepth_ = 0;  // TRY blocks running around the statement that runs now
    std::string onError_;  // ON ERROR's command
    bool inOnError_ = false;  // the ON ERROR command is running
    ScriptError lastError_{0, std::string()};  // ERROR(), MESSAGE()
    std::vector<const ScriptError*> catching_;  // the errors of the CATCH blocks running, innermost last
};
