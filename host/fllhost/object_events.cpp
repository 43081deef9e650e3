// Events between objects: BINDEVENT() binds a handler's method (the
// delegate) to a method or event of a source object, UNBINDEVENTS() takes
// bindings back, RAISEEVENT() runs an event with its delegates. A method
// called by name (obj.Method(), THIS.Method()) runs its delegates too.
#include "host/fllhost/interpreter.h"

#include <algorithm>

#include "host/fllhost/builtin_arguments.h"
#include "host/fllhost/lexer.h"

namespace {

ClassObject& EventObject(const Args& arguments, size_t i, const char* function)
{
    ClassObject* object = arguments[i].IsObject() ? arguments[i].object->AsClassObject() : nullptr;
    if (object == nullptr)
        throw ScriptError{kErrorBadArgument, ArgumentName(i, function) + " must be an object that CREATEOBJECT() "
                                             "or NEWOBJECT() made"};
    return *object;
}

std::string MemberName(const Args& arguments, size_t i, const char* function)
{
    if (!arguments[i].IsText() || arguments[i].text.empty())
        throw ScriptError{kErrorBadArgument, ArgumentName(i, function) + " must name a method"};
    return Upper(arguments[i].text);
}

// Whether the object has the method or event, in its classes' code or as
// one of its base class's own.
bool HasMethod(const ClassObject& object, const std::string& name)
{
    return object.FindMethod(name) != nullptr || IsBaseMethodName(object, name);
}

// A delegate to run: its handler held while it runs.
struct Delegate {
    std::shared_ptr<ScriptObject> handler;
    std::string name;
    bool after = false;
    std::shared_ptr<bool> running;
    bool guarded = false;  // flag 4: not again while it runs
};

}  // namespace

Value Interpreter::CallEvent(const std::shared_ptr<ScriptObject>& owner, const std::string& name,
                             std::vector<Value> arguments, std::vector<std::shared_ptr<Storage>> references,
                             bool raised)
{
    // The delegates as the bindings are now: one that a delegate makes or
    // takes back counts from the next call on.
    std::vector<Delegate> delegates;
    for (const EventBinding& binding : bindings_) {
        const std::shared_ptr<ScriptObject> source = binding.source.lock();
        const std::shared_ptr<ScriptObject> handler = binding.handler.lock();
        if (source != owner || !handler || binding.event != name || ((binding.flags & 2) != 0 && !raised))
            continue;
        delegates.push_back({handler, binding.delegate, (binding.flags & 1) != 0, binding.running,
                             (binding.flags & 4) != 0});
    }
    auto run = [this, &arguments](const Delegate& delegate) {
        if (delegate.guarded && *delegate.running)
            return;
        *delegate.running = true;
        try {
            CallMethod(delegate.handler, delegate.name, arguments, {}, 0);
        } catch (...) {
            *delegate.running = false;
            throw;
        }
        *delegate.running = false;
    };
    for (const Delegate& delegate : delegates) {
        if (!delegate.after)
            run(delegate);
    }
    const Value result = CallMethod(owner, name, arguments, std::move(references), 0);
    for (const Delegate& delegate : delegates) {
        if (delegate.after)
            run(delegate);
    }
    return result;
}

// BINDEVENT(source, event, handler, delegate [, flags]): the number of
// delegates bound to that event of the source.
Value Interpreter::BindEventFunction(const Expr&, const Args& arguments)
{
    ClassObject& source = EventObject(arguments, 0, "BINDEVENT");
    const std::string event = MemberName(arguments, 1, "BINDEVENT");
    ClassObject& handler = EventObject(arguments, 2, "BINDEVENT");
    const std::string delegate = MemberName(arguments, 3, "BINDEVENT");
    const long long flags = arguments.size() > 4 ? WholeArg(arguments, 4, "BINDEVENT") : 0;
    if (flags < 0 || flags > 7)
        throw ScriptError{kErrorBadArgument, "argument 5 of BINDEVENT() is a sum of 1, 2 and 4"};
    if (!HasMethod(source, event))
        throw ScriptError{kErrorUnknownMember, "the source object has no method or event " + event, event};
    if (!HasMethod(handler, delegate))
        throw ScriptError{kErrorUnknownMember, "the handler has no method " + delegate, delegate};
    // The bindings of objects that are gone go first.
    bindings_.erase(std::remove_if(bindings_.begin(), bindings_.end(),
                                   [](const EventBinding& binding) {
                                       return binding.source.expired() || binding.handler.expired();
                                   }),
                    bindings_.end());
    // Bound again, a binding takes the new flags.
    auto same = std::find_if(bindings_.begin(), bindings_.end(), [&](const EventBinding& binding) {
        return binding.source.lock() == arguments[0].object && binding.event == event &&
               binding.handler.lock() == arguments[2].object && binding.delegate == delegate;
    });
    if (same == bindings_.end()) {
        EventBinding binding;
        binding.source = arguments[0].object;
        binding.event = event;
        binding.handler = arguments[2].object;
        binding.delegate = delegate;
        same = bindings_.insert(bindings_.end(), binding);
    }
    same->flags = static_cast<int>(flags);
    const auto count = std::count_if(bindings_.begin(), bindings_.end(), [&](const EventBinding& binding) {
        return binding.source.lock() == arguments[0].object && binding.event == event;
    });
    return Value::Number(static_cast<double>(count));
}

// UNBINDEVENTS(object): every binding it is the source or the handler of;
// UNBINDEVENTS(source, event, handler, delegate): that one. The number of
// bindings taken back.
Value Interpreter::UnbindEventsFunction(const Expr&, const Args& arguments)
{
    if (arguments.size() != 1 && arguments.size() != 4)
        throw ScriptError{kErrorBadArgument, "UNBINDEVENTS() takes an object, or a source, its event, a handler "
                                             "and its delegate"};
    EventObject(arguments, 0, "UNBINDEVENTS");
    const std::shared_ptr<ScriptObject>& object = arguments[0].object;
    std::string event, delegate;
    if (arguments.size() == 4) {
        event = MemberName(arguments, 1, "UNBINDEVENTS");
        EventObject(arguments, 2, "UNBINDEVENTS");
        delegate = MemberName(arguments, 3, "UNBINDEVENTS");
    }
    const size_t before = bindings_.size();
    bindings_.erase(std::remove_if(bindings_.begin(), bindings_.end(),
                                   [&](const EventBinding& binding) {
                                       const std::shared_ptr<ScriptObject> source = binding.source.lock();
                                       const std::shared_ptr<ScriptObject> handler = binding.handler.lock();
                                       if (arguments.size() == 1)
                                           return source == object || handler == object;
                                       return source == object && binding.event == event &&
                                              handler == arguments[2].object && binding.delegate == delegate;
                                   }),
                    bindings_.end());
    return Value::Number(static_cast<double>(before - bindings_.size()));
}

// RAISEEVENT(source, event [, arguments]): the event runs with every
// delegate bound to it, those of flag 2 too; .T.
Value Interpreter::RaiseEventFunction(const Expr&, const Args& arguments)
{
    ClassObject& source = EventObject(arguments, 0, "RAISEEVENT");
    const std::string event = MemberName(arguments, 1, "RAISEEVENT");
    if (!HasMethod(source, event))
        throw ScriptError{kErrorUnknownMember, "the source object has no method or event " + event, event};
    CallEvent(arguments[0].object, event, std::vector<Value>(arguments.begin() + 2, arguments.end()), {}, true);
    return Value::Logical(true);
}
