// WAIT, whose window the host would show, prints its text on standard
// output here (MESSAGEBOX() does too, in more_functions.cpp).
#include "host/fllhost/interpreter.h"

void Interpreter::Wait(const Stmt& stmt)
{
    if (stmt.newLine)
        return;  // WAIT CLEAR: no window to take away
    const Value text = Evaluate(*stmt.exprs[0]);
    if (stmt.exprs.size() > 1 && !Evaluate(*stmt.exprs[1]).IsNumber())
        throw ScriptError{kErrorBadArgument, "WAIT's TIMEOUT takes a number of seconds"};
    // The host's own text when there is none; nothing waits for a key here.
    const std::string shown = text.IsNull()    ? "Press any key to continue..."
                              : text.IsText() ? text.text
                                              : Display(text);
    output_.Message(std::string(stmt.additive ? "[WAIT WINDOW] " : "[WAIT] ") + shown);
    // No key was pressed.
    for (const std::string& name : stmt.names)
        Assign(name, Value::Text(""));
}
