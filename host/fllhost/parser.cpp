#include "host/fllhost/parser.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "host/fllhost/builtin_functions.h"
#include "host/fllhost/dll_functions.h"
#include "host/fllhost/host_commands.h"
#include "host/fllhost/left_out.h"
#include "host/fllhost/preprocessor.h"
#include "host/fllhost/script_error.h"
#include "host/fllhost/settings.h"
#include "host/fllhost/stand_in.h"
#include "host/fllhost/suggest.h"

namespace {

// Deeper nesting than this is refused rather than run on the stack.
constexpr int kDeepestExpression = 200;
// Counts the blocks open at once: with 100 open, the next IF, FOR or other opener is refused.
constexpr size_t kDeepestBlock = 100;

ExprPtr MakeLiteral(Value value)
{
    auto expr = std::make_unique<Expr>();
    expr->kind = Expr::Kind::Literal;
    expr->literal = std::move(value);
    return expr;
}

// The operator's spelling becomes the node's name. A null `right` leaves a single operand, as NOT
// and the signs need; otherwise the operands are left, then right.
ExprPtr MakeOperation(Expr::Kind kind, const std::string& op, ExprPtr left, ExprPtr right = nullptr)
{
    auto expr = std::make_unique<Expr>();
    expr->kind = kind;
    expr->name = op;
    expr->operands.push_back(std::move(left));
    if (right)
        expr->operands.push_back(std::move(right));
    return expr;
}

// The tokens of one logical line with a cursor.
class LineParser {
public:
    // Keeps a reference to the line, so the line must outlive the parser. The token list must not
    // be empty and must close with an End token: Peek falls back on the last token and several
    // loops stop at End.
    LineParser(const LogicalLine& line, std::vector<Token> tokens)
        : line_(line), tokens_(std::move(tokens)) {}

    // Looking past the end gives the last token again, so callers can ask for Peek(2) or Peek(3)
    // on a short line without checking its length.
    const Token& Peek(size_t ahead = 0) const
    {
        const size_t at = pos_ + ahead;
        return at < tokens_.size() ? tokens_[at] : tokens_.back();
    }
    // Stops on the last token: with three tokens the cursor goes 0, 1, 2 and then stays at 2. The
    // reference returned stays good after later moves, because the token list is not changed once
    // the parser is built.
    const Token& Take() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }
    bool AtEnd() const { return Peek().kind == TokenKind::End; }
    const LogicalLine& Line() const { return line_; }
    // On false the cursor has not moved, so callers can try one symbol or word after another.
    bool TakeSymbol(const char* symbol)
    {
        if (!Peek().Is(symbol))
            return false;
        ++pos_;
        return true;
    }
    // `shortest` is the fewest letters the word may be cut to, so TakeWord("ADDITIVE", 4) also
    // takes ADDI; 0 wants the word in full.
    bool TakeWord(const char* word, size_t shortest = 0)
    {
        if (!Peek().IsWord(word, shortest))
            return false;
        ++pos_;
        return true;
    }

    // Throws, so callers need no return after it. The token's offset in the joined logical line is
    // turned back into a position in the source, which matters when a statement is continued over
    // several lines.
    [[noreturn]] void Fail(const Token& at, const std::string& message, int number = kErrorSyntax) const
    {
        throw SyntaxError(line_.PositionOf(at.offset), message, number);
    }
    // `what` named as left out (error 1001, the host's "feature is not
    // available"), with `more` after it.
    [[noreturn]] void FailLeftOut(const Token& at, const std::string& what, const std::string& more = "") const
    {
        Fail(at, LeftOutMessage(what) + more, kErrorNotAvailable);
    }
    // A member written .Name was read: the statement needs a WITH around it.
    bool WithMember() const { return withMember_; }
    void Expect(const char* symbol, const char* what)
    {
        if (!TakeSymbol(symbol))
            Fail(Peek(), std::string("expected ") + what + Found());
    }
    // ParseLine calls this after the statement function, so those functions may stop at the first
    // token they do not know and leave the complaint to it.
    void ExpectEnd()
    {
        if (!AtEnd())
            Fail(Peek(), "unexpected " + Describe(Peek()) + " at the end of the statement");
    }
    std::string Found() const { return ", found " + Describe(Peek()); }
    static std::string Describe(const Token& token)
    {
        switch (token.kind) {
        case TokenKind::End:
            return "the end of the line";
        case TokenKind::Text:
            return "text \"" + token.text + "\"";
        case TokenKind::Symbol:
            // A character that cannot be printed is shown by its code: byte 7 gives "the character
            // 0x07". The casts keep bytes above 127 from turning negative, which isprint does not
            // accept and %02X would print with leading FFs.
            if (token.text.size() == 1 && !std::isprint(static_cast<unsigned char>(token.text[0]))) {
                char code[24];
                std::snprintf(code, sizeof code, "the character 0x%02X",
                              static_cast<unsigned char>(token.text[0]));
                return code;
            }
            return "\"" + token.text + "\"";
        default:
            return "\"" + token.text + "\"";
        }
    }

    // Names come out in capitals, so that names that differ in case alone become the same name.
    std::string TakeName(const char* what)
    {
        if (Peek().kind != TokenKind::Name)
            Fail(Peek(), std::string("expected ") + what + Found());
        return Upper(Take().text);
    }

    // name, name, ...
    std::vector<std::string> NameList(const char* what)
    {
        std::vector<std::string> names;
        do {
            names.push_back(TakeName(what));
        } while (TakeSymbol(","));
        return names;
    }

    // Wants at least one expression, and one after each comma; callers that allow an empty list
    // check for the end first.
    std::vector<ExprPtr> ExpressionList()
    {
        std::vector<ExprPtr> list;
        do {
            list.push_back(Expression());
        } while (TakeSymbol(","));
        return list;
    }

    // Entry to the expression grammar, from loosest to tightest: OR, AND, NOT, comparison, + and
    // -, * / %, power, sign, single value. Parentheses, arguments and subscripts come back here,
    // so depth_ grows with each nesting. Not, Power and Signed recurse without passing here and
    // count on the same counter, so a long run of signs hits the limit as well.
    ExprPtr Expression()
    {
        if (++depth_ > kDeepestExpression)
            Fail(Peek(), "the expression is nested too deeply");
        ExprPtr expr = Or();
        --depth_;
        return expr;
    }

    // The rest of the line as written, from the next token on (the
    // command of ON ERROR), with nothing left to take.
    std::string RestOfLine()
    {
        // Cut from the line's text rather than joined from tokens, so quotes, blanks and case stay
        // as written. The cursor then moves to the End token, which lets ExpectEnd pass.
        const std::string rest = AtEnd() ? std::string() : line_.text.substr(Peek().offset);
        while (!AtEnd())
            ++pos_;
        return rest;
    }

    // A file name written as it stands (Trovane.fll, ..\build\Trovane.fll),
    // as text, or as a name expression in parentheses.
    ExprPtr FileName(const char* what = "a library file name")
    {
        const Token& first = Peek();
        if (first.kind == TokenKind::Text || first.Is("("))
            return Primary();
        if (first.kind == TokenKind::End)
            Fail(first, std::string("expected ") + what);
        // A bare name runs to the next blank, whatever tokens it was split into. In
        // `..\build\Trovane.fll ADDITIVE` the name ends after "fll". A name with blanks in it has
        // to be written as text.
        const std::string& text = line_.text;
        size_t end = first.offset;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t')
            ++end;
        // Skips the tokens that lie inside the name just cut out, so the cursor stands on the word
        // after it, such as ADDITIVE or WITH.
        while (!AtEnd() && Peek().offset < end)
            ++pos_;
        return MakeLiteral(Value::Text(text.substr(first.offset, end - first.offset)));
    }

    // SET PATH TO's folders: a text, an expression in parentheses, or the
    // rest of the line as it stands (blanks and ";" included), but for a
    // closing ADDITIVE.
    ExprPtr RestAsFolders()
    {
        const Token& first = Peek();
        if (first.kind == TokenKind::Text || first.Is("("))
            return Primary();
        // Finds the End token first, then looks back one token for ADDITIVE. For `C:\My
        // Tools;D:\Lib ADDITIVE` the folders end before ADDITIVE, the blank between them is
        // dropped, and the cursor is left on ADDITIVE for ParseSetting to take.
        size_t end = line_.text.size();
        size_t last = pos_;
        while (tokens_[last].kind != TokenKind::End)
            ++last;
        if (last > pos_ && tokens_[last - 1].IsWord("ADDITIVE", 4))
            end = tokens_[--last].offset;
        std::string folders = line_.text.substr(first.offset, end - first.offset);
        while (!folders.empty() && (folders.back() == ' ' || folders.back() == '\t'))
            folders.pop_back();
        pos_ = last;
        return MakeLiteral(Value::Text(folders));
    }

private:
    // Each turn wraps what was read so far as the left operand, so a OR b OR c becomes (a OR b) OR
    // c. The operator may arrive as a symbol token or as a plain word, hence both tests; And and
    // Not do the same.
    ExprPtr Or()
    {
        ExprPtr left = And();
        while (TakeSymbol("OR") || TakeWord("OR"))
            left = MakeOperation(Expr::Kind::Binary, "OR", std::move(left), And());
        return left;
    }
    ExprPtr And()
    {
        ExprPtr left = Not();
        while (TakeSymbol("AND") || TakeWord("AND"))
            left = MakeOperation(Expr::Kind::Binary, "AND", std::move(left), Not());
        return left;
    }
    // Sits above Comparison, so NOT a = b means NOT (a = b). It calls itself for the operand,
    // which allows NOT NOT a, and counts the depth here because that recursion bypasses
    // Expression.
    ExprPtr Not()
    {
        if (TakeSymbol("NOT") || TakeSymbol("!") || TakeWord("NOT")) {
            if (++depth_ > kDeepestExpression)
                Fail(Peek(), "the expression is nested too deeply");
            ExprPtr operand = Not();
            --depth_;
            return MakeOperation(Expr::Kind::Unary, "NOT", std::move(operand));
        }
        return Comparison();
    }
    // Comparisons chain to the left: a = b = c compares the result of a = b with c.
    ExprPtr Comparison()
    {
        ExprPtr left = Sum();
        static const char* const kOperators[] = {"==", "=", "<>", "#", "!=", "<=", ">=", "<", ">", "$"};
        for (;;) {
            const char* found = nullptr;
            for (const char* op : kOperators) {
                if (Peek().Is(op))
                    found = op;
            }
            if (found == nullptr)
                return left;
            Take();
            // "#" and "!=" are stored as "<>", so whoever evaluates the tree meets one spelling of
            // "not equal"; "=" and "==" stay apart. The strings are built because comparing the
            // bare pointers would compare addresses.
            const std::string op = std::string(found) == "#" || std::string(found) == "!=" ? "<>" : found;
            left = MakeOperation(Expr::Kind::Binary, op, std::move(left), Sum());
        }
    }
    // Loops rather than recurses, which groups from the left: 10 - 3 - 2 becomes (10 - 3) - 2, not
    // 10 - (3 - 2). Product groups the same way.
    ExprPtr Sum()
    {
        ExprPtr left = Product();
        while (Peek().Is("+") || Peek().Is("-")) {
            const std::string op = Take().text;
            left = MakeOperation(Expr::Kind::Binary, op, std::move(left), Product());
        }
        return left;
    }
    ExprPtr Product()
    {
        ExprPtr left = Power();
        while (Peek().Is("*") || Peek().Is("/") || Peek().Is("%")) {
            const std::string op = Take().text;
            left = MakeOperation(Expr::Kind::Binary, op, std::move(left), Power());
        }
        return left;
    }
    // The right side is read by Power itself, so powers group from the right: 2 ^ 3 ^ 2 is 2 ^ (3
    // ^ 2). The left side comes from Signed, so a sign binds tighter: -2 ^ 2 is (-2) ^ 2. "**" is
    // stored as "^".
    ExprPtr Power()
    {
        ExprPtr left = Signed();
        if (Peek().Is("^") || Peek().Is("**")) {
            Take();
            if (++depth_ > kDeepestExpression)
                Fail(Peek(), "the expression is nested too deeply");
            ExprPtr right = Power();
            --depth_;
            return MakeOperation(Expr::Kind::Binary, "^", std::move(left), std::move(right));
        }
        return left;
    }
    // The sign applies to a whole value with its members, so -a.b negates a.b. Signs may be
    // stacked, each one adding a Unary node and a level of depth.
    ExprPtr Signed()
    {
        if (Peek().Is("-") || Peek().Is("+")) {
            const std::string op = Take().text;
            if (++depth_ > kDeepestExpression)
                Fail(Peek(), "the expression is nested too deeply");
            ExprPtr operand = Signed();
            --depth_;
            return MakeOperation(Expr::Kind::Unary, op, std::move(operand));
        }
        return Primary();
    }
    // Reads one value: a literal, a name with its subscripts, arguments and members, a WITH
    // member, or an expression in parentheses. A token that begins none of these fails, and so
    // does an empty place such as the one between two commas.
    ExprPtr Primary()
    {
        const Token& token = Peek();
        switch (token.kind) {
        case TokenKind::Number: {
            Take();
            // Whole numbers show 10 wide; numbers written with decimals
            // keep the width they were written with.
            const int width = token.decimals == 0 || token.exponent ? 10 : static_cast<int>(token.text.size());
            return MakeLiteral(Value::Number(token.number, width, token.decimals + token.shift));
        }
        case TokenKind::Text: {
            Take();
            ExprPtr text = MakeLiteral(Value::Text(token.text));
            const size_t macro = token.text.find('&');
            // Marks a text in which "&" stands right before a name: "R&D" is marked, "R & D" is
            // not. The length test keeps a text that ends in "&" from being read past its end.
            text->macroText = macro != std::string::npos && macro + 1 < token.text.size() &&
                              IsNameStart(token.text[macro + 1]);
            return text;
        }
        case TokenKind::Logical:
            Take();
            return MakeLiteral(Value::Logical(token.logical));
        case TokenKind::Null:
            Take();
            return MakeLiteral(Value::Null());
        case TokenKind::Date:
            Take();
            return MakeLiteral(token.dateTime ? Value::DateTime(token.number) : Value::Date(token.number));
        case TokenKind::Name:
            return Members(NameOrCall());
        case TokenKind::Symbol:
            if (StartsWithMember())
                return Members(WithObjectMember());
            if (TakeSymbol("(")) {
                ExprPtr inner = Expression();
                Expect(")", "\")\"");
                // Parentheses make no node of their own; this flag on the inner node is the one
                // trace that they were there.
                inner->parenthesized = true;
                return inner;
            }
            break;
        case TokenKind::End:
            break;
        }
        Fail(token, "expected a value" + Found());
    }

