// The one list of the host's commands and functions that fllhost knows it
// leaves out, by what they belong to, so that a script meets a message that
// names them as left out rather than a parse error or "not defined". The
// same list is in docs/fllhost.md ("What the subset leaves out"), and the
// test fllhost_left_out_documented checks that the two agree.
#pragma once

#include <string>
#include <vector>

struct LeftOutGroup {
    const char* what;                      // "objects and classes"
    std::vector<const char*> commands;     // first words, or two words ("DO FORM")
    std::vector<const char*> functions;    // names without "()"
};

const std::vector<LeftOutGroup>& LeftOutGroups();

// The left-out command that the statement's first words make ("DO FORM",
// "SCAN", "ON KEY", "DISPLAY MEMORY"), or "" when it is none. `first` is the
// first word, `second` the next one (upper case, "" when none); commands
// may be cut to four letters, as in the host.
std::string LeftOutCommand(const std::string& first, const std::string& second);
// The group of a left-out function of that (upper-case) name, or null.
const LeftOutGroup* LeftOutFunction(const std::string& name);
// `what` named as left out, with where to read about it.
std::string LeftOutMessage(const std::string& what);
