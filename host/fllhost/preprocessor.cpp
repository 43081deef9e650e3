/*
 * Runs # lines and replaces defined names in the tokens of other lines. Directive changes the
 * shared state, a map of definitions and a stack of open conditions, and Skipping reads the top of
 * that stack. A line has to go through Directive before Skipping is asked, or the #ELSE or #ENDIF
 * that ends a skipped part would be missed. Evaluate substitutes and parses a condition, and
 * Constant computes its value. Include feeds a header's lines back into Directive, so headers
 * share the same definitions and can include others.
 */
#include "host/fllhost/preprocessor.h"

#include "host/fllhost/parser.h"
#include "host/fllhost/script_files.h"

namespace {

// A header that includes itself, directly or not, stops here.
constexpr int kDeepestInclude = 16;

// [[noreturn]] lets Directive end with a call of this and no return value.
[[noreturn]] void Fail(const LogicalLine& line, const Token& at, const std::string& message)
{
    throw SyntaxError(line.PositionOf(at.offset), message);
}

// The value of an #IF condition: constants only, as the compiler sees them.
Value Constant(const LogicalLine& line, const Expr& expr)
{
    // Declared to return a Value so that the cases below can write "return fail(...)", though it
    // throws each time, at the start of the line.
    const auto fail = [&line](const std::string& message) -> Value {
        throw SyntaxError(line.PositionOf(0), message);
    };
    switch (expr.kind) {
    case Expr::Kind::Literal:
        return expr.literal;
    // Substitution ran before parsing, so a name that is still here has no definition.
    case Expr::Kind::Variable:
        return fail("#IF takes constants only, and " + expr.name + " is not #DEFINEd");
    case Expr::Kind::Call:
        return fail("#IF takes constants only, not a call of " + expr.name + "()");
    case Expr::Kind::Member:
        return fail("#IF takes constants only, not the member " + expr.name + " of an object");
    case Expr::Kind::With:
        return fail("#IF takes constants only, not WITH's object");
    case Expr::Kind::Element:
    case Expr::Kind::Reference:
        return fail("#IF takes constants only, and " + expr.name + " is not #DEFINEd");
    case Expr::Kind::Unary: {
        Value operand = Constant(line, *expr.operands[0]);
        if (expr.name == "NOT" && operand.IsLogical())
            return Value::Logical(!operand.logical);
        if (expr.name != "NOT" && operand.IsNumber()) {
            if (expr.name == "-")
                operand.number = -operand.number;
            return operand;
        }
        return fail("#IF: \"" + expr.name + "\" does not fit its operand");
    }
    case Expr::Kind::Binary:
        break;
    }
    // Both sides are computed before the operator is looked at, so AND and OR do not
    // short-circuit: .F. AND 1/0 = 1 fails with a division by zero.
    const Value left = Constant(line, *expr.operands[0]);
    const Value right = Constant(line, *expr.operands[1]);
    const std::string& op = expr.name;
    if (op == "AND" || op == "OR") {
        if (!left.IsLogical() || !right.IsLogical())
            return fail("#IF: " + op + " needs logical values");
        return Value::Logical(op == "AND" ? left.logical && right.logical : left.logical || right.logical);
    }
    // The kinds are equal once the first test passes, so checking the left side for null covers
    // both.
    if (left.kind != right.kind || left.IsNull())
        return fail("#IF: \"" + op + "\" needs two values of one kind");
    if (left.IsNumber() && (op == "+" || op == "-" || op == "*" || op == "/")) {
        if (op == "/" && right.number == 0)
            return fail("#IF: division by zero");
        const double a = left.number, b = right.number;
        return Value::Number(op == "+" ? a + b : op == "-" ? a - b : op == "*" ? a * b : a / b);
    }
    // Below, at or above zero as left is less than, equal to or greater than right. For logical
    // values 1 just means different, which is why < and its like are refused for them. Text is
    // compared whole, so "ab" = "a" is false.
    int order = 0;
    if (left.IsNumber())
        order = left.number < right.number ? -1 : left.number > right.number ? 1 : 0;
    else if (left.IsText())
        order = left.text.compare(right.text) < 0 ? -1 : left.text == right.text ? 0 : 1;
    else
        order = left.logical == right.logical ? 0 : 1;
    if (op == "=" || op == "==")
        return Value::Logical(order == 0);
    if (op == "<>")
        return Value::Logical(order != 0);
    if (op == "<" || op == ">" || op == "<=" || op == ">=") {
        if (left.IsLogical())
            return fail("#IF: logical values have no order");
        return Value::Logical(op == "<" ? order < 0 : op == ">" ? order > 0 : op == "<=" ? order <= 0 : order >= 0);
    }
    return fail("#IF: \"" + op + "\" is not for constants");
}

}  // namespace

