// The functions of objects: CREATEOBJECT(), NEWOBJECT(), ADDPROPERTY(),
// REMOVEPROPERTY(), PEMSTATUS(), AMEMBERS(), COMPOBJ() and DODEFAULT()
// (whose body is with the methods, in objects.cpp).
#include "host/fllhost/interpreter.h"

#include <algorithm>

#include "host/fllhost/builtins.h"
#include "host/fllhost/left_out.h"
#include "host/fllhost/lexer.h"

namespace {

ClassObject& ObjectArgument(const Args& arguments, size_t i, const char* function)
{
    ClassObject* object = i < arguments.size() && arguments[i].IsObject() ? arguments[i].object->AsClassObject()
                                                                          : nullptr;
    if (object == nullptr)
        throw ScriptError{kErrorBadArgument, ArgumentName(i, function) + " must be an object that CREATEOBJECT() "
                                             "or NEWOBJECT() made"};
    return *object;
}

const std::string& TextArgument(const Args& arguments, size_t i, const char* function)
{
    if (!arguments[i].IsText())
        throw ScriptError{kErrorBadArgument, ArgumentName(i, function) + " must be text"};
    return arguments[i].text;
}

// One member of an object as AMEMBERS() and PEMSTATUS() tell it.
struct MemberKind {
    std::string name;  // upper case
    const char* type;  // "Property", "Method", "Event" or "Object"
};

// Two values alike, as COMPOBJ() compares properties.
bool SameValue(const Value& a, const Value& b)
{
    if (a.kind != b.kind)
        return false;
    switch (a.kind) {
    case Value::Kind::Logical:
        return a.logical == b.logical;
    case Value::Kind::Text:
        return a.text == b.text;
    case Value::Kind::Object:
        return a.object == b.object;
    case Value::Kind::Null:
        return true;
    default:
        return a.number == b.number;
    }
}

}  // namespace

const std::vector<Builtin>& ObjectBuiltins()
{
    static const std::vector<Builtin> table = {
        {"CREATEOBJECT", 1, 27, &Interpreter::CreateObjectFunction, Takes::NullToo},
        {"NEWOBJECT", 1, 29, &Interpreter::NewObjectFunction, Takes::NullToo},
        {"ADDPROPERTY", 2, 3, &Interpreter::AddPropertyFunction, Takes::NullToo},
        {"REMOVEPROPERTY", 2, 2, &Interpreter::RemovePropertyFunction},
        {"PEMSTATUS", 3, 3, &Interpreter::PemStatusFunction},
        {"AMEMBERS", 2, 4, &Interpreter::MembersFunction, Takes::Expressions},
        {"COMPOBJ", 2, 2, &Interpreter::CompareObjectsFunction},
        {"DODEFAULT", 0, 26, &Interpreter::DoDefaultFunction, Takes::NullToo},
        {"BINDEVENT", 4, 5, &Interpreter::BindEventFunction, Takes::NullToo},
        {"UNBINDEVENTS", 1, 4, &Interpreter::UnbindEventsFunction, Takes::NullToo},
        {"RAISEEVENT", 2, 28, &Interpreter::RaiseEventFunction, Takes::NullToo},
    };
    return table;
}

Value Interpreter::CreateObjectFunction(const Expr&, const Args& arguments)
{
    const std::string name = Upper(TextArgument(arguments, 0, "CREATEOBJECT"));
    const std::shared_ptr<ScriptObject> object =
        CreateObject(name, nullptr, std::vector<Value>(arguments.begin() + 1, arguments.end()));
    return object ? Value::Object(object) : Value::Null();
}

