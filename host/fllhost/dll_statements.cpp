// DECLARE ... IN and calls of the declared functions: the statements that
// reach other DLLs.
#include "host/fllhost/interpreter.h"

#include <windows.h>

#include "host/fllhost/script_files.h"

void Interpreter::DeclareDll(const Stmt& stmt)
{
    dlls_.Declare(*stmt.dll);
}

Value Interpreter::CallDll(const DllFunction& function, const Expr& call)
{
    std::vector<Value> arguments;
    std::vector<bool> byReference;
    for (const auto& operand : call.operands) {
        arguments.push_back(Evaluate(*operand));
        byReference.push_back(operand->kind == Expr::Kind::Reference);
    }
    const DllCallResult result = CallDllFunction(function, arguments, byReference);
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (byReference[i])
            Assign(call.operands[i]->name, arguments[i]);
    }
    // The stack was put back whatever the function did; a function that
    // took off other than what it was given was declared with other
    // parameters than it has (one that takes nothing off is cdecl, which
    // the host calls alike).
    if (result.bytesRemoved != result.bytesPassed && result.bytesRemoved != 0) {
        ++errors_;
        output_.Message("fllhost: " + function.entryName + " took " + std::to_string(result.bytesRemoved) +
                        " bytes of arguments off the stack, but its declaration passes " +
                        std::to_string(result.bytesPassed) +
                        ": the DECLARE does not match the function's parameters (fllhost put the "
                        "stack back)");
    }
    return result.value;
}