    ExprPtr NameOrCall()
    {
        std::string name = Upper(Take().text);
        // Class::Method(...): the method of that class, for the same THIS.
        if (Peek().Is(":") && Peek(1).Is(":") && Peek(1).offset == Peek().end && Peek(2).kind == TokenKind::Name) {
            Take();
            Take();
            name += "::" + Upper(Take().text);
            if (!Peek().Is("("))
                Fail(Peek(), "expected \"(\" after " + name + Found());
        }
        if (TakeSymbol("[")) {
            auto element = std::make_unique<Expr>();
            element->kind = Expr::Kind::Element;
            element->name = name;
            element->operands = ExpressionList();
            Expect("]", "\"]\" after the subscripts");
            return element;
        }
        if (!TakeSymbol("(")) {
            auto variable = std::make_unique<Expr>();
            variable->kind = Expr::Kind::Variable;
            variable->name = name;
            return variable;
        }
        auto call = std::make_unique<Expr>();
        call->kind = Expr::Kind::Call;
        call->name = name;
        call->operands = name == "CAST" ? CastArguments() : Arguments();
        return call;
    }

    // After "CAST(": value AS type [(width [, decimals])] [NULL | NOT NULL]
    // and the ")"; the call's arguments are the value, the type's letter and
    // the width and decimals given.
    std::vector<ExprPtr> CastArguments()
    {
        // CAST(x AS N(8, 2)) yields four operands: x, the type's letter as text, 8 and 2. Without
        // the width there are two, so the number of operands tells what was given.
        std::vector<ExprPtr> arguments;
        arguments.push_back(Expression());
        if (!TakeWord("AS"))
            Fail(Peek(), "expected AS and a type after CAST's value" + Found());
        // Held so that the error about an unknown type points at the type's word, although
        // TakeName has by then moved the cursor on.
        const Token& type = Peek();
        const char letter = CastTypeLetter(Upper(TakeName("a type after AS")));
        if (letter == 0)
            Fail(type, "CAST knows no type " + type.text);
        arguments.push_back(MakeLiteral(Value::Text(std::string(1, letter))));
        if (TakeSymbol("(")) {
            arguments.push_back(Expression());
            if (TakeSymbol(","))
                arguments.push_back(Expression());
            Expect(")", "\")\" after the width");
        }
        // Passes for NULL, for NOT NULL and for neither; it fails for NOT with something else
        // after it. The choice is not kept in the arguments.
        if (!TakeWord("NULL") && TakeWord("NOT") && !TakeWord("NULL"))
            Fail(Peek(), "expected NULL after NOT" + Found());
        Expect(")", "\")\" after CAST's type");
        return arguments;
    }

public:
    // After "(": the arguments and the ")".
    std::vector<ExprPtr> Arguments()
    {
        // "()" gives an empty list. Once something other than ")" follows, ArgumentList wants a
        // value at each place, so f(a, , b) is refused.
        std::vector<ExprPtr> arguments;
        if (!TakeSymbol(")")) {
            arguments = ArgumentList();
            Expect(")", "\")\" after the arguments");
        }
        return arguments;
    }

    // Arguments of a call or of DO ... WITH: expressions, or @name for a
    // variable passed by reference.
    std::vector<ExprPtr> ArgumentList()
    {
        std::vector<ExprPtr> list;
        do {
            // After "@" a bare variable name is wanted, so @a[1] is not read as one reference: the
            // "[" is left over and the caller's check for "," or ")" fails on it.
            if (TakeSymbol("@")) {
                auto reference = std::make_unique<Expr>();
                reference->kind = Expr::Kind::Reference;
                reference->name = TakeName("a variable name after @");
                list.push_back(std::move(reference));
            } else {
                list.push_back(Expression());
            }
        } while (TakeSymbol(","));
        return list;
    }

    // Declared names, each with its subscripts (name[rows[, columns]] or
    // name(...), when `arrays`) and an AS clause, whose type the host
    // ignores at run time: AS type [OF library].
    void Declarations(const char* what, bool arrays, std::vector<std::string>& names,
                      std::vector<std::vector<ExprPtr>>* dimensions, bool typed = true)
    {
        do {
            names.push_back(TakeName(what));
            // DIMENSION THIS.aItems[n]: an array property, by its path.
            while (arrays && Peek().Is(".") && Peek().offset == tokens_[pos_ - 1].end &&
                   Peek(1).kind == TokenKind::Name && Peek(1).offset == Peek().end) {
                Take();
                names.back() += "." + Upper(Take().text);
            }
            std::vector<ExprPtr> subscripts;
            const bool bracket = Peek().Is("[");
            if (arrays && (bracket || Peek().Is("("))) {
                Take();
                subscripts = ExpressionList();
                if (subscripts.size() > 2)
                    Fail(Peek(), "an array has one or two dimensions");
                Expect(bracket ? "]" : ")", bracket ? "\"]\" after the dimensions" : "\")\" after the dimensions");
            }
            if (!typed && Peek().IsWord("AS"))
                Fail(Peek(), "AS takes no type here: the host's PUBLIC and PRIVATE declare none");
            TypeClause();
            if (dimensions != nullptr)
                dimensions->push_back(std::move(subscripts));
        } while (TakeSymbol(","));
    }

    // AS type [OF library]: accepted, and ignored as the host ignores it
    // when the code runs.
    void TypeClause()
    {
        // Does nothing when there is no AS. The type and the library are read to move the cursor
        // past them, and their values are dropped.
        if (!TakeWord("AS"))
            return;
        TakeName("a type name after AS");
        if (TakeWord("OF"))
            FileName();
    }

private:
    // ".Name" where no value stands before the ".": a member of the
    // innermost WITH's object.
    bool StartsWithMember() const
    {
        // The "." must touch the name after it and must not continue a value before it. In
        // `(.Width` the token before is a symbol, so this is a WITH member; in `a.Width` the name
        // a ends right at the ".", so it is a member of a.
        return Peek().Is(".") && Peek(1).kind == TokenKind::Name && Peek(1).offset == Peek().end &&
               (pos_ == 0 || tokens_[pos_ - 1].end != Peek().offset || tokens_[pos_ - 1].kind == TokenKind::Symbol);
    }
    ExprPtr WithObjectMember()
    {
        // Callers have checked StartsWithMember, so the token taken is the ".". The flag stays set
        // for the rest of the line: ParseLine copies it to the statement, and Structurer then
        // wants a WITH around it. The With node stands in the place of the object and has no
        // operands.
        Take();
        withMember_ = true;
        auto object = std::make_unique<Expr>();
        object->kind = Expr::Kind::With;
        return MemberOf(std::move(object));
    }

    // After the ".": the member's name, and a method's arguments after "(".
    ExprPtr MemberOf(ExprPtr object)
    {
        auto member = std::make_unique<Expr>();
        member->kind = Expr::Kind::Member;
        member->name = Upper(Take().text);
        member->operands.push_back(std::move(object));
        if (TakeSymbol("(")) {
            member->method = true;
            for (ExprPtr& argument : Arguments())
                member->operands.push_back(std::move(argument));
        } else if (TakeSymbol("[")) {
            // obj.Name[i]: an element of an array property.
            member->method = true;
            member->subscripted = true;
            for (ExprPtr& subscript : ExpressionList())
                member->operands.push_back(std::move(subscript));
            Expect("]", "\"]\" after the subscripts");
        }
        return member;
    }

