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

ParseResult ParseProgram(const std::string& source, const std::string& origin, int firstLine = 1);
