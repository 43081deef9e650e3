// Objects of classes: the classes of DEFINE CLASS found by name, objects
// made from them (properties, ADD OBJECT members, Init), their members
// read, set and called with THIS, who may reach PROTECTED and HIDDEN
// members, DODEFAULT() and Class::Method(), the Error method, and Destroy
// once the last reference to an object goes.
#include "host/fllhost/interpreter.h"

#include <algorithm>

#include "host/fllhost/left_out.h"
#include "host/fllhost/lexer.h"
#include "host/fllhost/parser.h"

namespace {

// Ancestors deeper than this are taken for a class made from itself.
constexpr size_t kDeepestClassChain = 64;
// Members inside members deeper than this (a class whose ADD OBJECT is of
// itself) stop with error 1490 instead of running out of stack.
constexpr int kDeepestMembers = 64;

// The base classes an object of fllhost may have, as BaseClass names them.
const char* NonVisualBaseClass(const std::string& upperName)
{
    if (upperName == "CUSTOM")
        return "Custom";
    if (upperName == "SESSION")
        return "Session";
    if (upperName == "EMPTY")
        return "Empty";
    return nullptr;
}

// The host's other base classes: visual ones, and those that need tables,
// COM or XML. Each is refused as left out, never taken for a class that is
// not found.
bool IsLeftOutBaseClass(const std::string& upperName)
{
    static const char* const kLeftOut[] = {
        "FORM", "FORMSET", "TOOLBAR", "COMMANDBUTTON", "COMMANDGROUP", "LABEL", "TEXTBOX", "EDITBOX",
        "LISTBOX", "COMBOBOX", "CHECKBOX", "OPTIONBUTTON", "OPTIONGROUP", "SPINNER", "GRID", "COLUMN",
        "HEADER", "IMAGE", "LINE", "SHAPE", "CONTAINER", "CONTROL", "PAGEFRAME", "PAGE", "TIMER",
        "OLECONTROL", "OLEBOUNDCONTROL", "HYPERLINK", "ACTIVEDOC", "PROJECTHOOK", "SEPARATOR",
        "COLLECTION", "CURSOR", "CURSORADAPTER", "DATAENVIRONMENT", "RELATION", "XMLADAPTER", "XMLFIELD",
        "XMLTABLE", "REPORTLISTENER", "EXCEPTION"};
    for (const char* name : kLeftOut) {
        if (upperName == name)
            return true;
    }
    return false;
}

ScriptError ClassNotFound(const std::string& upperName, const std::string& more = std::string())
{
    return ScriptError{kErrorClassNotFound,
                       "no DEFINE CLASS " + upperName + " in the running files, the script or the SET PROCEDURE "
                       "files" + more,
                       upperName};
}

ScriptError UnknownMember(const std::string& name)
{
    return ScriptError{kErrorUnknownMember, "the object has no method " + name, name};
}

}  // namespace

const ClassDefinition* Interpreter::FindClass(const std::string& name, const Program* first) const
{
    auto in = [&name](const Program& program) -> const ClassDefinition* {
        const auto found = program.classes.find(name);
        return found == program.classes.end() ? nullptr : found->second.get();
    };
    if (first != nullptr) {
        if (const ClassDefinition* found = in(*first))
            return found;
    }
    for (auto file = runningFiles_.rbegin(); file != runningFiles_.rend(); ++file) {
        if (const ClassDefinition* found = in(**file))
            return found;
    }
    for (auto program = programs_.rbegin(); program != programs_.rend(); ++program) {
        if (const ClassDefinition* found = in(**program))
            return found;
    }
    for (const auto& file : procedureFiles_) {
        if (const ClassDefinition* found = in(*file))
            return found;
    }
    return nullptr;
}

