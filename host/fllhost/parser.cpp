#include "host/fllhost/parser.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "host/fllhost/left_out.h"
#include "host/fllhost/preprocessor.h"
#include "host/fllhost/settings.h"
#include "host/fllhost/stand_in.h"
#include "host/fllhost/suggest.h"

namespace {

// Deeper nesting than this is refused rather than run on the stack.
constexpr int kDeepestExpression = 200;
constexpr size_t kDeepestBlock = 100;

ExprPtr MakeLiteral(Value value)
{
    auto expr = std::make_unique<Expr>();
    expr->kind = Expr::Kind::Literal;
    expr->literal = std::move(value);
    return expr;
}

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
    LineParser(const LogicalLine& line, std::vector<Token> tokens)
        : line_(line), tokens_(std::move(tokens)) {}

    const Token& Peek(size_t ahead = 0) const
    {
        const size_t at = pos_ + ahead;
        return at < tokens_.size() ? tokens_[at] : tokens_.back();
    }
    const Token& Take() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }
    bool AtEnd() const { return Peek().kind == TokenKind::End; }
    bool TakeSymbol(const char* symbol)
    {
        if (!Peek().Is(symbol))
            return false;
        ++pos_;
        return true;
    }
    bool TakeWord(const char* word, size_t shortest = 0)
    {
        if (!Peek().IsWord(word, shortest))
            return false;
        ++pos_;
        return true;
    }

    [[noreturn]] void Fail(const Token& at, const std::string& message) const
    {
        throw SyntaxError(line_.PositionOf(at.offset), message);
    }
    void Expect(const char* symbol, const char* what)
    {
        if (!TakeSymbol(symbol))
            Fail(Peek(), std::string("expected ") + what + Found());
    }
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

    std::vector<ExprPtr> ExpressionList()
    {
        std::vector<ExprPtr> list;
        do {
            list.push_back(Expression());
        } while (TakeSymbol(","));
        return list;
    }

    ExprPtr Expression()
    {
        if (++depth_ > kDeepestExpression)
            Fail(Peek(), "the expression is nested too deeply");
        ExprPtr expr = Or();
        --depth_;
        return expr;
    }

    // A file name written as it stands (Trovane.fll, ..\build\Trovane.fll),
    // as text, or as a name expression in parentheses.
    ExprPtr FileName()
    {
        const Token& first = Peek();
        if (first.kind == TokenKind::Text || first.Is("("))
            return Primary();
        if (first.kind == TokenKind::End)
            Fail(first, "expected a library file name");
        const std::string& text = line_.text;
        size_t end = first.offset;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t')
            ++end;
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
            const std::string op = std::string(found) == "#" || std::string(found) == "!=" ? "<>" : found;
            left = MakeOperation(Expr::Kind::Binary, op, std::move(left), Sum());
        }
    }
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
        case TokenKind::Text:
            Take();
            return MakeLiteral(Value::Text(token.text));
        case TokenKind::Logical:
            Take();
            return MakeLiteral(Value::Logical(token.logical));
        case TokenKind::Null:
            Take();
            return MakeLiteral(Value::Null());
        case TokenKind::Date:
            Take();
            return MakeLiteral(token.dateTime ? Value::DateTime(token.number) : Value::Date(token.number));
        case TokenKind::Name: {
            const std::string name = Upper(Take().text);
            if (!TakeSymbol("(")) {
                auto variable = std::make_unique<Expr>();
                variable->kind = Expr::Kind::Variable;
                variable->name = name;
                return variable;
            }
            auto call = std::make_unique<Expr>();
            call->kind = Expr::Kind::Call;
            call->name = name;
            if (!TakeSymbol(")")) {
                call->operands = ExpressionList();
                Expect(")", "\")\" after the arguments");
            }
            return call;
        }
        case TokenKind::Symbol:
            if (TakeSymbol("(")) {
                ExprPtr inner = Expression();
                Expect(")", "\")\"");
                return inner;
            }
            break;
        case TokenKind::End:
            break;
        }
        Fail(token, "expected a value" + Found());
    }

    const LogicalLine& line_;
    std::vector<Token> tokens_;
    size_t pos_ = 0;
    int depth_ = 0;
};

