// The stand-in for Visual FoxPro: loads FLL libraries into this process,
// owns the handle and slot tables, answers the numbered services, runs
// command texts by calling registered procedures, keeps event handlers and
// host windows, and records every request in one ordered log.
//
// One FllHost is active at a time (the service entry has no context
// argument, so it reaches the host through a process-wide pointer).
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bridge/host_records.h"
#include "host/host_log.h"

// One parameter of a call, built as the host builds it.
struct Arg {
    enum class Kind { Number, Text, Raw };
    Kind kind = Kind::Number;
    HostValue value = {};  // Number and Raw: used as it stands
    std::string text;      // Text: the characters, allocated at the call

    // A number: realValue is the value and intValue its truncation.
    static Arg Number(double value);
    // A whole number (window handles, flags): intValue and realValue.
    static Arg Int(int32_t value);
    // Text allocated with operation 2, filled through operation 6 and freed
    // with operation 4 after the call.
    static Arg Text(const std::string& text);
    // A value record exactly as given (hostile handles and lengths).
    static Arg Raw(const HostValue& value);
};

// A value the library handed back through service 11.
struct CapturedValue {
    char type = 0;
    int16_t width = 0;
    uint32_t length = 0;  // decimals, logical value or text length
    int32_t intValue = 0;
    double realValue = 0;
    std::string text;
    uint32_t handle = 0;
    bool IsTrue() const { return type == 'L' && length != 0; }
};

// What one call by name brought back.
struct CallOutcome {
    bool found = false;                  // the name is in a loaded table
    std::vector<CapturedValue> values;   // service 11 requests, in order
    std::vector<uint32_t> errors;        // service 83 requests, in order
    bool HasValue() const { return values.size() == 1; }
    const CapturedValue& Value() const { return values.at(0); }
};

// A window the host knows by an opaque id of its own.
struct HostWindow {
    uint32_t id = 0;
    HWND hwnd = nullptr;
    std::string title;
};

struct HostOptions {
    uint16_t handleCapacity = 1024;
    uint16_t slotCapacity = 1024;
    bool createMainWindow = true;
    // "call NAME(arguments)" in the log instead of "call NAME" (fllhost's
    // --log; the tests' expected sequences use the short form).
    bool logCallArguments = false;
};

class FllHost {
public:
    explicit FllHost(const HostOptions& options = HostOptions());
    ~FllHost();
    FllHost(const FllHost&) = delete;
    FllHost& operator=(const FllHost&) = delete;

    // The Trovane.fll beside this program.
    static std::string DefaultLibraryPath();

    // Loads a library and initialises it with operation 0; false when it
    // cannot be loaded or has no @DispatchAPI@4.
    bool Load(const std::string& path = DefaultLibraryPath());
    // Sends operation 0 again to every loaded library, with this host's own
    // service entry and tables.
    void Reinitialise();
    // Runs the unload row (parameter count -3) of the library loaded from
    // path (or of every library, for an empty path), then frees it.
    bool Release(const std::string& path = std::string());
    // Frees the library without running its unload row.
    void FreeWithoutUnload();
    bool HasLibrary() const { return !libraries_.empty(); }

    // Raw requests to the first loaded library's DispatchAPI.
    int Dispatch(ApiRequest* request);
    // A request without payload; returns arg0 as the library left it.
    uint32_t Request(uint32_t op, uint32_t arg0 = 0, uint32_t arg1 = 0, uint32_t target = 0);
    const FunctionTable* Table(size_t library = 0) const;
    const FunctionEntry* Find(const std::string& name) const;

    // Calls a function by name, as host code does, and collects its values.
    CallOutcome Call(const std::string& name, const std::vector<Arg>& args = {});
    // Calls code at an address with operation 1 and a ready parameter block.
    void CallAddress(const void* function, const std::vector<HostValue>& params);

    // Handle helpers, through the library's own operations 2, 4 and 6.
    uint32_t AllocText(const std::string& text);
    void FreeHandle(uint32_t handle);
    std::string ReadText(uint32_t handle, uint32_t length);
    // The GlobalLock count of a handle's block (0 for an invalid handle).
    unsigned LockCount(uint32_t handle) const;
    HandleTable* Handles() { return handles_; }
    SlotTable* Slots() { return slots_; }

    // Host windows. The main window is a real top-level window of the host.
    HWND MainWindow() const { return mainWindow_; }
    uint32_t MainHostWindow() const { return kMainHostWindowId; }
    uint32_t AddHostWindow(HWND hwnd, const std::string& title);
    const HostWindow* HostWindowById(uint32_t id) const;
    // The title that finding a host window by title (service 113) matches,
    // after host code changed the window's caption.
    void RetitleHostWindow(uint32_t id, const std::string& title);
    // Logs the messages of `names` that the stand-in's own main-window
    // procedure receives (its procedure is the one the library substitutes).
    void LogMainWindowMessages(const std::vector<UINT>& messages);

