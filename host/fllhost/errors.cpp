// Errors as host code handles them: TRY ... CATCH ... FINALLY ... ENDTRY,
// THROW, ON ERROR, and ERROR(), MESSAGE(), LINENO(), PROGRAM().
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

bool Interpreter::ErrorFunction(const std::string& name, const std::vector<Value>& arguments, Value& result)
{
    if (name == "ERROR") {
        result = Value::Number(lastError_.number);
    } else if (name == "MESSAGE") {
        // MESSAGE(1): the statement that met it.
        const bool source = !arguments.empty() && WholeArg(arguments, 0, "MESSAGE") == 1;
        result = Value::Text(lastError_.number == 0 ? std::string()
                                                    : source ? lastError_.source : HostMessage(lastError_));
    } else if (name == "LINENO") {
        // LINENO(1): counted from the procedure's first line.
        const Frame& frame = frames_.back();
        int line = frame.line;
        if (!arguments.empty() && WholeArg(arguments, 0, "LINENO") == 1 && !frame.procedure.empty()) {
            if (const Procedure* procedure = FindProcedure(frame.program))
                line = line - procedure->line + 1;
        }
        result = Value::Number(line);
    } else if (name == "PROGRAM") {
        // PROGRAM(n): the program running at level n (0 and 1: the main
        // program), PROGRAM(-1) the number of levels.
        if (arguments.empty()) {
            result = Value::Text(frames_.back().program);
            return true;
        }
        const long long level = WholeArg(arguments, 0, "PROGRAM");
        if (level == -1)
            result = Value::Number(static_cast<double>(frames_.size()));
        else if (level < -1)
            throw ScriptError{kErrorBadArgument, "argument 1 of PROGRAM() must be -1 or more"};
        else if (static_cast<size_t>(level) > frames_.size())
            result = Value::Text(std::string());
        else
            result = Value::Text(frames_[level == 0 ? 0 : static_cast<size_t>(level) - 1].program);
    } else {
        return false;
    }
    return true;
}