// What a line means for the structure of the program.
enum class LineRole {
    Statement, ProcedureStart, ProcedureEnd, Else, EndIf, EndFor, EndWhile, Case, Otherwise, EndCase,
};

struct ParsedLine {
    LineRole role = LineRole::Statement;
    std::unique_ptr<Stmt> stmt;  // Statement (also the openers IF, FOR, DO WHILE, DO CASE); Case: its condition
    std::shared_ptr<Procedure> procedure;  // ProcedureStart
};

bool MatchStandIn(LineParser& parser, Stmt& stmt)
{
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
        parser.ExpectEnd();
        return true;
    }
    return false;
}

// The first words of the statements fllhost knows, for the nearest one to
// an unknown command.
const std::vector<std::string>& StatementWords()
{
    static const std::vector<std::string> words = {
        "SET", "RELEASE", "LIST", "PROCEDURE", "FUNCTION", "ENDPROC", "ENDFUNC", "LPARAMETERS", "PARAMETERS",
        "LOCAL", "PRIVATE", "PUBLIC", "RETURN", "DO", "ENDDO", "CASE", "OTHERWISE", "ENDCASE", "IF", "ELSE",
        "ENDIF", "FOR", "ENDFOR", "NEXT", "EXIT", "LOOP", "STORE", "DOEVENTS", "QUIT", "CANCEL", "WAIT"};
    return words;
}

std::string LeftOut(const std::string& what)
{
    return LeftOutMessage(what);
}

// Fails when the statement's first words, `head` and then `next`, make a
// command that fllhost leaves out.
void RefuseLeftOut(const LineParser& p, const Token& first, const std::string& head, const Token& next)
{
    const std::string command =
        LeftOutCommand(Upper(head), next.kind == TokenKind::Name ? Upper(next.text) : std::string());
    if (!command.empty())
        p.Fail(first, LeftOut(command));
}

