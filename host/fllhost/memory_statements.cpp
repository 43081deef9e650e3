// The statements that take variables out of memory: CLEAR ALL and CLEAR
// MEMORY, RELEASE names and RELEASE ALL [LIKE | EXCEPT skeleton]. CLEAR alone
// clears the host's screen, which here is standard output: nothing to do.
#include "host/fllhost/interpreter.h"

namespace {

// A name against a skeleton of the host's RELEASE ALL LIKE: "*" stands for
// any letters, "?" for one; both in upper case.
bool Fits(const std::string& name, const std::string& skeleton, size_t n = 0, size_t s = 0)
{
    for (; s < skeleton.size(); ++s, ++n) {
        if (skeleton[s] == '*') {
            for (size_t rest = n; rest <= name.size(); ++rest) {
                if (Fits(name, skeleton, rest, s + 1))
                    return true;
            }
            return false;
        }
        if (n >= name.size() || (skeleton[s] != '?' && skeleton[s] != name[n]))
            return false;
    }
    return n == name.size();
}

}  // namespace

// CLEAR MEMORY: every public and private variable, in every procedure
// running; CLEAR ALL: the local ones too, and the DLL functions that
// DECLARE ... IN declared. Libraries and procedure files stay.
void Interpreter::Clear(const Stmt& stmt)
{
    if (!stmt.all)
        return;
    publics_.clear();
    for (Frame& frame : frames_) {
        for (auto variable = frame.variables.begin(); variable != frame.variables.end();) {
            if (stmt.local || !variable->second.local)
                variable = frame.variables.erase(variable);
            else
                ++variable;
        }
    }
    if (stmt.local)
        dlls_.Clear({});
}

// RELEASE names: the variable each name reaches (a name that reaches none
// is passed over, as in the host); RELEASE ALL: the variables of the
// running procedure (or main program), all of them, those LIKE the
// skeleton, or those but the ones it fits (EXCEPT). Public variables stay,
// as when the host's RELEASE ALL runs in a program.
void Interpreter::ReleaseVariables(const Stmt& stmt)
{
    if (stmt.all) {
        auto& variables = frames_.back().variables;
        for (auto variable = variables.begin(); variable != variables.end();) {
            const bool fits = stmt.command.empty() || Fits(variable->first, stmt.command);
            if (fits != stmt.except)
                variable = variables.erase(variable);
            else
                ++variable;
        }
        return;
    }
    for (const std::string& name : stmt.names) {
        if (std::map<std::string, Variable>* variables = VariablesWith(name))
            variables->erase(name);
    }
}
