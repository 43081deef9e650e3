#include "host/fllhost/output.h"

#include <cstdio>

void Output::Write(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void Output::Line(const std::string& text)
{
    // The host's ? starts a new line and leaves it open, so that ?? can add
    // to it; only a line already begun needs ending first.
    if (lineOpen_)
        Write("\n");
    Write(text);
    lineOpen_ = true;
}

void Output::Append(const std::string& text)
{
    Write(text);
    lineOpen_ = true;
}

void Output::Message(const std::string& text)
{
    Finish();
    Write(text + "\n");
}

void Output::Finish()
{
    if (lineOpen_)
        Write("\n");
    lineOpen_ = false;
}

namespace {
Output* scriptOutput;
}  // namespace

Output& ScriptOutput()
{
    static Output fallback;
    return scriptOutput != nullptr ? *scriptOutput : fallback;
}

void SetScriptOutput(Output& output)
{
    scriptOutput = &output;
}
