// Libraries: loading, listing and releasing them as the host does, and
// calling their functions with arguments checked against the type strings.
#include "host/fllhost/interpreter.h"

#include "host/fllhost/file_version.h"

#include <windows.h>

#include <cmath>
#include <cstdio>

#include "host/fllhost/script_files.h"
#include "host/fllhost/settings.h"

namespace {

// Commas and blanks only separate, and case does not matter: "C, n" gives C and N. A null string
// gives no letters, the same as an empty one.
std::vector<char> SplitTypes(const char* types)
{
    std::vector<char> letters;
    for (const char* c = types; c != nullptr && *c != 0; ++c) {
        if (*c != ',' && *c != ' ')
            letters.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(*c))));
    }
    return letters;
}
const char* KindName(char letter)
{
    switch (letter) {
    case 'C':
        return "text (C)";
    case 'I':
        return "an integer (I)";
    default:
        return "a number (N)";
    }
}

// What a host error raised by the library means for host code.
std::string MeaningOfLibraryError(uint32_t number)
{
    if (number == kErrorCannotResizeText)
        return "the library could not resize a text parameter's block (host error 182)";
    return "the library raised host error " + std::to_string(number);
}

}  // namespace

// The count and kind of the arguments are checked before the library is entered, so a mistake in
// the script never reaches its code. Afterwards a stopped script comes first, then abandoned
// nesting, then an error the library raised, and only then the returned value.
Value Interpreter::CallLibrary(const FunctionEntry& entry, const std::vector<Value>& arguments)
{
    const std::string name = entry.name;
    // A negative count marks an entry that scripts may not call by name.
    if (entry.paramCount < 0)
        throw ScriptError{kErrorNotFound, name + " is the library's unload entry, which only the "
                                                 "host runs (at RELEASE LIBRARY)"};
    const std::vector<char> types = SplitTypes(entry.paramTypes);
    if (arguments.size() < types.size())
        throw ScriptError{kErrorTooFewArguments,
                          "too few arguments: " + name + " takes " + std::to_string(types.size()) +
                              " (\"" + entry.paramTypes + "\"), " + std::to_string(arguments.size()) +
                              " given"};
    // The type string is quoted only when it yielded letters, because it may be null for a
    // function without parameters.
    if (arguments.size() > types.size())
        throw ScriptError{kErrorTooManyArguments,
                          "too many arguments: " + name + " takes " + std::to_string(types.size()) +
                              (types.empty() ? "" : std::string(" (\"") + entry.paramTypes + "\")") +
                              ", " + std::to_string(arguments.size()) + " given"};
    std::vector<Arg> args;
    for (size_t i = 0; i < types.size(); ++i) {
        const Value& value = arguments[i];
        const bool wantsText = types[i] == 'C';
        if (wantsText ? !value.IsText() : !value.IsNumber())
            throw ScriptError{kErrorBadArgument, "argument " + std::to_string(i + 1) + " of " + name +
                                                     " must be " + KindName(types[i]) + ", not " +
                                                     (value.IsNull() ? ".NULL." : value.IsLogical() ? "logical" : value.IsText() ? "text" : value.IsObject() ? "an object" : value.IsDate() ? "a date" : value.IsDateTime() ? "a datetime" : "a number")};
        if (wantsText) {
            args.push_back(Arg::Text(value.text));
        } else if (types[i] == 'I') {
            // Written as a negation so that NaN, for which every comparison is false, is refused
            // as well. The test also keeps the cast defined: 2147483647.5 passes and is cut to
            // 2147483647, while 2147483648 and -2147483648 are both refused.
            if (!(std::fabs(value.number) < 2147483648.0))
                throw ScriptError{kErrorBadArgument, "argument " + std::to_string(i + 1) + " of " +
                                                         name + " does not fit an integer"};
            args.push_back(Arg::Int(static_cast<int32_t>(value.number)));
        } else {
            args.push_back(Arg::Number(value.number));
        }
    }
    // While this is above 0, Release and SetLibrary refuse to run, so the code being executed
    // cannot be unloaded. It is a count rather than a flag because a command sent by a library may
    // call a library function in turn.
    ++libraryDepth_;
    const CallOutcome outcome = host_.Call(name, args);
    --libraryDepth_;
    // An error in a command the library sent stopped the script: the
    // statement that called the library goes no further either.
    if (stopping_)
        throw StopScript();
    // A command it sent ran out of nesting: the call has no answer.
    if (unwinding_)
        throw AbandonNesting();
    // When the library raised several errors, the script sees the first.
    if (!outcome.errors.empty())
        throw ScriptError{static_cast<int>(outcome.errors.front()),
                          MeaningOfLibraryError(outcome.errors.front())};
    // A function that hands back no value gives .T., as the host's own
    // procedures without RETURN do.
    if (outcome.values.empty())
        return Value::Logical(true);
    // When the function handed back more than one value, the last one counts.
    const CapturedValue& value = outcome.values.back();
    // `length` changes its meaning with the type: for N it is the number of decimals, for L it is
    // the truth value.
    switch (value.type) {
    case 'I':
        return Value::Number(value.intValue, value.width, 0);
    case 'N':
        return Value::Number(value.realValue, value.width, static_cast<int>(value.length));
    case 'L':
        return Value::Logical(value.length != 0);
    case 'H':
        return Value::Text(value.text);
    default:
        throw ScriptError{kErrorBadArgument, name + " handed back a value of unknown type " +
                                                 Hex(static_cast<uint8_t>(value.type))};
    }
}

