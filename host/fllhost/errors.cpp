// Errors as host code handles them: TRY ... CATCH ... FINALLY ... ENDTRY,
// THROW, ON ERROR, and ERROR(), MESSAGE(), LINENO(), PROGRAM(), AERROR().
#include "host/fllhost/interpreter.h"

#include "host/fllhost/builtin_arguments.h"
#include "host/fllhost/parser.h"
#include "host/fllhost/script_object.h"

namespace {

const char kOnErrorOrigin[] = "the ON ERROR command";

}  // namespace

void Interpreter::Place(ScriptError& error, const Stmt& stmt) const
{
    if (error.line != 0)
        return;
    const Frame& frame = frames_.back();
    error.line = frame.lineKept ? frame.line : stmt.line;
    error.source = stmt.source;
    error.procedure = frame.program;
    error.level = frames_.size();
    error.where = "line " + std::to_string(stmt.line) + " of " + frame.origin +
                  (frame.procedure.empty() ? "" : " (procedure " + frame.procedure + ")");
    error.chain = CallChain();
}

Value Interpreter::ExceptionOf(const ScriptError& error) const
{
    auto exception = std::make_shared<PropertyBag>("Exception");
    exception->Put("ERRORNO", Value::Number(error.number));
    exception->Put("MESSAGE", Value::Text(HostMessage(error)));
    exception->Put("LINENO", Value::Number(error.line));
    exception->Put("LINECONTENTS", Value::Text(error.source));
    exception->Put("PROCEDURE", Value::Text(error.procedure));
    exception->Put("DETAILS", Value::Text(error.subject));
    exception->Put("STACKLEVEL", Value::Number(static_cast<double>(error.level)));
    exception->Put("USERVALUE", error.userValue);
    return Value::Object(exception);
}

Interpreter::Flow Interpreter::Try(const Stmt& stmt)
{
    // The error that the TRY block met, or that a CATCH block or FINALLY
    // met in turn: it goes on outward once FINALLY has run.
    bool failed = false;
    ScriptError pending{0, std::string()};
    Flow flow = Flow::Next;
    ++tryDepth_;
    try {
        flow = RunBlock(stmt.body);
    } catch (ScriptError& error) {
        failed = true;
        pending = error;
    } catch (...) {
        --tryDepth_;
        throw;
    }
    --tryDepth_;
    if (failed) {
        lastError_ = pending;
        // The first CATCH whose WHEN holds takes it; TO names the exception
        // before WHEN is evaluated, so that WHEN can look at it.
        const Value exception = ExceptionOf(pending);
        for (size_t i = 0; i < stmt.branches.size() && failed; ++i) {
            try {
                if (!stmt.names[i].empty())
                    Assign(stmt.names[i], exception);
                if (stmt.exprs[i] && !Condition(*stmt.exprs[i], "CATCH WHEN"))
                    continue;
                failed = false;
                const ScriptError caught = pending;
                catching_.push_back(&caught);
                try {
                    flow = RunBlock(stmt.branches[i]);
                } catch (...) {
                    catching_.pop_back();
                    throw;
                }
                catching_.pop_back();
            } catch (ScriptError& error) {
                // Met in the CATCH block: FINALLY runs, then it goes on.
                failed = true;
                pending = error;
                break;
            }
        }
    }
    if (stmt.finally) {
        const Flow after = RunBlock(stmt.elseBody);
        if (after != Flow::Next)
            flow = after;
    }
    if (failed)
        throw pending;
    return flow;
}

void Interpreter::Throw(const Stmt& stmt)
{
    // THROW value: error 2071, with the value as the exception's UserValue.
    // THROW alone in a CATCH block throws the exception it caught on, as
    // that UserValue.
    ScriptError error{kErrorUserThrown, "THROW: a user thrown error, not caught"};
    if (!stmt.exprs.empty())
        error.userValue = Evaluate(*stmt.exprs[0]);
    else if (!catching_.empty())
        error.userValue = ExceptionOf(*catching_.back());
    else
        error.userValue = Value::Null();
    if (error.userValue.IsObject())
        error.message += " (its value is an exception object)";
    else if (!error.userValue.IsNull())
        error.message += "; its value: " + Display(error.userValue);
    throw error;
}

