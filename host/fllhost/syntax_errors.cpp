// How a syntax error is reported: in the shape of an error met while the
// script runs, the host's number and text first, then fllhost's explanation.
#include "host/fllhost/parser.h"
#include "host/fllhost/script_error.h"

std::string SyntaxErrorReport(const SyntaxError& error, const std::string& origin)
{
    return "Error " + std::to_string(error.number) + " in line " + std::to_string(error.position.line) +
           ", column " + std::to_string(error.position.column) + " of " + origin +
           (error.source.empty() ? "" : ": " + error.source) + "\n    " +
           ReportedText(ScriptError{error.number, error.what()});
}