// From the current folder, then the folders of SET PATH, as the host looks
// for a library; never anywhere else (not beside fllhost.exe).
std::string Interpreter::ResolveLibrary(const std::string& name) const
{
    const std::string file = WithExtension(name, ".fll");
    std::vector<std::string> tried;
    // FindFile fills `tried` with the places it looked in, which become the error's message.
    const std::string found = FindFile(file, Settings().path, tried);
    if (found.empty())
        throw ScriptError{kErrorNotFound, LookedFor(tried), file};
    return found;
}

// Matches the full path or the file name alone, ignoring case, so a library loaded from another
// folder can still be named briefly. If two loaded libraries share a file name, the earlier one
// can win. The answer is the list's own spelling, which Release needs for its exact comparison.
std::string Interpreter::LoadedLibrary(const std::string& name) const
{
    const std::string wanted = WithExtension(name, ".fll");
    const std::string full = FullPathOf(wanted);
    for (const std::string& path : libraries_) {
        if (_stricmp(path.c_str(), full.c_str()) == 0 ||
            _stricmp(FileNameOf(path).c_str(), wanted.c_str()) == 0)
            return path;
    }
    return std::string();
}

// Loading a library that is already in the list does nothing, whatever the case of its path.
void Interpreter::Load(const std::string& path)
{
    for (const std::string& loaded : libraries_) {
        if (_stricmp(loaded.c_str(), path.c_str()) == 0)
            return;
    }
    host_.Log().Append("load " + path);
    if (!host_.Load(path))
        throw ScriptError{kErrorNotFound, path + " is not a library (it cannot be loaded, or it "
                                                 "exports no @DispatchAPI@4)"};
    // Added only after the host accepted it, so the list holds no library that failed to load.
    // ListFunctions relies on this order matching that of the host's tables.
    libraries_.push_back(path);
}

// Does not touch libraries_; the callers take the path out of the list once the unload has
// finished.
void Interpreter::ReleaseInHost(const std::string& path)
{
    // The unload row may send commands too; while it runs, nothing may
    // release the library under it.
    ++libraryDepth_;
    host_.Log().Append("release " + path);
    host_.Release(path);
    --libraryDepth_;
}