const Program* Interpreter::ProgramOf(const ClassDefinition* definition) const
{
    auto defines = [definition](const Program& program) {
        const auto found = program.classes.find(definition->name);
        return found != program.classes.end() && found->second.get() == definition;
    };
    for (const auto& program : programs_) {
        if (defines(*program))
            return program.get();
    }
    for (const auto& loaded : loadedFiles_) {
        if (defines(*loaded.second))
            return loaded.second.get();
    }
    return nullptr;
}

std::shared_ptr<ClassObject> Interpreter::MakeObject(const std::string& className, const Program* file,
                                                     const std::string& name,
                                                     const std::shared_ptr<ScriptObject>& container)
{
    // The chain of classes, the object's own first, up to its base class.
    std::vector<const ClassDefinition*> chain;
    std::string wanted = className;
    const Program* where = file;
    const char* base = NonVisualBaseClass(wanted);
    while (base == nullptr) {
        if (IsLeftOutBaseClass(wanted))
            throw ScriptError{kErrorNotAvailable,
                              LeftOutMessage("the base class " + ShownClassName(wanted)) +
                                  "; fllhost's objects are of Custom, Session and Empty, and of classes made "
                                  "from them in code",
                              wanted};
        const ClassDefinition* definition = FindClass(wanted, where);
        if (definition == nullptr) {
            if (!chain.empty() && !chain.back()->parentLibrary.empty())
                throw ScriptError{kErrorNotAvailable,
                                  LeftOutMessage("a class library (DEFINE CLASS ... OF " +
                                                 chain.back()->parentLibrary + ")")};
            throw ClassNotFound(wanted, chain.empty() ? std::string() : " (" + chain.back()->name + " is made from it)");
        }
        if (std::find(chain.begin(), chain.end(), definition) != chain.end() || chain.size() >= kDeepestClassChain)
            throw ScriptError{kErrorClassNotFound, "class " + wanted + " is made from itself", wanted};
        chain.push_back(definition);
        where = ProgramOf(definition);
        wanted = definition->parent;
        base = NonVisualBaseClass(wanted);
    }
    std::shared_ptr<ClassObject> object(new ClassObject(chain, base), ObjectRelease{destroys_});
    object->parent = container;
    if (!name.empty() && object->Property("NAME") != nullptr)
        object->Property("NAME")->storage->value = Value::Text(name);
    // The properties from the farthest class down, so that a class's own
    // value stands over the one it inherits; then who may reach each.
    for (auto definition = chain.rbegin(); definition != chain.rend(); ++definition) {
        for (const ClassDefinition::Property& declared : (*definition)->properties) {
            const bool known = object->Property(declared.name) != nullptr;
            ObjectProperty& property = object->AddProperty(declared.name, Value::Logical(false));
            if (!known)
                property.declaredBy = *definition;
            if (declared.value)
                property.storage->Write(Evaluate(*declared.value));
            else
                DimensionFrom(*property.storage, declared.name, declared.dimensions);
        }
        for (const auto& named : (*definition)->access) {
            if (object->FindMethod(named.first) != nullptr)
                continue;
            ObjectProperty& property = object->AddProperty(named.first, Value::Logical(false));
            if (property.declaredBy == nullptr)
                property.declaredBy = *definition;
            property.access = named.second;
            // HIDDEN belongs to the class that says it.
            if (named.second == Access::Hidden)
                property.declaredBy = *definition;
        }
    }
    // The members, made before their container's Init runs; each one's Init
    // first, as in the host.
    for (auto definition = chain.rbegin(); definition != chain.rend(); ++definition) {
        for (const ClassDefinition::Member& declared : (*definition)->members) {
            ObjectProperty* property = AddMember(object, declared.name, declared.className, ProgramOf(*definition),
                                                 &declared, {});
            if (property == nullptr)
                return nullptr;
            property->access = declared.access;
            property->declaredBy = *definition;
        }
    }
    return object;
}

