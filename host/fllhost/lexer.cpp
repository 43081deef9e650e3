/*
 * A script becomes tokens in two passes. SplitLogicalLines walks the physical lines, drops
 * comments, joins continued lines into LogicalLine objects and notes in their pieces where each
 * part came from. Tokenize then runs a Scanner over the joined text of one such line and ends the
 * result with an End token. Token offsets count in the joined text, so an error goes back through
 * PositionOf to find its line and column in the script. Scanning stops at the first mistake by
 * throwing SyntaxError.
 */
#include "host/fllhost/lexer.h"

#include "host/fllhost/dates.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

std::string Upper(std::string text)
{
    // toupper is undefined for a negative value other than EOF, and char may be signed, so each
    // character goes through unsigned char first.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

SourcePosition LogicalLine::PositionOf(size_t offset) const
{
    const Piece* piece = pieces.empty() ? nullptr : &pieces.front();
    for (const Piece& candidate : pieces) {
        if (candidate.offset <= offset)
            piece = &candidate;
    }
    if (piece == nullptr)
        return {};
    return {piece->line, piece->columnOfOffset + static_cast<int>(offset - piece->offset)};
}

// `word` must be given in upper case, as only the token's own text is converted.
bool Token::IsWord(const char* word, size_t shortest) const
{
    if (kind != TokenKind::Name)
        return false;
    const std::string upper = Upper(text);
    if (upper == word)
        return true;
    // With "PROCEDURE" and a shortest of 4, "proc" matches, "pro" is too short and "procedures" is
    // too long. A shortest of 0 allows the full word only.
    return shortest != 0 && upper.size() >= shortest && upper.size() < std::strlen(word) &&
           std::strncmp(word, upper.c_str(), upper.size()) == 0;
}

bool IsNameStart(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IsNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

namespace {

// The physical line without its "&&" comment; quotes are respected so that
// "a && b" in a string stays text.
std::string WithoutTrailingComment(const std::string& line)
{
    // Holds the character that will close the current text, or 0 outside any text. A text that is
    // never closed keeps the rest of the line, "&&" included, and the Scanner reports it later.
    char quote = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[') {
            // Subscripts take this path too: in "a[1] && note" the "]" ends the state again, so
            // the comment is still cut.
            quote = ']';
        } else if (c == '&' && i + 1 < line.size() && line[i + 1] == '&') {
            return line.substr(0, i);
        }
    }
    return line;
}

// Gives text.size() for a blank or empty text, and the callers compare with that to recognise
// blank lines.
size_t FirstNonBlank(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    return i;
}

std::string TrimmedRight(const std::string& text)
{
    size_t end = text.size();
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r'))
        --end;
    return text.substr(0, end);
}

// The line's first word, in upper case.
std::string FirstWord(const std::string& text, size_t* after = nullptr)
{
    // A line that begins with a symbol gives an empty word, with `after` left on that symbol.
    const size_t start = FirstNonBlank(text);
    size_t end = start;
    while (end < text.size() && IsNameChar(text[end]))
        ++end;
    if (after != nullptr)
        *after = end;
    return Upper(text.substr(start, end - start));
}

// TEXT [TO name] [NOSHOW] ...: the word alone, or followed by a word (not
// "text = 1", an assignment to a variable of that name).
bool IsTextStatement(const std::string& text)
{
    size_t after = 0;
    if (FirstWord(text, &after) != "TEXT")
        return false;
    while (after < text.size() && (text[after] == ' ' || text[after] == '\t'))
        ++after;
    // "TEXT TO x" passes because a letter follows, "text = 1" stops at the "=", and "textual" was
    // already refused because FirstWord reads the whole word.
    return after == text.size() || IsNameStart(text[after]);
}

// ENDTEXT, or its abbreviation down to four letters.
bool IsEndText(const std::string& text)
{
    const std::string word = FirstWord(text);
    // Compares the word with as many letters of ENDTEXT as it has: "ENDT" matches "ENDT", but
    // "ENDTRY" differs from "ENDTEX". A longer word such as "ENDTEXTS" meets only the seven
    // letters there are and fails.
    return word.size() >= 4 && std::string("ENDTEXT").compare(0, word.size(), word) == 0;
}

bool IsCommentLine(const std::string& text)
{
    const size_t start = FirstNonBlank(text);
    if (start >= text.size())
        return false;
    if (text[start] == '*')
        return true;
    // NOTE must end at a character that cannot go on a name, so "notebook = 1" stays a statement.
    if (text.size() - start >= 4 && Upper(text.substr(start, 4)) == "NOTE" &&
        (text.size() - start == 4 || !IsNameChar(text[start + 4])))
        return true;
    return false;
}

}  // namespace

std::string AsTheEditorWroteIt(const std::string& source)
{
    size_t start = 0;
    // On a source shorter than three characters, compare uses what is there and finds no match, so
    // an empty script needs no test of its own.
    if (source.compare(0, 3, "\xEF\xBB\xBF") == 0)
        start = 3;
    // The DOS end-of-file mark that the host's editor may leave at the end.
    const size_t end = source.find('\x1A', start);
    return source.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::vector<LogicalLine> SplitLogicalLines(const std::string& source, int firstLine)
{
    std::vector<LogicalLine> lines;
    LogicalLine current;
    bool continuing = false;
    bool commentGoesOn = false;
    bool inText = false;  // the lines of a TEXT statement, up to ENDTEXT
    // Raised at the top of each round, so it starts one below the first line's number. A caller
    // that passes the line where an excerpt begins gets positions in the whole script.
    int number = firstLine - 1;
    size_t start = 0;
    // The "<=" lets an empty source, or the empty rest after a final newline, make one last round;
    // `last` then ends the loop.
    while (start <= source.size()) {
        size_t end = source.find('\n', start);
        if (end == std::string::npos)
            end = source.size();
        std::string physical = source.substr(start, end - start);
        ++number;
        const bool last = end >= source.size();
        start = end + 1;

        if (!physical.empty() && physical.back() == '\r')
            physical.pop_back();
        // Lines inside TEXT are handled before any comment or continuation rule, so "*", "&&" and
        // ";" in them stay as they are. lines.back() exists here because inText is set only just
        // after a statement was pushed.
        if (inText) {
            if (IsEndText(physical)) {
                lines.back().textClosed = true;
                inText = false;
            } else {
                lines.back().textBlock.push_back(physical);
            }
            if (last)
                break;
            continue;
        }
        // A comment line that ends in ";" comments out the next line too.
        if (commentGoesOn || (!continuing && IsCommentLine(physical))) {
            commentGoesOn = TrimmedRight(physical).size() > 0 && TrimmedRight(physical).back() == ';';
            if (last)
                break;
            continue;
        }
        // The comment has to go before the ";" is looked for: "x = 1 + ; && note" continues, and a
        // ";" that ends the comment itself does not.
        std::string code = TrimmedRight(WithoutTrailingComment(physical));
        const bool goesOn = !code.empty() && code.back() == ';';
        if (goesOn)
            code.pop_back();
        const size_t skip = FirstNonBlank(code);
        // A new statement starts from an empty LogicalLine. A continued one gets a blank first, so
        // that the words on both sides of the break do not run together.
        if (!continuing)
            current = LogicalLine();
        else if (skip < code.size())
            current.text += ' ';
        if (skip < code.size()) {
            // Recorded after the joining blank and before the text is added, so the offset is that
            // of the part's first visible character. The column is 1-based, hence skip + 1.
            current.pieces.push_back({current.text.size(), number, static_cast<int>(skip) + 1});
            current.text += code.substr(skip);
        } else if (current.pieces.empty()) {
            // A statement whose first line holds nothing but ";" still gets a piece, so that
            // FirstLine gives the line where it began.
            current.pieces.push_back({0, number, 1});
        }
        continuing = goesOn;
        // A blank line ends a continued statement, since it has no ";" of its own. Statements
        // without any text are dropped here.
        if (!continuing && FirstNonBlank(current.text) < current.text.size()) {
            lines.push_back(current);
            inText = IsTextStatement(current.text);
        }
        if (last)
            break;
    }
    // A script whose last line ends in ";" leaves its statement open; what has been gathered is
    // kept as a statement.
    if (continuing && FirstNonBlank(current.text) < current.text.size())
        lines.push_back(current);
    return lines;
}

namespace {

// All readers share pos_: each one starts with it on the token's first character and leaves it
// just after the last, or throws. Each moves it by at least one character, which is what makes Run
// end.
class Scanner {
public:
    explicit Scanner(const LogicalLine& line) : line_(line), text_(line.text) {}

    std::vector<Token> Run()
    {
        std::vector<Token> tokens;
        for (;;) {
            while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t'))
                ++pos_;
            Token token;
            token.offset = pos_;
            if (pos_ >= text_.size()) {
                // The End token sits at the length of the text, so an error about something
                // missing can point just past the statement.
                token.end = pos_;
                tokens.push_back(token);
                return tokens;
            }
            Next(token);
            token.end = pos_;
            tokens.push_back(token);
        }
    }

private:
    [[noreturn]] void Fail(size_t at, const std::string& message)
    {
        throw SyntaxError(line_.PositionOf(at), message);
    }

    void Next(Token& token)
    {
        // The order of these tests decides the meaning: ".5" must be tried as a number before "."
        // is tried as a dotted word, and a "[" that touches a name before "[" as an opening quote.
        const char c = text_[pos_];
        if (IsNameStart(c)) {
            Name(token);
        } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                   (c == '.' && pos_ + 1 < text_.size() &&
                    std::isdigit(static_cast<unsigned char>(text_[pos_ + 1])))) {
            Number(token);
        } else if (c == '[' && pos_ > 0 && IsNameChar(text_[pos_ - 1])) {
            // Right after a name, "[" begins an array's subscripts, not text.
            token.kind = TokenKind::Symbol;
            token.text = "[";
            ++pos_;
        } else if (c == '"' || c == '\'' || c == '[') {
            Quoted(token, c == '[' ? ']' : c);
        } else if (c == '{') {
            DateLiteral(token);
        } else if (c == '.') {
            DotWord(token);
        } else {
            Symbol(token);
        }
    }

    void Name(Token& token)
    {
        const size_t start = pos_;
        while (pos_ < text_.size() && IsNameChar(text_[pos_]))
            ++pos_;
        // "m.name" names the memory variable itself.
        if (pos_ - start == 1 && (text_[start] == 'm' || text_[start] == 'M') &&
            pos_ + 1 < text_.size() && text_[pos_] == '.' && IsNameStart(text_[pos_ + 1])) {
            // The prefix is left out of the text, so "m.total" and "total" give the same name. The
            // token's offset, set in Run, still points at the "m".
            const size_t nameStart = ++pos_;
            while (pos_ < text_.size() && IsNameChar(text_[pos_]))
                ++pos_;
            token.kind = TokenKind::Name;
            token.text = text_.substr(nameStart, pos_ - nameStart);
            return;
        }
        token.kind = TokenKind::Name;
        token.text = text_.substr(start, pos_ - start);
    }

    void Number(Token& token)
    {
        const size_t start = pos_;
        // At least one hex digit must follow the "x". A bare "0x" is read as the decimal 0 and
        // then refused for running into "x".
        if (text_[pos_] == '0' && pos_ + 2 < text_.size() && (text_[pos_ + 1] == 'x' || text_[pos_ + 1] == 'X') &&
            std::isxdigit(static_cast<unsigned char>(text_[pos_ + 2]))) {
            HexNumber(token);
            return;
        }
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])))
            ++pos_;
        int decimals = 0;
        // A point before a letter is left alone, so "1.AND.x" reads as 1, AND and x. "1." with no
        // letter after it takes the point into the number.
        if (pos_ < text_.size() && text_[pos_] == '.' &&
            !(pos_ + 1 < text_.size() && std::isalpha(static_cast<unsigned char>(text_[pos_ + 1])))) {
            ++pos_;
            while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
                ++pos_;
                ++decimals;
            }
        }
        bool exponent = false;
        int power = 0;
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            size_t digits = pos_ + 1;
            if (digits < text_.size() && (text_[digits] == '+' || text_[digits] == '-'))
                ++digits;
            // The "e" is taken only when a digit follows it, with or without a sign. Otherwise
            // pos_ stays on the "e" and the check below refuses the number.
            if (digits < text_.size() && std::isdigit(static_cast<unsigned char>(text_[digits]))) {
                const size_t sign = pos_ + 1;
                pos_ = digits;
                while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])))
                    ++pos_;
                exponent = true;
                power = std::atoi(text_.substr(sign, pos_ - sign).c_str());
            }
        }
        // Without this, "12abc" would quietly become the number 12 followed by the name abc.
        if (pos_ < text_.size() && IsNameChar(text_[pos_]))
            Fail(pos_, "a number runs into \"" + text_.substr(pos_, 1) + "\"");
        token.kind = TokenKind::Number;
        token.text = text_.substr(start, pos_ - start);
        token.number = std::strtod(token.text.c_str(), nullptr);
        token.decimals = decimals;
        // The shift is limited so that decimals + shift stays from 0 to 18. 2.5e-1 has 1 decimal
        // and a shift of 1, giving 2; 2.5e3 would shift by -3 but is held at -1, giving 0; 1e-30
        // is held at 18.
        token.exponent = exponent;
        // Shown with the decimals the value was written with: 2.5e-1 as 0.25.
        token.shift = std::max(-decimals, std::min(18 - decimals, -power));
    }

    // 0x8001: a whole number written in hex, as the host reads it.
    void HexNumber(Token& token)
    {
        const size_t start = pos_;
        pos_ += 2;
        // Gathered in a double, so a value beyond 32 bits neither wraps nor turns negative. 0x8001
        // goes 8, 128, 2048, 32769.
        double value = 0;
        while (pos_ < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[pos_]))) {
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text_[pos_])));
            value = value * 16 + (c <= '9' ? c - '0' : c - 'a' + 10);
            ++pos_;
        }
        if (pos_ < text_.size() && IsNameChar(text_[pos_]))
            Fail(pos_, "a number runs into \"" + text_.substr(pos_, 1) + "\"");
        token.kind = TokenKind::Number;
        token.text = text_.substr(start, pos_ - start);
        token.number = value;
        token.decimals = 0;
    }

    void Quoted(Token& token, char closing)
    {
        // There is no escape: the next closing character ends the text, so a text that contains
        // one kind of quote must be written with another. An unclosed text is reported at its
        // opening quote.
        const size_t start = pos_++;
        const size_t close = text_.find(closing, pos_);
        if (close == std::string::npos)
            Fail(start, std::string("the text is not closed with ") + closing);
        token.kind = TokenKind::Text;
        token.text = text_.substr(pos_, close - pos_);
        pos_ = close + 1;
    }

    // {^2026-12-24}, {^2026-12-24 15:04:05}, {^2026-12-24 3:04 PM}, and the
    // empty {} and {/:}. The host compiles only the strict form, which no
    // SET DATE can make ambiguous.
    void DateLiteral(Token& token)
    {
        const size_t start = pos_;
        const size_t close = text_.find('}', pos_);
        if (close == std::string::npos)
            Fail(start, "the date is not closed with }");
        const std::string inside = text_.substr(start + 1, close - start - 1);
        pos_ = close + 1;
        token.kind = TokenKind::Date;
        token.text = text_.substr(start, pos_ - start);
        // Blanks do not matter in the empty forms, so "{  /  /  }" is compared as "//".
        std::string blank;
        for (char c : inside) {
            if (c != ' ')
                blank += c;
        }
        if (blank.empty() || blank == "//" || blank == "--" || blank == "..") {
            // Day 0 stands for the empty date. ReadStrictDate therefore cannot accept a 0 from
            // DayNumber and treats it as no date at all.
            token.number = 0;
            return;
        }
        if (blank == "/:" || blank == ":" || blank == "//:" ) {
            token.number = 0;
            token.dateTime = true;
            return;
        }
        if (!ReadStrictDate(inside, token))
            Fail(start, "the date " + token.text + " is not a date of the form {^yyyy-mm-dd [hh[:mm[:ss]] [AM|PM]]}" +
                            (inside.find('^') == std::string::npos ? " (the host compiles only that form, "
                                                                     "as with SET STRICTDATE TO 1)"
                                                                   : ""));
    }

    static bool ReadStrictDate(const std::string& inside, Token& token)
    {
        size_t at = inside.find_first_not_of(' ');
        if (at == std::string::npos || inside[at] != '^')
            return false;
        ++at;
        // Year, month, day, hour, minute and second, in that order. Those not written stay 0, so
        // an hour alone means the full hour.
        int numbers[6] = {0, 0, 0, 0, 0, 0};
        int count = 0;
        bool afternoon = false, morning = false;
        while (at < inside.size()) {
            const char c = inside[at];
            if (std::isdigit(static_cast<unsigned char>(c))) {
                if (count >= 6)
                    return false;
                int number = 0, digits = 0;
                while (at < inside.size() && std::isdigit(static_cast<unsigned char>(inside[at]))) {
                    number = number * 10 + (inside[at++] - '0');
                    // At most four digits a number, which also keeps `number` far from
                    // overflowing.
                    if (++digits > 4)
                        return false;
                }
                numbers[count++] = number;
                continue;
            }
            const std::string rest = Upper(inside.substr(at, 2));
            // AM and PM count only once an hour has been read, so a date without a time cannot
            // carry them.
            if (count >= 4 && (rest == "AM" || rest == "PM")) {
                (rest == "AM" ? morning : afternoon) = true;
                at += 2;
                continue;
            }
            // The first three numbers are parted by date separators and the later ones by time
            // separators; a blank is let through anywhere.
            const bool dateSeparator = count < 3 && (c == '-' || c == '/' || c == '.');
            const bool timeSeparator = count >= 3 && (c == ':' || c == ' ' || c == ',');
            if (!dateSeparator && !timeSeparator && c != ' ')
                return false;
            ++at;
        }
        if (count < 3)
            return false;
        const double day = DayNumber(numbers[0], numbers[1], numbers[2]);
        if (day == 0)
            return false;
        token.number = day;
        // With three numbers the token is a plain date and keeps the day as its number. Any more
        // make it a datetime, counted in seconds.
        if (count == 3 && !morning && !afternoon)
            return true;
        int hours = numbers[3];
        if ((morning || afternoon) && (hours < 1 || hours > 12))
            return false;
        // On the 12-hour clock 12 is the odd one out: 12 PM stays 12 and 12 AM becomes 0, while 3
        // PM becomes 15.
        if (afternoon && hours < 12)
            hours += 12;
        if (morning && hours == 12)
            hours = 0;
        if (hours > 23 || numbers[4] > 59 || numbers[5] > 59)
            return false;
        token.dateTime = true;
        // For {^2026-12-24 3:04 PM} this adds 15 * 3600 + 4 * 60 = 54240 seconds to the start of
        // the day.
        token.number = day * kSecondsPerDay + hours * 3600.0 + numbers[4] * 60.0 + numbers[5];
        return true;
    }

    // .T., .F., .Y., .N., .NULL. and the operators .AND., .OR., .NOT.
    void DotWord(Token& token)
    {
        const size_t start = pos_;
        // Looks ahead without moving pos_, so that a point which begins no dotted word can still
        // be given out alone.
        size_t end = pos_ + 1;
        while (end < text_.size() && std::isalpha(static_cast<unsigned char>(text_[end])))
            ++end;
        if (end >= text_.size() || text_[end] != '.' || end == start + 1) {
            // Left to the parser, which may be reading a file name.
            token.kind = TokenKind::Symbol;
            token.text = ".";
            ++pos_;
            return;
        }
        const std::string word = Upper(text_.substr(start + 1, end - start - 1));
        pos_ = end + 1;
        // The known words are tried before the member case below, so in "a.AND.b" the AND is an
        // operator even though it touches a name.
        if (word == "T" || word == "Y" || word == "F" || word == "N") {
            token.kind = TokenKind::Logical;
            token.logical = word == "T" || word == "Y";
            token.text = "." + word + ".";
        } else if (word == "NULL") {
            token.kind = TokenKind::Null;
            token.text = ".NULL.";
        } else if (word == "AND" || word == "OR" || word == "NOT") {
            token.kind = TokenKind::Symbol;
            // The text has no points, so the parser asks for Is("AND"). An AND written without
            // points comes out of Name as a Name token instead.
            token.text = word;
        } else if (start > 0 && (IsNameChar(text_[start - 1]) || text_[start - 1] == ']' ||
                                 text_[start - 1] == ')')) {
            // obj.Member.Member: a member of an object, not a dotted word.
            token.kind = TokenKind::Symbol;
            token.text = ".";
            // Goes back to just after the first point, so that the member's name is read as the
            // next token.
            pos_ = start + 1;
        } else {
            Fail(start, "unknown word ." + word + ".");
        }
    }

    void Symbol(Token& token)
    {
        // Tried before single characters; otherwise "<=" would come out as "<" and "=".
        static const char* const kTwoCharacter[] = {"==", "<>", "!=", "<=", ">=", "**", "??"};
        for (const char* symbol : kTwoCharacter) {
            if (text_.compare(pos_, 2, symbol) == 0) {
                token.kind = TokenKind::Symbol;
                token.text = symbol;
                pos_ += 2;
                return;
            }
        }
        const char c = text_[pos_];
        // Only the "&" becomes this token; the variable's name follows as a Name token of its own.
        if (c == '&' && !(pos_ + 1 < text_.size() && IsNameStart(text_[pos_ + 1])))
            Fail(pos_, "expected the name of a variable after \"&\" (macro substitution)");
        // Any other character is left to the parser, which names it where it
        // expected something else (a file name may hold it).
        token.kind = TokenKind::Symbol;
        token.text = std::string(1, c);
        ++pos_;
    }

    const LogicalLine& line_;
    const std::string& text_;
    size_t pos_ = 0;
};

}  // namespace

// The Scanner only refers to the line, which outlives it here. The tokens hold copies of their
// text and stay valid after the line is gone.
std::vector<Token> Tokenize(const LogicalLine& line)
{
    return Scanner(line).Run();
}