bool Preprocessor::Skipping() const
{
    // The innermost condition is enough, because its active flag already takes in the lines around
    // it.
    return !conditions_.empty() && !conditions_.back().active;
}

std::string Preprocessor::Rest(const LogicalLine& line, const Token& after) const
{
    // Takes the raw text behind the token, so a file name is not broken up into tokens or
    // substituted.
    std::string rest = line.text.substr(after.end);
    const size_t start = rest.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : rest.substr(start);
}

bool Preprocessor::Directive(const LogicalLine& line)
{
    if (line.text.empty() || line.text[0] != '#')
        return false;
    // The tokens are the # itself, the directive's word, its arguments and a closing end token.
    // They are not substituted here, so #IFDEF, #DEFINE and #UNDEF see the name rather than its
    // value.
    const std::vector<Token> tokens = Tokenize(line);
    const Token& word = tokens.size() > 1 ? tokens[1] : tokens[0];
    // Offset 1 means the word must touch the #; otherwise directive stays empty and matches no
    // branch below.
    const std::string directive = word.kind == TokenKind::Name && word.offset == 1 ? Upper(word.text) : "";
    const bool enclosingActive = !Skipping();

    if (directive == "IF" || directive == "IFDEF" || directive == "IFNDEF") {
        bool holds = false;
        // After an error the condition is pushed as taken but not active, so its body and any
        // #ELIF or #ELSE branch are skipped instead of causing further errors.
        try {
            if (enclosingActive && directive == "IF") {
                holds = Evaluate(line, tokens, 2);
            } else if (enclosingActive) {
                if (tokens[2].kind != TokenKind::Name)
                    Fail(line, tokens[2], "#" + directive + " needs a name");
                // One comparison serves both directives: #IFDEF holds when the name is defined,
                // #IFNDEF when it is not.
                holds = (defines_.count(Upper(tokens[2].text)) != 0) == (directive == "IFDEF");
            }
        } catch (const SyntaxError&) {
            // Its #ENDIF still closes it.
            conditions_.push_back({line.FirstLine(), enclosingActive, true, false, false});
            throw;
        }
        // Pushed even inside a skipped part, where the condition was not evaluated, so that the
        // matching #ENDIF pops this entry and not an outer one.
        conditions_.push_back({line.FirstLine(), enclosingActive, holds, enclosingActive && holds, false});
        return true;
    }
    if (directive == "ELIF" || directive == "ELSE" || directive == "ENDIF") {
        // After #ELSE the same #IF accepts nothing but #ENDIF.
        if (conditions_.empty() || (conditions_.back().inElse && directive != "ENDIF"))
            Fail(line, word, "#" + directive + " without #IF");
        Condition& open = conditions_.back();
        if (directive == "ENDIF") {
            conditions_.pop_back();
        } else if (directive == "ELSE") {
            open.inElse = true;
            // Needs compiled surroundings as well: an #ELSE nested in a skipped part stays skipped
            // although no branch was taken.
            open.active = open.enclosingActive && !open.taken;
            open.taken = true;
        } else {
            // The && order keeps Evaluate from running once a branch was taken or when the
            // surroundings are skipped, so a bad condition there raises no error.
            const bool holds = open.enclosingActive && !open.taken && Evaluate(line, tokens, 2);
            open.active = holds;
            open.taken = open.taken || holds;
        }
        return true;
    }
    // Conditions had to be tracked above even while skipping; definitions, includes and unknown
    // directives in a skipped part have no effect.
    if (!enclosingActive)
        return true;
    if (directive == "DEFINE" || directive == "UNDEF") {
        if (tokens.size() < 3 || tokens[2].kind != TokenKind::Name)
            Fail(line, tokens.size() < 3 ? tokens.back() : tokens[2], "#" + directive + " needs a name");
        const std::string name = Upper(tokens[2].text);
        if (directive == "UNDEF") {
            defines_.erase(name);
            return true;
        }
        // Drops the #, the word and the name in front and the end token behind. "#DEFINE X" leaves
        // an empty value: #IFDEF finds X, and X vanishes from later lines.
        std::vector<Token> value(tokens.begin() + 3, tokens.end() - 1);
        // The value is expanded now, with the definitions so far. After #DEFINE A 1 and #DEFINE B
        // A+1, B stays 1+1 even if A is redefined. No parentheses are added, so B*2 is 1+1*2,
        // which is 3.
        defines_[name] = Substituted(value);
        return true;
    }
    if (directive == "INCLUDE") {
        std::string name = Rest(line, word);
        if (name.size() >= 2 && (name[0] == '"' || name[0] == '\'') && name.back() == name[0])
            name = name.substr(1, name.size() - 2);
        if (name.empty())
            Fail(line, word, "#INCLUDE needs a file name");
        Include(line, name);
        return true;
    }
    Fail(line, word, "unknown directive #" + (directive.empty() ? std::string() : directive) +
                         " (fllhost reads #DEFINE, #UNDEF, #INCLUDE, #IF, #IFDEF, #IFNDEF, #ELIF, "
                         "#ELSE and #ENDIF)");
}

