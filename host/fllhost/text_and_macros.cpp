// TEXT ... ENDTEXT, and macro substitution: a statement with &name in it
// has the text of the variable put in its place, then is parsed and run.
#include "host/fllhost/interpreter.h"

#include "host/fllhost/builtin_arguments.h"
#include "host/fllhost/builtin_functions.h"
#include "host/fllhost/builtins.h"
#include "host/fllhost/lexer.h"
#include "host/fllhost/parser.h"

// Merging comes first, so the output and the variable get the same merged text. ADDITIVE affects
// only the variable: what it held before is not printed again.
void Interpreter::Text(const Stmt& stmt)
{
    std::string text = stmt.command;
    if (stmt.textMerge)
        text = Merged(text);
    if (!stmt.noShow) {
        // Each piece between CR LF pairs is one output line. "a\r\nb" gives two lines, a CR LF at
        // the very end gives a last empty one, and an empty text still prints one empty line.
        size_t start = 0;
        for (;;) {
            const size_t end = text.find("\r\n", start);
            output_.Line(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos)
                break;
            start = end + 2;
        }
    }
    if (stmt.names.empty())
        return;
    // A variable that does not exist yet, or holds something other than text, is simply replaced.
    if (stmt.additive) {
        const Variable* variable = Find(stmt.names[0]);
        if (variable != nullptr && variable->storage->Read().IsText())
            text = variable->storage->Read().text + text;
    }
    // Checked after the join, so that the old and the new text count together.
    RequireTextFits(static_cast<double>(text.size()), nullptr);
    Assign(stmt.names[0], Value::Text(text));
}

// Copies the text from left to right and puts each delimited expression's value in its place. In
// "a<<1+1>>b", `open` is 1 and `close` is 6, the expression is the three characters from 3, and
// the scan goes on at 8. An inserted value is not scanned again in the same pass.
std::string Interpreter::Merged(const std::string& text, const std::string& opening, const std::string& closing)
{
    std::string merged;
    size_t at = 0;
    for (;;) {
        const size_t open = text.find(opening, at);
        // The search for the closing delimiter starts behind the opening one, so the two may be
        // the same string. With either one missing `close` is npos, and the rest is copied as it
        // stands.
        const size_t close = open == std::string::npos ? open : text.find(closing, open + opening.size());
        if (close == std::string::npos) {
            merged += text.substr(at);
            return merged;
        }
        merged += text.substr(at, open - at);
        const std::string expression = text.substr(open + opening.size(), close - open - opening.size());
        ExprPtr parsed;
        try {
            parsed = ParseExpression(expression);
        } catch (const SyntaxError& error) {
            throw ScriptError{kErrorSyntax, "TEXTMERGE of <<" + expression + ">>: " + error.what()};
        }
        merged += Transform({Evaluate(*parsed)}).text;
        RequireTextFits(static_cast<double>(merged.size()), "TEXTMERGE");
        at = close + closing.size();
    }
}

// TEXTMERGE(text [, recursive [, opening [, closing]]]): the text merged as
// TEXT ... TEXTMERGE merges its lines; `recursive` merges the result again
// while it still changes, so that a value may hold delimiters of its own
// (a bounded number of rounds: a value that names itself would never end).
Value Interpreter::TextMergeFunction(const Expr&, const Args& arguments)
{
    std::string text = TextArg(arguments, 0, "TEXTMERGE");
    const bool recursive = arguments.size() > 1 && LogicalArg(arguments, 1, "TEXTMERGE");
    const std::string opening = arguments.size() > 2 ? TextArg(arguments, 2, "TEXTMERGE") : "<<";
    const std::string closing = arguments.size() > 3 ? TextArg(arguments, 3, "TEXTMERGE") : ">>";
    // With both delimiters empty, Merged would find them at `at` again and again and never move
    // on.
    for (size_t i = 2; i < arguments.size(); ++i) {
        if (arguments[i].text.empty())
            throw ScriptError{kErrorBadArgument, ArgumentName(i, "TEXTMERGE") + " may not be empty"};
    }
    constexpr int kRounds = 100;
    // A round that changes nothing ends the loop: "<<x>>" with x holding "<<y>>" and y holding "1"
    // takes three rounds, the last only to see that "1" stays. When the rounds run out, the text
    // is returned as far as it got, without an error.
    for (int round = 0; round < (recursive ? kRounds : 1); ++round) {
        std::string merged = Merged(text, opening, closing);
        const bool changed = merged != text;
        text = std::move(merged);
        if (!changed)
            break;
    }
    return Value::Text(text);
}

