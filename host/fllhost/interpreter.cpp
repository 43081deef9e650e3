// Statements: running programs, blocks and procedures, the variables of
// each procedure, the commands the library sends, and reporting errors.
#include "host/fllhost/interpreter.h"

#include <algorithm>

#include "host/fllhost/builtins.h"
#include "host/fllhost/crash_report.h"
#include "host/fllhost/lexer.h"
#include "host/fllhost/parser.h"
#include "host/fllhost/suggest.h"

namespace {

// Procedures calling procedures (also through the library's commands) stop
// with error 1490 beyond this depth, the host's own, instead of running out
// of stack. The main program is the first frame.
constexpr size_t kDeepestNesting = 128;

// Commands that the library sends while a command it sent earlier still
// runs stop with error 1490 beyond this depth. Such commands mostly come
// from the library's main-window procedure: each level holds two to four
// window procedures, and Wine calls at most 64 of them inside one another on
// a thread, dropping deeper messages without a word. A runaway (a procedure
// that moves the main window again from _Trovane_MoveScreen) then ends with
// an error here rather than silently in Windows.
constexpr int kDeepestCommands = 16;

const char kCommandOrigin[] = "the library's command";

// PROGRAM() of a main program: its file's name without the extension, in
// upper case, as the host names a program; nothing for -e statements.
std::string ProgramName(const std::string& origin)
{
    const size_t dot = origin.rfind('.');
    if (dot == std::string::npos || Upper(origin.substr(dot)) != ".PRG")
        return std::string();
    return Upper(origin.substr(0, dot));
}

}  // namespace

Interpreter::Interpreter(FllHost& host, StandIn& standIn, Output& output,
                         const InterpreterOptions& options)
    : host_(host), standIn_(standIn), output_(output), options_(options),
      screen_(std::make_shared<ScreenObject>(host, standIn)), destroys_(std::make_shared<DestroyQueue>())
{
    frames_.emplace_back();
    // Never reallocated while statements run: the crash report holds
    // pointers into it. Procedures nest kDeepestNesting deep and commands
    // kDeepestCommands deep, one position each.
    positions_.reserve(kDeepestNesting + static_cast<size_t>(kDeepestCommands) + 8);
    positions_.push_back(Position());
}

Interpreter::~Interpreter()
{
    // Objects still held (by each other, or by what ReleaseObjects did not
    // reach) are freed without their Destroy: no code runs any more.
    destroys_->closed = true;
    for (ClassObject* object : destroys_->waiting)
        delete object;
    destroys_->waiting.clear();
}

void Interpreter::ReleaseObjects()
{
    // Each frame's variables, then the public ones, moved out before they
    // go: a Destroy that runs meanwhile finds the maps as they are left.
    for (Frame& frame : frames_) {
        std::map<std::string, Variable> variables;
        variables.swap(frame.variables);
        frame.with.clear();
        variables.clear();
    }
    std::map<std::string, Variable> publics;
    publics.swap(publics_);
    // The Destroy code runs also after QUIT or an error that stopped the
    // script, as the host runs it when it quits; one that stops again ends
    // it, and the objects still waiting are freed without theirs.
    const bool stopping = stopping_;
    stopping_ = false;
    try {
        publics.clear();
        RunDestroys();
    } catch (const StopScript&) {
    } catch (const AbandonNesting&) {
    }
    stopping_ = stopping || stopping_;
}

void Interpreter::EnterPosition(const std::string& origin, const std::string& procedure)
{
    Position position;
    position.origin = origin;
    position.procedure = procedure;
    positions_.push_back(position);
}

void Interpreter::LeavePosition()
{
    positions_.pop_back();
}

Value Interpreter::Run(const std::shared_ptr<Program>& program, const std::vector<Value>& arguments)
{
    programs_.push_back(program);
    for (const auto& procedure : program->procedures)
        procedures_[procedure.first] = procedure.second;
    const std::string outerOrigin = frames_.front().origin;
    frames_.front().origin = program->origin;
    frames_.front().program = ProgramName(program->origin);
    positions_.front().origin = program->origin;
    frames_.front().result = Value::Logical(true);
    frames_.front().arguments = arguments;
    RunBlock(program->main);
    frames_.front().arguments.clear();
    frames_.front().origin = outerOrigin;
    positions_.front().origin = outerOrigin;
    return frames_.front().result;
}

