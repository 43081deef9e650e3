#include "host/fllhost/class_object.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "host/fllhost/lexer.h"

std::string ShownClassName(const std::string& upperName)
{
    std::string shown = Lower(upperName);
    if (!shown.empty())
        shown[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(shown[0])));
    return shown;
}

ClassObject::ClassObject(std::vector<const ClassDefinition*> chain, std::string baseClass)
    : chain_(std::move(chain)), baseClass_(std::move(baseClass))
{
    // Empty has no properties of its own; the others have Name, Comment
    // and Tag to set.
    if (baseClass_ == "Empty")
        return;
    AddProperty("NAME", Value::Text(ClassName()));
    AddProperty("COMMENT", Value::Text(""));
    AddProperty("TAG", Value::Text(""));
}

std::string ClassObject::ClassName() const
{
    return chain_.empty() ? baseClass_ : ShownClassName(chain_.front()->name);
}

std::string ClassObject::ParentClassName() const
{
    if (chain_.size() > 1)
        return ShownClassName(chain_[1]->name);
    return chain_.empty() ? std::string() : baseClass_;
}

std::string ClassObject::Name() const
{
    return ClassName();
}

ObjectProperty* ClassObject::Property(const std::string& name)
{
    const auto found = properties_.find(name);
    return found == properties_.end() ? nullptr : &found->second;
}

ObjectProperty& ClassObject::AddProperty(const std::string& name, const Value& value)
{
    const auto found = properties_.find(name);
    if (found != properties_.end())
        return found->second;
    ObjectProperty& property = properties_[name];
    property.storage = std::make_shared<Storage>();
    property.storage->value = value;
    order_.push_back(name);
    return property;
}

bool ClassObject::RemoveProperty(const std::string& name)
{
    return Remove(name, false);
}

bool ClassObject::RemoveMember(const std::string& name)
{
    return Remove(name, true);
}

bool ClassObject::Remove(const std::string& name, bool member)
{
    const auto found = properties_.find(name);
    if (found == properties_.end() || (member ? !found->second.member : !found->second.addedAtRunTime))
        return false;
    properties_.erase(found);
    order_.erase(std::find(order_.begin(), order_.end(), name));
    if (member)
        members.erase(std::find(members.begin(), members.end(), name));
    return true;
}

bool ClassObject::IsBaseProperty(const std::string& name)
{
    return name == "CLASS" || name == "BASECLASS" || name == "PARENTCLASS" || name == "PARENT";
}

bool ClassObject::BaseProperty(const std::string& name, Value& value) const
{
    if (baseClass_ == "Empty" || !IsBaseProperty(name))
        return false;
    if (name == "CLASS") {
        value = Value::Text(ClassName());
    } else if (name == "BASECLASS") {
        value = Value::Text(baseClass_);
    } else if (name == "PARENTCLASS") {
        value = Value::Text(ParentClassName());
    } else {
        const std::shared_ptr<ScriptObject> container = parent.lock();
        if (!container)
            return false;  // an object on its own has no Parent
        value = Value::Object(container);
    }
    return true;
}

Value ClassObject::Get(const std::string& property)
{
    Value value;
    if (BaseProperty(property, value))
        return value;
    ObjectProperty* found = Property(property);
    if (found == nullptr)
        throw PropertyNotFound(property);
    return found->storage->Read();
}

void ClassObject::Set(const std::string& property, const Value& value)
{
    if (IsBaseProperty(property) && baseClass_ != "Empty") {
        if (property == "PARENT" && parent.expired())
            throw PropertyNotFound(property);
        throw PropertyReadOnly(property);
    }
    ObjectProperty* found = Property(property);
    if (found == nullptr)
        throw PropertyNotFound(property);
    if (found->member)
        throw PropertyReadOnly(property);
    found->storage->Write(value);
    found->changed = true;
}

const Procedure* ClassObject::FindMethod(const std::string& name, size_t from) const
{
    for (size_t i = from; i < chain_.size(); ++i) {
        const auto found = chain_[i]->methods.find(name);
        if (found != chain_[i]->methods.end())
            return found->second.get();
    }
    return nullptr;
}

size_t ClassObject::IndexOf(const ClassDefinition* definition) const
{
    const auto found = std::find(chain_.begin(), chain_.end(), definition);
    return static_cast<size_t>(found - chain_.begin());
}

void ObjectRelease::operator()(ClassObject* object) const
{
    // Destroy runs once, for an object that Init kept; its own reference
    // (THIS while Destroy runs) frees it for good.
    if (object->initialized && !object->destroyed && !queue->closed && object->FindMethod("DESTROY") != nullptr) {
        queue->waiting.push_back(object);
        return;
    }
    queue->freeing.push_back(object);
    if (queue->freeingNow)
        return;
    queue->freeingNow = true;
    while (!queue->freeing.empty()) {
        ClassObject* next = queue->freeing.back();
        queue->freeing.pop_back();
        delete next;
    }
    queue->freeingNow = false;
}

void AddPropertyNamed(ClassObject& object, const std::string& written, const Value& value)
{
    const size_t open = written.find_first_of("[(");
    std::string name = Upper(written.substr(0, open));
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    bool valid = !name.empty() && (std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_');
    for (char c : name)
        valid = valid && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
    if (!valid || ClassObject::IsBaseProperty(name))
        throw ScriptError{kErrorBadArgument, "\"" + written + "\" is no name for a new property"};
    ObjectProperty* known = object.Property(name);
    ObjectProperty& property = object.AddProperty(name, value);
    if (known == nullptr)
        property.addedAtRunTime = true;
    if (open == std::string::npos) {
        property.storage->Write(value);
        return;
    }
    // The dimensions, written as whole numbers.
    long sizes[2] = {0, 0};
    const char* at = written.c_str() + open + 1;
    for (int i = 0; i < 2; ++i) {
        char* end = nullptr;
        sizes[i] = std::strtol(at, &end, 10);
        at = end;
        while (*at == ' ')
            ++at;
        if (*at != ',')
            break;
        ++at;
    }
    if (sizes[0] < 1 || sizes[1] < 0 || sizes[0] * (sizes[1] == 0 ? 1 : sizes[1]) > 1000000 ||
        (*at != ']' && *at != ')'))
        throw ScriptError{kErrorBadArgument, "\"" + written + "\" gives no array's dimensions"};
    property.storage->Dimension(static_cast<size_t>(sizes[0]), static_cast<size_t>(sizes[1]));
    property.storage->Write(value);
}

bool IsBaseEventName(const std::string& upperName)
{
    return upperName == "INIT" || upperName == "DESTROY" || upperName == "ERROR";
}

const std::vector<const char*>& BaseMethodNames(const ClassObject& object)
{
    static const std::vector<const char*> kNone;
    static const std::vector<const char*> kSession = {"INIT", "DESTROY", "ERROR", "ADDPROPERTY"};
    static const std::vector<const char*> kCustom = {"INIT", "DESTROY", "ERROR", "ADDPROPERTY",
                                                     "ADDOBJECT", "NEWOBJECT", "REMOVEOBJECT"};
    if (object.BaseClass() == "Empty")
        return kNone;
    return object.BaseClass() == "Session" ? kSession : kCustom;
}

bool IsBaseMethodName(const ClassObject& object, const std::string& upperName)
{
    for (const char* name : BaseMethodNames(object)) {
        if (upperName == name)
            return true;
    }
    return false;
}
