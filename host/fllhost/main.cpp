// fllhost: runs a script of the host language against a real FLL loaded
// into the host stand-in, so that host code can be tried without Visual
// FoxPro. Usage: fllhost [options] <script.prg> | -e "<statement>" ...
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <sstream>

#include "host/fll_host.h"
#include "host/fllhost/crash_report.h"
#include "host/fllhost/interpreter.h"
#include "host/fllhost/output.h"
#include "host/fllhost/parser.h"
#include "host/fllhost/stand_in.h"

namespace {

// Exit codes.
constexpr int kSucceeded = 0;
constexpr int kErrorsReported = 1;  // the script ran and met errors
constexpr int kNotRun = 2;          // bad options, no script, syntax errors

void Usage(FILE* to)
{
    std::fprintf(to,
        "usage: fllhost [options] <script.prg>\n"
        "       fllhost [options] -e \"<statement>\" [-e \"<statement>\" ...]\n"
        "\n"
        "Runs a script of the host language against the FLL loaded into the\n"
        "host stand-in. Without SET LIBRARY in the script, the Trovane.fll beside\n"
        "fllhost.exe is loaded first.\n"
        "\n"
        "options:\n"
        "  -e <statement>    run this statement (several -e make a script)\n"
        "  --stop-on-error   stop at the first error (the exit code is then 1)\n"
        "  --trace           print every command the library asks the host to run\n"
        "  --log             print every request between the host and the library,\n"
        "                    and the main window's messages that the library watches\n"
        "  --help            this text\n"
        "\n"
        "Statements of the stand-in (not of the host language):\n");
    for (const StandInForm& form : StandInForms()) {
        std::string words;
        for (const std::string& word : form.words)
            words += (words.empty() ? "" : " ") + word;
        for (int i = 0; i < form.arguments; ++i)
            words += i == 0 ? " <n>" : ", <n>";
        std::fprintf(to, "  %-26s %s\n", words.c_str(), form.meaning);
    }
    std::fprintf(to,
        "\n"
        "exit codes: 0 no error, 1 errors were reported, 2 the script did not run\n");
}

bool ReadFile(const std::string& path, std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream content;
    content << file.rdbuf();
    text = content.str();
    return true;
}

std::string FileNameOf(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv)
{
    // Lines end in "\n" alone, as the Linux side expects.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);

    InterpreterOptions options;
    bool log = false;
    std::string scriptPath;
    std::string statements;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-e") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "fllhost: -e needs a statement\n");
                return kNotRun;
            }
            statements += std::string(argv[++i]) + "\n";
        } else if (arg == "--stop-on-error") {
            options.stopOnError = true;
        } else if (arg == "--trace") {
            options.traceCommands = true;
        } else if (arg == "--log") {
            log = true;
        } else if (arg == "--help" || arg == "-h") {
            Usage(stdout);
            return kSucceeded;
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "fllhost: unknown option %s\n", arg.c_str());
            Usage(stderr);
            return kNotRun;
        } else if (scriptPath.empty()) {
            scriptPath = arg;
        } else {
            std::fprintf(stderr, "fllhost: one script at a time (%s and %s)\n", scriptPath.c_str(),
                         arg.c_str());
            return kNotRun;
        }
    }
    if (scriptPath.empty() == statements.empty()) {
        std::fprintf(stderr, "fllhost: give a script or -e statements\n");
        Usage(stderr);
        return kNotRun;
    }

    std::string source = statements;
    std::string origin = "the command line";
    if (!scriptPath.empty()) {
        if (!ReadFile(scriptPath, source)) {
            std::fprintf(stderr, "fllhost: cannot read %s\n", scriptPath.c_str());
            return kNotRun;
        }
        origin = FileNameOf(scriptPath);
    }
    ParseResult parsed = ParseProgram(source, origin);
    if (!parsed.errors.empty()) {
        for (const SyntaxError& error : parsed.errors)
            std::printf("Syntax error in line %d, column %d of %s: %s\n", error.position.line,
                        error.position.column, origin.c_str(), error.what());
        std::printf("%s did not run: %zu syntax error%s\n", origin.c_str(), parsed.errors.size(),
                    parsed.errors.size() == 1 ? "" : "s");
        return kNotRun;
    }
    auto program = std::make_shared<Program>(std::move(parsed.program));

    Output output;
    ReportCrashesThrough(output);
    FllHost host;
    StandIn standIn(host);
    // The stand-in's main window has the keyboard before the script starts,
    // as the host's main window has when host code runs.
    standIn.WaitForMainInForeground();
    Interpreter interpreter(host, standIn, output, options);
    // The command comes from inside the library: nothing may unwind through
    // its frames, which have no unwinding information.
    host.OnOtherCommand([&interpreter, &output](const std::string& text) {
        try {
            interpreter.RunCommand(text);
        } catch (const std::exception& error) {
            output.Message(std::string("fllhost: the command ") + text + " failed: " + error.what());
            interpreter.CountError();
        } catch (...) {
            output.Message("fllhost: the command " + text + " failed");
            interpreter.CountError();
        }
    });
    if (log) {
        host.Log().observer = [&output](const std::string& line) { output.Message("  | " + line); };
        // The messages the library's main-window procedure reacts to, as the
        // stand-in's own procedure behind it receives them.
        host.LogMainWindowMessages({WM_MOVE, WM_SIZE, WM_ACTIVATE, WM_SYSCOLORCHANGE,
                                    WM_SETTINGCHANGE, WM_ACTIVATEAPP, WM_NCLBUTTONDOWN,
                                    WM_NCRBUTTONDOWN, WM_NCMBUTTONDOWN});
    }

    if (!program->setsLibrary && !interpreter.LoadDefaultLibrary()) {
        std::fprintf(stderr, "fllhost: cannot load %s (build it with ./build.sh)\n",
                     FllHost::DefaultLibraryPath().c_str());
        return kNotRun;
    }
    try {
        interpreter.Run(program);
        interpreter.ReleaseAllLibraries();
    } catch (const std::exception& error) {
        output.Message(std::string("fllhost: ") + error.what());
        interpreter.CountError();
    }
    output.Finish();
    host.Log().observer = nullptr;
    return interpreter.ErrorCount() == 0 ? kSucceeded : kErrorsReported;
}