void Interpreter::RunCommand(const std::string& text)
{
    // With --trace every command is printed before it runs, with what it
    // runs, so that a command that found the component's procedure and one
    // that found none look different.
    if (stopping_ || unwinding_) {
        if (options_.traceCommands)
            output_.Message("host runs: " + text +
                            (stopping_ ? "   -> nothing: the script is stopping"
                                       : "   -> nothing: the statement that sent it is abandoned"));
        return;
    }
    ParseResult parsed = ParseProgram(text, kCommandOrigin);
    if (!parsed.errors.empty()) {
        if (options_.traceCommands)
            output_.Message("host runs: " + text);
        ++errors_;
        output_.Message(SyntaxErrorReport(parsed.errors.front(), kCommandOrigin));
        stopping_ = options_.stopOnError;
        return;
    }
    const Block& block = parsed.program.main;
    std::string runs = "   -> a statement";  // what the command runs, for --trace
    if (block.size() == 1 && block[0]->kind == Stmt::Kind::Evaluate &&
        block[0]->exprs[0]->kind == Expr::Kind::Call) {
        const std::string& name = block[0]->exprs[0]->name;
        if (FindProcedure(name) != nullptr) {
            runs = "   -> the script's procedure " + name;
        } else if (FindBuiltin(name) != nullptr) {
            runs = "   -> the built-in function " + name;
        } else if (host_.Find(name) != nullptr) {
            runs = "   -> the library function " + name;
        } else {
            // A procedure of the menu component that the script does not
            // define: say what the host was asked to run. It nests nothing.
            output_.Message("host runs: " + text +
                            (options_.traceCommands ? "   -> nothing: no procedure of that name" : ""));
            // In the host that is error 1, as for any program that is not
            // there; -e statements alone have no procedures to find.
            if (options_.scriptGiven) {
                const std::string nearest = DidYouMean(name, KnownNames(false));
                ScriptError missing{kErrorNotFound,
                                    nearest.empty() ? std::string() : "no procedure is named " + name + nearest,
                                    ProgramFileOf(name)};
                missing.where = std::string("line 1 of ") + kCommandOrigin;
                missing.source = text;
                Report(missing);
                stopping_ = options_.stopOnError;
            }
            return;
        }
    }
    // One that runs code here may send the library in again.
    if (commandDepth_ >= kDeepestCommands) {
        if (options_.traceCommands)
            output_.Message("host runs: " + text + "   -> nothing: commands nested too deep");
        ++errors_;
        output_.Message("Error " + std::to_string(kErrorNestingTooDeep) + " in line 1 of " + kCommandOrigin +
                        ": " + text + "\n    commands sent by the library are nested " +
                        std::to_string(commandDepth_) + " deep: this one is not run, and the statement "
                        "that started them is abandoned; " + NestingStory() + (commandDepth_ > 0 ? "\n" : "") + CallChain());
        stopping_ = options_.stopOnError;
        unwinding_ = !stopping_;
        return;
    }
    if (options_.traceCommands)
        output_.Message("host runs: " + text + runs);
    // The command runs among the variables of whatever is running when the
    // library sends it, but its errors are the command's own.
    Frame& frame = frames_.back();
    const std::string origin = frame.origin;
    const std::string procedure = frame.procedure;
    const int line = frame.line;  // LINENO() goes on in the statement that called the library
    frame.origin = kCommandOrigin;
    frame.procedure.clear();
    ++commandDepth_;
    // A TRY around the library's call does not take the command's errors:
    // nothing may unwind through the library's frames.
    const int tryDepth = tryDepth_;
    tryDepth_ = 0;
    EnterPosition(kCommandOrigin, std::string());
    try {
        RunBlock(block);
    } catch (const AbandonNesting&) {
        // Goes on in the statement that called the library, once the
        // library has returned.
    }
    tryDepth_ = tryDepth;
    LeavePosition();
    --commandDepth_;
    frames_.back().origin = origin;
    frames_.back().procedure = procedure;
    frames_.back().line = line;
}

Interpreter::Flow Interpreter::RunBlock(const Block& block)
{
    for (const auto& stmt : block) {
        if (stopping_ || unwinding_)
            return Flow::Stop;
        const Flow flow = RunStatement(*stmt);
        if (flow != Flow::Next)
            return flow;
    }
    return stopping_ || unwinding_ ? Flow::Stop : Flow::Next;
}

