// Objects: reading and setting their properties, the system variables
// that hold them (_SCREEN, _VFP), and WITH ... ENDWITH.
#include "host/fllhost/interpreter.h"
#include "host/fllhost/vfp_object.h"

namespace {

// How host code wrote the value that should be an object, for the message.
std::string Written(const Expr& owner)
{
    if (owner.kind == Expr::Kind::Variable)
        return owner.name;
    if (owner.kind == Expr::Kind::Member)
        return Written(*owner.operands[0]) + "." + owner.name;
    if (owner.kind == Expr::Kind::With)
        return std::string();  // .Name inside WITH
    return "the value";
}

}  // namespace

bool Interpreter::SystemVariable(const std::string& name, Value& value)
{
    // THIS: the object whose method runs.
    if (name == "THIS" && frames_.back().self) {
        value = Value::Object(frames_.back().self);
        return true;
    }
    if (name == "_SCREEN") {
        value = Value::Object(screen_);
        return true;
    }
    if (name == "_VFP") {
        if (!vfp_)
            vfp_ = std::make_shared<VfpObject>(screen_);
        value = Value::Object(vfp_);
        return true;
    }
    return false;
}

std::shared_ptr<ScriptObject> Interpreter::OwnerOf(const Expr& member)
{
    const Expr& owner = *member.operands[0];
    Value system;
    // The host takes a name that is no variable for a table's alias.
    if (owner.kind == Expr::Kind::Variable && Find(owner.name) == nullptr && !SystemVariable(owner.name, system))
        throw ScriptError{kErrorAliasNotFound, "alias " + owner.name + " is not found: " + owner.name +
                                                   " is no variable, and fllhost has no tables",
                          owner.name};
    const Value value = Evaluate(owner);
    if (!value.IsObject())
        throw ScriptError{kErrorNotAnObject, Written(owner) + " is not an object", Written(owner)};
    return value.object;
}

Value Interpreter::Member(const Expr& expr)
{
    const std::shared_ptr<ScriptObject> object = OwnerOf(expr);
    if (ClassObject* instance = object->AsClassObject())
        return ClassMember(object, *instance, expr);
    if (expr.method)
        throw ScriptError{kErrorUnknownMember, Written(*expr.operands[0]) + "." + expr.name +
                                                   "() is a method: fllhost's " + object->Name() +
                                                   " has properties only",
                          expr.name};
    return object->Get(expr.name);
}

void Interpreter::AssignMember(const Expr& target, const Value& value)
{
    const std::shared_ptr<ScriptObject> object = OwnerOf(target);
    if (ClassObject* instance = object->AsClassObject())
        return AssignClassMember(*instance, target, value);
    object->Set(target.name, value);
}

// WITH object ... ENDWITH: the object is evaluated once; .Name in the block
// is its member. It holds in the block's own statements, not in the
// procedures they call, as in the host.
Interpreter::Flow Interpreter::With(const Stmt& stmt)
{
    const Value object = Evaluate(*stmt.exprs[0]);
    if (!object.IsObject()) {
        // The object as written after WITH.
        const size_t start = stmt.source.find_first_not_of(" \t", stmt.source.find_first_of(" \t"));
        const std::string written = start == std::string::npos ? Written(*stmt.exprs[0]) : stmt.source.substr(start);
        throw ScriptError{kErrorNotAnObject, "WITH needs an object (_SCREEN, _VFP, a caught exception, an object of a class)", written};
    }
    frames_.back().with.push_back(object.object);
    try {
        const Flow flow = RunBlock(stmt.body);
        frames_.back().with.pop_back();
        return flow;
    } catch (...) {
        frames_.back().with.pop_back();
        throw;
    }
}
