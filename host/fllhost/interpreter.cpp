#include "host/fllhost/interpreter.h"

#include <windows.h>

#include <cmath>
#include <cstdio>

#include "host/fllhost/builtins.h"
#include "host/fllhost/lexer.h"
#include "host/fllhost/parser.h"

namespace {

// Procedures calling procedures (also through the library's commands) stop
// at this depth instead of running out of stack.
constexpr size_t kDeepestNesting = 64;

const char kCommandOrigin[] = "the library's command";

std::string FileNameOf(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsFile(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string FullPathOf(const std::string& path)
{
    char full[MAX_PATH + 1] = {};
    const DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    return length == 0 || length > sizeof full ? path : std::string(full, length);
}

std::string ExeDirectory()
{
    const std::string path = FllHost::DefaultLibraryPath();
    return path.substr(0, path.size() - FileNameOf(path).size());
}

std::vector<char> SplitTypes(const char* types)
{
    std::vector<char> letters;
    for (const char* c = types; c != nullptr && *c != 0; ++c) {
        if (*c != ',' && *c != ' ')
            letters.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(*c))));
    }
    return letters;
}

const char* KindName(char letter)
{
    switch (letter) {
    case 'C':
        return "text (C)";
    case 'I':
        return "an integer (I)";
    default:
        return "a number (N)";
    }
}

// What a host error raised by the library means for host code.
std::string MeaningOfLibraryError(uint32_t number)
{
    if (number == kErrorCannotResizeText)
        return "the library could not resize a text parameter's block (host error 182)";
    return "the library raised host error " + std::to_string(number);
}