// The position of the running statement, put back when it ends however it
// ends, so that the crash report and the chain of calls name it.
class Interpreter::RunningStatement {
public:
    RunningStatement(Interpreter& interpreter, const Stmt& stmt)
        : position_(interpreter.positions_.back()), outer_(position_.stmt)
    {
        position_.stmt = &stmt;
        NoteRunningStatement(position_.origin.c_str(), stmt.line, stmt.source.c_str());
    }
    ~RunningStatement()
    {
        position_.stmt = outer_;
        NoteRunningStatement(position_.origin.c_str(), outer_ ? outer_->line : 0,
                             outer_ ? outer_->source.c_str() : nullptr);
    }
    RunningStatement(const RunningStatement&) = delete;
    RunningStatement& operator=(const RunningStatement&) = delete;

private:
    Position& position_;
    const Stmt* outer_;
};

Interpreter::Flow Interpreter::RunStatement(const Stmt& stmt)
{
    if (!frames_.back().lineKept)
        frames_.back().line = stmt.line;
    RunningStatement running(*this, stmt);
    try {
        const Flow flow = RunUnchecked(stmt);
        RunDestroys();
        if (unwinding_)
            throw AbandonNesting();
        return flow;
    } catch (const StopScript&) {
        return Flow::Stop;
    } catch (const AbandonNesting&) {
        if (!AtOutermostStatement())
            throw;
        unwinding_ = false;
        return Flow::Next;
    } catch (ScriptError& error) {
        // Met here, or in a TRY block that no CATCH took: reported where it
        // happened.
        Place(error, stmt);
        // The object's Error method takes an error of its method's own
        // statements; a TRY around it takes it, else the ON ERROR command.
        if (HandleWithErrorMethod(error))
            return stopping_ || unwinding_ ? Flow::Stop : Flow::Next;
        if (tryDepth_ > 0)
            throw;
        lastError_ = error;
        if (HandleWithOnError(error))
            return stopping_ || unwinding_ ? Flow::Stop : Flow::Next;
        Report(error);
        if (options_.stopOnError) {
            stopping_ = true;
            return Flow::Stop;
        }
        // Running out of nesting abandons everything up to the statement of
        // the main program that began it: no caller goes on as if the
        // nested call had answered.
        if (error.number == kErrorNestingTooDeep && !AtOutermostStatement()) {
            unwinding_ = true;
            throw AbandonNesting();
        }
        return Flow::Next;
    }
}

void Interpreter::Report(const ScriptError& error)
{
    ++errors_;
    output_.Message("Error " + std::to_string(error.number) + " in " + error.where + ": " + error.source + "\n    " +
                    ReportedText(error));
    if (!error.chain.empty())
        output_.Message(error.chain);
}

std::string Interpreter::CallChain() const
{
    // Each caller's statement, innermost first; runs of the same line (a
    // procedure that calls itself) are told once, with their count.
    std::vector<std::string> callers;
    for (size_t i = positions_.size() - 1; i-- > 0;) {
        const Position& position = positions_[i];
        if (position.stmt == nullptr)
            continue;
        size_t same = 1;
        while (i > 0 && positions_[i - 1].stmt == position.stmt && positions_[i - 1].origin == position.origin) {
            --i;
            ++same;
        }
        callers.push_back("    called from line " + std::to_string(position.stmt->line) + " of " + position.origin +
                          (position.procedure.empty() ? "" : " (procedure " + position.procedure + ")") + ": " +
                          position.stmt->source + (same > 1 ? " (" + std::to_string(same) + " times)" : ""));
    }
    // A deep chain keeps its innermost callers and the outermost ones.
    constexpr size_t kInner = 5, kOuter = 3;
    if (callers.size() > kInner + kOuter + 1) {
        const size_t left = callers.size() - kInner - kOuter;
        callers.erase(callers.begin() + kInner, callers.end() - kOuter);
        callers.insert(callers.begin() + kInner, "    ... " + std::to_string(left) + " callers more ...");
    }
    std::string chain;
    for (const std::string& caller : callers)
        chain += (chain.empty() ? "" : "\n") + caller;
    return chain;
}

std::string Interpreter::NestingStory() const
{
    const Position& outermost = positions_.front();
    std::string story = outermost.stmt == nullptr
                            ? "the nesting began outside the script's statements"
                            : "the nesting began with line " + std::to_string(outermost.stmt->line) + " of " +
                                  outermost.origin + ": " + outermost.stmt->source;
    for (size_t i = positions_.size(); i-- > 1;) {
        if (!positions_[i].procedure.empty())
            return story + ", and procedure " + positions_[i].procedure + " set it off again";
    }
    return story;
}