bool Interpreter::HandleWithOnError(const ScriptError& error)
{
    if (onError_.empty() || inOnError_)
        return false;
    // Its statement stands for the line of the error, in the reports of
    // errors met in it.
    ParseResult parsed = ParseProgram(onError_, kOnErrorOrigin, error.line > 0 ? error.line : 1);
    if (!parsed.errors.empty()) {
        ++errors_;
        output_.Message(SyntaxErrorReport(parsed.errors.front(), kOnErrorOrigin));
        return false;
    }
    // The command runs where the error happened, with its line: LINENO()
    // and PROGRAM() in it tell the error's place. An error in it is
    // reported as it stands.
    Frame& frame = frames_.back();
    const bool kept = frame.lineKept;
    const int line = frame.line;
    frame.line = error.line;
    frame.lineKept = true;
    inOnError_ = true;
    try {
        RunBlock(parsed.program.main);
    } catch (...) {
        inOnError_ = false;
        frames_.back().lineKept = kept;
        frames_.back().line = line;
        throw;
    }
    inOnError_ = false;
    frames_.back().lineKept = kept;
    frames_.back().line = line;
    return true;
}

Value Interpreter::ErrorNumber(const Expr&, const Args&)
{
    return Value::Number(lastError_.number);
}

// MESSAGE(): the host's text of the last error; MESSAGE(1) the statement
// that met it.
Value Interpreter::ErrorMessage(const Expr&, const Args& arguments)
{
    const bool source = !arguments.empty() && WholeArg(arguments, 0, "MESSAGE") == 1;
    return Value::Text(lastError_.number == 0 ? std::string() : source ? lastError_.source : HostMessage(lastError_));
}

// LINENO(1): counted from the procedure's first line.
Value Interpreter::LineNumber(const Expr&, const Args& arguments)
{
    const Frame& frame = frames_.back();
    int line = frame.line;
    if (!arguments.empty() && WholeArg(arguments, 0, "LINENO") == 1 && !frame.procedure.empty()) {
        if (const Procedure* procedure = FindProcedure(frame.program))
            line = line - procedure->line + 1;
    }
    return Value::Number(line);
}

// PROGRAM(n): the program running at level n (0 and 1: the main program),
// PROGRAM(-1) the number of levels.
Value Interpreter::ProgramFunction(const Expr&, const Args& arguments)
{
    if (arguments.empty())
        return Value::Text(frames_.back().program);
    const long long level = WholeArg(arguments, 0, "PROGRAM");
    if (level == -1)
        return Value::Number(static_cast<double>(frames_.size()));
    if (level < -1)
        throw ScriptError{kErrorBadArgument, "argument 1 of PROGRAM() must be -1 or more"};
    if (static_cast<size_t>(level) > frames_.size())
        return Value::Text(std::string());
    return Value::Text(frames_[level == 0 ? 0 : static_cast<size_t>(level) - 1].program);
}

// AERROR(a): the last error as one row of seven columns, as the host gives
// an error of its own: the number, the host's message, the name the message
// names (.NULL. when it names none), then four .NULL. (the work area, the
// trigger and the OLE and ODBC details, which fllhost has none of). 1, or 0
// with the array untouched when no error has happened yet.
Value Interpreter::ErrorArray(const Expr& call, const Args&)
{
    const std::string name = NamedArrays(call, 1).names[0];
    if (lastError_.number == 0)
        return Value::Number(0);
    Storage& array = ArrayToFill(name);
    array.Dimension(1, 7);
    array.items[0] = Value::Number(lastError_.number);
    array.items[1] = Value::Text(HostMessage(lastError_));
    array.items[2] = lastError_.subject.empty() ? Value::Null() : Value::Text(lastError_.subject);
    for (size_t column = 3; column < 7; ++column)
        array.items[column] = Value::Null();
    return Value::Number(1);
}

const std::vector<Builtin>& ErrorBuiltins()
{
    static const std::vector<Builtin> table = {
        {"AERROR", 1, 1, &Interpreter::ErrorArray, Takes::Expressions},
        {"ERROR", 0, 0, &Interpreter::ErrorNumber},
        {"LINENO", 0, 1, &Interpreter::LineNumber},
        {"MESSAGE", 0, 1, &Interpreter::ErrorMessage},
        {"PROGRAM", 0, 1, &Interpreter::ProgramFunction},
    };
    return table;
}