std::string Interpreter::Substituted(const std::string& statement, bool inText)
{
    // &name, and &name. with the dot that ends it, outside quotes; in a
    // text, wherever it stands.
    std::string result;
    // The character that ends the literal being copied, or 0 outside one.
    char quote = 0;
    for (size_t i = 0; i < statement.size(); ++i) {
        const char c = statement[i];
        if (quote != 0 && !inText) {
            if (c == quote)
                quote = 0;
            result += c;
            continue;
        }
        // A bracket right behind a name character opens subscripts, not a literal, so the macro in
        // a[&i] is substituted.
        if (!inText && (c == '"' || c == '\'' || (c == '[' && (i == 0 || !IsNameChar(statement[i - 1]))))) {
            quote = c == '[' ? ']' : c;
            result += c;
            continue;
        }
        if (c != '&' || i + 1 >= statement.size() || !IsNameStart(statement[i + 1])) {
            result += c;
            continue;
        }
        size_t end = i + 1;
        while (end < statement.size() && IsNameChar(statement[end]))
            ++end;
        const std::string name = Upper(statement.substr(i + 1, end - i - 1));
        const Variable* variable = Find(name);
        // Only the ampersand is copied here; the name follows as ordinary characters in the next
        // rounds.
        if (inText && (variable == nullptr || !variable->storage->Read().IsText())) {
            result += c;
            continue;
        }
        if (variable == nullptr)
            throw ScriptError{kErrorNoVariable, "variable " + name + " is not found", name};
        const Value& value = variable->storage->Read();
        if (!value.IsText())
            throw ScriptError{kErrorBadArgument, "&" + name + ": macro substitution needs a variable that "
                                                              "holds text"};
        result += value.text;
        // Leaves `i` on the last character used, since the loop adds one. With x holding "abc",
        // "&x.def" becomes "abcdef" and "&x..def" becomes "abc.def".
        i = end < statement.size() && statement[end] == '.' ? end : end - 1;
    }
    return result;
}

Value Interpreter::MacroExpression(const std::string& text)
{
    const std::string substituted = Substituted(text);
    ExprPtr parsed;
    try {
        parsed = ParseExpression(substituted);
    } catch (const SyntaxError& error) {
        throw ScriptError{error.number, "after macro substitution, " + substituted + ": " + error.what()};
    }
    return Evaluate(*parsed);
}

// The text is substituted and parsed anew on each run, so a changed variable takes effect. The
// frame's origin and the statement's line are handed to the parser to place the result in the
// script.
Interpreter::Flow Interpreter::Macro(const Stmt& stmt)
{
    const std::string text = Substituted(stmt.command);
    ParseResult parsed =
        ParseProgram(text, frames_.back().origin, stmt.line, std::string(), !frames_.back().with.empty());
    if (!parsed.errors.empty())
        throw ScriptError{parsed.errors.front().number,
                          "after macro substitution, " + text + ": " + parsed.errors.front().what()};
    const Block& block = parsed.program.main;
    // An empty result fails here too. Refusing a Macro statement means that an &name brought in by
    // a variable's value is not substituted in turn.
    if (block.size() != 1 || !parsed.program.procedures.empty() || block[0]->kind == Stmt::Kind::Macro ||
        IsBlockStatement(block[0]->kind))
        throw ScriptError{kErrorSyntax, "after macro substitution, " + text +
                                            ": fllhost runs one simple statement made by a macro"};
    // Its errors are the statement's own, reported where it stands.
    return RunUnchecked(*block[0]);
}
