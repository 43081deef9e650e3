// Turns a script into logical lines (comments removed, ";" continuations
// joined) and a logical line into tokens.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

// Where something stands in the script: 1-based line and column.
struct SourcePosition {
    int line = 0;
    int column = 0;
};

// A mistake in the script's text, found before anything runs, with the
// host's number for it: 10 "Syntax error.", 16 "Unrecognized command verb.",
// 36 "Command contains unrecognized phrase/keyword.", 96 "Nesting error.",
// 1001 "Feature is not available." (a command fllhost leaves out).
class SyntaxError : public std::runtime_error {
public:
    SyntaxError(SourcePosition where, const std::string& message, int hostNumber = 10)
        : std::runtime_error(message), position(where), number(hostNumber) {}
    SourcePosition position;
    int number;
    std::string source;  // the statement as written ("" when none)
};

// One statement's text: physical lines joined where they ended in ";".
struct LogicalLine {
    std::string text;
    // Where each joined physical line starts in `text`, with its own line
    // number, so that every offset maps back to a line and column.
    struct Piece {
        size_t offset;
        int line;
        int columnOfOffset;  // the column of the character at `offset`
    };
    std::vector<Piece> pieces;

    // TEXT ... ENDTEXT: the lines between, as they stand, and whether the
    // ENDTEXT came (a TEXT line only).
    std::vector<std::string> textBlock;
    bool textClosed = false;

    int FirstLine() const { return pieces.empty() ? 0 : pieces.front().line; }
    SourcePosition PositionOf(size_t offset) const;
};

// The script's text without what the host's editor may add around it: a
// UTF-8 byte-order mark at the start, and everything from a Ctrl-Z (0x1A,
// the old end-of-file mark) on.
std::string AsTheEditorWroteIt(const std::string& source);

// Comment lines ("*", "NOTE") and blank lines are dropped; "&&" comments are
// cut off; a line ending in ";" goes on on the next line. The lines after a
// TEXT statement, up to ENDTEXT, are kept as they stand in its textBlock.
std::vector<LogicalLine> SplitLogicalLines(const std::string& source, int firstLine = 1);

enum class TokenKind { Name, Number, Text, Logical, Null, Symbol, End, Date };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;    // Name: as written; Symbol: the symbol; Text: the characters
    double number = 0;   // Number
    int decimals = 0;    // Number: digits written after the point
    bool exponent = false;  // Number: written with an exponent (1e3)
    int shift = 0;       // Number: decimals the exponent adds (2.5e-1: 1), never below -decimals
    bool logical = false;
    bool dateTime = false;  // Date: a datetime (`number` its second) rather than a date (its day)
    size_t offset = 0;   // where the token starts in the logical line
    size_t end = 0;      // just after it

    bool Is(const char* symbol) const { return kind == TokenKind::Symbol && text == symbol; }
    // A name that is `word`, case-insensitively, or, when `shortest` is
    // given, an abbreviation of it of at least that many letters.
    bool IsWord(const char* word, size_t shortest = 0) const;
};

// The tokens of one logical line, ending with one End token.
std::vector<Token> Tokenize(const LogicalLine& line);

std::string Upper(std::string text);
std::string Lower(std::string text);

// The characters a name begins with, and those it goes on with.
bool IsNameStart(char c);
bool IsNameChar(char c);
