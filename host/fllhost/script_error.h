// An error that host code meets while a statement runs: the statement is
// abandoned and the error is reported with its number, as the host does.
#pragma once

#include <string>

#include "host/fllhost/value.h"

// The report of an error that nothing caught prints the host's text
// (HostMessage), and `message` under it when it says more than that text.
struct ScriptError {
    ScriptError(int errorNumber, std::string explanation, std::string name = std::string())
        : number(errorNumber), message(std::move(explanation)), subject(std::move(name)) {}

    int number;
    std::string message;  // fllhost's explanation: what it tried, the nearest name
    // The name the host's own message names ('X' in "Variable 'X' is not
    // found."): a variable, a file, a property.
    std::string subject;
    Value userValue = Value::Logical(false);  // THROW's value
    // Where it happened, filled in by the statement that met it (line 0:
    // not yet): what CATCH, ON ERROR, LINENO() and PROGRAM() tell.
    int line = 0;
    std::string source;     // the statement as written
    std::string procedure;  // PROGRAM() there: the procedure, or the program
    size_t level = 0;       // how deep procedures were nested there (1: the main program)
    // For the report: "line 5 of x.prg (procedure P)", and the chain of
    // calls that led there ("" in the main program).
    std::string where;
    std::string chain;
};

// The host's own message for the error, as MESSAGE() and the caught
// exception's Message give it ("Variable 'X' is not found.").
std::string HostMessage(const ScriptError& error);
// What the report of an uncaught error says under its first line: the
// host's message, then fllhost's explanation on a line of its own ("\n"
// and four blanks before it) when it tells more than the host's message.
std::string ReportedText(const ScriptError& error);
// The file the host looks for when no function or procedure has the name:
// "name.prg", in lower case.
std::string ProgramFileOf(const std::string& name);

// Error numbers of the stand-in, after the host's own where it has one.
// 182 is the one host error the library raises itself.
enum : int {
    kErrorNotFound = 1,            // no such function, procedure or file
    kErrorBadArgument = 11,        // an argument of the wrong kind or value
    kErrorSyntax = 10,             // EVALUATE() of text that is no expression
    kErrorNoVariable = 12,         // a variable that does not exist
    kErrorTypeMismatch = 107,      // operands of the wrong kinds
    kErrorTooFewArguments = 1229,
    kErrorTooManyArguments = 1230,
    kErrorDivisionByZero = 1307,
    kErrorNotAvailable = 1001,     // a function of the host that fllhost leaves out ("Feature is not available")
    kErrorNestingTooDeep = 1490,   // procedures called within procedures too deeply
    kErrorTextTooLong = 1903,      // a text longer than the host's longest
    kErrorLibraryBusy = 1736,      // releasing a library whose code is running
    kErrorDataTypeMismatch = 9,    // a subscript or a dimension that is no number
    kErrorAliasNotFound = 13,
    kErrorNoMemory = 43,           // an array larger than fllhost makes
    kErrorNotAnArray = 232,
    kErrorSubscriptRange = 1234,   // a subscript outside the array
    kErrorNoParameters = 1238,     // DO file WITH ... of a file that takes no parameters
    kErrorPropertyOutOfBounds = 1560,
    kErrorPropertyType = 1732,     // a property set to a value of the wrong kind
    kErrorClassNotFound = 1733,
    kErrorPropertyNotFound = 1734,
    kErrorPropertyReadOnly = 1743,
    kErrorNotAnObject = 1924,      // name.member where the variable holds no object
    kErrorUnknownMember = 1925,    // obj.Method(): the objects here have no methods
    kErrorUserThrown = 2071,       // THROW
    kErrorCannotCreateFile = 1102, // STRTOFILE() cannot write the file
    kErrorAccessDenied = 1705,     // FILETOSTR() cannot read a file that is there
    kErrorDllNotFound = 1753,      // DECLARE ... IN a DLL that Windows cannot load
    kErrorEntryNotFound = 1754,    // DECLARE ... IN a DLL without that entry
    // Syntax errors besides 10, and the statements of the run time.
    kErrorUnknownVerb = 16,        // a line that begins with no command of the host
    kErrorUnknownPhrase = 36,      // a command with a word it does not take
    kErrorNesting = 96,            // ENDIF without IF, an IF not closed, ...
    kErrorInvalidPath = 202,       // SET DEFAULT TO a folder that is not there
};