// SET <setting> ...: the forms of settings.h.
void ParseSetting(LineParser& p, Stmt& stmt, const Token& set)
{
    if (p.Peek().kind != TokenKind::Name)
        p.Fail(p.Peek(), "expected the name of a setting after SET" + p.Found());
    const std::string word = Upper(p.Peek().text);
    const SettingForm* form = FindSetting(word);
    if (form == nullptr)
        p.Fail(set, LeftOut("SET " + word));
    p.Take();
    const std::string name = form->name;
    if (name == "STATUS BAR")
        p.TakeWord("BAR");
    stmt.kind = Stmt::Kind::Set;
    stmt.names.push_back(name);
    switch (form->syntax) {
    case SettingSyntax::OnOff:
        // SET CENTURY TO n [ROLLOVER m]: the century of years written with
        // two digits.
        if (name == "CENTURY" && p.TakeWord("TO")) {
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

// WAIT [text] [TO name] [WINDOW [AT row, column]] [NOWAIT] [CLEAR | NOCLEAR]
// [TIMEOUT n], or WAIT CLEAR. exprs: the text (or none), then TIMEOUT's
// number; names: TO's variable; additive: WINDOW; newLine: a WAIT CLEAR.
void ParseWait(LineParser& p, Stmt& stmt)
{
    stmt.kind = Stmt::Kind::Wait;
    stmt.newLine = false;
    if (p.AtEnd() == false && p.Peek().IsWord("CLEAR") && p.Peek(1).kind == TokenKind::End) {
        p.Take();
        stmt.newLine = true;
        return;
    }
    ExprPtr text, timeout;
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
    stmt.exprs.push_back(text ? std::move(text) : MakeLiteral(Value::Null()));
    if (timeout)
        stmt.exprs.push_back(std::move(timeout));
}

ParsedLine ParseLine(const LogicalLine& line, std::vector<Token> tokens)
{
    LineParser p(line, std::move(tokens));
    ParsedLine parsed;
    auto stmt = std::make_unique<Stmt>();
    stmt->line = line.FirstLine();
    stmt->source = line.text;
    const Token& first = p.Peek();

    if (first.Is("?") || first.Is("??")) {
        stmt->kind = Stmt::Kind::Print;
        stmt->newLine = p.Take().text == "?";
        if (!p.AtEnd())
            stmt->exprs = p.ExpressionList();
    } else if (first.kind == TokenKind::Name && p.Peek(1).Is("=")) {
        stmt->kind = Stmt::Kind::Assign;
        stmt->names.push_back(Upper(p.Take().text));
        p.Take();
        stmt->exprs.push_back(p.Expression());
    } else if (first.Is("=")) {
        p.Take();
        stmt->kind = Stmt::Kind::Evaluate;
        stmt->exprs.push_back(p.Expression());
    } else if (MatchStandIn(p, *stmt)) {
        parsed.stmt = std::move(stmt);
        return parsed;
    } else if (p.TakeWord("SET")) {
        const bool procedures = p.TakeWord("PROCEDURE", 4);
        if (!procedures && !p.TakeWord("LIBRARY", 4)) {
            ParseSetting(p, *stmt, first);
            p.ExpectEnd();
            parsed.stmt = std::move(stmt);
            return parsed;
        }
        if (!p.TakeWord("TO"))
            p.Fail(p.Peek(), std::string("expected TO after SET ") + (procedures ? "PROCEDURE" : "LIBRARY") +
                                 p.Found());
        stmt->kind = procedures ? Stmt::Kind::SetProcedure : Stmt::Kind::SetLibrary;
        if (!p.AtEnd()) {
            stmt->file = p.FileName();
            stmt->additive = p.TakeWord("ADDITIVE", 4);
        }
    } else if (p.TakeWord("WAIT")) {
        ParseWait(p, *stmt);
    } else if (p.TakeWord("RELEASE", 4)) {
        if (!p.TakeWord("LIBRARY", 4))
            p.Fail(first, LeftOut("RELEASE " + (p.AtEnd() ? std::string() : Upper(p.Peek().text))) +
                              "; fllhost knows RELEASE LIBRARY <file>");
        stmt->kind = Stmt::Kind::ReleaseLibrary;
        stmt->file = p.FileName();
    } else if (p.TakeWord("LIST")) {
        if (!p.TakeWord("FUNCTIONS", 4)) {
            p.Fail(first, LeftOut("LIST " + (p.AtEnd() ? std::string() : Upper(p.Peek().text))) +
                              "; fllhost knows LIST FUNCTIONS");
        }
        stmt->kind = Stmt::Kind::ListFunctions;
    } else if (p.TakeWord("PROCEDURE", 4) || p.TakeWord("FUNCTION", 4)) {
        parsed.role = LineRole::ProcedureStart;
        parsed.procedure = std::make_shared<Procedure>();
        parsed.procedure->line = stmt->line;
        parsed.procedure->name = p.TakeName("a procedure name");
        if (p.TakeSymbol("(")) {
            if (!p.TakeSymbol(")")) {
                parsed.procedure->parameters = p.NameList("a parameter name");
                p.Expect(")", "\")\" after the parameters");
            }
        }
    } else if (p.TakeWord("ENDPROC", 4) || p.TakeWord("ENDFUNC", 4)) {
        parsed.role = LineRole::ProcedureEnd;
    } else if (p.TakeWord("LPARAMETERS", 4) || p.TakeWord("PARAMETERS", 4)) {
        stmt->kind = Stmt::Kind::Parameters;
        stmt->local = Upper(first.text)[0] == 'L';
        stmt->names = p.NameList("a parameter name");
    } else if (p.TakeWord("LOCAL") || p.TakeWord("PRIVATE", 4) || p.TakeWord("PUBLIC", 4)) {
        stmt->kind = Stmt::Kind::Declare;
        stmt->local = Upper(first.text) == "LOCAL";
        stmt->global = Upper(first.text).compare(0, 4, "PUBL") == 0;
        stmt->names = p.NameList("a variable name");
    } else if (p.TakeWord("RETURN", 4)) {
        stmt->kind = Stmt::Kind::Return;
        if (!p.AtEnd())
            stmt->exprs.push_back(p.Expression());
    } else if (p.TakeWord("DO")) {
        if (p.TakeWord("WHILE", 4)) {
            stmt->kind = Stmt::Kind::While;
            stmt->exprs.push_back(p.Expression());
        } else if (p.TakeWord("CASE")) {
            stmt->kind = Stmt::Kind::Case;
        } else {
            RefuseLeftOut(p, first, "DO", p.Peek());
            stmt->kind = Stmt::Kind::Do;
            stmt->names.push_back(p.TakeName("a procedure name after DO"));
            if (p.TakeWord("WITH"))
                stmt->exprs = p.ExpressionList();
        }
    } else if (p.TakeWord("ENDDO", 4)) {
        parsed.role = LineRole::EndWhile;
    } else if (p.TakeWord("CASE")) {
        parsed.role = LineRole::Case;
        stmt->exprs.push_back(p.Expression());
        p.ExpectEnd();
        parsed.stmt = std::move(stmt);
        return parsed;
    } else if (p.TakeWord("OTHERWISE", 4)) {
        parsed.role = LineRole::Otherwise;
    } else if (p.TakeWord("ENDCASE", 4)) {
        parsed.role = LineRole::EndCase;
    } else if (p.TakeWord("IF")) {
        stmt->kind = Stmt::Kind::If;
        stmt->exprs.push_back(p.Expression());
        p.TakeWord("THEN");
    } else if (p.TakeWord("ELSE")) {
        parsed.role = LineRole::Else;
    } else if (p.TakeWord("ENDIF", 4)) {
        parsed.role = LineRole::EndIf;
    } else if (p.TakeWord("FOR")) {
        stmt->kind = Stmt::Kind::For;
        stmt->names.push_back(p.TakeName("a loop variable after FOR"));
        p.Expect("=", "\"=\" after the loop variable");
        stmt->exprs.push_back(p.Expression());
        if (!p.TakeWord("TO"))
            p.Fail(p.Peek(), "expected TO in the FOR statement" + p.Found());
        stmt->exprs.push_back(p.Expression());
        if (p.TakeWord("STEP"))
            stmt->exprs.push_back(p.Expression());
    } else if (p.TakeWord("ENDFOR", 4) || p.TakeWord("NEXT")) {
        parsed.role = LineRole::EndFor;
        if (p.Peek().kind == TokenKind::Name)
            p.Take();
    } else if (p.TakeWord("EXIT")) {
        stmt->kind = Stmt::Kind::Exit;
    } else if (p.TakeWord("LOOP")) {
        stmt->kind = Stmt::Kind::Loop;
    } else if (p.TakeWord("STORE", 4)) {
        stmt->kind = Stmt::Kind::Assign;
        stmt->exprs.push_back(p.Expression());
        if (!p.TakeWord("TO"))
            p.Fail(p.Peek(), "expected TO in the STORE statement" + p.Found());
        stmt->names = p.NameList("a variable name");
    } else if (p.TakeWord("DOEVENTS", 4)) {
        stmt->kind = Stmt::Kind::DoEvents;
        p.TakeWord("FORCE");
    } else if (p.TakeWord("QUIT") || p.TakeWord("CANCEL", 4)) {
        stmt->kind = Stmt::Kind::Quit;
    } else if (first.kind == TokenKind::Name && p.Peek(1).Is("(")) {
        stmt->kind = Stmt::Kind::Evaluate;
        stmt->exprs.push_back(p.Expression());
    } else if (first.kind == TokenKind::Name) {
        // CLEAR DLLS belongs to the DLL declarations, which are part of the language.
        if (!(first.IsWord("CLEAR") && p.Peek(1).IsWord("DLLS")))
            RefuseLeftOut(p, first, first.text, p.Peek(1));
        p.Fail(first, "unknown command \"" + first.text + "\"" + DidYouMean(Upper(first.text), StatementWords()));
    } else {
        RefuseLeftOut(p, first, first.text, p.Peek(1));
        p.Fail(first, "a statement cannot begin with " + LineParser::Describe(first));
    }
    p.ExpectEnd();
    if (parsed.role == LineRole::Statement)
        parsed.stmt = std::move(stmt);
    return parsed;
}

// Builds the block structure from the parsed lines.
class Structurer {
public:
    Structurer(ParseResult& result) : result_(result) {}

    void Add(const LogicalLine& line, ParsedLine parsed)
    {
        const SourcePosition at{line.FirstLine(), 1};
        switch (parsed.role) {
        case LineRole::ProcedureStart: {
            if (!open_.empty())
                return Error(at, "PROCEDURE inside an unclosed " + OpenName(open_.back()));
            const std::string name = parsed.procedure->name;
            if (result_.program.procedures.count(name) != 0)
                return Error(at, "procedure " + name + " is defined twice");
            procedure_ = parsed.procedure;
            procedure_->origin = result_.program.origin;
            result_.program.procedures[name] = procedure_;
            afterProcedures_ = true;
            return;
        }
        case LineRole::ProcedureEnd:
            if (!open_.empty())
                return Error(at, "ENDPROC inside an unclosed " + OpenName(open_.back()));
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
            return Close(at, Stmt::Kind::For, "ENDFOR");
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
        case LineRole::Statement:
            break;
        }
        Stmt& stmt = *parsed.stmt;
        if (!open_.empty() && open_.back()->kind == Stmt::Kind::Case && open_.back()->branches.empty() &&
            !inElse_.back())
            return Error(at, "only CASE or OTHERWISE may follow DO CASE");
        if ((stmt.kind == Stmt::Kind::Exit || stmt.kind == Stmt::Kind::Loop) && !InLoop())
            return Error(at, std::string(stmt.kind == Stmt::Kind::Exit ? "EXIT" : "LOOP") +
                                 " outside FOR and DO WHILE");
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
            return Error(at, "only procedures may follow the first PROCEDURE");
        const bool opens = stmt.kind == Stmt::Kind::If || stmt.kind == Stmt::Kind::For ||
                           stmt.kind == Stmt::Kind::While || stmt.kind == Stmt::Kind::Case;
        Stmt* raw = parsed.stmt.get();
        Current().push_back(std::move(parsed.stmt));
        if (opens) {
            if (open_.size() >= kDeepestBlock)
                return Error(at, "IF, FOR, DO WHILE and DO CASE are nested too deeply");
            open_.push_back(raw);
            inElse_.push_back(false);
        }
    }

    void Finish(int lastLine)
    {
        if (!open_.empty())
            Error({lastLine, 1}, OpenName(open_.back()) + " is not closed (from line " +
                                     std::to_string(open_.back()->line) + ")");
    }

private:
    bool InLoop() const
    {
        for (const Stmt* open : open_) {
            if (open->kind == Stmt::Kind::For || open->kind == Stmt::Kind::While)
                return true;
        }
        return false;
    }
    Block& Current()
    {
        if (!open_.empty() && open_.back()->kind == Stmt::Kind::Case && !inElse_.back())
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
        default:
            return "DO WHILE";
        }
    }
    void Error(SourcePosition at, const std::string& message)
    {
        result_.errors.emplace_back(at, message);
    }

    ParseResult& result_;
    std::shared_ptr<Procedure> procedure_;
    bool afterProcedures_ = false;
    std::vector<Stmt*> open_;
    std::vector<bool> inElse_;
};

}  // namespace

ParseResult ParseProgram(const std::string& source, const std::string& origin, int firstLine,
                         const std::string& directory)
{
    ParseResult result;
    result.program.origin = origin;
    result.program.directory = directory;
    Structurer structure(result);
    Preprocessor preprocessor(directory);
    int lastLine = firstLine;
    for (const LogicalLine& line : SplitLogicalLines(AsTheEditorWroteIt(source), firstLine)) {
        lastLine = line.FirstLine();
        try {
            if (preprocessor.Directive(line) || preprocessor.Skipping())
                continue;
            structure.Add(line, ParseLine(line, preprocessor.Substituted(Tokenize(line))));
        } catch (const SyntaxError& error) {
            result.errors.push_back(error);
        }
    }
    preprocessor.Finish(lastLine, result.errors);
    structure.Finish(lastLine);
    return result;
}

ExprPtr ParseExpressionTokens(const LogicalLine& line, std::vector<Token> tokens, size_t first)
{
    tokens.erase(tokens.begin(), tokens.begin() + static_cast<ptrdiff_t>(std::min(first, tokens.size() - 1)));
    LineParser parser(line, std::move(tokens));
    ExprPtr expr = parser.Expression();
    parser.ExpectEnd();
    return expr;
}

ExprPtr ParseExpression(const std::string& text)
{
    LogicalLine line;
    line.text = text;
    line.pieces.push_back({0, 1, 1});
    return ParseExpressionTokens(line, Tokenize(line), 0);
}
