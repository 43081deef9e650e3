// The host's own texts of its errors, as MESSAGE() and a caught exception's
// Message give them.
#include <cctype>

#include "bridge/host_records.h"
#include "host/fllhost/lexer.h"
#include "host/fllhost/script_error.h"

std::string ProgramFileOf(const std::string& name)
{
    return Lower(name) + ".prg";
}

namespace {

// A text with only its letters, digits and single blanks, in lower case:
// "Variable 'X' is not found." and "variable X is not found" are alike.
std::string Plain(const std::string& text)
{
    std::string plain;
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isalnum(u))
            plain += static_cast<char>(std::tolower(u));
        else if (c == ' ' && !plain.empty() && plain.back() != ' ')
            plain += ' ';
    }
    while (!plain.empty() && plain.back() == ' ')
        plain.pop_back();
    return plain;
}

}  // namespace

std::string ReportedText(const ScriptError& error)
{
    const std::string host = HostMessage(error);
    if (error.message.empty() || Plain(error.message) == Plain(host))
        return host;
    return host + "\n    " + error.message;
}

std::string HostMessage(const ScriptError& error)
{
    const std::string& name = error.subject;
    switch (error.number) {
    // The library raises 182 when a text parameter's block cannot be
    // resized: the host's "out of memory" error.
    case static_cast<int>(kErrorCannotResizeText):
        return "Insufficient memory.";
    case kErrorNotFound:
        return name.empty() ? "File does not exist." : "File '" + name + "' does not exist.";
    case kErrorDataTypeMismatch:
        return "Data type mismatch.";
    case kErrorSyntax:
        return "Syntax error.";
    case kErrorBadArgument:
        return "Function argument value, type, or count is invalid.";
    case kErrorNoVariable:
        return "Variable '" + name + "' is not found.";
    case kErrorAliasNotFound:
        return "Alias '" + name + "' is not found.";
    case kErrorNoMemory:
        return "There is not enough memory to complete this operation.";
    case kErrorTypeMismatch:
        return "Operator/operand type mismatch.";
    case kErrorNotAnArray:
        return "'" + name + "' is not an array.";
    case kErrorSubscriptRange:
        return "Subscript is outside defined range.";
    case kErrorNoParameters:
        return "No PARAMETER statement is found.";
    case kErrorTooFewArguments:
        return "Too few arguments.";
    case kErrorTooManyArguments:
        return "Too many arguments.";
    case kErrorDivisionByZero:
        return "Division by zero.";
    case kErrorPropertyOutOfBounds:
        return "Property value is out of bounds.";
    case kErrorPropertyType:
        return "Data type is invalid for this property.";
    case kErrorClassNotFound:
        return "Class definition " + name + " is not found.";
    case kErrorPropertyNotFound:
        return "Property " + name + " is not found.";
    case kErrorPropertyReadOnly:
        return "Property " + name + " is read-only.";
    case kErrorNotAnObject:
        return name + " is not an object.";
    case kErrorUnknownMember:
        return "Unknown member " + name + ".";
    case kErrorTextTooLong:
        return "String is too long to fit.";
    case kErrorUserThrown:
        return "User Thrown Error";
    case kErrorNotAvailable:
        return "Feature is not available.";
    case kErrorCannotCreateFile:
        return "Cannot create file.";
    case kErrorAccessDenied:
        return "File access is denied.";
    case kErrorDllNotFound:
        return "DLL '" + name + "' is not found.";
    case kErrorEntryNotFound:
        return "Cannot find entry point " + name + " in the DLL.";
    case kErrorUnknownVerb:
        return "Unrecognized command verb.";
    case kErrorUnknownPhrase:
        return "Command contains unrecognized phrase/keyword.";
    case kErrorNesting:
        return "Nesting error.";
    case kErrorInvalidPath:
        return "Invalid path or file name.";
    default:
        // The numbers that only fllhost gives, and those the library
        // raises that the host's table has no text for here: fllhost's own
        // explanation.
        return error.message;
    }
}