// NEWOBJECT(class [, file [, application [, arguments ...]]]): the class
// from that program file first (read once, as DO reads it).
Value Interpreter::NewObjectFunction(const Expr&, const Args& arguments)
{
    const std::string name = Upper(TextArgument(arguments, 0, "NEWOBJECT"));
    std::shared_ptr<Program> file;
    if (arguments.size() > 1 && !(arguments[1].IsText() && arguments[1].text.empty())) {
        const std::string& module = TextArgument(arguments, 1, "NEWOBJECT");
        const std::string extension = Upper(module.substr(std::min(module.size(), module.rfind('.') + 1)));
        if (module.rfind('.') != std::string::npos && extension != "PRG")
            throw ScriptError{kErrorNotAvailable, LeftOutMessage("a class library (" + module + ")") +
                                                      "; NEWOBJECT() takes the classes of a program file"};
        file = LoadProgramFile(module, "class file");
    }
    if (arguments.size() > 2 && !(arguments[2].IsText() && arguments[2].text.empty()))
        throw ScriptError{kErrorNotAvailable, LeftOutMessage("NEWOBJECT() from an application (.app, .exe)")};
    std::vector<Value> rest;
    if (arguments.size() > 3)
        rest.assign(arguments.begin() + 3, arguments.end());
    const std::shared_ptr<ScriptObject> object = CreateObject(name, file.get(), std::move(rest));
    return object ? Value::Object(object) : Value::Null();
}

Value Interpreter::AddPropertyFunction(const Expr&, const Args& arguments)
{
    ClassObject& object = ObjectArgument(arguments, 0, "ADDPROPERTY");
    AddPropertyNamed(object, TextArgument(arguments, 1, "ADDPROPERTY"),
                     arguments.size() > 2 ? arguments[2] : Value::Logical(false));
    return Value::Logical(true);
}

// Only a property that ADDPROPERTY() added goes; one of the class stays,
// and the answer is .F.
Value Interpreter::RemovePropertyFunction(const Expr&, const Args& arguments)
{
    ClassObject& object = ObjectArgument(arguments, 0, "REMOVEPROPERTY");
    return Value::Logical(object.RemoveProperty(Upper(TextArgument(arguments, 1, "REMOVEPROPERTY"))));
}

// PEMSTATUS(object, name, attribute): 0 changed, 1 read-only, 2 protected
// or hidden, 3 its type, 4 defined in code or added, 5 there (for the code
// that asks), 6 inherited.
Value Interpreter::PemStatusFunction(const Expr&, const Args& arguments)
{
    ClassObject& object = ObjectArgument(arguments, 0, "PEMSTATUS");
    const std::string name = Upper(TextArgument(arguments, 1, "PEMSTATUS"));
    if (!arguments[2].IsNumber() || arguments[2].number < 0 || arguments[2].number > 6)
        throw ScriptError{kErrorBadArgument, "argument 3 of PEMSTATUS() is an attribute from 0 to 6"};
    const int attribute = static_cast<int>(arguments[2].number);
    const ObjectProperty* property = object.Property(name);
    const Procedure* method = object.FindMethod(name);
    Value unused;
    const bool baseProperty = object.BaseProperty(name, unused);
    const bool baseMethod = IsBaseMethodName(object, name);
    bool there = false;
    Access access = Access::Public;
    const char* type = "";
    bool inherited = false, userDefined = false, readOnly = false, changed = false;
    if (property != nullptr) {
        there = MayReach(object, property->access, property->declaredBy);
        access = property->access;
        type = property->member ? "Object" : "Property";
        changed = property->changed;
        readOnly = property->member;
        userDefined = property->declaredBy != nullptr || property->addedAtRunTime;
        inherited = property->declaredBy == nullptr ? !property->addedAtRunTime
                                                    : property->declaredBy != object.Chain().front();
    } else if (baseProperty) {
        there = readOnly = inherited = true;
        type = "Property";
    } else if (method != nullptr || baseMethod) {
        access = method != nullptr ? method->access : Access::Public;
        there = method == nullptr || MayReach(object, method->access, method->ofClass);
        type = IsBaseEventName(name) ? "Event" : "Method";
        userDefined = !baseMethod;
        inherited = method == nullptr || method->ofClass != object.Chain().front();
    }
    switch (attribute) {
    case 0:
        return Value::Logical(there && changed);
    case 1:
        return Value::Logical(there && readOnly);
    case 2:
        return Value::Logical(access != Access::Public);
    case 3:
        return Value::Text(there ? type : "");
    case 4:
        return Value::Logical(there && userDefined);
    case 5:
        return Value::Logical(there);
    default:
        return Value::Logical(there && inherited);
    }
}