    // obj.Member.Member...: a "." written right after the value and a name
    // right after it; "(" after the name makes it a method's call.
    ExprPtr Members(ExprPtr value)
    {
        // Builds from the inside out: a.b.c becomes member C of (member B of a). A method's result
        // can be followed by a further member, since its ")" ends right at the next ".". Blanks
        // around the "." end the chain.
        while (Peek().Is(".") && pos_ > 0 && Peek().offset == tokens_[pos_ - 1].end &&
               Peek(1).kind == TokenKind::Name && Peek(1).offset == Peek().end) {
            Take();
            value = MemberOf(std::move(value));
        }
        return value;
    }

public:
    // The target of an assignment statement that is more than a name
    // (obj.Prop = ...), with the "=" taken; null, and nothing taken, when
    // the statement is no such assignment.
    ExprPtr AssignmentTarget()
    {
        // Words that begin a statement with an expression, as in IF (n) = 1.
        static const char* const kStatementWords[] = {"IF", "CASE", "RETURN", "DO", "THROW", "WAIT", "ELSEIF"};
        // A quick look at two tokens that spares most other statements the trial parse below: a
        // target is a WITH member or a name followed by ".", "(" or "[".
        if (!StartsWithMember() &&
            (Peek().kind != TokenKind::Name || !(Peek(1).Is(".") || Peek(1).Is("(") || Peek(1).Is("["))))
            return nullptr;
        // Without this check IF (n) = 1 would be taken as an assignment to element n of an array
        // named IF.
        for (const char* word : kStatementWords) {
            if (Peek().IsWord(word, 4))
                return nullptr;
        }
        // A trial parse: the tokens are read as a target, and if that fails or no "=" follows, the
        // cursor goes back so another kind of statement can be tried. The syntax error is dropped
        // here because the next parse of the same tokens reports what is wrong.
        const size_t start = pos_;
        try {
            ExprPtr target = Target();
            if (target && TakeSymbol("="))
                return target;
        } catch (const SyntaxError&) {
        }
        pos_ = start;
        return nullptr;
    }

    // What a value can be given to: a name, an element (a[i], a(i, j)) or a
    // property (obj.Prop); null when the tokens make something else.
    ExprPtr Target()
    {
        if (StartsWithMember()) {
            ExprPtr member = Members(WithObjectMember());
            return member->method && member->operands.size() == 1 ? nullptr : std::move(member);
        }
        if (Peek().kind != TokenKind::Name)
            return nullptr;
        ExprPtr target = Members(NameOrCall());
        if (target->kind == Expr::Kind::Call && !target->operands.empty() && target->operands.size() <= 2) {
            for (const ExprPtr& subscript : target->operands) {
                if (subscript->kind == Expr::Kind::Reference)
                    return nullptr;
            }
            target->kind = Expr::Kind::Element;
        }
        // obj.Name(i) and obj.Name[i] may be an array property's element:
        // that is known when it runs.
        if (target->kind == Expr::Kind::Variable || target->kind == Expr::Kind::Element ||
            (target->kind == Expr::Kind::Member && (!target->method || target->operands.size() > 1)))
            return target;
        return nullptr;
    }

private:
    const LogicalLine& line_;
    std::vector<Token> tokens_;
    // Index of the next token. It is moved back in one place, AssignmentTarget, when its trial
    // parse fails.
    size_t pos_ = 0;
    // Shared by the whole line's recursion, whichever grammar level it goes through.
    int depth_ = 0;
    bool withMember_ = false;
};

// What a line means for the structure of the program.
enum class LineRole {
    Statement, ProcedureStart, ProcedureEnd, Else, EndIf, EndFor, EndWhile, Case, Otherwise, EndCase,
    Catch, Finally, EndTry, EndWith, ClassStart, ClassEnd,
};

struct ParsedLine {
    LineRole role = LineRole::Statement;
    // Statement (also the openers IF, FOR, DO WHILE, DO CASE, TRY); Case:
    // its condition; Catch: its TO name and WHEN condition.
    std::unique_ptr<Stmt> stmt;
    std::shared_ptr<Procedure> procedure;  // ProcedureStart
    std::shared_ptr<ClassDefinition> classDefinition;  // ClassStart
};

// Fails when the statement's first words, `head` and then `next`, make a
// command that fllhost leaves out.
void RefuseLeftOut(const LineParser& p, const Token& first, const std::string& head, const Token& next)
{
    // Returns quietly when the words are not on the list of left-out commands. Callers therefore
    // run it just before their own general error or reading, so that a command known to be left
    // out gets the message that names it.
    const std::string command =
        LeftOutCommand(Upper(head), next.kind == TokenKind::Name ? Upper(next.text) : std::string());
    if (!command.empty())
        p.FailLeftOut(first, command);
}

// The verb and the word after it, for a message ("LIST MEMORY"; the verb
// alone when no word follows).
std::string VerbAndNextWord(const char* verb, const Token& next)
{
    return next.kind == TokenKind::Name ? std::string(verb) + " " + Upper(next.text) : verb;
}

// Each statement function below parses the rest of its statement, the verb
// already taken, into `stmt` (a procedure's first line into `parsed`);
// ParseLine checks that nothing is left after it.
using StatementFunction = void (*)(LineParser& p, const Token& verb, Stmt& stmt, ParsedLine& parsed);

// stand_in_form: a statement of the stand-in (stand_in.h), words and values.
bool MatchStandIn(LineParser& parser, Stmt& stmt)
{
    // The words are compared with Peek until a form matches in full, so a failed match has taken
    // nothing. The first matching form wins, and its index in StandInForms() is stored: that index
    // is what ties the statement to its form later.
    const std::vector<StandInForm>& forms = StandInForms();
    for (size_t i = 0; i < forms.size(); ++i) {
        const std::vector<std::string>& words = forms[i].words;
        bool matches = true;
        for (size_t w = 0; w < words.size() && matches; ++w)
            matches = parser.Peek(w).IsWord(words[w].c_str());
        if (!matches)
            continue;
        for (size_t w = 0; w < words.size(); ++w)
            parser.Take();
        stmt.kind = Stmt::Kind::StandIn;
        stmt.standIn = static_cast<int>(i);
        for (int a = 0; a < forms[i].arguments; ++a) {
            if (a > 0)
                parser.Expect(",", "\",\" between the values");
            stmt.exprs.push_back(parser.Expression());
        }
        return true;
    }
    return false;
}

// declare_dll: DECLARE [type] name IN library [AS alias] [type [@] [name], ...]
void ParseDeclareDll(LineParser& p, const Token&, Stmt& stmt, ParsedLine&)
{
    const bool untyped = p.Peek(1).IsWord("IN");
    auto signature = std::make_shared<DllSignature>();
    // Named with the host's words: a type, then the function's name.
    auto typeOf = [&p](const Token& word) {
        if (word.IsWord("OBJECT", 4))
            p.FailLeftOut(word, "DECLARE ... OBJECT",
                          ": fllhost has no objects to pass; declare the handle as INTEGER");
        const DllType type = word.kind == TokenKind::Name ? DllTypeOfWord(word.text) : DllType::None;
        if (type == DllType::None)
            p.Fail(word, "expected a type of a declared function (INTEGER, LONG, SHORT, STRING, "
                         "SINGLE, DOUBLE)" + p.Found());
        return type;
    };
    if (!untyped)
        signature->result = typeOf(p.Take());
    if (p.Peek().kind != TokenKind::Name)
        p.Fail(p.Peek(), "expected the name of the DLL's function" + p.Found());
    signature->function = p.Take().text;
    p.Take();  // IN
    const ExprPtr library = p.FileName();
    if (library->kind != Expr::Kind::Literal || !library->literal.IsText())
        p.Fail(p.Peek(), "expected the DLL's name as it stands after IN");
    signature->library = library->literal.text;
    signature->alias = Upper(signature->function);
    if (p.TakeWord("AS"))
        signature->alias = p.TakeName("an alias after AS");
    if (!p.AtEnd()) {
        do {
            DllParameter parameter;
            parameter.type = typeOf(p.Take());
            parameter.byReference = p.TakeSymbol("@");
            if (p.Peek().kind == TokenKind::Name)
                p.Take();  // the parameter's name says what it is for; the call ignores it
            signature->parameters.push_back(parameter);
        } while (p.TakeSymbol(","));
    }
    stmt.kind = Stmt::Kind::DeclareDll;
    stmt.dll = signature;
}

// clear: CLEAR | CLEAR ALL | CLEAR MEMORY | CLEAR DLLS [alias, ...]
void ParseClear(LineParser& p, const Token& verb, Stmt& stmt, ParsedLine&)
{
    if (p.TakeWord("DLLS")) {
        stmt.kind = Stmt::Kind::ClearDlls;
        // Without aliases `names` stays empty, which is how the plain CLEAR DLLS is told from one
        // that lists functions.
        if (!p.AtEnd())
            stmt.names = p.NameList("the alias of a declared function");
        return;
    }
    stmt.kind = Stmt::Kind::Clear;
    // The flags tell the forms apart: CLEAR ALL sets both `all` and `local`, CLEAR MEMORY sets
    // `all`, and a bare CLEAR sets neither.
    if (p.TakeWord("ALL")) {
        stmt.all = true;
        stmt.local = true;
    } else if (p.TakeWord("MEMORY", 4)) {
        stmt.all = true;
    } else if (!p.AtEnd()) {
        RefuseLeftOut(p, verb, "CLEAR", p.Peek());
        p.Fail(p.Peek(), "CLEAR takes ALL, MEMORY or DLLS here" + p.Found(), kErrorUnknownPhrase);
    }
}

// erase: ERASE file | DELETE FILE file
void ParseErase(LineParser& p, const Token& verb, Stmt& stmt, ParsedLine&)
{
    // DELETE gets here through NextIsFileWord, so the token after it is known to be FILE. ERASE
    // has no such word before the file's name.
    if (verb.IsWord("DELETE", 4))
        p.Take();  // FILE
    stmt.kind = Stmt::Kind::EraseFile;
    stmt.file = p.FileName();
}

// SET <setting> ...: the forms of settings.h.
void ParseSetting(LineParser& p, Stmt& stmt, const Token& set)
{
    // Fills `names` with the setting's name first and the chosen word second (ON, OFF, TO or one
    // of the form's words). Values that are computed go to `exprs`, and folders go to `file`. The
    // form from FindSetting decides which of these the rest of the line may hold.
    if (p.Peek().kind != TokenKind::Name)
        p.Fail(p.Peek(), "expected the name of a setting after SET" + p.Found());
    const std::string word = Upper(p.Peek().text);
    const SettingForm* form = FindSetting(word);
    if (form == nullptr)
        p.FailLeftOut(set, "SET " + word);
    p.Take();
    const std::string name = form->name;
    // The setting was found by its first word alone, so the second word of its name is taken here
    // if it is written.
    if (name == "STATUS BAR")
        p.TakeWord("BAR");
    stmt.kind = Stmt::Kind::Set;
    stmt.names.push_back(name);
    switch (form->syntax) {
    case SettingSyntax::OnOff:
        // SET CENTURY TO n [ROLLOVER m]: the century of years written with
        // two digits.
        if (name == "CENTURY" && p.TakeWord("TO")) {
            // "TO" in the second place sets this apart from SET CENTURY ON and OFF. One expression
            // is the century; a second one is the ROLLOVER year.
            stmt.names.push_back("TO");
            stmt.exprs.push_back(p.Expression());
            if (p.TakeWord("ROLLOVER", 4))
                stmt.exprs.push_back(p.Expression());
            return;
        }
        if (p.TakeWord("ON"))
            stmt.names.push_back("ON");
        else if (p.TakeWord("OFF"))
            stmt.names.push_back("OFF");
        else
            p.Fail(p.Peek(), "expected ON or OFF after SET " + name + p.Found());
        return;
    case SettingSyntax::Number:
        if (!p.TakeWord("TO"))
            p.Fail(p.Peek(), "expected TO after SET " + name + p.Found());
        // SET ... TO with nothing after it is accepted and leaves `exprs` empty; Folders below
        // does likewise with `file`.
        if (!p.AtEnd())
            stmt.exprs.push_back(p.Expression());
        return;
    case SettingSyntax::Folders:
        if (!p.TakeWord("TO"))
            p.Fail(p.Peek(), "expected TO after SET " + name + p.Found());
        if (!p.AtEnd()) {
            stmt.file = p.RestAsFolders();
            stmt.additive = p.TakeWord("ADDITIVE", 4);
        }
        return;
    case SettingSyntax::Word: {
        // TO is optional for these settings. The words are tried in the form's order, and if none
        // fits, the error lists them all.
        p.TakeWord("TO");
        for (const char* value : form->words) {
            if (p.TakeWord(value)) {
                stmt.names.push_back(value);
                return;
            }
        }
        std::string all;
        for (const char* value : form->words)
            all += std::string(all.empty() ? "" : ", ") + value;
        p.Fail(p.Peek(), "SET " + name + " takes " + all + " here" + p.Found());
    }
    }
}

