// The objects that host code can reach in fllhost: the main window as
// _SCREEN, the exception that CATCH TO takes, and the objects of classes
// (class_object.h). Each answers its own
// properties by name; host code reads them with obj.Property and sets them
// with obj.Property = value.
#pragma once

#include <map>
#include <string>

#include "host/fllhost/script_error.h"
#include "host/fllhost/value.h"

class ClassObject;

class ScriptObject {
public:
    virtual ~ScriptObject() = default;
    // An object of a class that host code defines or names (CREATEOBJECT),
    // or null for the objects of fllhost itself.
    virtual ClassObject* AsClassObject() { return nullptr; }
    // The property's value; error 1734 for a name the object does not have.
    virtual Value Get(const std::string& property) = 0;
    // Sets it, as the host does: error 1734 for a name it does not have,
    // 1743 for one that is read-only, 1732 for a value of the wrong kind.
    virtual void Set(const std::string& property, const Value& value) = 0;
    // What VARTYPE() and the error messages call it ("_SCREEN", "Exception").
    virtual std::string Name() const = 0;
};

// The errors of properties, with the host's numbers.
ScriptError PropertyNotFound(const std::string& property);
ScriptError PropertyReadOnly(const std::string& property);
ScriptError PropertyWrongType(const std::string& property, const char* wanted);
ScriptError PropertyOutOfBounds(const std::string& property, const std::string& bounds);

// An object that only holds values, each property read and set as it stands
// (the caught exception).
class PropertyBag : public ScriptObject {
public:
    explicit PropertyBag(std::string name) : name_(std::move(name)) {}
    // Adds a property, or gives it a new value.
    void Put(const std::string& property, const Value& value) { properties_[property] = value; }
    Value Get(const std::string& property) override;
    void Set(const std::string& property, const Value& value) override;
    std::string Name() const override { return name_; }

private:
    std::string name_;
    std::map<std::string, Value> properties_;  // upper-case names
};