Interpreter::Flow Interpreter::RunUnchecked(const Stmt& stmt)
{
    if (!stmt.leftOut.empty())
        throw ScriptError{kErrorNotAvailable, stmt.leftOut};
    switch (stmt.kind) {
    case Stmt::Kind::Print:
        Print(stmt);
        return Flow::Next;
    case Stmt::Kind::Assign: {
        const Value value = Evaluate(*stmt.exprs[0]);
        for (const std::string& name : stmt.names)
            Assign(name, value);
        for (const ExprPtr& target : stmt.targets) {
            if (target->kind == Expr::Kind::Member)
                AssignMember(*target, value);
            else if (target->kind == Expr::Kind::Element)
                AssignElement(*target, value);
            else
                Assign(target->name, value);
        }
        return Flow::Next;
    }
    case Stmt::Kind::Evaluate:
        Evaluate(*stmt.exprs[0]);
        return Flow::Next;
    case Stmt::Kind::Do:
        Do(stmt);
        return stopping_ || unwinding_ ? Flow::Stop : Flow::Next;
    case Stmt::Kind::SetLibrary:
        SetLibrary(stmt);
        return Flow::Next;
    case Stmt::Kind::SetProcedure:
        SetProcedure(stmt);
        return Flow::Next;
    case Stmt::Kind::Set:
        Set(stmt);
        return Flow::Next;
    case Stmt::Kind::Wait:
        Wait(stmt);
        return Flow::Next;
    case Stmt::Kind::ReleaseLibrary:
        ReleaseLibrary(stmt);
        return Flow::Next;
    case Stmt::Kind::ListFunctions:
        ListFunctions();
        return Flow::Next;
    case Stmt::Kind::If: {
        const bool holds = Condition(*stmt.exprs[0], "IF");
        return RunBlock(holds ? stmt.body : stmt.elseBody);
    }
    case Stmt::Kind::For:
        return For(stmt);
    case Stmt::Kind::While:
        return While(stmt);
    case Stmt::Kind::Case:
        return Case(stmt);
    case Stmt::Kind::Exit:
        return Flow::Exit;
    case Stmt::Kind::Loop:
        return Flow::Loop;
    case Stmt::Kind::Return:
        if (!stmt.exprs.empty())
            frames_.back().result = Evaluate(*stmt.exprs[0]);
        return Flow::Return;
    case Stmt::Kind::Declare:
        Declare(stmt);
        return Flow::Next;
    case Stmt::Kind::Dimension:
        Dimension(stmt);
        return Flow::Next;
    case Stmt::Kind::Parameters:
        BindParameters(stmt.names, stmt.local);
        return Flow::Next;
    case Stmt::Kind::DoEvents:
        standIn_.Pump();
        return Flow::Next;
    case Stmt::Kind::StandIn:
        RunStandIn(stmt);
        return stopping_ ? Flow::Stop : Flow::Next;
    case Stmt::Kind::Quit:
        stopping_ = true;
        return Flow::Stop;
    case Stmt::Kind::DeclareDll:
        DeclareDll(stmt);
        return Flow::Next;
    case Stmt::Kind::ClearDlls:
        dlls_.Clear(stmt.names);
        return Flow::Next;
    case Stmt::Kind::EraseFile:
        EraseFile(stmt);
        return Flow::Next;
    case Stmt::Kind::Try:
        return Try(stmt);
    case Stmt::Kind::Throw:
        Throw(stmt);
    case Stmt::Kind::OnError:
        onError_ = stmt.command;
        return Flow::Next;
    case Stmt::Kind::Text:
        Text(stmt);
        return Flow::Next;
    case Stmt::Kind::Macro:
        return Macro(stmt);
    case Stmt::Kind::Clear:
        Clear(stmt);
        return Flow::Next;
    case Stmt::Kind::ReleaseVariables:
        ReleaseVariables(stmt);
        return Flow::Next;
    case Stmt::Kind::External:
    case Stmt::Kind::Visibility:  // kept in their class by the parser
    case Stmt::Kind::AddObject:
    case Stmt::Kind::LeftOut:  // refused above, by its text
        return Flow::Next;
    case Stmt::Kind::SetDefault:
        SetDefault(stmt);
        return Flow::Next;
    case Stmt::Kind::Assert:
        Assert(stmt);
        return stopping_ ? Flow::Stop : Flow::Next;
    case Stmt::Kind::DebugOut:
        DebugOut(stmt);
        return Flow::Next;
    case Stmt::Kind::ForEach:
        return ForEach(stmt);
    case Stmt::Kind::With:
        return With(stmt);
    }
    return Flow::Next;
}

