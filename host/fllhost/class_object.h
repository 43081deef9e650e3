// An object of a class: Custom, Session or Empty, or a class that host
// code defines with DEFINE CLASS on one of them. It holds its properties
// (each a variable's storage, so that an array property is an array) and
// the chain of its classes, whose methods the interpreter runs with THIS
// as this object (objects.cpp).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/fllhost/script_object.h"
#include "host/fllhost/syntax.h"
#include "host/fllhost/variables.h"

struct ObjectProperty {
    std::shared_ptr<Storage> storage;
    Access access = Access::Public;
    // The class in code that declares it (null: the base class, or
    // ADDPROPERTY), for HIDDEN and PEMSTATUS().
    const ClassDefinition* declaredBy = nullptr;
    bool addedAtRunTime = false;  // ADDPROPERTY: REMOVEPROPERTY may take it away
    bool changed = false;         // set since the object was made (PEMSTATUS(, , 0))
    bool member = false;          // an ADD OBJECT member: its value is the object
};

class ClassObject : public ScriptObject {
public:
    // `chain`: the object's class first, then each one it is made from,
    // all defined in code (empty for an object of a base class itself).
    ClassObject(std::vector<const ClassDefinition*> chain, std::string baseClass);

    ClassObject* AsClassObject() override { return this; }
    Value Get(const std::string& property) override;
    void Set(const std::string& property, const Value& value) override;
    std::string Name() const override;

    const std::vector<const ClassDefinition*>& Chain() const { return chain_; }
    // "Custom", "Session" or "Empty", as BaseClass names it.
    const std::string& BaseClass() const { return baseClass_; }
    // The class as Class names it ("Menustate"), and its parent's.
    std::string ClassName() const;
    std::string ParentClassName() const;

    // The property of that (upper-case) name, Name and the other base ones
    // among them; null when there is none.
    ObjectProperty* Property(const std::string& name);
    // The properties in the order they were added (upper case).
    const std::vector<std::string>& PropertyNames() const { return order_; }
    // Adds a property (a value, or an array when `rows` is not 0), or
    // finds the one there is.
    ObjectProperty& AddProperty(const std::string& name, const Value& value);
    bool RemoveProperty(const std::string& name);
    // RemoveObject(): the member object goes (its Destroy runs when its
    // last reference does); false when it is no member.
    bool RemoveMember(const std::string& name);
    // The read-only properties the base class answers (Class, BaseClass,
    // ParentClass, Parent); false for any other name.
    bool BaseProperty(const std::string& name, Value& value) const;
    static bool IsBaseProperty(const std::string& name);

    // The method of that name in the chain, from the class at `from` up
    // (0: the object's own class); null when no class in code has one.
    const Procedure* FindMethod(const std::string& name, size_t from = 0) const;
    // Where in the chain a class is (its index), or Chain().size().
    size_t IndexOf(const ClassDefinition* definition) const;

    // The container of an ADD OBJECT member, held weakly: a member does not
    // keep its container alive.
    std::weak_ptr<ScriptObject> parent;
    std::vector<std::string> members;  // ADD OBJECT names, upper case, in order
    bool initialized = false;  // Init ran and kept the object
    bool destroyed = false;    // Destroy ran (or is running)

private:
    // A property that ADDPROPERTY() added (`member` false), or a member object.
    bool Remove(const std::string& name, bool member);

    std::vector<const ClassDefinition*> chain_;
    std::string baseClass_;
    std::map<std::string, ObjectProperty> properties_;
    std::vector<std::string> order_;
};

// The objects whose last reference went while they still have a Destroy
// to run: the interpreter runs it once the statement that let them go has
// ended, never from inside the code that dropped the reference.
struct DestroyQueue {
    std::vector<ClassObject*> waiting;
    bool closed = false;  // the interpreter is gone: objects are freed at once
    // Objects being freed, one after the other: an object that held the
    // last reference to another frees it after itself, not inside its own
    // freeing, so a long chain of objects needs no deeper stack.
    std::vector<ClassObject*> freeing;
    bool freeingNow = false;
};

// What frees an object when its last reference goes.
struct ObjectRelease {
    std::shared_ptr<DestroyQueue> queue;
    void operator()(ClassObject* object) const;
};

// BINDEVENT(source, event, handler, delegate, flags): the delegate runs
// when the event does. Both objects are held weakly: a binding keeps
// neither alive, and goes with either.
struct EventBinding {
    std::weak_ptr<ScriptObject> source;
    std::string event;  // upper case
    std::weak_ptr<ScriptObject> handler;
    std::string delegate;  // upper case
    int flags = 0;  // 1: after the event's code; 2: not for a plain call, only RAISEEVENT(); 4: not while it runs
    std::shared_ptr<bool> running = std::make_shared<bool>(false);
};

// ADDPROPERTY(): `written` is the name, or an array's name and dimensions
// ("aBars[4]", "aGrid(2, 3)"); a property that is there takes the value.
// Error 11 for a name that is no name.
void AddPropertyNamed(ClassObject& object, const std::string& written, const Value& value);

// Init, Destroy and Error: the events of Custom and Session, which run
// nothing unless a class gives them code.
bool IsBaseEventName(const std::string& upperName);
// The methods of the object's base class: its events, AddProperty(), and
// Custom's AddObject(), NewObject() and RemoveObject(); none for Empty.
const std::vector<const char*>& BaseMethodNames(const ClassObject& object);
bool IsBaseMethodName(const ClassObject& object, const std::string& upperName);

// The class name as the host shows it in Class and ParentClass: the first
// letter in capitals, the rest small ("Menustate").
std::string ShownClassName(const std::string& upperName);
