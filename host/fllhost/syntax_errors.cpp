// How a syntax error is reported: the host's number and text first, as for
// an error met while the script runs, then fllhost's explanation.
#include "host/fllhost/parser.h"
#include "host/fllhost/script_error.h"

std::string SyntaxErrorReport(const SyntaxError& error, const std::string& origin)
{
    const std::string hostText = HostMessage(ScriptError{error.number, error.what()});
    std::string report = "Error " + std::to_string(error.number) + " in line " + std::to_string(error.position.line) +
                         ", column " + std::to_string(error.position.column) + " of " + origin +
                         (error.source.empty() ? "" : ": " + error.source) + "\n    " + hostText;
    if (hostText != error.what())
        report += "\n    " + std::string(error.what());
    return report;
}
