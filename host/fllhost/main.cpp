// fllhost: runs a script of the host language against a real FLL loaded
// into the host stand-in, so that host code can be tried without Visual
// FoxPro. Usage: fllhost [options] <script.prg> | -e "<statement>" ...
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "host/fll_host.h"
#include "host/fllhost/crash_report.h"
#include "host/fllhost/file_version.h"
#include "host/fllhost/host_noise.h"
#include "host/fllhost/interpreter.h"
#include "host/fllhost/log_view.h"
#include "host/fllhost/output.h"
#include "host/fllhost/parser.h"
#include "host/fllhost/script_files.h"
#include "host/fllhost/stand_in.h"
#include "trovane_version.h"

namespace {

// Exit codes.
constexpr int kSucceeded = 0;
constexpr int kErrorsReported = 1;  // the script ran and met errors
constexpr int kNotRun = 2;          // bad options, no script, syntax errors
// 3, kHostCrashed (crash_report.h): the process faulted.
// The script ran without errors, and its main program (or the -e
// statements) RETURNed a number other than 0: a count of what went wrong,
// as the self-test returns its FAILs.
constexpr int kReturnedNonZero = 4;

void Usage(FILE* to)
{
    std::fprintf(to,
        "usage: fllhost [options] <script.prg> [<parameter> ...]\n"
        "       fllhost [options] -e \"<statement>\" [-e \"<statement>\" ...]\n"
        "       fllhost [options] <script.prg> -e \"<statement>\" ...  (the script, then the statements)\n"
        "\n"
        "Runs a script of the host language against the FLL loaded into the\n"
        "host stand-in. Without SET LIBRARY in the script, the Trovane.fll beside\n"
        "fllhost.exe is loaded first.\n"
        "\n"
        "The language, every statement of the stand-in, the messages and what is left\n"
        "out: docs\\fllhost.md in the package's folder, where fllhost.exe is (in the\n"
        "source: docs/fllhost.md).\n"
        "\n"
        "options:\n"
        "  -e <statement>    run this statement (several -e make a script)\n"
        "  --stop-on-error   stop at the first error (the exit code is then 1)\n"
        "  --trace           print every command the library asks the host to run,\n"
        "                    and what it runs (\"-> nothing\" when no procedure has its name)\n"
        "  --log             print every request between the host and the library (each\n"
        "                    call with its arguments, each service with its name), and\n"
        "                    the main window's messages that the library watches\n"
        "  --host-noise[=SEED]  act as the real host does by itself while the script\n"
        "                    runs: host events 9 to 17 at random moments, and another\n"
        "                    program that takes activation and gives it back; the seed\n"
        "                    (chosen when none is given) is printed, and repeats the run\n"
        "  --version         fllhost's version, and the full path and file version\n"
        "                    of the Trovane.fll beside it\n"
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
        "exit codes: 0 no error, 1 errors were reported, 2 the script did not run,\n"
        "            3 the host process crashed (a fault in the library, Windows or fllhost),\n"
        "            4 no error, and the script RETURNed a number other than 0 (the\n"
        "              self-test: the number of its FAILs)\n");
}

// fllhost is built from the same source as the library, so its version is
// the project's; the library's is read from the file it would load.
int PrintVersions()
{
    std::printf("fllhost %s\n", TROVANE_VERSION_TEXT);
    const std::string library = FllHost::DefaultLibraryPath();
    const std::string version = FileVersionOf(library);
    if (version.empty()) {
        std::printf("%s: no file version (missing, or not a library built here)\n", library.c_str());
        return kNotRun;
    }
    std::printf("%s file version %s\n", library.c_str(), version.c_str());
    return kSucceeded;
}

}  // namespace

