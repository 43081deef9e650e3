// The host's messages for the user, whose windows fllhost does not show:
// WAIT and MESSAGEBOX() print their text on standard output, and neither
// they nor INKEY() wait for a key.
#include "host/fllhost/interpreter.h"

#include "host/fllhost/builtin_arguments.h"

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

namespace {

// MESSAGEBOX(text [, type [, title [, timeout]]]): printed, and answered
// as if its first button were chosen.
Value MessageBoxFunction(const Args& args)
{
    const std::string text = args[0].IsText() ? args[0].text : Trimmed(Display(args[0]), true, true);
    const long long type = args.size() > 1 ? WholeArg(args, 1, "MESSAGEBOX") : 0;
    const std::string title = args.size() > 2 ? TextArg(args, 2, "MESSAGEBOX") : "Microsoft Visual FoxPro";
    if (args.size() > 3)
        NumberArg(args, 3, "MESSAGEBOX");
    // The buttons of each type, the first one's answer and name.
    static const struct {
        int answer;
        const char* button;
    } kFirstButtons[] = {{1, "OK"}, {1, "OK"}, {3, "Abort"}, {6, "Yes"}, {6, "Yes"}, {4, "Retry"}, {2, "Cancel"}};
    const long long buttons = type & 15;
    if (type < 0 || buttons > 6)
        throw ScriptError{kErrorBadArgument, ArgumentName(1, "MESSAGEBOX") + " names no buttons the host has"};
    ScriptOutput().Message("[MESSAGEBOX \"" + title + "\"] " + text + " -> " + kFirstButtons[buttons].button);
    return Value::Number(kFirstButtons[buttons].answer);
}

const std::vector<Builtin> kUserBuiltins = {
    {"INKEY", 0, 2, [](const Args&) { return Value::Number(0); }},
    {"MESSAGEBOX", 1, 4, MessageBoxFunction},
};

}  // namespace

const std::vector<Builtin>& UserBuiltins()
{
    return kUserBuiltins;
}