// set: SET LIBRARY TO [file [ADDITIVE]] | SET PROCEDURE TO [file [ADDITIVE]]
//    | SET DEFAULT TO [folder] | SET <setting> ...
void ParseSet(LineParser& p, const Token& verb, Stmt& stmt, ParsedLine&)
{
    // DEFAULT, PROCEDURE and LIBRARY have statement kinds of their own and are tried first; any
    // other word goes to ParseSetting with nothing taken after SET.
    if (p.TakeWord("DEFAULT", 4)) {
        if (!p.TakeWord("TO"))
            p.Fail(p.Peek(), "expected TO after SET DEFAULT" + p.Found(), kErrorUnknownPhrase);
        stmt.kind = Stmt::Kind::SetDefault;
        if (!p.AtEnd())
            stmt.file = p.FileName("a folder");
        return;
    }
    const bool procedures = p.TakeWord("PROCEDURE", 4);
    if (!procedures && !p.TakeWord("LIBRARY", 4))
        return ParseSetting(p, stmt, verb);
    if (!p.TakeWord("TO"))
        p.Fail(p.Peek(), std::string("expected TO after SET ") + (procedures ? "PROCEDURE" : "LIBRARY") +
                             p.Found());
    stmt.kind = procedures ? Stmt::Kind::SetProcedure : Stmt::Kind::SetLibrary;
    // With nothing after TO, `file` stays null and `additive` is not read.
    if (!p.AtEnd()) {
        stmt.file = p.FileName();
        stmt.additive = p.TakeWord("ADDITIVE", 4);
    }
}

// wait: WAIT [text] [TO name] [WINDOW [AT row, column]] [NOWAIT] [CLEAR | NOCLEAR]
//       [TIMEOUT n] | WAIT CLEAR
// exprs: the text (or none), then TIMEOUT's number; names: TO's variable;
// additive: WINDOW; newLine: a WAIT CLEAR.
void ParseWait(LineParser& p, const Token&, Stmt& stmt, ParsedLine&)
{
    stmt.kind = Stmt::Kind::Wait;
    // `newLine` is borrowed here to mean WAIT CLEAR, so it is set to false first, whatever a new
    // statement holds.
    stmt.newLine = false;
    // CLEAR counts as WAIT CLEAR when it is the last word on the line. Otherwise it is one of the
    // options read below.
    if (p.AtEnd() == false && p.Peek().IsWord("CLEAR") && p.Peek(1).kind == TokenKind::End) {
        p.Take();
        stmt.newLine = true;
        return;
    }
    ExprPtr text, timeout;
    // The options may come in any order. Keywords are tried before the text, so a variable called
    // Window or Timeout is not read as the text unless it is in parentheses. The place after AT
    // and the words NOWAIT, NOCLEAR and CLEAR are read past and not stored.
    while (!p.AtEnd()) {
        if (p.TakeWord("WINDOW", 4)) {
            stmt.additive = true;
            if (p.TakeWord("AT")) {
                p.Expression();
                p.Expect(",", "\",\" between the row and the column of WAIT WINDOW AT");
                p.Expression();
            }
        } else if (p.TakeWord("NOWAIT", 4) || p.TakeWord("NOCLEAR", 4) || p.TakeWord("CLEAR")) {
        } else if (p.TakeWord("TIMEOUT", 4)) {
            timeout = p.Expression();
        } else if (p.TakeWord("TO")) {
            stmt.names.push_back(p.TakeName("a variable name after TO"));
        } else if (!text) {
            text = p.Expression();
        } else {
            p.Fail(p.Peek(), "unexpected " + LineParser::Describe(p.Peek()) + " in WAIT");
        }
    }
    // A null literal fills the first place when there is no text, so that TIMEOUT's number is at
    // index 1 in either case.
    stmt.exprs.push_back(text ? std::move(text) : MakeLiteral(Value::Null()));
    if (timeout)
        stmt.exprs.push_back(std::move(timeout));
}

// release: RELEASE LIBRARY file | RELEASE ALL [LIKE skeleton | EXCEPT skeleton]
//        | RELEASE name [, name ...]
void ParseRelease(LineParser& p, const Token& verb, Stmt& stmt, ParsedLine&)
{
    if (p.TakeWord("LIBRARY", 4)) {
        stmt.kind = Stmt::Kind::ReleaseLibrary;
        stmt.file = p.FileName();
        return;
    }
    // The host's other RELEASE forms (RELEASE WINDOWS, ...) before names.
    RefuseLeftOut(p, verb, "RELEASE", p.Peek());
    stmt.kind = Stmt::Kind::ReleaseVariables;
    if (p.TakeWord("ALL")) {
        stmt.all = true;
        // LIKE and EXCEPT exclude each other: EXCEPT is looked for when LIKE was not there.
        // `except` then tells which of the two the skeleton in `command` belongs to.
        const bool like = p.TakeWord("LIKE");
        stmt.except = !like && p.TakeWord("EXCEPT", 4);
        if (like || stmt.except) {
            // A skeleton such as A* is no expression, so it is read as a bare file name is, up to
            // the next blank. It is put in capitals to match names, which are stored that way.
            const ExprPtr skeleton = p.FileName("a skeleton of names (A*, ?B*)");
            if (skeleton->kind != Expr::Kind::Literal || !skeleton->literal.IsText())
                p.Fail(p.Peek(), "expected a skeleton of names as it stands (A*, ?B*)");
            stmt.command = Upper(skeleton->literal.text);
        } else if (!p.AtEnd()) {
            p.Fail(p.Peek(), "RELEASE ALL takes LIKE or EXCEPT here" + p.Found(), kErrorUnknownPhrase);
        }
        return;
    }
    stmt.names = p.NameList("a variable name, ALL or LIBRARY after RELEASE");
}

// list: LIST FUNCTIONS
void ParseList(LineParser& p, const Token& verb, Stmt& stmt, ParsedLine&)
{
    if (!p.TakeWord("FUNCTIONS", 4))
        p.FailLeftOut(verb, VerbAndNextWord("LIST", p.Peek()), "; fllhost knows LIST FUNCTIONS");
    stmt.kind = Stmt::Kind::ListFunctions;
}

// procedure: (PROCEDURE | FUNCTION) name [([name [AS type], ...])] [AS type]
void ParseProcedure(LineParser& p, const Token&, Stmt& stmt, ParsedLine& parsed)
{
    // The parameters may stand here in parentheses or on a PARAMETERS or LPARAMETERS line that
    // comes first in the body; Structurer::Add fills them in from there when this line names none.
    // An empty "()" is accepted.
    parsed.procedure = std::make_shared<Procedure>();
    parsed.procedure->line = stmt.line;
    parsed.procedure->name = p.TakeName("a procedure name");
    if (p.TakeSymbol("(")) {
        if (!p.TakeSymbol(")")) {
            p.Declarations("a parameter name", false, parsed.procedure->parameters, nullptr);
            p.Expect(")", "\")\" after the parameters");
        }
    }
    p.TypeClause();
}

// define_class: DEFINE CLASS name AS parent [OF file] [OLEPUBLIC]
void ParseDefineClass(LineParser& p, const Token&, Stmt& stmt, ParsedLine& parsed)
{
    p.Take();  // CLASS
    auto definition = std::make_shared<ClassDefinition>();
    definition->line = stmt.line;
    definition->name = p.TakeName("a class name after DEFINE CLASS");
    if (!p.TakeWord("AS"))
        p.Fail(p.Peek(), "expected AS and the class that " + definition->name + " is made from" + p.Found());
    definition->parent = p.TakeName("the name of the class it is made from after AS");
    if (p.TakeWord("OF")) {
        const ExprPtr library = p.FileName("a class library after OF");
        definition->parentLibrary = library->kind == Expr::Kind::Literal ? library->literal.text : "(expression)";
    }
    p.TakeWord("OLEPUBLIC", 4);
    parsed.classDefinition = definition;
}

// visibility: (PROTECTED | HIDDEN) name [, ...]
//           | (PROTECTED | HIDDEN) (PROCEDURE | FUNCTION) ...
void ParseVisibility(LineParser& p, const Token& verb, Stmt& stmt, ParsedLine& parsed)
{
    const Access access = verb.IsWord("HIDDEN", 4) ? Access::Hidden : Access::Protected;
    if (p.Peek().IsWord("PROCEDURE", 4) || p.Peek().IsWord("FUNCTION", 4)) {
        const Token method = p.Take();
        ParseProcedure(p, method, stmt, parsed);
        parsed.procedure->access = access;
        parsed.role = LineRole::ProcedureStart;
        return;
    }
    stmt.kind = Stmt::Kind::Visibility;
    stmt.global = access == Access::Hidden;
    stmt.names = p.NameList("a property or method name");
}

// add_object: ADD OBJECT [PROTECTED] name AS class [NOINIT]
//             [WITH property = value [, ...]]
// names: the member, its class, then the properties; exprs: their values;
// command: the member's name as written; noShow: NOINIT.
void ParseAddObject(LineParser& p, const Token&, Stmt& stmt, ParsedLine&)
{
    p.Take();  // OBJECT
    stmt.kind = Stmt::Kind::AddObject;
    stmt.local = p.TakeWord("PROTECTED", 4);
    stmt.command = p.Peek().text;
    stmt.names.push_back(p.TakeName("the member's name after ADD OBJECT"));
    if (!p.TakeWord("AS"))
        p.Fail(p.Peek(), "expected AS and the member's class" + p.Found());
    stmt.names.push_back(p.TakeName("a class name after AS"));
    stmt.noShow = p.TakeWord("NOINIT", 4);
    if (p.TakeWord("WITH")) {
        do {
            stmt.names.push_back(p.TakeName("a property name after WITH"));
            p.Expect("=", "\"=\" after the property's name");
            stmt.exprs.push_back(p.Expression());
        } while (p.TakeSymbol(","));
    }
}

// parameters: (LPARAMETERS | PARAMETERS) name [AS type] [, ...]
void ParseParameters(LineParser& p, const Token& verb, Stmt& stmt, ParsedLine&)
{
    stmt.kind = Stmt::Kind::Parameters;
    // The first letter is enough to tell LPARAMETERS from PARAMETERS, also when the word is
    // shortened, as in LPAR.
    stmt.local = Upper(verb.text)[0] == 'L';
    p.Declarations("a parameter name", false, stmt.names, nullptr);
}

