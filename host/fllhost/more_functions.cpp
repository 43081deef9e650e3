#include "host/fllhost/builtins.h"

const std::vector<Builtin>& MoreBuiltins()
{
    static const std::vector<Builtin> none;
    return none;
}
