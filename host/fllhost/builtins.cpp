// The one list of the built-in functions: the table of each subject,
// gathered in the order FindBuiltin looks in them.
#include "host/fllhost/builtins.h"

const std::vector<Builtin>& Builtins()
{
    static const std::vector<Builtin> all = [] {
        std::vector<Builtin> list;
        for (const std::vector<Builtin>* table :
             {&TextBuiltins(), &NumberBuiltins(), &ValueBuiltins(), &CastBuiltins(), &BinaryBuiltins(),
              &DateBuiltins(), &FileBuiltins(), &UserBuiltins(), &SystemBuiltins(), &EvaluationBuiltins(),
              &ArrayBuiltins(), &ErrorBuiltins(), &SettingBuiltins(), &ObjectBuiltins()})
            list.insert(list.end(), table->begin(), table->end());
        return list;
    }();
    return all;
}

const Builtin* FindBuiltin(const std::string& name)
{
    for (const Builtin& builtin : Builtins()) {
        // The comparison is exact, so the caller must pass upper case. If a name stood in two
        // tables, the one joined first would win.
        if (name == builtin.name)
            return &builtin;
    }
    return nullptr;
}