void Interpreter::Print(const Stmt& stmt)
{
    std::string line;
    for (size_t i = 0; i < stmt.exprs.size(); ++i) {
        if (i > 0)
            line += ' ';
        line += Display(Evaluate(*stmt.exprs[i]));
    }
    if (stmt.newLine)
        output_.Line(line);
    else
        output_.Append(line);
}

Interpreter::Flow Interpreter::For(const Stmt& stmt)
{
    const Value from = Evaluate(*stmt.exprs[0]);
    const Value to = Evaluate(*stmt.exprs[1]);
    const Value step = stmt.exprs.size() > 2 ? Evaluate(*stmt.exprs[2]) : Value::Number(1);
    if (!from.IsNumber() || !to.IsNumber() || !step.IsNumber())
        throw ScriptError{kErrorTypeMismatch, "the bounds and the step of FOR must be numbers"};
    if (step.number == 0)
        throw ScriptError{kErrorBadArgument, "a FOR loop with STEP 0 would never end"};
    const std::string& name = stmt.names[0];
    Assign(name, from);
    for (;;) {
        const Variable* counter = Find(name);
        if (counter == nullptr || !counter->storage->Read().IsNumber())
            throw ScriptError{kErrorTypeMismatch, "the loop variable " + name + " is no longer a number"};
        const double at = counter->storage->Read().number;
        if (step.number > 0 ? at > to.number : at < to.number)
            return Flow::Next;
        Flow ending = Flow::Next;
        if (RoundEnds(stmt, ending))
            return ending;
        Variable* after = Find(name);
        if (after == nullptr || !after->storage->Read().IsNumber())
            throw ScriptError{kErrorTypeMismatch, "the loop variable " + name + " is no longer a number"};
        Value next = after->storage->Read();
        next.number += step.number;
        next.decimals = std::max(next.decimals, step.decimals);
        Assign(name, next);
    }
}

// One round of a loop's body: true when the loop ends there (EXIT, RETURN,
// the script stopping), with the flow that follows it.
bool Interpreter::RoundEnds(const Stmt& loop, Flow& ending)
{
    const Flow flow = RunBlock(loop.body);
    ending = flow == Flow::Exit ? Flow::Next : flow;
    return flow != Flow::Next && flow != Flow::Loop;
}

// FOR EACH name IN array: the variable takes each element's value in turn,
// row after row; an element added or dropped while it runs counts.
Interpreter::Flow Interpreter::ForEach(const Stmt& stmt)
{
    ArrayNamed(stmt.names[1]);  // error 12 or 232 when it is no array
    // Held here: RELEASE of the array's name in the loop does not end it.
    const std::shared_ptr<Storage> array = Find(stmt.names[1])->storage;
    for (size_t i = 0; i < array->items.size(); ++i) {
        Assign(stmt.names[0], array->items[i]);
        Flow ending = Flow::Next;
        if (RoundEnds(stmt, ending))
            return ending;
    }
    return Flow::Next;
}

Interpreter::Flow Interpreter::While(const Stmt& stmt)
{
    while (Condition(*stmt.exprs[0], "DO WHILE")) {
        Flow ending = Flow::Next;
        if (RoundEnds(stmt, ending))
            return ending;
    }
    return Flow::Next;
}

// The first CASE whose condition holds runs, or else OTHERWISE.
Interpreter::Flow Interpreter::Case(const Stmt& stmt)
{
    for (size_t i = 0; i < stmt.exprs.size(); ++i) {
        if (Condition(*stmt.exprs[i], "CASE"))
            return RunBlock(stmt.branches[i]);
    }
    return RunBlock(stmt.elseBody);
}

bool Interpreter::Condition(const Expr& expr, const char* statement)
{
    const Value value = Evaluate(expr);
    // .NULL. is no reason to run a branch, as in the host.
    if (value.IsNull())
        return false;
    if (!value.IsLogical())
        throw ScriptError{kErrorTypeMismatch, std::string("the condition of ") + statement +
                                                  " must be logical (.T. or .F.)"};
    return value.logical;
}

