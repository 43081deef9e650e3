// The built-in functions of evaluation itself, whose bodies are members of
// the interpreter: those that evaluate only some of their arguments (IIF,
// ICASE), evaluate a text (EVALUATE, TYPE, TEXTMERGE, whose body is beside
// TEXT's in text_and_macros.cpp), or look at the variables and the running
// procedure (VARTYPE, PCOUNT).
#include "host/fllhost/interpreter.h"

#include "host/fllhost/builtins.h"
#include "host/fllhost/parser.h"

const std::vector<Builtin>& EvaluationBuiltins()
{
    static const std::vector<Builtin> table = {
        {"EVALUATE", 1, 1, &Interpreter::EvaluateFunction},
        {"ICASE", 2, 201, &Interpreter::ImmediateCase, Takes::Expressions},
        {"IIF", 3, 3, &Interpreter::ImmediateIf, Takes::Expressions},
        {"PCOUNT", 0, 0, &Interpreter::ParameterCount},
        {"TEXTMERGE", 1, 4, &Interpreter::TextMergeFunction},
        {"TYPE", 1, 2, &Interpreter::TypeFunction},
        {"VARTYPE", 1, 2, &Interpreter::VarType, Takes::Expressions},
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
// it runs what it names, as the host's does. TYPE(name, 1): "A" when the
// text names an array, else "U" (fllhost has no collections, the host's
// "C").
Value Interpreter::TypeFunction(const Expr&, const Args& arguments)
{
    const std::string& text = TextArg(arguments, 0, "TYPE");
    if (arguments.size() > 1) {
        if (NumberArg(arguments, 1, "TYPE") != 1)
            throw ScriptError{kErrorBadArgument, ArgumentName(1, "TYPE") + " may only be 1 (is it an array?)"};
        try {
            const ExprPtr parsed = ParseExpression(text);
            const Variable* variable = parsed->kind == Expr::Kind::Variable ? Find(parsed->name) : nullptr;
            return Value::Text(variable != nullptr && variable->storage->IsArray() ? "A" : "U");
        } catch (const SyntaxError&) {
            return Value::Text("U");
        }
    }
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
