// The built-in functions whose bodies are members of the interpreter, one
// table: those that evaluate only some of their arguments (IIF, ICASE),
// take arrays by their names, look at the variables, the running procedure
// or the last error. Each row names its body, which lives in the file of
// its subject; those of evaluation itself are here.
#include "host/fllhost/interpreter.h"

#include "host/fllhost/builtins.h"
#include "host/fllhost/parser.h"

const std::vector<Builtin>& Interpreter::OwnBuiltins()
{
    static const std::vector<Builtin> table = {
        // Evaluation (this file).
        {"IIF", 3, 3, &Interpreter::ImmediateIf, Takes::Expressions},
        {"ICASE", 2, 201, &Interpreter::ImmediateCase, Takes::Expressions},
        {"EVALUATE", 1, 1, &Interpreter::EvaluateFunction},
        {"TYPE", 1, 1, &Interpreter::TypeFunction},
        {"VARTYPE", 1, 2, &Interpreter::VarType, Takes::Expressions},
        {"PCOUNT", 0, 0, &Interpreter::ParameterCount},
        // Arrays by their names (arrays.cpp, array_of_files.cpp).
        {"ALEN", 1, 2, &Interpreter::ArrayLength, Takes::Expressions},
        {"ASCAN", 2, 6, &Interpreter::ArrayScan, Takes::Expressions},
        {"ASORT", 1, 5, &Interpreter::ArraySort, Takes::Expressions},
        {"ACOPY", 2, 5, &Interpreter::ArrayCopy, Takes::Expressions},
        {"AINS", 2, 3, &Interpreter::ArrayInsert, Takes::Expressions},
        {"ADEL", 2, 3, &Interpreter::ArrayDelete, Takes::Expressions},
        {"ALINES", 2, 27, &Interpreter::ArrayLines, Takes::Expressions},
        {"ASUBSCRIPT", 3, 3, &Interpreter::ArraySubscript, Takes::Expressions},
        {"AELEMENT", 2, 3, &Interpreter::ArrayElement, Takes::Expressions},
        {"ADIR", 1, 4, &Interpreter::ArrayOfFiles, Takes::Expressions},
        // The last error and where the code runs (errors.cpp).
        {"ERROR", 0, 0, &Interpreter::ErrorNumber},
        {"MESSAGE", 0, 1, &Interpreter::ErrorMessage},
        {"LINENO", 0, 1, &Interpreter::LineNumber},
        {"PROGRAM", 0, 1, &Interpreter::ProgramFunction},
        {"AERROR", 1, 1, &Interpreter::ErrorArray, Takes::Expressions},
        // Settings (settings_statements.cpp).
        {"SET", 1, 2, &Interpreter::SetFunction},
        // SYS() (system_functions.cpp).
        {"SYS", 1, 1, &Interpreter::SysFunction},
    };
    return table;
}

Value Interpreter::ImmediateIf(const Expr& call, const Args&)
{
    return Evaluate(*call.operands[Condition(*call.operands[0], "IIF()") ? 1 : 2]);
}

// ICASE(condition, value, ... [, otherwise]): only what decides it is
// evaluated; .NULL. when no condition holds and there is no last value.
Value Interpreter::ImmediateCase(const Expr& call, const Args&)
{
    const size_t count = call.operands.size();
    for (size_t i = 0; i + 1 < count; i += 2) {
        if (Condition(*call.operands[i], "ICASE()"))
            return Evaluate(*call.operands[i + 1]);
    }
    return count % 2 == 1 ? Evaluate(*call.operands[count - 1]) : Value::Null();
}

// VARTYPE(x [, lNullDataType]): of a name that is no variable, "U", as in
// the host; with lNullDataType .T., the kind a .NULL. has: fllhost's .NULL.
// is always the host's logical one (the .NULL. literal).
Value Interpreter::VarType(const Expr& call, const Args&)
{
    const Expr& first = *call.operands[0];
    Value system;
    if (first.kind == Expr::Kind::Variable && Find(first.name) == nullptr && !SystemVariable(first.name, system) &&
        host_.Find(first.name) == nullptr)
        return Value::Text("U");
    const Args arguments = Arguments(call.operands, nullptr, false);
    if (arguments.size() > 1 && LogicalArg(arguments, 1, "VARTYPE") && arguments[0].IsNull())
        return Value::Text("L");
    return Value::Text(KindLetter(arguments[0]));
}

Value Interpreter::ParameterCount(const Expr&, const Args&)
{
    return Value::Number(static_cast<double>(frames_.back().arguments.size()));
}

Value Interpreter::EvaluateFunction(const Expr&, const Args& arguments)
{
    const std::string& text = TextArg(arguments, 0, "EVALUATE");
    ExprPtr parsed;
    try {
        parsed = ParseExpression(text);
    } catch (const SyntaxError& error) {
        throw ScriptError{error.number, "EVALUATE() of \"" + text + "\": " + error.what()};
    }
    return Evaluate(*parsed);
}

// TYPE(): the kind of what the text names, "U" when it cannot be evaluated;
// it runs what it names, as the host's does.
Value Interpreter::TypeFunction(const Expr&, const Args& arguments)
{
    const std::string& text = TextArg(arguments, 0, "TYPE");
    try {
        const ExprPtr parsed = ParseExpression(text);
        const Value value = Evaluate(*parsed);
        return Value::Text(value.IsNull() ? "L" : KindLetter(value));
    } catch (const SyntaxError&) {
        return Value::Text("U");
    } catch (const ScriptError&) {
        return Value::Text("U");
    }
}