ObjectProperty* Interpreter::AddMember(const std::shared_ptr<ClassObject>& container, const std::string& name,
                                       const std::string& className, const Program* file,
                                       const ClassDefinition::Member* declared, std::vector<Value> arguments)
{
    const std::string upper = Upper(name);
    if (container->Property(upper) != nullptr || ClassObject::IsBaseProperty(upper))
        throw ScriptError{kErrorBadArgument, "the object has a member " + upper + " already", upper};
    if (memberDepth_ >= kDeepestMembers)
        throw ScriptError{kErrorNestingTooDeep, "member objects are nested " + std::to_string(memberDepth_) +
                                                    " deep: " + upper + " of class " + className + " is not made"};
    ++memberDepth_;
    std::shared_ptr<ClassObject> member;
    try {
        member = MakeObject(className, file, name, container);
    } catch (...) {
        --memberDepth_;
        throw;
    }
    --memberDepth_;
    // A member whose own member refused it is refused too.
    if (!member)
        return nullptr;
    for (size_t i = 0; declared != nullptr && i < declared->properties.size(); ++i)
        member->Set(declared->properties[i], Evaluate(*declared->values[i]));
    if (declared != nullptr && declared->noInit)
        member->initialized = true;
    else if (!RunInit(member, std::move(arguments)))
        return nullptr;
    ObjectProperty& property = container->AddProperty(upper, Value::Logical(false));
    property.storage->value = Value::Object(member);
    property.member = true;
    container->members.push_back(upper);
    return &property;
}

bool Interpreter::RunInit(const std::shared_ptr<ClassObject>& object, std::vector<Value> arguments)
{
    const Procedure* init = object->FindMethod("INIT");
    if (init != nullptr) {
        const Value kept = CallProcedure(*init, std::move(arguments), {}, object);
        // Init that returns .F. refuses the object: it never was, and no
        // Destroy runs for it.
        if (kept.IsLogical() && !kept.logical)
            return false;
    }
    object->initialized = true;
    return true;
}

std::shared_ptr<ScriptObject> Interpreter::CreateObject(const std::string& className, const Program* file,
                                                        std::vector<Value> arguments)
{
    const std::shared_ptr<ClassObject> object = MakeObject(className, file, std::string(), nullptr);
    if (!object || !RunInit(object, std::move(arguments)))
        return nullptr;
    return object;
}

bool Interpreter::MayReach(const ClassObject& object, Access access, const ClassDefinition* declaredBy) const
{
    if (access == Access::Public)
        return true;
    // Only the object's own methods reach its protected members, and only
    // those of the class that hides a member reach a hidden one.
    const Frame& frame = frames_.back();
    if (!frame.self || frame.self->AsClassObject() != &object)
        return false;
    return access == Access::Protected || (frame.method != nullptr && frame.method->ofClass == declaredBy);
}

void Interpreter::CheckAccess(const ClassObject& object, const std::string& name, Access access,
                              const ClassDefinition* declaredBy, bool method) const
{
    if (MayReach(object, access, declaredBy))
        return;
    // The host answers as if the member were not there.
    if (method)
        throw UnknownMember(name);
    throw PropertyNotFound(name);
}

Value Interpreter::ClassMember(const std::shared_ptr<ScriptObject>& owner, ClassObject& object, const Expr& expr)
{
    const std::string& name = expr.name;
    ObjectProperty* property = object.Property(name);
    if (property != nullptr)
        CheckAccess(object, name, property->access, property->declaredBy, false);
    if (!expr.method)
        return object.Get(name);
    // obj.Name(i) of an array property is its element, as name(i) of an
    // array is.
    if (property != nullptr && property->storage->IsArray())
        return Element(*property->storage, name, expr.operands, 1);
    if (expr.subscripted) {
        if (property == nullptr)
            throw PropertyNotFound(name);
        throw ScriptError{kErrorNotAnArray, name + " is not an array", name};
    }
    std::vector<std::shared_ptr<Storage>> references;
    std::vector<Value> arguments = Arguments(expr.operands, 1, &references, false);
    return CallEvent(owner, name, std::move(arguments), std::move(references), false);
}