// AMEMBERS(array, object [, 1 | 2 [, filter]]): the names of the members
// the running code may reach, in order: the properties alone (0), every
// member with its type in a second column (1), the member objects (2).
Value Interpreter::MembersFunction(const Expr& call, const Args&)
{
    const ArrayCall given = NamedArrays(call, 1);
    // The values stand at their places in the call, the array's first.
    if (!given.values[1].IsObject() || given.values[1].object->AsClassObject() == nullptr)
        throw ScriptError{kErrorBadArgument, "argument 2 of AMEMBERS() must be an object that CREATEOBJECT() or "
                                             "NEWOBJECT() made"};
    if (given.values.size() > 3)
        throw ScriptError{kErrorNotAvailable, LeftOutMessage("AMEMBERS() with a filter")};
    ClassObject& object = *given.values[1].object->AsClassObject();
    const long long flag = given.Whole(2, 0);
    if (flag < 0 || flag > 2)
        throw ScriptError{kErrorBadArgument, "argument 3 of AMEMBERS() is 0, 1 or 2"};
    std::vector<MemberKind> found;
    auto add = [&found](const std::string& name, const char* type) {
        for (const MemberKind& known : found) {
            if (known.name == name)
                return;
        }
        found.push_back({name, type});
    };
    for (const std::string& name : object.PropertyNames()) {
        const ObjectProperty& property = *object.Property(name);
        if (!MayReach(object, property.access, property.declaredBy))
            continue;
        if (property.member ? flag != 0 : flag != 2)
            add(name, property.member ? "Object" : "Property");
    }
    if (flag != 2 && object.BaseClass() != "Empty") {
        Value unused;
        for (const char* name : {"BASECLASS", "CLASS", "PARENTCLASS", "PARENT"}) {
            if (object.BaseProperty(name, unused))
                add(name, "Property");
        }
    }
    if (flag == 1) {
        for (const ClassDefinition* definition : object.Chain()) {
            for (const auto& method : definition->methods) {
                if (object.FindMethod(method.first) == method.second.get() &&
                    MayReach(object, method.second->access, method.second->ofClass))
                    add(method.first, IsBaseEventName(method.first) ? "Event" : "Method");
            }
        }
        for (const char* name : BaseMethodNames(object))
            add(name, IsBaseEventName(name) ? "Event" : "Method");
    }
    std::sort(found.begin(), found.end(),
              [](const MemberKind& a, const MemberKind& b) { return a.name < b.name; });
    if (found.empty())
        return Value::Number(0);
    Storage& array = ArrayToFill(given.names[0]);
    array.Dimension(found.size(), flag == 1 ? 2 : 0);
    for (size_t i = 0; i < found.size(); ++i) {
        if (flag == 1) {
            array.items[i * 2] = Value::Text(found[i].name);
            array.items[i * 2 + 1] = Value::Text(found[i].type);
        } else {
            array.items[i] = Value::Text(found[i].name);
        }
    }
    return Value::Number(static_cast<double>(found.size()));
}

// COMPOBJ(a, b): of the same class, with the same properties holding the
// same values (a member object: the same object).
Value Interpreter::CompareObjectsFunction(const Expr&, const Args& arguments)
{
    ClassObject& a = ObjectArgument(arguments, 0, "COMPOBJ");
    ClassObject& b = ObjectArgument(arguments, 1, "COMPOBJ");
    if (a.ClassName() != b.ClassName() || a.BaseClass() != b.BaseClass())
        return Value::Logical(false);
    std::vector<std::string> names = a.PropertyNames();
    std::vector<std::string> others = b.PropertyNames();
    std::sort(names.begin(), names.end());
    std::sort(others.begin(), others.end());
    if (names != others)
        return Value::Logical(false);
    for (const std::string& name : names) {
        const Storage& left = *a.Property(name)->storage;
        const Storage& right = *b.Property(name)->storage;
        if (left.rows != right.rows || left.columns != right.columns)
            return Value::Logical(false);
        if (!left.IsArray() && !SameValue(left.value, right.value))
            return Value::Logical(false);
        for (size_t i = 0; i < left.items.size(); ++i) {
            if (!SameValue(left.items[i], right.items[i]))
                return Value::Logical(false);
        }
    }
    return Value::Logical(true);
}
