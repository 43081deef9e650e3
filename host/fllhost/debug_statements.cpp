// The statements that speak to the developer rather than the user: ASSERT
// (with SET ASSERTS) and DEBUGOUT. The host shows them in a dialog and in the
// debugger's output window; fllhost, which has neither, prints them.
#include "host/fllhost/interpreter.h"

#include <cstdio>

#include "host/fllhost/settings.h"

// ASSERT cond [MESSAGE text]: with SET ASSERTS ON, a condition that does
// not hold prints the host's text, "Assertion failed on line 5 of procedure
// TEST." (or the MESSAGE), where errors are printed, and counts as an error
// (exit code 1; --stop-on-error stops there), as no one is there to answer
// the host's dialog. With SET ASSERTS OFF, the host's default, nothing is
// evaluated.
void Interpreter::Assert(const Stmt& stmt)
{
    if (!Settings().asserts || Condition(*stmt.exprs[0], "ASSERT"))
        return;
    std::string text;
    if (stmt.exprs.size() > 1) {
        const Value message = Evaluate(*stmt.exprs[1]);
        if (!message.IsText())
            throw ScriptError{kErrorBadArgument, "ASSERT's MESSAGE must be text"};
        text = message.text;
    } else {
        const std::string& program = frames_.back().program;
        text = "Assertion failed on line " + std::to_string(stmt.line) +
               (program.empty() ? "" : " of procedure " + program) + ".";
    }
    ++errors_;
    output_.Message(text);
    stopping_ = options_.stopOnError;
}

// DEBUGOUT expr: the value as ? prints it, on a line of its own on
// standard error, the debugger's output window here. The line that ? left
// open on standard output is ended first, so that where both go to one
// console the value does not land at the end of that line.
void Interpreter::DebugOut(const Stmt& stmt)
{
    const std::string text = Display(Evaluate(*stmt.exprs[0])) + "\n";
    output_.Finish();
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
}