int CompareNumbers(double a, double b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Text comparison as the host makes it with SET EXACT OFF: "=" is true when
// the left text begins with the right one; "==" wants them equal.
int CompareTexts(const std::string& a, const std::string& b, bool exact)
{
    if (!exact && b.size() <= a.size() && a.compare(0, b.size(), b) == 0)
        return 0;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

}  // namespace

Interpreter::Interpreter(FllHost& host, StandIn& standIn, Output& output,
                         const InterpreterOptions& options)
    : host_(host), standIn_(standIn), output_(output), options_(options)
{
    frames_.emplace_back();
}

void Interpreter::Run(const std::shared_ptr<Program>& program)
{
    programs_.push_back(program);
    for (const auto& procedure : program->procedures)
        procedures_[procedure.first] = procedure.second;
    const std::string outerOrigin = frames_.front().origin;
    frames_.front().origin = program->origin;
    RunBlock(program->main);
    frames_.front().origin = outerOrigin;
}

void Interpreter::RunCommand(const std::string& text)
{
    if (options_.traceCommands)
        output_.Message("host runs: " + text);
    if (stopping_)
        return;
    ParseResult parsed = ParseProgram(text, kCommandOrigin);
    if (!parsed.errors.empty()) {
        ++errors_;
        const SyntaxError& error = parsed.errors.front();
        output_.Message("Syntax error in column " + std::to_string(error.position.column) + " of " +
                        kCommandOrigin + ": " + text + "\n    " + error.what());
        stopping_ = options_.stopOnError;
        return;
    }
    // A procedure of the menu component that the script does not define:
    // say what the host was asked to run.
    const Block& block = parsed.program.main;
    if (block.size() == 1 && block[0]->kind == Stmt::Kind::Evaluate &&
        block[0]->exprs[0]->kind == Expr::Kind::Call) {
        const std::string& name = block[0]->exprs[0]->name;
        if (procedures_.count(name) == 0 && FindBuiltin(name) == nullptr && host_.Find(name) == nullptr) {
            if (!options_.traceCommands)
                output_.Message("host runs: " + text);
            return;
        }
    }
    // The command runs among the variables of whatever is running when the
    // library sends it, but its errors are the command's own.
    Frame& frame = frames_.back();
    const std::string origin = frame.origin;
    const std::string procedure = frame.procedure;
    frame.origin = kCommandOrigin;
    frame.procedure.clear();
    RunBlock(block);
    frames_.back().origin = origin;
    frames_.back().procedure = procedure;
}

Interpreter::Flow Interpreter::RunBlock(const Block& block)
{
    for (const auto& stmt : block) {
        if (stopping_)
            return Flow::Stop;
        const Flow flow = RunStatement(*stmt);
        if (flow != Flow::Next)
            return flow;
    }
    return stopping_ ? Flow::Stop : Flow::Next;
}

Interpreter::Flow Interpreter::RunStatement(const Stmt& stmt)
{
    try {
        return RunUnchecked(stmt);
    } catch (const StopScript&) {
        return Flow::Stop;
    } catch (const ScriptError& error) {
        Report(stmt, error);
        if (options_.stopOnError) {
            stopping_ = true;
            return Flow::Stop;
        }
        return Flow::Next;
    }
}

void Interpreter::Report(const Stmt& stmt, const ScriptError& error)
{
    ++errors_;
    const Frame& frame = frames_.back();
    std::string where = "Error " + std::to_string(error.number) + " in line " +
                        std::to_string(stmt.line) + " of " + frame.origin;
    if (!frame.procedure.empty())
        where += " (procedure " + frame.procedure + ")";
    output_.Message(where + ": " + stmt.source + "\n    " + error.message);
}

Interpreter::Flow Interpreter::RunUnchecked(const Stmt& stmt)
{
    switch (stmt.kind) {
    case Stmt::Kind::Print:
        Print(stmt);
        return Flow::Next;
    case Stmt::Kind::Assign: {
        const Value value = Evaluate(*stmt.exprs[0]);
        for (const std::string& name : stmt.names)
            Assign(name, value);
        return Flow::Next;
    }
    case Stmt::Kind::Evaluate:
        Evaluate(*stmt.exprs[0]);
        return Flow::Next;
    case Stmt::Kind::Do: {
        const auto procedure = procedures_.find(stmt.names[0]);
        if (procedure == procedures_.end())
            throw ScriptError{kErrorNotFound, "procedure " + stmt.names[0] + " is not defined"};
        std::vector<Value> arguments;
        for (const auto& expr : stmt.exprs)
            arguments.push_back(Evaluate(*expr));
        CallProcedure(*procedure->second, std::move(arguments));
        return stopping_ ? Flow::Stop : Flow::Next;
    }
    case Stmt::Kind::SetLibrary:
        SetLibrary(stmt);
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
    case Stmt::Kind::Exit:
        return Flow::Exit;
    case Stmt::Kind::Return:
        if (!stmt.exprs.empty())
            frames_.back().result = Evaluate(*stmt.exprs[0]);
        return Flow::Return;
    case Stmt::Kind::Declare:
        Declare(stmt);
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
        if (counter == nullptr || !counter->value.IsNumber())
            throw ScriptError{kErrorTypeMismatch, "the loop variable " + name + " is no longer a number"};
        const double at = counter->value.number;
        if (step.number > 0 ? at > to.number : at < to.number)
            return Flow::Next;
        const Flow flow = RunBlock(stmt.body);
        if (flow == Flow::Exit)
            return Flow::Next;
        if (flow != Flow::Next)
            return flow;
        Variable* after = Find(name);
        if (after == nullptr || !after->value.IsNumber())
            throw ScriptError{kErrorTypeMismatch, "the loop variable " + name + " is no longer a number"};
        Value next = after->value;
        next.number += step.number;
        next.decimals = std::max(next.decimals, step.decimals);
        Assign(name, next);
    }
}

Interpreter::Flow Interpreter::While(const Stmt& stmt)
{
    while (Condition(*stmt.exprs[0], "DO WHILE")) {
        const Flow flow = RunBlock(stmt.body);
        if (flow == Flow::Exit)
            return Flow::Next;
        if (flow != Flow::Next)
            return flow;
    }
    return Flow::Next;
}

bool Interpreter::Condition(const Expr& expr, const char* statement)
{
    const Value value = Evaluate(expr);
    if (!value.IsLogical())
        throw ScriptError{kErrorTypeMismatch, std::string("the condition of ") + statement +
                                                  " must be logical (.T. or .F.)"};
    return value.logical;
}

void Interpreter::Declare(const Stmt& stmt)
{
    for (const std::string& name : stmt.names) {
        if (stmt.global) {
            if (publics_.count(name) == 0)
                publics_[name] = Variable{Value::Logical(false), false};
        } else {
            frames_.back().variables[name] = Variable{Value::Logical(false), stmt.local};
        }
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
        frame.variables[names[i]] = Variable{value, local};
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

Interpreter::Variable* Interpreter::Find(const std::string& name)
{
    // The running procedure's own variables, then those its callers left
    // visible (private ones), then the public ones.
    for (auto frame = frames_.rbegin(); frame != frames_.rend(); ++frame) {
        const auto found = frame->variables.find(name);
        if (found != frame->variables.end() && (frame == frames_.rbegin() || !found->second.local))
            return &found->second;
    }
    const auto found = publics_.find(name);
    return found == publics_.end() ? nullptr : &found->second;
}

void Interpreter::Assign(const std::string& name, const Value& value)
{
    if (Variable* variable = Find(name)) {
        variable->value = value;
        return;
    }
    frames_.back().variables[name] = Variable{value, false};
}

Value Interpreter::Evaluate(const Expr& expr)
{
    switch (expr.kind) {
    case Expr::Kind::Literal:
        return expr.literal;
    case Expr::Kind::Variable: {
        const Variable* variable = Find(expr.name);
        if (variable == nullptr)
            throw ScriptError{kErrorNoVariable, "variable " + expr.name + " is not found"};
        return variable->value;
    }
    case Expr::Kind::Call:
        return Call(expr);
    case Expr::Kind::Unary:
        return Unary(expr);
    case Expr::Kind::Binary:
        return Binary(expr);
    }
    return Value();
}

Value Interpreter::Unary(const Expr& expr)
{
    Value operand = Evaluate(*expr.operands[0]);
    if (expr.name == "NOT") {
        if (!operand.IsLogical())
            throw ScriptError{kErrorTypeMismatch, "NOT needs a logical value"};
        return Value::Logical(!operand.logical);
    }
    if (!operand.IsNumber())
        throw ScriptError{kErrorTypeMismatch, "a sign needs a number"};
    if (expr.name == "-")
        operand.number = -operand.number;
    return operand;
}

Value Interpreter::Binary(const Expr& expr)
{
    const std::string& op = expr.name;
    Value left = Evaluate(*expr.operands[0]);
    if (op == "AND" || op == "OR") {
        if (!left.IsLogical())
            throw ScriptError{kErrorTypeMismatch, op + " needs logical values"};
        // Decided by the left side alone, the right side is not evaluated.
        if (op == "AND" ? !left.logical : left.logical)
            return left;
        const Value right = Evaluate(*expr.operands[1]);
        if (!right.IsLogical())
            throw ScriptError{kErrorTypeMismatch, op + " needs logical values"};
        return right;
    }
    const Value right = Evaluate(*expr.operands[1]);
    const bool compare = op == "=" || op == "==" || op == "<>" || op == "<" || op == ">" ||
                         op == "<=" || op == ">=";
    if (compare) {
        if (left.kind != right.kind)
            throw ScriptError{kErrorTypeMismatch, "\"" + op + "\" compares values of the same kind only"};
        int order = 0;
        if (left.IsNumber())
            order = CompareNumbers(left.number, right.number);
        else if (left.IsText())
            order = CompareTexts(left.text, right.text, op == "==");
        else if (op == "=" || op == "==" || op == "<>")
            order = left.logical == right.logical ? 0 : 1;
        else
            throw ScriptError{kErrorTypeMismatch, "logical values have no order"};
        if (op == "=" || op == "==")
            return Value::Logical(order == 0);
        if (op == "<>")
            return Value::Logical(order != 0);
        if (op == "<")
            return Value::Logical(order < 0);
        if (op == ">")
            return Value::Logical(order > 0);
        if (op == "<=")
            return Value::Logical(order <= 0);
        return Value::Logical(order >= 0);
    }
    if (op == "$") {
        if (!left.IsText() || !right.IsText())
            throw ScriptError{kErrorTypeMismatch, "\"$\" looks for text in text"};
        return Value::Logical(right.text.find(left.text) != std::string::npos);
    }
    if (left.IsText() && right.IsText() && (op == "+" || op == "-")) {
        if (op == "+")
            return Value::Text(left.text + right.text);
        // "-" moves the left text's trailing blanks to the end.
        size_t end = left.text.size();
        while (end > 0 && left.text[end - 1] == ' ')
            --end;
        return Value::Text(left.text.substr(0, end) + right.text + left.text.substr(end));
    }
    if (!left.IsNumber() || !right.IsNumber())
        throw ScriptError{kErrorTypeMismatch, "\"" + op + "\" needs two numbers" +
                                                  (op == "+" ? " or two texts" : "")};
    const int width = std::max(left.width, right.width);
    const int decimals = std::max(left.decimals, right.decimals);
    if (op == "+")
        return Value::Number(left.number + right.number, width, decimals);
    if (op == "-")
        return Value::Number(left.number - right.number, width, decimals);
    if (op == "*")
        return Value::Number(left.number * right.number, width,
                             std::min(18, left.decimals + right.decimals));
    if (op == "/" || op == "%") {
        if (right.number == 0)
            throw ScriptError{kErrorDivisionByZero, "division by zero"};
        if (op == "%")
            return Value::Number(std::fmod(left.number, right.number), width, decimals);
        return Value::Number(left.number / right.number, width, std::max(2, decimals));
    }
    return Value::Number(std::pow(left.number, right.number), width, std::max(2, decimals));
}

Value Interpreter::Call(const Expr& expr)
{
    if (expr.name == "IIF") {
        if (expr.operands.size() != 3)
            throw ScriptError{kErrorBadArgument, "IIF() takes a condition and two values"};
        return Evaluate(*expr.operands[Condition(*expr.operands[0], "IIF()") ? 1 : 2]);
    }
    std::vector<Value> arguments;
    for (const auto& operand : expr.operands)
        arguments.push_back(Evaluate(*operand));
    if (const Builtin* builtin = FindBuiltin(expr.name)) {
        if (arguments.size() < builtin->fewest)
            throw ScriptError{kErrorTooFewArguments, "too few arguments for " + expr.name + "()"};
        if (arguments.size() > builtin->most)
            throw ScriptError{kErrorTooManyArguments, "too many arguments for " + expr.name + "()"};
        return builtin->run(arguments);
    }
    if (const FunctionEntry* entry = host_.Find(expr.name))
        return CallLibrary(*entry, arguments);
    const auto procedure = procedures_.find(expr.name);
    if (procedure != procedures_.end())
        return CallProcedure(*procedure->second, std::move(arguments));
    throw ScriptError{kErrorNotFound, "function " + expr.name +
                                          " is not defined (no loaded library, built-in "
                                          "function or procedure has that name)"};
}

Value Interpreter::CallLibrary(const FunctionEntry& entry, const std::vector<Value>& arguments)
{
    const std::string name = entry.name;
    if (entry.paramCount < 0)
        throw ScriptError{kErrorNotFound, name + " is the library's unload entry, which only the "
                                                 "host runs (at RELEASE LIBRARY)"};
    const std::vector<char> types = SplitTypes(entry.paramTypes);
    if (arguments.size() < types.size())
        throw ScriptError{kErrorTooFewArguments,
                          "too few arguments: " + name + " takes " + std::to_string(types.size()) +
                              " (\"" + entry.paramTypes + "\"), " + std::to_string(arguments.size()) +
                              " given"};
    if (arguments.size() > types.size())
        throw ScriptError{kErrorTooManyArguments,
                          "too many arguments: " + name + " takes " + std::to_string(types.size()) +
                              (types.empty() ? "" : std::string(" (\"") + entry.paramTypes + "\")") +
                              ", " + std::to_string(arguments.size()) + " given"};
    std::vector<Arg> args;
    for (size_t i = 0; i < types.size(); ++i) {
        const Value& value = arguments[i];
        const bool wantsText = types[i] == 'C';
        if (wantsText ? !value.IsText() : !value.IsNumber())
            throw ScriptError{kErrorBadArgument, "argument " + std::to_string(i + 1) + " of " + name +
                                                     " must be " + KindName(types[i]) + ", not " +
                                                     (value.IsLogical() ? "logical" : value.IsText() ? "text" : "a number")};
        if (wantsText) {
            args.push_back(Arg::Text(value.text));
        } else if (types[i] == 'I') {
            if (!(std::fabs(value.number) < 2147483648.0))
                throw ScriptError{kErrorBadArgument, "argument " + std::to_string(i + 1) + " of " +
                                                         name + " does not fit an integer"};
            args.push_back(Arg::Int(static_cast<int32_t>(value.number)));
        } else {
            args.push_back(Arg::Number(value.number));
        }
    }
    ++libraryDepth_;
    const CallOutcome outcome = host_.Call(name, args);
    --libraryDepth_;
    // An error in a command the library sent stopped the script: the
    // statement that called the library goes no further either.
    if (stopping_)
        throw StopScript();
    if (!outcome.errors.empty())
        throw ScriptError{static_cast<int>(outcome.errors.front()),
                          MeaningOfLibraryError(outcome.errors.front())};
    // A function that hands back no value gives .T., as the host's own
    // procedures without RETURN do.
    if (outcome.values.empty())
        return Value::Logical(true);
    const CapturedValue& value = outcome.values.back();
    switch (value.type) {
    case 'I':
        return Value::Number(value.intValue, value.width, 0);
    case 'N':
        return Value::Number(value.realValue, value.width, static_cast<int>(value.length));
    case 'L':
        return Value::Logical(value.length != 0);
    case 'H':
        return Value::Text(value.text);
    default:
        throw ScriptError{kErrorBadArgument, name + " handed back a value of unknown type " +
                                                 Hex(static_cast<uint8_t>(value.type))};
    }
}

Value Interpreter::CallProcedure(const Procedure& procedure, std::vector<Value> arguments)
{
    if (frames_.size() >= kDeepestNesting)
        throw ScriptError{kErrorNestingTooDeep, "procedures are nested " + std::to_string(frames_.size()) +
                                                    " deep: " + procedure.name + " is not called"};
    Frame frame;
    frame.origin = procedure.origin;
    frame.procedure = procedure.name;
    frame.arguments = std::move(arguments);
    frames_.push_back(std::move(frame));
    Value result = Value::Logical(true);
    try {
        BindParameters(procedure.parameters, procedure.localParameters);
        RunBlock(procedure.body);
        result = frames_.back().result;
        if (stopping_)
            throw StopScript();
    } catch (...) {
        frames_.pop_back();
        throw;
    }
    frames_.pop_back();
    return result;
}

std::string Interpreter::ResolveLibrary(const std::string& name) const
{
    std::string file = name;
    const std::string base = FileNameOf(file);
    if (base.find('.') == std::string::npos)
        file += ".fll";
    if (IsFile(file))
        return FullPathOf(file);
    // Beside fllhost.exe, where the build puts Trovane.fll.
    const std::string beside = ExeDirectory() + FileNameOf(file);
    if (IsFile(beside))
        return FullPathOf(beside);
    throw ScriptError{kErrorNotFound, "library file " + file + " is not found"};
}

std::string Interpreter::LoadedLibrary(const std::string& name) const
{
    std::string wanted = name;
    if (FileNameOf(wanted).find('.') == std::string::npos)
        wanted += ".fll";
    const std::string full = FullPathOf(wanted);
    for (const std::string& path : libraries_) {
        if (_stricmp(path.c_str(), full.c_str()) == 0 ||
            _stricmp(FileNameOf(path).c_str(), wanted.c_str()) == 0)
            return path;
    }
    return std::string();
}

void Interpreter::Load(const std::string& path)
{
    for (const std::string& loaded : libraries_) {
        if (_stricmp(loaded.c_str(), path.c_str()) == 0)
            return;
    }
    if (!host_.Load(path))
        throw ScriptError{kErrorNotFound, path + " is not a library (it cannot be loaded, or it "
                                                 "exports no @DispatchAPI@4)"};
    libraries_.push_back(path);
}

void Interpreter::ReleaseInHost(const std::string& path)
{
    // The unload row may send commands too; while it runs, nothing may
    // release the library under it.
    ++libraryDepth_;
    host_.Release(path);
    --libraryDepth_;
}

void Interpreter::Release(const std::string& path)
{
    if (libraryDepth_ > 0)
        throw ScriptError{kErrorLibraryBusy, "a library cannot be released while one of its "
                                             "functions is running"};
    ReleaseInHost(path);
    for (size_t i = 0; i < libraries_.size(); ++i) {
        if (libraries_[i] == path) {
            libraries_.erase(libraries_.begin() + static_cast<ptrdiff_t>(i));
            break;
        }
    }
}

bool Interpreter::LoadDefaultLibrary()
{
    const std::string path = FllHost::DefaultLibraryPath();
    if (!IsFile(path) || !host_.Load(path))
        return false;
    libraries_.push_back(path);
    return true;
}

void Interpreter::ReleaseAllLibraries()
{
    // Last loaded, first released, as FllHost::Release does.
    while (!libraries_.empty()) {
        const std::string path = libraries_.back();
        ReleaseInHost(path);
        if (!libraries_.empty() && libraries_.back() == path)
            libraries_.pop_back();
    }
}

void Interpreter::SetLibrary(const Stmt& stmt)
{
    // The host's list of libraries stays as it is while one of them runs.
    if (libraryDepth_ > 0)
        throw ScriptError{kErrorLibraryBusy, "SET LIBRARY cannot run while a library function "
                                             "is running"};
    if (!stmt.file) {
        std::vector<std::string> loaded = libraries_;
        for (auto library = loaded.rbegin(); library != loaded.rend(); ++library)
            Release(*library);
        return;
    }
    const Value file = Evaluate(*stmt.file);
    if (!file.IsText())
        throw ScriptError{kErrorBadArgument, "the library's name must be text"};
    const std::string path = ResolveLibrary(file.text);
    if (!stmt.additive) {
        std::vector<std::string> others;
        for (const std::string& loaded : libraries_) {
            if (_stricmp(loaded.c_str(), path.c_str()) != 0)
                others.push_back(loaded);
        }
        for (auto other = others.rbegin(); other != others.rend(); ++other)
            Release(*other);
    }
    Load(path);
}

void Interpreter::ReleaseLibrary(const Stmt& stmt)
{
    const Value file = Evaluate(*stmt.file);
    if (!file.IsText())
        throw ScriptError{kErrorBadArgument, "the library's name must be text"};
    const std::string path = LoadedLibrary(file.text);
    if (path.empty())
        throw ScriptError{kErrorNotFound, "library " + file.text + " is not loaded"};
    Release(path);
}

void Interpreter::ListFunctions()
{
    if (libraries_.empty()) {
        output_.Message("no library is loaded");
        return;
    }
    for (size_t i = 0; i < libraries_.size(); ++i) {
        const FunctionTable* table = host_.Table(i);
        if (table == nullptr)
            continue;
        output_.Message(FileNameOf(libraries_[i]) + ": " + std::to_string(table->count) + " functions");
        for (int16_t row = 0; row < table->count; ++row) {
            const FunctionEntry& entry = table->entries[row];
            char line[256];
            std::snprintf(line, sizeof line, "  %-32s %3d  \"%s\"", entry.name, entry.paramCount,
                          entry.paramTypes);
            output_.Message(line);
        }
    }
}