int main(int argc, char** argv)
{
    // Lines end in "\n" alone, as the Linux side expects.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);

    InterpreterOptions options;
    bool log = false;
    bool noise = false;
    uint32_t noiseSeed = 0;
    std::string scriptPath;
    std::vector<Value> scriptArguments;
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
        } else if (IsHostNoiseOption(arg)) {
            std::string problem;
            if (!ReadHostNoiseSeed(arg, noiseSeed, problem)) {
                std::fprintf(stderr, "fllhost: %s\n", problem.c_str());
                return kNotRun;
            }
            noise = true;
        } else if (arg == "--version") {
            return PrintVersions();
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
            // The words after the script are its main program's parameters,
            // as texts, as the host hands an application its command line.
            scriptArguments.push_back(Value::Text(arg));
        }
    }
    options.scriptGiven = !scriptPath.empty();
    if (scriptPath.empty() && statements.empty()) {
        std::fprintf(stderr, "fllhost: give a script or -e statements\n");
        Usage(stderr);
        return kNotRun;
    }

    // A script and -e statements: the script runs first, then the
    // statements, which see its procedures and the variables it left.
    std::vector<ParseResult> parts;
    std::vector<std::string> origins;
    if (!scriptPath.empty()) {
        std::string source;
        const std::string problem = ReadScriptFile(scriptPath, source);
        if (!problem.empty()) {
            std::fprintf(stderr, "fllhost: cannot read %s: %s\n", scriptPath.c_str(), problem.c_str());
            return kNotRun;
        }
        origins.push_back(FileNameOf(scriptPath));
        // #INCLUDE looks beside the script first.
        // As a full path: SET DEFAULT TO may change the current folder
        // while the script runs, and files beside it are still found.
        parts.push_back(ParseProgram(source, origins.back(), 1, DirectoryOf(FullPathOf(scriptPath))));
    }
    if (!statements.empty()) {
        origins.push_back("the command line");
        parts.push_back(ParseProgram(statements, origins.back()));
    }
    size_t syntaxErrors = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        for (const SyntaxError& error : parts[i].errors)
            std::printf("%s\n", SyntaxErrorReport(error, origins[i]).c_str());
        syntaxErrors += parts[i].errors.size();
    }
    if (syntaxErrors != 0) {
        std::string origin = origins.front();
        if (origins.size() > 1)
            origin += " and " + origins.back();
        std::printf("%s did not run: %zu syntax error%s\n", origin.c_str(), syntaxErrors,
                    syntaxErrors == 1 ? "" : "s");
        return kNotRun;
    }
    std::vector<std::shared_ptr<Program>> programs;
    bool setsLibrary = false;
    for (ParseResult& part : parts) {
        programs.push_back(std::make_shared<Program>(std::move(part.program)));
        setsLibrary = setsLibrary || LoadsALibrary(*programs.back());
    }

    Output output;
    SetScriptOutput(output);
    ReportCrashesThrough(output);
    HostOptions hostOptions;
    hostOptions.logCallArguments = log;
    FllHost host(hostOptions);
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
        host.Log().observer = [&output](const std::string& line) {
            output.Message("  | " + ReadableLogLine(line));
        };
        // The messages the library's main-window procedure reacts to, as the
        // stand-in's own procedure behind it receives them.
        host.LogMainWindowMessages({WM_MOVE, WM_SIZE, WM_ACTIVATE, WM_SYSCOLORCHANGE,
                                    WM_SETTINGCHANGE, WM_ACTIVATEAPP, WM_NCLBUTTONDOWN,
                                    WM_NCRBUTTONDOWN, WM_NCMBUTTONDOWN});
    }

    // The real host's own doings, from the moment the script may see them:
    // the points where fllhost pumps messages and every request to the
    // library that returns.
    std::unique_ptr<HostNoise> hostNoise;
    if (noise) {
        // Nothing is printed yet: the line starts a line.
        std::fprintf(stderr, "fllhost: host noise with seed %u (--host-noise=%u repeats it)\n",
                     noiseSeed, noiseSeed);
        hostNoise = std::make_unique<HostNoise>(host, standIn, noiseSeed,
                                                options.traceCommands ? &output : nullptr);
        HostNoise& acting = *hostNoise;
        standIn.OnPump([&acting] { acting.AtMoment(); });
        host.AfterEachRequest([&acting] { acting.AtMoment(); });
    }

    if (!setsLibrary) {
        if (!interpreter.LoadDefaultLibrary()) {
            std::fprintf(stderr, "fllhost: cannot load %s (build it with ./build.sh)\n",
                         FllHost::DefaultLibraryPath().c_str());
            return kNotRun;
        }
        std::fprintf(stderr, "fllhost: no SET LIBRARY: loaded %s\n", FllHost::DefaultLibraryPath().c_str());
    }
    bool returnedNonZero = false;
    try {
        for (size_t i = 0; i < programs.size(); ++i) {
            if (interpreter.Stopped())
                continue;
            const bool isScript = i == 0 && !scriptPath.empty();
            const Value returned = interpreter.Run(programs[i], isScript ? scriptArguments : std::vector<Value>());
            returnedNonZero = returnedNonZero || (returned.IsNumber() && returned.number != 0);
        }
        // The host quits: its own doings end first, then its objects go
        // (their Destroy runs), then the libraries.
        if (hostNoise)
            hostNoise->Stop();
        interpreter.ReleaseObjects();
        interpreter.ReleaseAllLibraries();
    } catch (const std::exception& error) {
        output.Message(std::string("fllhost: ") + error.what());
        interpreter.CountError();
    }
    output.Finish();
    host.Log().observer = nullptr;
    if (hostNoise) {
        hostNoise->Stop();
        std::fflush(stdout);
        std::fprintf(stderr, "fllhost: host noise with seed %u: %s\n", noiseSeed,
                     hostNoise->Summary().c_str());
    }
    if (interpreter.ErrorCount() != 0)
        return kErrorsReported;
    return returnedNonZero ? kReturnedNonZero : kSucceeded;
}