// declare: LOCAL [ARRAY] name[[dims]] [AS type], ... | PUBLIC [ARRAY] name[[dims]], ...
//        | PRIVATE name, ...
void ParseDeclare(LineParser& p, const Token& verb, Stmt& stmt, ParsedLine&)
{
    stmt.kind = Stmt::Kind::Declare;
    // LOCAL has to be written in full, but PUBLIC may be cut to PUBL, so four letters are compared
    // for it. PRIVATE sets neither flag. The flags then decide the syntax: LOCAL and PUBLIC may
    // declare arrays, and LOCAL alone may have AS.
    stmt.local = Upper(verb.text) == "LOCAL";
    stmt.global = Upper(verb.text).compare(0, 4, "PUBL") == 0;
    const bool arrays = stmt.local || stmt.global;
    // ARRAY is a keyword when another name follows it. In `LOCAL array` it is the variable being
    // declared.
    if (arrays && p.Peek().IsWord("ARRAY") && p.Peek(1).kind == TokenKind::Name)
        p.Take();
    p.Declarations("a variable name", arrays, stmt.names, &stmt.dimensions, stmt.local);
    // For PRIVATE, Declarations leaves the bracket untaken. Caught here, it gets a message that
    // names DIMENSION rather than the general one from ExpectEnd.
    if (!arrays && (p.Peek().Is("(") || p.Peek().Is("[")))
        p.Fail(p.Peek(), "PRIVATE declares no arrays: DIMENSION makes a private array");
}

// dimension: (DIMENSION | DECLARE) name(rows[, columns]) [AS type] [, ...]
void ParseDimension(LineParser& p, const Token& verb, Stmt& stmt, ParsedLine&)
{
    stmt.kind = Stmt::Kind::Dimension;
    p.Declarations("an array name", true, stmt.names, &stmt.dimensions);
    // An entry is empty when its name had no brackets, as b in `DIMENSION a[3], b`.
    for (const auto& subscripts : stmt.dimensions) {
        if (subscripts.empty())
            p.Fail(verb, "DIMENSION wants the dimensions of each array: name[rows[, columns]]");
    }
}

// return: RETURN [expr]
void ParseReturn(LineParser& p, const Token&, Stmt& stmt, ParsedLine&)
{
    stmt.kind = Stmt::Kind::Return;
    if (!p.AtEnd())
        stmt.exprs.push_back(p.Expression());
}

// do: DO WHILE cond | DO CASE | DO name [IN file] [WITH args] | DO file [WITH args]
void ParseDo(LineParser& p, const Token& verb, Stmt& stmt, ParsedLine&)
{
    // WHILE and CASE are looked for first, so DO WHILE and DO CASE open blocks and do not call a
    // procedure of that name. The conditions and branches of DO CASE come later, from its CASE
    // lines.
    if (p.TakeWord("WHILE", 4)) {
        stmt.kind = Stmt::Kind::While;
        stmt.exprs.push_back(p.Expression());
        return;
    }
    if (p.TakeWord("CASE")) {
        stmt.kind = Stmt::Kind::Case;
        return;
    }
    RefuseLeftOut(p, verb, "DO", p.Peek());
    stmt.kind = Stmt::Kind::Do;
    // DO file.prg, DO "file", DO (cFile): a program file; DO name: a
    // procedure, else the file name.prg; DO name IN file.
    const Token& what = p.Peek();
    const Token& after = p.Peek(1);
    // A name that is touched by ".", "\" or ":" is the start of a file name: `DO tool.prg` names a
    // file, `DO tool` a procedure. The touch matters, as a blank would end the name.
    const bool written = what.kind == TokenKind::Name && after.offset == what.end &&
                         (after.Is(".") || after.Is("\\") || after.Is(":"));
    if (what.kind == TokenKind::Text || what.Is("(") || written) {
        stmt.file = p.FileName("a program file name after DO");
    } else {
        stmt.names.push_back(p.TakeName("a procedure name after DO"));
        if (p.TakeWord("IN"))
            stmt.file = p.FileName("a program file name after IN");
    }
    if (p.TakeWord("WITH"))
        stmt.exprs = p.ArgumentList();
}

// text: TEXT [TO name [ADDITIVE]] [NOSHOW] [TEXTMERGE] <lines> ENDTEXT
void ParseText(LineParser& p, const Token& verb, Stmt& stmt, ParsedLine&)
{
    stmt.kind = Stmt::Kind::Text;
    while (!p.AtEnd()) {
        if (p.TakeWord("TO")) {
            stmt.names.push_back(p.TakeName("a variable name after TO"));
        } else if (p.TakeWord("ADDITIVE", 4)) {
            stmt.additive = true;
        } else if (p.TakeWord("NOSHOW")) {
            stmt.noShow = true;
        } else if (p.TakeWord("TEXTMERGE")) {
            stmt.textMerge = true;
        } else if (p.Peek().IsWord("PRETEXT") || p.Peek().IsWord("FLAGS")) {
            p.FailLeftOut(p.Peek(), "TEXT ... " + Upper(p.Peek().text),
                          "; fllhost's TEXT knows TO, ADDITIVE, NOSHOW and TEXTMERGE");
        } else {
            p.Fail(p.Peek(), "expected TO, ADDITIVE, NOSHOW or TEXTMERGE" + p.Found(), kErrorUnknownPhrase);
        }
    }
    // The lines up to ENDTEXT are not parsed here: they came with the logical line, which also
    // says whether ENDTEXT was found.
    const LogicalLine& line = p.Line();
    if (!line.textClosed)
        p.Fail(verb, "TEXT is not closed with ENDTEXT");
    // The line break goes between lines and not after the last: the lines "a" and "b" give
    // "a\r\nb", and an empty block gives an empty text.
    for (size_t i = 0; i < line.textBlock.size(); ++i)
        stmt.command += (i > 0 ? "\r\n" : "") + line.textBlock[i];
}

// ENDTEXT alone: its TEXT took the lines up to it.
void ParseEndText(LineParser& p, const Token& verb, Stmt&, ParsedLine&)
{
    p.Fail(verb, "ENDTEXT without TEXT");
}

// try: TRY
void ParseTry(LineParser&, const Token&, Stmt& stmt, ParsedLine&)
{
    stmt.kind = Stmt::Kind::Try;
}

// catch: CATCH [TO name] [WHEN cond]
void ParseCatch(LineParser& p, const Token&, Stmt& stmt, ParsedLine&)
{
    std::string name;
    if (p.TakeWord("TO"))
        name = p.TakeName("a variable name after CATCH TO");
    // Both places are filled even when TO or WHEN is missing, with an empty name and a null
    // condition. Structurer::Add moves element 0 of each into the TRY, where they must stay in
    // step with its branches.
    stmt.names.push_back(name);
    stmt.exprs.push_back(p.TakeWord("WHEN") ? p.Expression() : nullptr);
}

// throw: THROW [expr]
void ParseThrow(LineParser& p, const Token&, Stmt& stmt, ParsedLine&)
{
    stmt.kind = Stmt::Kind::Throw;
    if (!p.AtEnd())
        stmt.exprs.push_back(p.Expression());
}

// on_error: ON ERROR [command]
void ParseOnError(LineParser& p, const Token&, Stmt& stmt, ParsedLine&)
{
    // NextIsErrorWord has made sure that this is ERROR. The command is kept as text, not parsed
    // here, and is empty for a bare ON ERROR.
    p.Take();  // ERROR
    stmt.kind = Stmt::Kind::OnError;
    stmt.command = p.RestOfLine();
}

// case: CASE cond (a branch of DO CASE)
void ParseCase(LineParser& p, const Token&, Stmt& stmt, ParsedLine&)
{
    // The statement is a carrier for the condition: Structurer::Add moves it into the open DO CASE
    // and drops the rest.
    stmt.exprs.push_back(p.Expression());
}

// if: IF cond [THEN]
void ParseIf(LineParser& p, const Token&, Stmt& stmt, ParsedLine&)
{
    stmt.kind = Stmt::Kind::If;
    stmt.exprs.push_back(p.Expression());
    p.TakeWord("THEN");
}

// for: FOR name = from TO to [STEP step] | FOR EACH name IN array
void ParseFor(LineParser& p, const Token&, Stmt& stmt, ParsedLine&)
{
    // EACH is a keyword when a name follows it; in `FOR each = 1 TO 3` it is the loop variable.
    // `names` then holds the loop variable and, after it, the array.
    if (p.Peek().IsWord("EACH") && p.Peek(1).kind == TokenKind::Name) {
        p.Take();
        stmt.kind = Stmt::Kind::ForEach;
        stmt.names.push_back(p.TakeName("a loop variable after FOR EACH"));
        if (!p.TakeWord("IN"))
            p.Fail(p.Peek(), "expected IN in the FOR EACH statement" + p.Found());
        stmt.names.push_back(p.TakeName("the name of an array after IN"));
        if (p.Peek().IsWord("FOXOBJECT", 4))
            p.FailLeftOut(p.Peek(), "FOR EACH ... FOXOBJECT", "; fllhost's FOR EACH goes through an array");
        return;
    }
    // The expressions are the start, the end and, when STEP is written, the step, so two
    // expressions mean that no step was given.
    stmt.kind = Stmt::Kind::For;
    stmt.names.push_back(p.TakeName("a loop variable after FOR"));
    p.Expect("=", "\"=\" after the loop variable");
    stmt.exprs.push_back(p.Expression());
    if (!p.TakeWord("TO"))
        p.Fail(p.Peek(), "expected TO in the FOR statement" + p.Found());
    stmt.exprs.push_back(p.Expression());
    if (p.TakeWord("STEP"))
        stmt.exprs.push_back(p.Expression());
}

// end_for: (ENDFOR | NEXT) [name]
void ParseEndFor(LineParser& p, const Token&, Stmt&, ParsedLine&)
{
    if (p.Peek().kind == TokenKind::Name)
        p.Take();
}

// exit: EXIT; loop: LOOP
void ParseExit(LineParser&, const Token& verb, Stmt& stmt, ParsedLine&)
{
    stmt.kind = verb.IsWord("EXIT") ? Stmt::Kind::Exit : Stmt::Kind::Loop;
}

// store: STORE expr TO target [, target ...]
void ParseStore(LineParser& p, const Token&, Stmt& stmt, ParsedLine&)
{
    stmt.kind = Stmt::Kind::Assign;
    stmt.exprs.push_back(p.Expression());
    if (!p.TakeWord("TO"))
        p.Fail(p.Peek(), "expected TO in the STORE statement" + p.Found());
    // Plain variables go to `names`, elements and properties to `targets`: STORE 0 TO a, b[1], c
    // gives the names A and C and one target. The order between the two lists is not kept; the
    // value is in `exprs`.
    do {
        ExprPtr stored = p.Target();
        if (!stored)
            p.Fail(p.Peek(), "expected a variable, an element or a property" + p.Found());
        if (stored->kind == Expr::Kind::Variable)
            stmt.names.push_back(stored->name);
        else
            stmt.targets.push_back(std::move(stored));
    } while (p.TakeSymbol(","));
}

