// Expressions: values, variables, operators and calls (built-in functions,
// library functions and the script's procedures, looked up in that order).
#include "host/fllhost/interpreter.h"

#include <algorithm>
#include <cmath>

#include "host/fllhost/builtin_functions.h"
#include "host/fllhost/builtins.h"
#include "host/fllhost/dates.h"
#include "host/fllhost/host_functions.h"
#include "host/fllhost/left_out.h"
#include "host/fllhost/suggest.h"
#include "host/fllhost/settings.h"
#include "host/fllhost/parser.h"

namespace {

// Gives -1, 0 or 1, the same shape of answer that the text comparison feeds into Binary. Dates and
// datetimes come through here too, since both are kept as a number.
int CompareNumbers(double a, double b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

// Walks the expression tree: operators, calls and members go to their own methods, which come back
// here for their operands. A failure leaves as a ScriptError rather than as a value.
Value Interpreter::Evaluate(const Expr& expr)
{
    switch (expr.kind) {
    case Expr::Kind::Literal:
        // The literal keeps its text as written and the substitution is made on every evaluation,
        // so the same expression can give another text when it runs again.
        if (expr.macroText)
            return Value::Text(Substituted(expr.literal.text, true));
        if (expr.macroExpression)
            return MacroExpression(expr.literal.text);
        return expr.literal;
    case Expr::Kind::Variable: {
        // A variable of the script is looked up first and so hides a system variable of the same
        // name. A system variable that the host has but fllhost lacks gets an error of its own, to
        // tell it from a misspelt name.
        const Variable* variable = Find(expr.name);
        Value system;
        if (variable == nullptr && SystemVariable(expr.name, system))
            return system;
        if (variable == nullptr && IsHostSystemVariable(expr.name))
            throw ScriptError{kErrorNotAvailable, LeftOutMessage("the system variable " + expr.name)};
        if (variable == nullptr)
            throw ScriptError{kErrorNoVariable, "variable " + expr.name + " is not found", expr.name};
        return variable->storage->Read();
    }
    case Expr::Kind::Reference: {
        // @name given to a function that takes values: the variable's value.
        const Variable* variable = Find(expr.name);
        // Unlike a plain name, @name is not tried as a system variable: it needs a variable with
        // storage behind it.
        if (variable == nullptr)
            throw ScriptError{kErrorNoVariable, "variable " + expr.name + " is not found", expr.name};
        return variable->storage->Read();
    }
    case Expr::Kind::Element:
        return ReadElement(expr);
    case Expr::Kind::Call:
        return Call(expr);
    case Expr::Kind::Unary:
        return Unary(expr);
    case Expr::Kind::Binary:
        return Binary(expr);
    case Expr::Kind::Member:
        return Member(expr);
    // The innermost open WITH counts, and it is looked for in the current frame alone, so one
    // opened in another frame does not supply the object.
    case Expr::Kind::With:
        // The parser lets .Name stand only inside WITH ... ENDWITH.
        if (frames_.back().with.empty())
            throw ScriptError{kErrorSyntax, "a member written .Name belongs to the object of a WITH ... ENDWITH"};
        return Value::Object(frames_.back().with.back());
    }
    return Value();
}

Value Interpreter::Unary(const Expr& expr)
{
    Value operand = Evaluate(*expr.operands[0]);
    // Tested before the type checks, so NOT .NULL. and -.NULL. are both .NULL. instead of a type
    // mismatch.
    if (operand.IsNull())
        return operand;
    if (expr.name == "NOT") {
        if (!operand.IsLogical())
            throw ScriptError{kErrorTypeMismatch, "NOT needs a logical value"};
        return Value::Logical(!operand.logical);
    }
    if (!operand.IsNumber())
        throw ScriptError{kErrorTypeMismatch, "a sign needs a number"};
    // Changes the number in the local copy, which keeps the operand's width and decimals. A plus
    // sign falls through and returns the number as it was.
    if (expr.name == "-")
        operand.number = -operand.number;
    return operand;
}

// The order of the tests matters: AND and OR come first because they may skip the right side and
// treat .NULL. in their own way. After them .NULL. is settled once, so the comparisons, "$",
// dates, texts and numbers below need not look for it.
Value Interpreter::Binary(const Expr& expr)
{
    const std::string& op = expr.name;
    Value left = Evaluate(*expr.operands[0]);
    if (op == "AND" || op == "OR") {
        // .NULL. on the left is let through, because the right side can still decide the result.
        if (!left.IsLogical() && !left.IsNull())
            throw ScriptError{kErrorTypeMismatch, op + " needs logical values"};
        // Decided by the left side alone, the right side is not evaluated.
        if (left.IsLogical() && (op == "AND" ? !left.logical : left.logical))
            return left;
        const Value right = Evaluate(*expr.operands[1]);
        if (!right.IsLogical() && !right.IsNull())
            throw ScriptError{kErrorTypeMismatch, op + " needs logical values"};
        // .NULL. stands for "not known": .NULL. AND .F. is .F., .NULL. OR .T. is .T.
        if (left.IsNull() && right.IsLogical() && (op == "AND" ? right.logical : !right.logical))
            return left;
        // Here the right side is the answer: .T. AND .NULL. gives .NULL., .F. OR .T. gives .T.,
        // and .NULL. AND .F. gives .F.
        return right;
    }
    const Value right = Evaluate(*expr.operands[1]);
    // Anything compared or computed with .NULL. is .NULL.
    if (left.IsNull() || right.IsNull())
        return Value::Null();
    const bool compare = op == "=" || op == "==" || op == "<>" || op == "<" || op == ">" ||
                         op == "<=" || op == ">=";
    if (compare) {
        if (left.IsObject() || right.IsObject())
            throw ScriptError{kErrorTypeMismatch, "\"" + op + "\" does not compare objects"};
        // No conversion is made between kinds: 1 = "1" is an error, not .F.
        if (left.kind != right.kind)
            throw ScriptError{kErrorTypeMismatch, "\"" + op + "\" compares values of the same kind only"};
        // Negative, zero or positive, read by the six operators below. For texts the two flags are
        // true and false for "==", true and true for the other operators under SET EXACT ON, and
        // both false under SET EXACT OFF. Logical values give just 0 or 1, which is enough because
        // the ordering operators have thrown by then.
        int order = 0;
        if (left.IsNumber() || IsDateKind(left))
            order = CompareNumbers(left.number, right.number);
        else if (left.IsText())
            order = CompareTexts(left.text, right.text, op == "==" || Settings().exact,
                                 op != "==" && Settings().exact);
        else if (op == "=" || op == "==" || op == "<>")
            order = left.logical == right.logical ? 0 : 1;
        else
            throw ScriptError{kErrorTypeMismatch, "logical values have no order"};
        // The two operators differ only in how texts were compared above; for other kinds they
        // mean the same.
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
        // The host finds the empty text in no text: "" $ "abc" is .F.
        return Value::Logical(!left.text.empty() && right.text.find(left.text) != std::string::npos);
    }
    // Must come before the text and number tests, which would refuse a date. One date is enough to
    // send the pair there, whatever the operator, and DateArithmetic raises the error for what it
    // does not know.
    if (IsDateKind(left) || IsDateKind(right))
        return DateArithmetic(op, left, right);
    if (left.IsText() && right.IsText() && (op == "+" || op == "-")) {
        // Checked before the joined text is built. The sizes are added as doubles, so the sum
        // cannot wrap around in a 32-bit size_t. Both "+" and "-" give a text of exactly this
        // length.
        RequireTextFits(static_cast<double>(left.text.size()) + static_cast<double>(right.text.size()),
                        nullptr);
        if (op == "+")
            return Value::Text(left.text + right.text);
        // "-" moves the left text's trailing blanks to the end.
        size_t end = left.text.size();
        while (end > 0 && left.text[end - 1] == ' ')
            --end;
        // With "ab  " and "cd", end stops at 2 and the result is "abcd  ". A left text of blanks
        // alone has end 0, so all its blanks follow the right text.
        return Value::Text(left.text.substr(0, end) + right.text + left.text.substr(end));
    }
    if (!left.IsNumber() || !right.IsNumber())
        throw ScriptError{kErrorTypeMismatch, "\"" + op + "\" needs two numbers" +
                                                  (op == "+" ? " or two texts" : "")};
    // Width and decimals travel with a number beside its value. A result takes the larger of the
    // two sides unless its operator says otherwise below.
    const int width = std::max(left.width, right.width);
    const int decimals = std::max(left.decimals, right.decimals);
    if (op == "+")
        return Value::Number(left.number + right.number, width, decimals);
    if (op == "-")
        return Value::Number(left.number - right.number, width, decimals);
    // Decimals add up in a product: 1.25 * 0.5 has 2 + 1 = 3. The sum is capped at 18, so 12 and
    // 10 give 18, not 22.
    if (op == "*")
        return Value::Number(left.number * right.number, width,
                             std::min(18, left.decimals + right.decimals));
    if (op == "%")
        return Value::Number(Remainder(left.number, right.number), width, decimals);
    if (op == "/") {
        if (right.number == 0)
            throw ScriptError{kErrorDivisionByZero, "division by zero"};
        // SET DECIMALS is the least a quotient gets: with it at 2, 1 / 3 has 2 decimals, while
        // 1.2345 / 2 keeps 4.
        return Value::Number(left.number / right.number, width, std::max(Settings().decimals, decimals));
    }
    // Reached by the operator that no test above took, which is the power.
    return Value::Number(std::pow(left.number, right.number), width, std::max(Settings().decimals, decimals));
}

// The first match wins, so the order of the lookups decides which of two things with one name is
// called. Declared DLL functions, built-in functions and array elements get the unevaluated call
// and deal with its operands themselves. Evaluating them before those branches would run their
// side effects twice.
Value Interpreter::Call(const Expr& expr)
{
    if (expr.name.find("::") != std::string::npos)
        return ScopedCall(expr);
    // A declared DLL function comes before a built-in one of its name, as
    // in the host.
    if (const DllFunction* dll = dlls_.Find(expr.name))
        return CallDll(*dll, expr);
    // name(i) of an array is its element, unless a built-in function has
    // that name: the host's compiler takes those first.
    if (const Builtin* builtin = FindBuiltin(expr.name))
        return CallBuiltin(*builtin, expr);
    // Only an array stops the search here; a plain variable does not hide a library function or
    // procedure of its name.
    const Variable* array = Find(expr.name);
    if (array != nullptr && array->storage->IsArray())
        return ReadElement(expr);
    // Evaluated once for both lookups below, and therefore also before an unknown name is
    // reported. The references, null where an argument was not written @name, go to a procedure
    // only; a library function gets the values.
    std::vector<std::shared_ptr<Storage>> references;
    std::vector<Value> arguments = Arguments(expr.operands, &references, false);
    if (const FunctionEntry* entry = host_.Find(expr.name))
        return CallLibrary(*entry, arguments);
    if (const Procedure* procedure = FindProcedure(expr.name))
        return CallProcedure(*procedure, std::move(arguments), std::move(references));
    // Asked after the procedures, so a script can supply its own version of a function that
    // fllhost leaves out.
    if (LeftOutFunction(expr.name) != nullptr)
        throw ScriptError{kErrorNotAvailable, LeftOutMessage(expr.name + "()")};
    throw ScriptError{kErrorNotFound,
                      "no built-in function, library function or procedure is named " + expr.name +
                          DidYouMean(expr.name, KnownNames(true)),
                      ProgramFileOf(expr.name)};
}

std::vector<Value> Interpreter::Arguments(const std::vector<ExprPtr>& exprs,
                                          std::vector<std::shared_ptr<Storage>>* references,
                                          bool namesByReference)
{
    return Arguments(exprs, 0, references, namesByReference);
}

// Evaluates the expressions from index `first` on, left to right. With namesByReference a bare
// variable name also passes its storage, as @name does, while the same name in parentheses passes
// just its value.
std::vector<Value> Interpreter::Arguments(const std::vector<ExprPtr>& exprs, size_t first,
                                          std::vector<std::shared_ptr<Storage>>* references,
                                          bool namesByReference)
{
    std::vector<Value> values;
    for (size_t i = first; i < exprs.size(); ++i) {
        const ExprPtr& expr = exprs[i];
        std::shared_ptr<Storage> reference;
        if (expr->kind == Expr::Kind::Reference ||
            (namesByReference && expr->kind == Expr::Kind::Variable && !expr->parenthesized)) {
            // A bare name that is no variable falls through to Evaluate, which may still find a
            // system variable. For @name that would leave nothing to refer to, so it fails here.
            Variable* variable = Find(expr->name);
            if (variable != nullptr)
                reference = variable->storage;
            else if (expr->kind == Expr::Kind::Reference)
                throw ScriptError{kErrorNoVariable, "variable " + expr->name + " is not found", expr->name};
        }
        values.push_back(reference ? reference->Read() : Evaluate(*expr));
        // Pushed even when null, so that references[i] belongs to values[i]. The shared pointer
        // keeps the storage alive for as long as the caller holds the list.
        if (references != nullptr)
            references->push_back(reference);
    }
    return values;
}

Value Interpreter::CallBuiltin(const Builtin& builtin, const Expr& call)
{
    // Counted as written, before anything is evaluated, as the host's
    // compiler counts them.
    if (call.operands.size() < builtin.fewest)
        throw ScriptError{kErrorTooFewArguments, "too few arguments for " + call.name + "()"};
    if (call.operands.size() > builtin.most)
        throw ScriptError{kErrorTooManyArguments, "too many arguments for " + call.name + "()"};
    Args arguments;
    // A function that takes expressions gets an empty argument list and reads the call itself, as
    // AERROR() does for the name of its array.
    if (builtin.takes != Takes::Expressions) {
        arguments = Arguments(call.operands, nullptr, false);
        // For these functions the first .NULL. argument is the result and the function does not
        // run, though the arguments after it have been evaluated. Functions of the other kinds see
        // the .NULL. themselves.
        if (builtin.takes == Takes::Values) {
            for (const Value& argument : arguments) {
                if (argument.IsNull())
                    return argument;
            }
        }
    }
    // A table entry must set one of the two pointers: ofValues needs nothing but the arguments,
    // ofInterpreter is called on this interpreter and also sees the call as written.
    return builtin.ofValues != nullptr ? builtin.ofValues(arguments) : (this->*builtin.ofInterpreter)(call, arguments);
}

// Gathers the candidates for DidYouMean. Without `functions` the list holds procedures alone. A
// name known in several places appears several times.
std::vector<std::string> Interpreter::KnownNames(bool functions) const
{
    std::vector<std::string> names;
    if (functions) {
        for (const Builtin& builtin : Builtins())
            names.push_back(builtin.name);
        for (const std::string& alias : dlls_.Aliases())
            names.push_back(alias);
        // Relies on host_ numbering its tables as libraries_ does. A library without a table is
        // passed over.
        for (size_t i = 0; i < libraries_.size(); ++i) {
            const FunctionTable* table = host_.Table(i);
            for (int16_t row = 0; table != nullptr && row < table->count; ++row)
                names.push_back(table->entries[row].name);
        }
    }
    for (const auto& procedure : procedures_)
        names.push_back(procedure.first);
    // Pointers to the two lists, so that one loop serves both without copying them; they must keep
    // the same type for this to compile.
    for (const auto* files : {&procedureFiles_, &runningFiles_}) {
        for (const auto& file : *files) {
            for (const auto& procedure : file->procedures)
                names.push_back(procedure.first);
        }
    }
    return names;
}