void Interpreter::Release(const std::string& path)
{
    if (libraryDepth_ > 0)
        throw ScriptError{kErrorLibraryBusy, "a library cannot be released while one of its "
                                             "functions is running"};
    ReleaseInHost(path);
    for (size_t i = 0; i < libraries_.size(); ++i) {
        // An exact comparison, so the path has to be spelled as it is in the list.
        if (libraries_[i] == path) {
            libraries_.erase(libraries_.begin() + static_cast<ptrdiff_t>(i));
            break;
        }
    }
}

// Unlike Load, it answers false instead of raising a script error when the file is missing or
// cannot be loaded.
bool Interpreter::LoadDefaultLibrary()
{
    const std::string path = FllHost::DefaultLibraryPath();
    if (!IsFile(path))
        return false;
    host_.Log().Append("load " + path);
    if (!host_.Load(path))
        return false;
    libraries_.push_back(path);
    return true;
}

void Interpreter::ReleaseAllLibraries()
{
    // Last loaded, first released, as FllHost::Release does.
    while (!libraries_.empty()) {
        // A copy, because the entry itself is removed below and commands sent during the unload
        // may change the list.
        const std::string path = libraries_.back();
        ReleaseInHost(path);
        if (!libraries_.empty() && libraries_.back() == path)
            libraries_.pop_back();
    }
}

void Interpreter::SetLibrary(const Stmt& stmt)
{
    // The host's list of libraries stays as it is while one of them runs.
    if (libraryDepth_ > 0)
        throw ScriptError{kErrorLibraryBusy, "SET LIBRARY cannot run while a library function "
                                             "is running"};
    if (!stmt.file) {
        // Works on a copy because Release erases from libraries_, which would break an iteration
        // over it. Going backwards releases the last loaded first.
        std::vector<std::string> loaded = libraries_;
        for (auto library = loaded.rbegin(); library != loaded.rend(); ++library)
            Release(*library);
        return;
    }
    const Value file = Evaluate(*stmt.file);
    if (!file.IsText())
        throw ScriptError{kErrorBadArgument, "the library's name must be text"};
    // Found before anything is released, so a misspelled name leaves the loaded libraries as they
    // were.
    const std::string path = ResolveLibrary(file.text);
    if (!stmt.additive) {
        std::vector<std::string> others;
        for (const std::string& loaded : libraries_) {
            // The library asked for is kept if it is already loaded; Load then finds it in the
            // list and does not start it afresh.
            if (_stricmp(loaded.c_str(), path.c_str()) != 0)
                others.push_back(loaded);
        }
        for (auto other = others.rbegin(); other != others.rend(); ++other)
            Release(*other);
    }
    Load(path);
}

void Interpreter::ReleaseLibrary(const Stmt& stmt)
{
    const Value file = Evaluate(*stmt.file);
    if (!file.IsText())
        throw ScriptError{kErrorBadArgument, "the library's name must be text"};
    // Looked up among the loaded libraries rather than on disk, so a later change of SET PATH does
    // not get in the way.
    const std::string path = LoadedLibrary(file.text);
    if (path.empty())
        throw ScriptError{kErrorNotFound, "library " + file.text + " is not loaded"};
    Release(path);
}

void Interpreter::ListFunctions()
{
    if (libraries_.empty()) {
        output_.Message("no library is loaded");
        return;
    }
    for (size_t i = 0; i < libraries_.size(); ++i) {
        // The position in libraries_ is also the host's table number, so both must stay in the
        // same order.
        const FunctionTable* table = host_.Table(i);
        if (table == nullptr)
            continue;
        const std::string version = FileVersionOf(libraries_[i]);
        output_.Message(libraries_[i] + (version.empty() ? "" : " version " + version) +
                        ": " + std::to_string(table->count) + " functions");
        for (int16_t row = 0; row < table->count; ++row) {
            const FunctionEntry& entry = table->entries[row];
            char line[256];
            // snprintf cuts a longer row to 255 characters and still ends it with a null.
            std::snprintf(line, sizeof line, "  %-32s %3d  \"%s\"", entry.name, entry.paramCount,
                          entry.paramTypes);
            output_.Message(line);
        }
    }
}