void Interpreter::AssignClassMember(ClassObject& object, const Expr& target, const Value& value)
{
    ObjectProperty* property = object.Property(target.name);
    if (property != nullptr)
        CheckAccess(object, target.name, property->access, property->declaredBy, false);
    if (!target.method)
        return object.Set(target.name, value);
    if (property == nullptr)
        throw PropertyNotFound(target.name);
    if (!property->storage->IsArray())
        throw ScriptError{kErrorNotAnArray, target.name + " is not an array", target.name};
    Element(*property->storage, target.name, target.operands, 1) = value;
    property->changed = true;
}

Value Interpreter::CallMethod(const std::shared_ptr<ScriptObject>& owner, const std::string& name,
                              std::vector<Value> arguments, std::vector<std::shared_ptr<Storage>> references,
                              size_t from)
{
    ClassObject& object = *owner->AsClassObject();
    if (const Procedure* method = object.FindMethod(name, from)) {
        CheckAccess(object, name, method->access, method->ofClass, true);
        return CallProcedure(*method, std::move(arguments), std::move(references), owner);
    }
    return BaseMethod(owner, name, arguments);
}

Value Interpreter::BaseMethod(const std::shared_ptr<ScriptObject>& owner, const std::string& name,
                              const std::vector<Value>& arguments)
{
    ClassObject& object = *owner->AsClassObject();
    if (!IsBaseMethodName(object, name))
        throw UnknownMember(name);
    if (IsBaseEventName(name))
        return Value::Logical(true);
    // The rest take a name first: a property's, or a member object's.
    const size_t fewest = name == "ADDPROPERTY" || name == "REMOVEOBJECT" ? 1 : 2;
    const size_t most = name == "ADDPROPERTY" ? 2 : (name == "REMOVEOBJECT" ? 1 : 64);
    if (arguments.size() < fewest || arguments.size() > most)
        throw ScriptError{arguments.size() < fewest ? kErrorTooFewArguments : kErrorTooManyArguments,
                          ShownClassName(name) + "() takes " + std::to_string(fewest) + " to " +
                              std::to_string(most) + " arguments"};
    for (size_t i = 0; i < fewest; ++i) {
        if (!arguments[i].IsText())
            throw ScriptError{kErrorBadArgument, ShownClassName(name) + "() takes names as text"};
    }
    if (name == "ADDPROPERTY") {
        AddPropertyNamed(object, arguments[0].text, arguments.size() > 1 ? arguments[1] : Value::Logical(false));
        return Value::Logical(true);
    }
    if (name == "REMOVEOBJECT") {
        if (!object.RemoveMember(Upper(arguments[0].text)))
            throw ScriptError{kErrorUnknownMember, "the object has no member object " + Upper(arguments[0].text),
                              Upper(arguments[0].text)};
        return Value::Logical(true);
    }
    // AddObject(name, class [, args]), NewObject(name, class [, file [, "" [, args]]]).
    std::shared_ptr<Program> file;
    size_t first = 2;
    if (name == "NEWOBJECT") {
        first = 4;
        if (arguments.size() > 2 && !(arguments[2].IsText() && arguments[2].text.empty())) {
            if (!arguments[2].IsText())
                throw ScriptError{kErrorBadArgument, "NewObject() takes the class's file as text"};
            file = LoadProgramFile(arguments[2].text, "class file");
        }
    }
    std::vector<Value> rest;
    if (arguments.size() > first)
        rest.assign(arguments.begin() + static_cast<ptrdiff_t>(first), arguments.end());
    const std::shared_ptr<ClassObject> container = std::static_pointer_cast<ClassObject>(owner);
    return Value::Logical(AddMember(container, arguments[0].text, Upper(arguments[1].text), file.get(), nullptr,
                                    std::move(rest)) != nullptr);
}