// external: EXTERNAL ARRAY | CLASS | FILE | FORM | LABEL | LIBRARY | MENU
//     | PROCEDURE | QUERY | REPORT | SCREEN | TABLE names
// It tells the host's project builder of files that the code names only in
// expressions; nothing runs.
void ParseExternal(LineParser& p, const Token&, Stmt& stmt, ParsedLine&)
{
    static const char* const kKinds[] = {"ARRAY", "CLASS", "FILE", "FORM", "LABEL", "LIBRARY", "MENU",
                                         "PROCEDURE", "QUERY", "REPORT", "SCREEN", "TABLE"};
    const char* known = nullptr;
    // The loop goes on after a match, so the test for null matters: in `EXTERNAL FILE form` it
    // keeps the name "form" from being taken as a second keyword.
    for (const char* kind : kKinds) {
        if (known == nullptr && p.TakeWord(kind, 4))
            known = kind;
    }
    if (known == nullptr)
        p.Fail(p.Peek(), "EXTERNAL takes ARRAY, CLASS, FILE, FORM, LABEL, LIBRARY, MENU, PROCEDURE, QUERY, "
                         "REPORT, SCREEN or TABLE here" + p.Found(),
               kErrorUnknownPhrase);
    if (p.AtEnd())
        p.Fail(p.Peek(), std::string("expected the names after EXTERNAL ") + known + p.Found());
    stmt.kind = Stmt::Kind::External;
    stmt.command = p.RestOfLine();
}

// assert: ASSERT cond [MESSAGE text]
void ParseAssert(LineParser& p, const Token&, Stmt& stmt, ParsedLine&)
{
    stmt.kind = Stmt::Kind::Assert;
    stmt.exprs.push_back(p.Expression());
    if (p.TakeWord("MESSAGE", 4))
        stmt.exprs.push_back(p.Expression());
}

// debugout: DEBUGOUT expr
void ParseDebugOut(LineParser& p, const Token&, Stmt& stmt, ParsedLine&)
{
    stmt.kind = Stmt::Kind::DebugOut;
    stmt.exprs.push_back(p.Expression());
}

// with: WITH object
void ParseWith(LineParser& p, const Token&, Stmt& stmt, ParsedLine&)
{
    stmt.kind = Stmt::Kind::With;
    stmt.exprs.push_back(p.Expression());
}

// doevents: DOEVENTS [FORCE]
void ParseDoEvents(LineParser& p, const Token&, Stmt& stmt, ParsedLine&)
{
    stmt.kind = Stmt::Kind::DoEvents;
    p.TakeWord("FORCE");
}

// quit: QUIT | CANCEL
void ParseQuit(LineParser&, const Token&, Stmt& stmt, ParsedLine&)
{
    stmt.kind = Stmt::Kind::Quit;
}

// The lines that only mark where a block or a part of it ends (ELSE,
// ENDIF, ...): their row's LineRole says which; nothing follows the word.
void ParseMarker(LineParser&, const Token&, Stmt&, ParsedLine&) {}

// When the statement of a word applies: the next token decides for some.
bool NextIsErrorWord(const LineParser& p) { return p.Peek(1).IsWord("ERROR"); }
bool NextIsFileWord(const LineParser& p) { return p.Peek(1).IsWord("FILE"); }
bool TextStatement(const LineParser& p)
{
    return p.Peek(1).kind == TokenKind::Name || p.Peek(1).kind == TokenKind::End;
}
bool DllDeclaration(const LineParser& p) { return p.Peek(2).IsWord("IN") || p.Peek(3).IsWord("IN"); }
bool NextIsClassWord(const LineParser& p) { return p.Peek(1).IsWord("CLASS"); }
bool NextIsObjectWord(const LineParser& p) { return p.Peek(1).IsWord("OBJECT", 4); }

// One row of the table. `applies` may look ahead but takes nothing, because a refusal sends
// FindStatement on to the next row with the same cursor.
struct StatementWord {
    const char* word;
    size_t shortest;          // the fewest letters it may be cut to (0: written in full)
    bool (*applies)(const LineParser& p);  // null: always; else the verb is still the next token
    StatementFunction parse;
    LineRole role;            // what the line means for the structure of the program
};

// Every statement of the language by its first word, in the order they are
// tried (ENDFUNC before ENDFOR, ENDTEXT before ENDTRY: "ENDF", "ENDT").
const std::vector<StatementWord>& StatementTable()
{
    static const std::vector<StatementWord> table = {
        {"CLEAR", 4, nullptr, ParseClear, LineRole::Statement},
        {"ERASE", 4, nullptr, ParseErase, LineRole::Statement},
        {"DELETE", 4, NextIsFileWord, ParseErase, LineRole::Statement},
        {"DECLARE", 4, DllDeclaration, ParseDeclareDll, LineRole::Statement},
        {"SET", 0, nullptr, ParseSet, LineRole::Statement},
        {"WAIT", 0, nullptr, ParseWait, LineRole::Statement},
        {"RELEASE", 4, nullptr, ParseRelease, LineRole::Statement},
        {"LIST", 0, nullptr, ParseList, LineRole::Statement},
        {"PROCEDURE", 4, nullptr, ParseProcedure, LineRole::ProcedureStart},
        {"FUNCTION", 4, nullptr, ParseProcedure, LineRole::ProcedureStart},
        {"ENDPROC", 4, nullptr, ParseMarker, LineRole::ProcedureEnd},
        {"ENDFUNC", 4, nullptr, ParseMarker, LineRole::ProcedureEnd},
        {"LPARAMETERS", 4, nullptr, ParseParameters, LineRole::Statement},
        {"PARAMETERS", 4, nullptr, ParseParameters, LineRole::Statement},
        {"LOCAL", 0, nullptr, ParseDeclare, LineRole::Statement},
        {"PRIVATE", 4, nullptr, ParseDeclare, LineRole::Statement},
        {"PUBLIC", 4, nullptr, ParseDeclare, LineRole::Statement},
        {"DIMENSION", 4, nullptr, ParseDimension, LineRole::Statement},
        {"DECLARE", 4, nullptr, ParseDimension, LineRole::Statement},
        {"RETURN", 4, nullptr, ParseReturn, LineRole::Statement},
        {"DO", 0, nullptr, ParseDo, LineRole::Statement},
        {"TEXT", 0, TextStatement, ParseText, LineRole::Statement},
        {"ENDTEXT", 4, nullptr, ParseEndText, LineRole::Statement},
        {"TRY", 0, nullptr, ParseTry, LineRole::Statement},
        {"CATCH", 0, nullptr, ParseCatch, LineRole::Catch},
        {"FINALLY", 4, nullptr, ParseMarker, LineRole::Finally},
        {"ENDTRY", 4, nullptr, ParseMarker, LineRole::EndTry},
        {"THROW", 0, nullptr, ParseThrow, LineRole::Statement},
        {"ON", 0, NextIsErrorWord, ParseOnError, LineRole::Statement},
        {"ENDDEFINE", 5, nullptr, ParseMarker, LineRole::ClassEnd},
        {"ENDDO", 4, nullptr, ParseMarker, LineRole::EndWhile},
        {"CASE", 0, nullptr, ParseCase, LineRole::Case},
        {"OTHERWISE", 4, nullptr, ParseMarker, LineRole::Otherwise},
        {"ENDCASE", 4, nullptr, ParseMarker, LineRole::EndCase},
        {"IF", 0, nullptr, ParseIf, LineRole::Statement},
        {"ELSE", 0, nullptr, ParseMarker, LineRole::Else},
        {"ENDIF", 4, nullptr, ParseMarker, LineRole::EndIf},
        {"FOR", 0, nullptr, ParseFor, LineRole::Statement},
        {"ENDFOR", 4, nullptr, ParseEndFor, LineRole::EndFor},
        {"NEXT", 0, nullptr, ParseEndFor, LineRole::EndFor},
        {"EXIT", 0, nullptr, ParseExit, LineRole::Statement},
        {"LOOP", 0, nullptr, ParseExit, LineRole::Statement},
        {"STORE", 4, nullptr, ParseStore, LineRole::Statement},
        {"DOEVENTS", 4, nullptr, ParseDoEvents, LineRole::Statement},
        {"QUIT", 0, nullptr, ParseQuit, LineRole::Statement},
        {"CANCEL", 4, nullptr, ParseQuit, LineRole::Statement},
        {"EXTERNAL", 4, nullptr, ParseExternal, LineRole::Statement},
        {"ASSERT", 4, nullptr, ParseAssert, LineRole::Statement},
        {"DEBUGOUT", 0, nullptr, ParseDebugOut, LineRole::Statement},
        {"WITH", 0, nullptr, ParseWith, LineRole::Statement},
        {"ENDWITH", 4, nullptr, ParseMarker, LineRole::EndWith},
        {"DEFINE", 4, NextIsClassWord, ParseDefineClass, LineRole::ClassStart},
        {"PROTECTED", 4, nullptr, ParseVisibility, LineRole::Statement},
        {"HIDDEN", 4, nullptr, ParseVisibility, LineRole::Statement},
        {"ADD", 0, NextIsObjectWord, ParseAddObject, LineRole::Statement},
    };
    return table;
}

// Returns null both for an unknown word and for a known word whose condition does not hold, such
// as DELETE without FILE. ParseOtherLine tells the two apart.
const StatementWord* FindStatement(const LineParser& p)
{
    for (const StatementWord& entry : StatementTable()) {
        if (p.Peek().IsWord(entry.word, entry.shortest) && (entry.applies == nullptr || entry.applies(p)))
            return &entry;
    }
    return nullptr;
}

// The first words of the statements fllhost knows, for the nearest one to
// an unknown command.
std::vector<std::string> StatementWords()
{
    // DECLARE has two rows, and the check keeps it from being listed twice.
    std::vector<std::string> words;
    for (const StatementWord& entry : StatementTable()) {
        if (std::find(words.begin(), words.end(), entry.word) == words.end())
            words.push_back(entry.word);
    }
    return words;
}

// The words that begin statements of the program's structure: no macro
// may stand in such a statement, which is parsed before anything runs,
// but in the condition of IF, DO WHILE and CASE (ParseMacroCondition).
const char* const kStructureWords[] = {
    "IF", "ELSE", "ENDIF", "FOR", "ENDFOR", "NEXT", "DO", "ENDDO", "CASE", "OTHERWISE", "ENDCASE",
    "PROCEDURE", "FUNCTION", "ENDPROC", "ENDFUNC", "TRY", "CATCH", "FINALLY", "ENDTRY", "TEXT",
    "EXIT", "LOOP", "PARAMETERS", "LPARAMETERS", "WITH", "ENDWITH", "DEFINE", "ENDDEFINE", "PROTECTED",
    "HIDDEN", "ADD",
};

// macro_condition: IF &... | DO WHILE &... | CASE &...: the block is built
// as for any other, and the condition, written with &name in it, is
// substituted and evaluated each time it is tested.
bool ParseMacroCondition(const LogicalLine& line, const std::vector<Token>& tokens, Stmt& stmt, ParsedLine& parsed)
{
    const Token& first = tokens.front();
    size_t condition = 1;
    if (first.IsWord("IF")) {
        stmt.kind = Stmt::Kind::If;
    } else if (first.IsWord("DO") && tokens.size() > 2 && tokens[1].IsWord("WHILE", 4)) {
        stmt.kind = Stmt::Kind::While;
        condition = 2;
    } else if (first.IsWord("CASE")) {
        parsed.role = LineRole::Case;
    } else {
        return false;
    }
    if (tokens[condition].kind == TokenKind::End)
        return false;
    auto text = std::make_unique<Expr>();
    text->literal = Value::Text(line.text.substr(tokens[condition].offset));
    text->macroExpression = true;
    stmt.exprs.push_back(std::move(text));
    return true;
}

