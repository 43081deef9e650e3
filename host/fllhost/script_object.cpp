/*
 * Builds the property errors and implements the object that only stores values. The error
 * functions return the ScriptError and leave the throwing to the caller.
 */
#include "host/fllhost/script_object.h"

ScriptError PropertyNotFound(const std::string& property)
{
    return ScriptError{kErrorPropertyNotFound, "property " + property + " is not found", property};
}

ScriptError PropertyReadOnly(const std::string& property)
{
    return ScriptError{kErrorPropertyReadOnly, "property " + property + " is read-only", property};
}

ScriptError PropertyWrongType(const std::string& property, const char* wanted)
{
    // No subject is passed here or for bounds, so it stays empty.
    return ScriptError{kErrorPropertyType, "property " + property + " takes " + wanted};
}

ScriptError PropertyOutOfBounds(const std::string& property, const std::string& bounds)
{
    return ScriptError{kErrorPropertyOutOfBounds, "property " + property + " takes " + bounds};
}

Value PropertyBag::Get(const std::string& property)
{
    const auto found = properties_.find(property);
    if (found == properties_.end())
        throw PropertyNotFound(property);
    return found->second;
}

void PropertyBag::Set(const std::string& property, const Value& value)
{
    // Only Put adds names; assigning to an unknown one is an error and creates nothing.
    const auto found = properties_.find(property);
    if (found == properties_.end())
        throw PropertyNotFound(property);
    found->second = value;
}
