// Parses a script, or one command text that the library asks the host to
// run, into a Program. Every syntax error is collected with its line and
// column; a program with errors is not run.
#pragma once

#include <string>
#include <vector>

#include "host/fllhost/lexer.h"
#include "host/fllhost/syntax.h"

struct ParseResult {
    Program program;
    std::vector<SyntaxError> errors;
};

// `directory`: where #INCLUDE looks first for a relative file name;
// `insideWith`: the text runs inside WITH ... ENDWITH (a statement made by
// macro substitution there), so .Name may stand in it.
ParseResult ParseProgram(const std::string& source, const std::string& origin, int firstLine = 1,
                         const std::string& directory = std::string(), bool insideWith = false);

// One expression written as text (EVALUATE()); throws SyntaxError.
ExprPtr ParseExpression(const std::string& text);
// The expression that the tokens of `line` from `first` on make, to their
// end; throws SyntaxError.
ExprPtr ParseExpressionTokens(const LogicalLine& line, std::vector<Token> tokens, size_t first);

// A syntax error as fllhost reports it, in the shape of a run-time error:
//   Error 16 in line 5, column 1 of syntax.prg: RETRUN x
//       Unrecognized command verb.
//       unknown command "RETRUN" (did you mean RETURN?)
std::string SyntaxErrorReport(const SyntaxError& error, const std::string& origin);