bool Preprocessor::Evaluate(const LogicalLine& line, const std::vector<Token>& tokens, size_t first) const
{
    // Substituting before the parse turns defined names into constants that Constant accepts.
    const ExprPtr expr = ParseExpressionTokens(line, Substituted(tokens), first);
    const Value value = Constant(line, *expr);
    if (value.IsLogical())
        return value.logical;
    if (value.IsNumber())
        return value.number != 0;
    throw SyntaxError(line.PositionOf(0), "the condition of #IF must be logical or a number");
}

void Preprocessor::Include(const LogicalLine& line, const std::string& name)
{
    // The script's own lines run at depth 0, so 16 headers can be open inside each other and the
    // 17th is refused.
    if (includeDepth_ >= kDeepestInclude)
        throw SyntaxError(line.PositionOf(0), "#INCLUDE is nested too deeply (does " + name +
                                                  " include itself?)");
    // Joined without a separator, so directory_ must be empty or end in one.
    std::string path = IsAbsolutePath(name) ? name : directory_ + name;
    std::string text;
    // A relative name is tried in directory_ first, then as given. The assignment to path inside
    // the condition matters: the header's own directory is taken from path below.
    if (!ReadWholeFile(path, text) && (IsAbsolutePath(name) || !ReadWholeFile(path = name, text))) {
        std::string looked = FullPathOf(IsAbsolutePath(name) ? name : directory_ + name);
        if (!IsAbsolutePath(name) && FullPathOf(name) != looked)
            looked += " and " + FullPathOf(name);
        throw SyntaxError(line.PositionOf(0), "#INCLUDE cannot read " + name + " (fllhost looked for " + looked + ")");
    }
    // While the header runs, directory_ points to its directory, so its own relative includes
    // start there. Both ways out below put the directory and the depth back.
    const std::string outer = directory_;
    directory_ = DirectoryOf(path);
    ++includeDepth_;
    try {
        for (const LogicalLine& included : SplitLogicalLines(AsTheEditorWroteIt(text))) {
            // Directive comes first so that an #ELSE or #ENDIF still works in a skipped part; a
            // nested #INCLUDE recurses from here.
            if (Directive(included) || Skipping())
                continue;
            throw SyntaxError(included.PositionOf(0),
                              "a file that #INCLUDE reads holds only # lines and comments here");
        }
    } catch (const SyntaxError& error) {
        --includeDepth_;
        directory_ = outer;
        throw SyntaxError(line.PositionOf(0), "in " + name + ", line " +
                                                  std::to_string(error.position.line) + ": " + error.what());
    }
    --includeDepth_;
    directory_ = outer;
}

std::vector<Token> Preprocessor::Substituted(const std::vector<Token>& tokens) const
{
    if (defines_.empty())
        return tokens;
    std::vector<Token> result;
    for (const Token& token : tokens) {
        const auto define = token.kind == TokenKind::Name ? defines_.find(Upper(token.text)) : defines_.end();
        if (define == defines_.end()) {
            result.push_back(token);
            continue;
        }
        // Each copy takes the position of the name it replaces, so errors point at the text as
        // written. Inserted tokens are not looked up again, so a name whose value contains itself
        // cannot loop.
        for (Token replacement : define->second) {
            replacement.offset = token.offset;
            replacement.end = token.end;
            result.push_back(replacement);
        }
    }
    return result;
}

void Preprocessor::Finish(int lastLine, std::vector<SyntaxError>& errors) const
{
    // Reports one error however many are open, naming the line of the innermost.
    if (!conditions_.empty())
        errors.emplace_back(SourcePosition{lastLine, 1}, "#IF is not closed (from line " +
                                                           std::to_string(conditions_.back().line) + ")");
}
