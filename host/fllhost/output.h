// What fllhost prints, in the order it happens, on standard output: the
// values of ? and ??, the commands the host is asked to run, and errors.
#pragma once

#include <string>

class Output {
public:
    // ?: a new line, then the text.
    void Line(const std::string& text);
    // ??: the text on the current line.
    void Append(const std::string& text);
    // A whole line of its own (errors, commands, listings).
    void Message(const std::string& text);
    // Ends the current line, if one is open.
    void Finish();

private:
    void Write(const std::string& text);
    bool lineOpen_ = false;
};

// The output that the script's messages go to (MESSAGEBOX(), WAIT), set
// once by main().
Output& ScriptOutput();
void SetScriptOutput(Output& output);