    // Procedures of the menu component, run for service 54 by exact text.
    void OnCommand(const std::string& text, std::function<void()> procedure);
    // Runs for every command that has no registered procedure.
    void OnOtherCommand(std::function<void(const std::string&)> runner);
    // Runs before each service is answered, with the request as the library
    // sent it, so a test can look at the world at that moment. It may cause
    // further services (nested) while it runs.
    void OnService(std::function<void(const ServiceCall&)> probe) { serviceProbe_ = std::move(probe); }
    // Runs after each service has been answered and before a host error
    // set with RaiseErrorAtService replaces the answer, with the request as
    // the library sent it, so a test can act as host code that runs once the
    // host has done what was asked (free a parameter's block, say).
    void AfterService(std::function<void(const ServiceCall&)> probe) { afterService_ = std::move(probe); }
    // Makes the next service 54 requests come back as a host error (83).
    void FailCommandsWithError(bool fail) { failCommands_ = fail; }
    // Answers every request for `service` as usual and then turns it into a
    // host error with `error` (83 or 84), as a host may answer any service;
    // logged as "host error <error>". Service 0 switches it off.
    void RaiseErrorAtService(uint32_t service, uint32_t error = kServiceRaiseErrorAlt)
    {
        errorAtService_ = service;
        errorAnswer_ = error;
    }

    // Host events: hands `code` to every installed handler through operation
    // 11 of the dispatch entry the library named; returns the last result.
    uint32_t FireEvent(uint16_t code);
    size_t EventHandlerCount() const { return handlers_.size(); }
    // When set, service 56 answers 0 (no handler installed).
    void RefuseEventHandlers(bool refuse) { refuseHandlers_ = refuse; }

    // The mouse as services 63, 39 and 40 see it. Unless a position is set,
    // the real cursor position is used.
    void SetMousePosition(int32_t x, int32_t y);
    // The answer to service 45.
    void SetCurrentHostWindow(uint32_t id) { currentHostWindow_ = id; }
    // Makes service 39 answer without looking at the screen, where windows of
    // other processes may lie over the host's: host window `id` is under
    // every point (0: none, and the window variable is left as it was). The
    // stand-in then also overwrites the point it was handed, as a host may,
    // since that is a copy of the caller's.
    void SetWindowUnderMouse(uint32_t id);

    // Runs after every request to DispatchAPI has returned, nested ones
    // included (a test's checks of the whole process, between requests).
    void AfterEachRequest(std::function<void()> check) { afterRequest_ = std::move(check); }

    // Calls DispatchAPI with the stack misaligned by `bytes` (4, 8 or 12)
    // from the 16-byte boundary, as some hosts do; 0 for a normal call.
    void SetStackMisalignment(uint32_t bytes) { misalignment_ = bytes; }

    // Pumps this thread's messages for `milliseconds`, or until `done`.
    void PumpMessages(DWORD milliseconds);
    bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds);

    HostLog& Log() { return log_; }

    // The host currently answering services, if any.
    static FllHost* Current();

    static constexpr uint32_t kMainHostWindowId = 0x7001;

private:
    bool logCallArguments_ = false;
    struct Library {
        std::string path;
        HMODULE module = nullptr;
        DispatchEntry dispatch = nullptr;
        const FunctionTable* table = nullptr;
    };
    struct EventHandler {
        uint32_t id;
        uint32_t callback;
        uint32_t flag;
        uint32_t dispatch;
    };

    static void __fastcall ServiceEntry(ServiceCall* call);
    static LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void AnswerService(ServiceCall* call);
    void AnswerRequestedService(ServiceCall* call);
    void ServiceReturnValue(ServiceCall* call);
    void ServiceExecuteCommand(ServiceCall* call);
    void ServiceHostWindowAtPoint(ServiceCall* call);
    void ServicePointToWindow(ServiceCall* call);
    void ServiceFindHostWindow(ServiceCall* call);
    HostPoint MousePosition() const;
    int DispatchTo(DispatchEntry entry, ApiRequest* request);
    const FunctionTable* Initialise(DispatchEntry dispatch);
    void RunUnloadRow(const Library& library);
    void CreateMainWindow();

    HostLog log_;
    std::vector<Library> libraries_;
    HandleTable* handles_ = nullptr;
    SlotTable* slots_ = nullptr;
    HWND mainWindow_ = nullptr;
    std::vector<HostWindow> windows_;
    uint32_t nextHostWindowId_ = kMainHostWindowId + 1;
    std::vector<UINT> loggedMainMessages_;
    std::map<std::string, std::function<void()>> procedures_;
    std::function<void(const std::string&)> otherCommands_;
    std::function<void(const ServiceCall&)> serviceProbe_;
    std::function<void(const ServiceCall&)> afterService_;
    std::function<void()> afterRequest_;
    bool failCommands_ = false;
    uint32_t errorAtService_ = 0;
    uint32_t errorAnswer_ = 0;
    std::vector<EventHandler> handlers_;
    uint32_t nextHandlerId_ = 1;
    bool refuseHandlers_ = false;
    bool fixedMouse_ = false;
    HostPoint mouse_ = {0, 0};
    uint32_t currentHostWindow_ = kMainHostWindowId;
    bool fixedWindowUnderMouse_ = false;
    uint32_t windowUnderMouse_ = 0;
    uint32_t misalignment_ = 0;
    std::vector<CallOutcome*> openCalls_;
    FllHost* previous_ = nullptr;
};