// macro: a statement with &name in it, kept as written, substituted and
// parsed when it runs (DO &cName, x = &cExpression, &cCommand).
bool ParseMacro(LineParser& p, const LogicalLine& line, const std::vector<Token>& tokens, Stmt& stmt,
                ParsedLine& parsed)
{
    const auto macro = std::find_if(tokens.begin(), tokens.end(), [](const Token& token) { return token.Is("&"); });
    if (macro == tokens.end())
        return false;
    if (ParseMacroCondition(line, tokens, stmt, parsed))
        return true;
    const Token& first = tokens.front();
    for (const char* word : kStructureWords) {
        const bool doCommand = std::string(word) == "DO" && tokens.size() > 1 &&
                               !(tokens[1].IsWord("WHILE", 4) || tokens[1].IsWord("CASE"));
        if (first.IsWord(word, 4) && !doCommand)
            p.Fail(*macro, "macro substitution (&) in " + Upper(first.text) +
                               " is not part of fllhost's language: the statements of the program's "
                               "structure are read before anything runs");
    }
    stmt.kind = Stmt::Kind::Macro;
    stmt.command = line.text;
    return true;
}

// expression_statement: ? [expr, ...] | ?? expr, ... | name = expr
//   | target = expr | obj.Method(...) | = expr
// False, with nothing taken, when the line is none of them.
bool ParseExpressionStatement(LineParser& p, Stmt& stmt)
{
    // These forms are tried before the table of statement words, so a word followed by "=" is a
    // variable even if it also names a statement: `store = 1` assigns to STORE.
    const Token& first = p.Peek();
    if (first.Is("?") || first.Is("??")) {
        stmt.kind = Stmt::Kind::Print;
        stmt.newLine = p.Take().text == "?";
        if (!p.AtEnd())
            stmt.exprs = p.ExpressionList();
    } else if (first.kind == TokenKind::Name && p.Peek(1).Is("=")) {
        stmt.kind = Stmt::Kind::Assign;
        stmt.names.push_back(Upper(p.Take().text));
        p.Take();
        // The first "=" assigns; a later one belongs to the expression, so x = a = b stores
        // whether a equals b.
        stmt.exprs.push_back(p.Expression());
    } else if (ExprPtr target = p.AssignmentTarget()) {
        // AssignmentTarget has already taken the "=", so the value comes next. When it returns
        // null it has moved the cursor back, and the branches below start from the first token
        // again.
        stmt.kind = Stmt::Kind::Assign;
        stmt.targets.push_back(std::move(target));
        stmt.exprs.push_back(p.Expression());
    } else if (first.kind == TokenKind::Name && p.Peek(1).Is(".") && p.Peek(1).offset == first.end) {
        // obj.Method(): a call whose value is dropped.
        stmt.kind = Stmt::Kind::Evaluate;
        stmt.exprs.push_back(p.Expression());
    } else if (first.Is("=")) {
        p.Take();
        stmt.kind = Stmt::Kind::Evaluate;
        stmt.exprs.push_back(p.Expression());
    } else {
        return false;
    }
    return true;
}

// A line that no statement takes: a call whose value is dropped (name(...)),
// a command fllhost leaves out, or an unknown one.
void ParseOtherLine(LineParser& p, Stmt& stmt)
{
    const Token& first = p.Peek();
    if (first.kind == TokenKind::Name && (p.Peek(1).Is("(") || (p.Peek(1).Is(":") && p.Peek(2).Is(":")))) {
        stmt.kind = Stmt::Kind::Evaluate;
        stmt.exprs.push_back(p.Expression());
        return;
    }
    RefuseLeftOut(p, first, first.text, p.Peek(1));
    const std::vector<std::string> words = StatementWords();
    if (first.kind == TokenKind::Name && std::find(words.begin(), words.end(), Upper(first.text)) != words.end())
        p.Fail(p.Peek(1), "unexpected " + LineParser::Describe(p.Peek(1)) + " after " + Upper(first.text),
               kErrorUnknownPhrase);
    // A command of the host in a form that no statement here takes (the
    // test fllhost_host_commands keeps every verb in one list or the other).
    if (first.kind == TokenKind::Name && IsHostCommandVerb(Upper(first.text)))
        p.FailLeftOut(first, VerbAndNextWord(Upper(first.text).c_str(), p.Peek(1)));
    if (first.kind == TokenKind::Name)
        p.Fail(first, "unknown command \"" + first.text + "\"" + DidYouMean(Upper(first.text), StatementWords()),
               kErrorUnknownVerb);
    p.Fail(first, "a statement cannot begin with " + LineParser::Describe(first), kErrorUnknownVerb);
}

// statement: macro | expression_statement | stand_in_form
//   | <a statement of StatementTable(), by its first word> | name(...)
ParsedLine ParseLine(const LogicalLine& line, std::vector<Token> tokens)
{
    const std::vector<Token> asWritten = tokens;
    LineParser p(line, std::move(tokens));
    ParsedLine parsed;
    auto stmt = std::make_unique<Stmt>();
    stmt->line = line.FirstLine();
    stmt->source = line.text;
    if (ParseMacro(p, line, asWritten, *stmt, parsed)) {
        parsed.stmt = std::move(stmt);
        return parsed;
    }
    try {
        if (!ParseExpressionStatement(p, *stmt) && !MatchStandIn(p, *stmt)) {
            if (const StatementWord* statement = FindStatement(p)) {
                const Token verb = p.Take();
                parsed.role = statement->role;
                statement->parse(p, verb, *stmt, parsed);
            } else {
                ParseOtherLine(p, *stmt);
            }
        }
        p.ExpectEnd();
    } catch (const SyntaxError& error) {
        // A command that fllhost leaves out is no fault of the file: it
        // fails where it runs, and the rest of the file runs. A block
        // statement in a form left out keeps its block, so that its end
        // word still closes it.
        if (error.number != kErrorNotAvailable || parsed.role != LineRole::Statement)
            throw;
        if (!IsBlockStatement(stmt->kind)) {
            *stmt = Stmt();
            stmt->kind = Stmt::Kind::LeftOut;
            stmt->line = line.FirstLine();
            stmt->source = line.text;
        }
        stmt->leftOut = error.what();
    }
    // A left-out statement is not checked further: whatever it holds waits
    // for the error it raises.
    stmt->withMember = stmt->leftOut.empty() && p.WithMember();
    parsed.stmt = std::move(stmt);
    return parsed;
}

// Builds the block structure from the parsed lines.
class Structurer {
public:
    // `insideWith` says that the source itself runs within a WITH, so .Name is accepted although
    // no WITH is open in this text.
    Structurer(ParseResult& result, bool insideWith) : result_(result), insideWith_(insideWith) {}

    void Add(const LogicalLine& line, ParsedLine parsed)
    {
        const SourcePosition at{line.FirstLine(), 1};
        source_ = line.text;
        switch (parsed.role) {
        case LineRole::ClassStart: {
            if (class_)
                return Error(at, "DEFINE CLASS inside DEFINE CLASS " + class_->name + ": ENDDEFINE is missing");
            // A class ends every block before it, as a procedure does; one
            // defined twice is read to its ENDDEFINE all the same.
            EndOpenBlocks(at, "DEFINE CLASS");
            const std::string name = parsed.classDefinition->name;
            class_ = parsed.classDefinition;
            class_->origin = result_.program.origin;
            classSource_ = line.text;
            procedure_.reset();
            afterProcedures_ = true;
            if (result_.program.classes.count(name) != 0)
                return Error(at, "class " + name + " is defined twice", kErrorSyntax);
            result_.program.classes[name] = class_;
            return;
        }
        case LineRole::ClassEnd:
            EndOpenBlocks(at, "ENDDEFINE");
            if (!class_)
                return Error(at, "ENDDEFINE without DEFINE CLASS");
            class_.reset();
            procedure_.reset();
            return;
        case LineRole::ProcedureStart: {
            // A procedure ends every block before it: the blocks left open
            // are told once here, and the procedure is read as it stands.
            EndOpenBlocks(at, "PROCEDURE");
            if (class_)
                return AddMethod(at, parsed.procedure);
            const std::string name = parsed.procedure->name;
            if (result_.program.procedures.count(name) != 0)
                return Error(at, "procedure " + name + " is defined twice", kErrorSyntax);
            procedure_ = parsed.procedure;
            procedure_->origin = result_.program.origin;
            result_.program.procedures[name] = procedure_;
            afterProcedures_ = true;
            return;
        }
        case LineRole::ProcedureEnd:
            EndOpenBlocks(at, "ENDPROC");
            if (!procedure_)
                return Error(at, "ENDPROC without PROCEDURE");
            procedure_.reset();
            return;
        case LineRole::Else:
            if (open_.empty() || open_.back()->kind != Stmt::Kind::If || inElse_.back())
                return Error(at, "ELSE without IF");
            inElse_.back() = true;
            return;
        case LineRole::EndIf:
            return Close(at, Stmt::Kind::If, "ENDIF");
        case LineRole::EndFor:
            // ENDFOR and NEXT close FOR and FOR EACH alike.
            if (!open_.empty() && open_.back()->kind == Stmt::Kind::ForEach)
                return Close(at, Stmt::Kind::ForEach, "ENDFOR");
            return Close(at, Stmt::Kind::For, "ENDFOR");
        case LineRole::EndWith:
            return Close(at, Stmt::Kind::With, "ENDWITH");
        case LineRole::EndWhile:
            return Close(at, Stmt::Kind::While, "ENDDO");
        case LineRole::Case:
            if (open_.empty() || open_.back()->kind != Stmt::Kind::Case)
                return Error(at, "CASE without DO CASE");
            if (inElse_.back())
                return Error(at, "CASE after OTHERWISE");
            open_.back()->exprs.push_back(std::move(parsed.stmt->exprs[0]));
            open_.back()->branches.emplace_back();
            return;
        case LineRole::Otherwise:
            if (open_.empty() || open_.back()->kind != Stmt::Kind::Case || inElse_.back())
                return Error(at, "OTHERWISE without DO CASE");
            inElse_.back() = true;
            return;
        case LineRole::EndCase:
            return Close(at, Stmt::Kind::Case, "ENDCASE");
        case LineRole::Catch:
            if (open_.empty() || open_.back()->kind != Stmt::Kind::Try)
                return Error(at, "CATCH without TRY");
            if (inElse_.back())
                return Error(at, "CATCH after FINALLY");
            open_.back()->names.push_back(parsed.stmt->names[0]);
            open_.back()->exprs.push_back(std::move(parsed.stmt->exprs[0]));
            open_.back()->branches.emplace_back();
            return;
        case LineRole::Finally:
            if (open_.empty() || open_.back()->kind != Stmt::Kind::Try || inElse_.back())
                return Error(at, "FINALLY without TRY");
            inElse_.back() = true;
            open_.back()->finally = true;
            return;
        case LineRole::EndTry:
            if (!open_.empty() && open_.back()->kind == Stmt::Kind::Try && open_.back()->branches.empty() &&
                !open_.back()->finally)
                Error(at, "TRY needs a CATCH or a FINALLY", kErrorSyntax);
            return Close(at, Stmt::Kind::Try, "ENDTRY");
        case LineRole::Statement:
            break;
        }
        Stmt& stmt = *parsed.stmt;
        if (class_ && !procedure_)
            return AddToClass(at, stmt);
        if (stmt.kind == Stmt::Kind::Visibility || stmt.kind == Stmt::Kind::AddObject)
            return Error(at, std::string(stmt.kind == Stmt::Kind::AddObject ? "ADD OBJECT belongs" : "PROTECTED and HIDDEN belong") +
                                 " in DEFINE CLASS, before its methods", kErrorSyntax);
        if (!open_.empty() && open_.back()->kind == Stmt::Kind::Case && open_.back()->branches.empty() &&
            !inElse_.back())
            return Error(at, "only CASE or OTHERWISE may follow DO CASE");
        if (stmt.kind == Stmt::Kind::Return && InTry())
            return Error(at, "RETURN is not allowed inside TRY ... ENDTRY, as in the host", kErrorSyntax);
        if ((stmt.kind == Stmt::Kind::Exit || stmt.kind == Stmt::Kind::Loop) && !InLoop())
            return Error(at, std::string(stmt.kind == Stmt::Kind::Exit ? "EXIT" : "LOOP") +
                                 " outside FOR and DO WHILE", kErrorSyntax);
        if (stmt.withMember && !InWith())
            return Error(at, "a member written .Name belongs to the object of a WITH ... ENDWITH around it",
                         kErrorSyntax);
        if (stmt.kind == Stmt::Kind::Parameters && procedure_ && open_.empty() &&
            procedure_->body.empty() && procedure_->parameters.empty()) {
            procedure_->parameters = stmt.names;
            procedure_->localParameters = stmt.local;
            return;
        }
        if (stmt.kind == Stmt::Kind::SetLibrary)
            result_.program.setsLibrary = true;
        if (stmt.kind == Stmt::Kind::SetProcedure && stmt.file && stmt.file->kind == Expr::Kind::Literal &&
            stmt.file->literal.IsText())
            result_.program.procedureFiles.push_back(stmt.file->literal.text);
        if (afterProcedures_ && !procedure_)
            return Error(at, "only procedures may follow the first PROCEDURE", kErrorSyntax);
        const bool opens = IsBlockStatement(stmt.kind);
        Stmt* raw = parsed.stmt.get();
        Current().push_back(std::move(parsed.stmt));
        if (opens) {
            if (open_.size() >= kDeepestBlock)
                return Error(at, "IF, FOR, DO WHILE, DO CASE, TRY and WITH are nested too deeply");
            open_.push_back(raw);
            inElse_.push_back(false);
        }
    }

