#include "host/fllhost/vfp_object.h"

#include <windows.h>

#include "host/fllhost/builtins.h"
#include "host/fllhost/script_files.h"

namespace {

// A run-time application (a distributed .exe), as the host's StartMode
// numbers it: fllhost stands in for the run time, as VERSION(2) says.
constexpr int kStartedAsApplication = 4;

}  // namespace

Value VfpObject::Get(const std::string& property)
{
    if (property == "VERSION")
        return FindBuiltin("VERSION")->ofValues(Args{});
    if (property == "STARTMODE")
        return Value::Number(kStartedAsApplication);
    if (property == "PROCESSID")
        return Value::Number(static_cast<double>(GetCurrentProcessId()));
    // The thread that runs the script and the library's calls: the host's
    // main thread.
    if (property == "THREADID")
        return Value::Number(static_cast<double>(GetCurrentThreadId()));
    if (property == "FULLNAME")
        return Value::Text(ExecutablePath());
    if (property == "DEFAULTFILEPATH")
        return Value::Text(CurrentFolder());
    if (property == "HWND" || property == "CAPTION")
        return screen_->Get(property);
    throw PropertyNotFound(property);
}

void VfpObject::Set(const std::string& property, const Value& value)
{
    if (property == "CAPTION" || property == "HWND")
        return screen_->Set(property, value);
    if (property == "DEFAULTFILEPATH") {
        if (!value.IsText())
            throw PropertyWrongType(property, "text");
        if (!ChangeCurrentFolder(value.text))
            throw PropertyOutOfBounds(property, "a folder that is there");
        return;
    }
    if (property == "VERSION" || property == "STARTMODE" || property == "PROCESSID" || property == "THREADID" ||
        property == "FULLNAME")
        throw PropertyReadOnly(property);
    throw PropertyNotFound(property);
}
