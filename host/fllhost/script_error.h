// An error that host code meets while a statement runs: the statement is
// abandoned and the error is reported with its number, as the host does.
#pragma once

#include <string>

struct ScriptError {
    int number;
    std::string message;
};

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
    kErrorCannotCreateFile = 1102, // STRTOFILE() cannot write the file
    kErrorAccessDenied = 1705,     // FILETOSTR() cannot read a file that is there
};

// Error 1 for a name that no function or procedure has, as the host words
// it: the host then looks for a program file of that name.
std::string MissingProgramMessage(const std::string& upperName);