Value Interpreter::ScopedCall(const Expr& call)
{
    // Class::Method(...) names a class of the running method's object and
    // runs that class's method (or the one it inherits) for the same THIS.
    const size_t colons = call.name.find("::");
    const std::string className = call.name.substr(0, colons);
    const std::string method = call.name.substr(colons + 2);
    const std::shared_ptr<ScriptObject> self = frames_.back().self;
    if (!self)
        throw ScriptError{kErrorBadArgument, call.name + "(): " + className + ":: is for a method, of one of its "
                                        "object's classes"};
    ClassObject& object = *self->AsClassObject();
    std::vector<std::shared_ptr<Storage>> references;
    std::vector<Value> arguments = Arguments(call.operands, &references, false);
    for (size_t i = 0; i < object.Chain().size(); ++i) {
        if (object.Chain()[i]->name == className)
            return CallMethod(self, method, std::move(arguments), std::move(references), i);
    }
    if (className == Upper(object.BaseClass()))
        return BaseMethod(self, method, arguments);
    throw ClassNotFound(className, " among the classes of " + object.ClassName());
}

Value Interpreter::DoDefaultFunction(const Expr&, const Args& arguments)
{
    // The same method of the class that the running method's class is made
    // from, for the same THIS.
    const Frame& frame = frames_.back();
    if (!frame.self || frame.method == nullptr)
        throw ScriptError{kErrorBadArgument, "DODEFAULT() runs the inherited code of a method, and no method runs here"};
    const std::shared_ptr<ScriptObject> self = frame.self;
    const Procedure& running = *frame.method;
    ClassObject& object = *self->AsClassObject();
    const size_t at = object.IndexOf(running.ofClass);
    if (object.FindMethod(running.name, at + 1) != nullptr)
        return CallMethod(self, running.name, arguments, {}, at + 1);
    return BaseMethod(self, running.name, arguments);
}

Storage& Interpreter::PropertyStorage(const std::string& path)
{
    const size_t dot = path.rfind('.');
    const std::string property = path.substr(dot + 1);
    const Value owner = Evaluate(*ParseExpression(path.substr(0, dot)));
    ClassObject* object = owner.IsObject() ? owner.object->AsClassObject() : nullptr;
    if (object == nullptr)
        throw ScriptError{kErrorNotAnObject, path.substr(0, dot) + " is not an object made from a class",
                          path.substr(0, dot)};
    ObjectProperty* found = object->Property(property);
    if (found == nullptr)
        throw PropertyNotFound(property);
    CheckAccess(*object, property, found->access, found->declaredBy, false);
    if (found->member)
        throw PropertyReadOnly(property);
    found->changed = true;
    return *found->storage;
}

void Interpreter::RunDestroys()
{
    while (!destroys_->waiting.empty()) {
        ClassObject* dying = destroys_->waiting.front();
        destroys_->waiting.erase(destroys_->waiting.begin());
        dying->destroyed = true;
        // THIS while Destroy runs; the object is freed when it goes, and its
        // members after it.
        std::shared_ptr<ClassObject> object(dying, ObjectRelease{destroys_});
        CallProcedure(*object->FindMethod("DESTROY"), {}, {}, object);
    }
}

bool Interpreter::HandleWithErrorMethod(const ScriptError& error)
{
    const Frame& frame = frames_.back();
    if (!frame.self || frame.method == nullptr || tryDepth_ > frame.tryDepthAtCall || frame.method->name == "ERROR")
        return false;
    const std::shared_ptr<ScriptObject> self = frame.self;
    const Procedure* handler = self->AsClassObject()->FindMethod("ERROR");
    if (handler == nullptr)
        return false;
    lastError_ = error;
    const std::string method = Lower(frame.method->name);
    CallProcedure(*handler, {Value::Number(error.number), Value::Text(method), Value::Number(error.line)}, {}, self);
    return true;
}