    void Finish(int lastLine)
    {
        // A class not closed (with nothing open in its methods), then every
        // block still open, innermost first: an IF left open around a loop
        // left open is told too.
        if (class_ && open_.empty()) {
            source_ = classSource_;
            Error({lastLine, 1}, "DEFINE CLASS " + class_->name + " is not closed with ENDDEFINE (from line " +
                                     std::to_string(class_->line) + ")");
        }
        for (size_t i = open_.size(); i-- > 0;) {
            source_ = open_[i]->source;
            Error({lastLine, 1}, OpenName(open_[i]) + " is not closed (from line " + std::to_string(open_[i]->line) +
                                     ")");
        }
    }

private:
    // PROCEDURE inside DEFINE CLASS: a method of the class; ENDPROC is not
    // needed before the next one or ENDDEFINE.
    void AddMethod(SourcePosition at, const std::shared_ptr<Procedure>& method)
    {
        procedure_ = method;
        procedure_->origin = result_.program.origin;
        procedure_->ofClass = class_.get();
        // PROTECTED and HIDDEN may name a method before it is written.
        const auto named = class_->access.find(method->name);
        if (named != class_->access.end() && method->access == Access::Public)
            method->access = named->second;
        if (class_->methods.count(method->name) != 0)
            return Error(at, "method " + method->name + " of " + class_->name + " is defined twice", kErrorSyntax);
        class_->methods[method->name] = procedure_;
    }
    // A line of DEFINE CLASS before its methods: a property and its value,
    // an array property, who may reach members, or a member object.
    void AddToClass(SourcePosition at, Stmt& stmt)
    {
        switch (stmt.kind) {
        case Stmt::Kind::Assign:
            if (stmt.names.size() != 1 || !stmt.targets.empty())
                break;
            class_->properties.push_back({stmt.names[0], std::move(stmt.exprs[0]), {}});
            return;
        case Stmt::Kind::Dimension:
            for (size_t i = 0; i < stmt.names.size(); ++i)
                class_->properties.push_back({stmt.names[i], nullptr, std::move(stmt.dimensions[i])});
            return;
        case Stmt::Kind::Visibility:
            for (const std::string& name : stmt.names)
                class_->access[name] = stmt.global ? Access::Hidden : Access::Protected;
            return;
        case Stmt::Kind::AddObject: {
            ClassDefinition::Member member;
            member.name = stmt.command;
            member.className = stmt.names[1];
            member.access = stmt.local ? Access::Protected : Access::Public;
            member.noInit = stmt.noShow;
            member.properties.assign(stmt.names.begin() + 2, stmt.names.end());
            member.values = std::move(stmt.exprs);
            member.line = stmt.line;
            class_->members.push_back(std::move(member));
            return;
        }
        default:
            break;
        }
        Error(at, "DEFINE CLASS " + class_->name + " holds properties (name = value, DIMENSION), PROTECTED, "
                  "HIDDEN and ADD OBJECT before its methods, and no other statement",
              kErrorSyntax);
    }

    // The innermost block open, and where it began: "IF (from line 3)".
    std::string Innermost() const
    {
        return OpenName(open_.back()) + " (from line " + std::to_string(open_.back()->line) + ")";
    }
    // A procedure, a class and their end words end every block before
    // them: the blocks left open are told once, and the line is read as it
    // stands.
    void EndOpenBlocks(SourcePosition at, const char* word)
    {
        if (open_.empty())
            return;
        Error(at, std::string(word) + " inside an unclosed " + Innermost());
        DropOpenBlocks();
    }
    void DropOpenBlocks()
    {
        open_.clear();
        inElse_.clear();
    }
    bool InTry() const { return Inside(Stmt::Kind::Try); }
    bool InWith() const { return insideWith_ || Inside(Stmt::Kind::With); }
    bool Inside(Stmt::Kind kind) const
    {
        for (const Stmt* open : open_) {
            if (open->kind == kind)
                return true;
        }
        return false;
    }
    bool InLoop() const
    {
        for (const Stmt* open : open_) {
            if (IsLoopStatement(open->kind))
                return true;
        }
        return false;
    }
    Block& Current()
    {
        if (!open_.empty() && open_.back()->kind == Stmt::Kind::Case && !inElse_.back())
            return open_.back()->branches.back();
        if (!open_.empty() && open_.back()->kind == Stmt::Kind::Try && !inElse_.back() &&
            !open_.back()->branches.empty())
            return open_.back()->branches.back();
        if (!open_.empty())
            return inElse_.back() ? open_.back()->elseBody : open_.back()->body;
        return procedure_ ? procedure_->body : result_.program.main;
    }
    void Close(SourcePosition at, Stmt::Kind kind, const char* word)
    {
        if (open_.empty() || open_.back()->kind != kind)
            return Error(at, std::string(word) + " without its opening statement");
        open_.pop_back();
        inElse_.pop_back();
    }
    static std::string OpenName(const Stmt* stmt)
    {
        switch (stmt->kind) {
        case Stmt::Kind::If:
            return "IF";
        case Stmt::Kind::For:
            return "FOR";
        case Stmt::Kind::Case:
            return "DO CASE";
        case Stmt::Kind::Try:
            return "TRY";
        case Stmt::Kind::ForEach:
            return "FOR EACH";
        case Stmt::Kind::With:
            return "WITH";
        default:
            return "DO WHILE";
        }
    }
    // Mostly the host's "Nesting error." (96): a block's words that do not
    // match.
    void Error(SourcePosition at, const std::string& message, int number = kErrorNesting)
    {
        result_.errors.emplace_back(at, message, number);
        result_.errors.back().source = source_;
    }

    ParseResult& result_;
    const bool insideWith_;
    std::shared_ptr<Procedure> procedure_;
    std::shared_ptr<ClassDefinition> class_;  // the DEFINE CLASS being read
    std::string classSource_;  // its first line, for the error when it is not closed
    bool afterProcedures_ = false;
    // The open blocks, outermost first. The pointers do not own: each statement belongs to the
    // block it was stored in.
    std::vector<Stmt*> open_;
    std::vector<bool> inElse_;
    std::string source_;  // the statement of the line being added, for its errors
};

}  // namespace

// Syntax errors do not leave this function; they are gathered in the result, so callers must look
// at `errors` before they use the program. `firstLine` is the number given to the first line, for
// a source that begins further down in a larger text.
ParseResult ParseProgram(const std::string& source, const std::string& origin, int firstLine,
                         const std::string& directory, bool insideWith)
{
    ParseResult result;
    result.program.origin = origin;
    result.program.directory = directory;
    Structurer structure(result, insideWith);
    // One preprocessor serves the whole source, so what a directive sets up holds for the lines
    // after it.
    Preprocessor preprocessor(directory);
    int lastLine = firstLine;
    for (const LogicalLine& line : SplitLogicalLines(AsTheEditorWroteIt(source), firstLine)) {
        lastLine = line.FirstLine();
        try {
            // Directive is asked before Skipping, so directives are still seen within a skipped
            // part. Lines that are skipped are not even split into tokens, so they cause no
            // errors.
            if (preprocessor.Directive(line) || preprocessor.Skipping())
                continue;
            structure.Add(line, ParseLine(line, preprocessor.Substituted(Tokenize(line))));
        } catch (const SyntaxError& error) {
            result.errors.push_back(error);
            // An error thrown from a line has no statement text yet; it gets the text of the line
            // it came from.
            if (result.errors.back().source.empty())
                result.errors.back().source = line.text;
        }
    }
    preprocessor.Finish(lastLine, result.errors);
    structure.Finish(lastLine);
    return result;
}

ExprPtr ParseExpressionTokens(const LogicalLine& line, std::vector<Token> tokens, size_t first)
{
    // Drops the tokens before `first` but keeps the last one, which the parser needs as its End:
    // with 4 tokens and `first` at 9, three are dropped, and Expression then reports a missing
    // value.
    tokens.erase(tokens.begin(), tokens.begin() + static_cast<ptrdiff_t>(std::min(first, tokens.size() - 1)));
    LineParser parser(line, std::move(tokens));
    ExprPtr expr = parser.Expression();
    parser.ExpectEnd();
    return expr;
}

// Unlike ParseProgram, this lets a SyntaxError through to the caller, and text left over after the
// expression is an error too. The text is treated as a line of its own.
ExprPtr ParseExpression(const std::string& text)
{
    LogicalLine line;
    line.text = text;
    line.pieces.push_back({0, 1, 1});
    return ParseExpressionTokens(line, Tokenize(line), 0);
}