void Interpreter::Declare(const Stmt& stmt)
{
    for (size_t i = 0; i < stmt.names.size(); ++i) {
        const std::string& name = stmt.names[i];
        Variable* declared = nullptr;
        if (stmt.global) {
            if (publics_.count(name) == 0)
                publics_[name] = Variable::Of(Value::Logical(false), false);
            declared = &publics_[name];
        } else {
            frames_.back().variables[name] = Variable::Of(Value::Logical(false), stmt.local);
            declared = &frames_.back().variables[name];
        }
        if (i < stmt.dimensions.size() && !stmt.dimensions[i].empty())
            DimensionFrom(*declared->storage, name, stmt.dimensions[i]);
    }
}

void Interpreter::BindParameters(const std::vector<std::string>& names, bool local)
{
    Frame& frame = frames_.back();
    if (frame.arguments.size() > names.size())
        throw ScriptError{kErrorTooManyArguments,
                          "too many arguments: " + std::to_string(frame.arguments.size()) +
                              " given, " + std::to_string(names.size()) + " declared"};
    for (size_t i = 0; i < names.size(); ++i) {
        const Value value = i < frame.arguments.size() ? frame.arguments[i] : Value::Logical(false);
        Variable parameter = Variable::Of(value, local);
        // Passed by reference: the caller's variable itself.
        if (i < frame.references.size() && frame.references[i])
            parameter.storage = frame.references[i];
        frame.variables[names[i]] = parameter;
    }
}

void Interpreter::RunStandIn(const Stmt& stmt)
{
    std::vector<double> arguments;
    for (const auto& expr : stmt.exprs) {
        const Value value = Evaluate(*expr);
        if (!value.IsNumber())
            throw ScriptError{kErrorBadArgument, "the values of this stand-in statement are numbers"};
        arguments.push_back(value.number);
    }
    standIn_.Run(stmt.standIn, arguments);
}

Variable* Interpreter::Find(const std::string& name)
{
    std::map<std::string, Variable>* variables = VariablesWith(name);
    return variables == nullptr ? nullptr : &variables->at(name);
}

std::map<std::string, Variable>* Interpreter::VariablesWith(const std::string& name)
{
    // The running procedure's own variables, then those its callers left
    // visible (private ones), then the public ones.
    for (auto frame = frames_.rbegin(); frame != frames_.rend(); ++frame) {
        const auto found = frame->variables.find(name);
        if (found != frame->variables.end() && (frame == frames_.rbegin() || !found->second.local))
            return &frame->variables;
    }
    return publics_.count(name) != 0 ? &publics_ : nullptr;
}

void Interpreter::Assign(const std::string& name, const Value& value)
{
    if (Variable* variable = Find(name)) {
        variable->storage->Write(value);
        return;
    }
    frames_.back().variables[name] = Variable::Of(value, false);
}

Value Interpreter::CallProcedure(const Procedure& procedure, std::vector<Value> arguments,
                                 std::vector<std::shared_ptr<Storage>> references,
                                 std::shared_ptr<ScriptObject> self)
{
    if (frames_.size() > kDeepestNesting)
        throw ScriptError{kErrorNestingTooDeep, "procedures are nested " + std::to_string(frames_.size() - 1) +
                                                    " deep: " + procedure.name + " is not called; " +
                                                    NestingStory()};
    Frame frame;
    frame.origin = procedure.origin;
    // A method is named with its class, as PROGRAM() names it in the host.
    frame.procedure = procedure.ofClass ? procedure.ofClass->name + "." + procedure.name : procedure.name;
    frame.program = frame.procedure;
    frame.arguments = std::move(arguments);
    frame.references = std::move(references);
    if (self) {
        frame.self = std::move(self);
        frame.method = &procedure;
        frame.tryDepthAtCall = tryDepth_;
    }
    frames_.push_back(std::move(frame));
    EnterPosition(procedure.origin, frames_.back().procedure);
    Value result = Value::Logical(true);
    try {
        BindParameters(procedure.parameters, procedure.localParameters);
        RunBlock(procedure.body);
        result = frames_.back().result;
        if (stopping_)
            throw StopScript();
        if (unwinding_)
            throw AbandonNesting();
    } catch (...) {
        LeavePosition();
        frames_.pop_back();
        throw;
    }
    LeavePosition();
    frames_.pop_back();
    return result;
}
