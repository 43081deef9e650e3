/*
 * Plays the host of an FLL library inside this process: every request to the library passes
 * through DispatchTo, and each service the library asks for comes back through ServiceEntry into
 * AnswerService, often while the request that caused it is still running. Both sides work on the
 * same handle and slot tables, which the constructor allocates and Initialise hands over, so a
 * library must be loaded before calls, text handles or raw requests are used. Call turns arguments
 * into value records, sends them, and gathers the values and errors that arrive as services in the
 * meantime. Requests nest freely, so state that belongs to one call sits on the openCalls_ stack.
 */
#include "host/fll_host.h"

#include <cmath>
#include <cstring>

#include "host/stack_offset_call.h"
#include "host/window_class.h"

namespace {

// The host that ServiceEntry and MainWindowProc reach, since neither is passed a context. Each
// host saves the former value and puts it back when destroyed, so hosts must be destroyed in the
// reverse order of their creation.
FllHost* currentHost = nullptr;

const char kMainWindowClass[] = "TrovaneHostFrame";
const char kMainWindowTitle[] = "Trovane host";
constexpr int kMainLeft = 120, kMainTop = 80, kMainWidth = 640, kMainHeight = 480;

// A request with room for four parameters after its header.
class RequestWithParams {
public:
    // The reference is bound before bytes_ is zeroed, which is fine because only its address is
    // taken here. Copying an object would leave header pointing into the source's bytes.
    RequestWithParams() : header(*reinterpret_cast<ApiRequest*>(bytes_)) {}
    ApiRequest& header;

private:
    // The 2 bytes are the parameter count that starts the payload, followed by four value records;
    // the last 64 are spare. Zeroing everything makes a request without parameters carry a count
    // of 0.
    alignas(8) uint8_t bytes_[sizeof(ApiRequest) + 2 + 4 * sizeof(HostValue) + 64] = {};
};

std::string DescribeValue(const CapturedValue& value)
{
    switch (value.type) {
    case 'I':
        return "int " + std::to_string(value.width) + " " + std::to_string(value.intValue);
    case 'N': {
        char text[64];
        // For a number, length holds the decimals. Seventeen significant digits are enough to tell
        // any two doubles apart, so the log does not hide a small difference.
        std::snprintf(text, sizeof text, "number %d.%u %.17g", value.width,
                      static_cast<unsigned>(value.length), value.realValue);
        return text;
    }
    case 'L':
        return value.length != 0 ? "logical .T." : "logical .F.";
    case 'H':
        return "text \"" + value.text + "\"";
    default:
        // The cast to an unsigned byte keeps a type code above 127 from being sign-extended into a
        // long hexadecimal number.
        return "type " + Hex(static_cast<uint8_t>(value.type));
    }
}

// "(42, 10)", "("abc")": the arguments of a call as the log shows them.
std::string DescribeArguments(const std::vector<Arg>& args)
{
    std::string text = "(";
    for (const Arg& arg : args) {
        // The text already holds the opening bracket, so a length above 1 means an earlier
        // argument was written and a comma is due.
        if (text.size() > 1)
            text += ", ";
        if (arg.kind == Arg::Kind::Text) {
            text += "\"" + arg.text + "\"";
        } else if (arg.kind == Arg::Kind::Raw) {
            // Only the type of a raw record is shown: its handle and length may be deliberately
            // invalid, so nothing is read through them.
            text += "raw type " + Hex(static_cast<uint8_t>(arg.value.type));
        } else {
            char number[32];
            // Fifteen digits show a number as it was typed: 0.1 appears as 0.1, where seventeen
            // would give 0.10000000000000001.
            std::snprintf(number, sizeof number, "%.15g", arg.value.realValue);
            text += number;
        }
    }
    return text + ")";
}

// Truncates toward zero, so -3.9 gives -3. NaN, the infinities and values of magnitude 2147483648
// or more give 0; unlike TruncateToInt32, nothing wraps, so 4294967297.0 gives 0 here and 1 there.
int32_t Truncated(double value)
{
    if (!(std::fabs(value) < 2147483648.0))
        return 0;
    return static_cast<int32_t>(value);
}

}  // namespace

Arg Arg::Number(double number)
{
    Arg arg;
    arg.value.type = kValueNumber;
    arg.value.width = 10;
    arg.value.realValue = number;
    arg.value.intValue = Truncated(number);
    return arg;
}

// Carries the same type code as Number; what differs is that intValue is exact over the whole
// 32-bit range, including -2147483648, because it does not go through Truncated.
Arg Arg::Int(int32_t number)
{
    Arg arg;
    arg.value.type = kValueNumber;
    arg.value.width = 10;
    arg.value.intValue = number;
    arg.value.realValue = number;
    return arg;
}

// Only the characters are kept here. The handle cannot exist yet, since allocating it takes a
// request to a loaded library, so Call creates it.
Arg Arg::Text(const std::string& characters)
{
    Arg arg;
    arg.kind = Kind::Text;
    arg.text = characters;
    return arg;
}

Arg Arg::Raw(const HostValue& raw)
{
    Arg arg;
    arg.kind = Kind::Raw;
    arg.value = raw;
    return arg;
}

FllHost::FllHost(const HostOptions& options)
{
    // The table header is followed by one 4-byte entry per handle, 4096 bytes for the default
    // capacity of 1024. The zeroed memory matters: a zero entry means that the handle has no
    // block.
    const size_t handleBytes = sizeof(HandleTable) + 4u * options.handleCapacity;
    handles_ = static_cast<HandleTable*>(std::calloc(1, handleBytes));
    handles_->capacity = options.handleCapacity;
    // Handle 0 is kept out of use so that it can mean failure, as AllocText and LockCount expect.
    handles_->nextFree = 1;
    const size_t slotBytes = sizeof(SlotTable) + 4u * options.slotCapacity;
    slots_ = static_cast<SlotTable*>(std::calloc(1, slotBytes));
    slots_->capacity = options.slotCapacity;
    slots_->nextFree = 1;
    logCallArguments_ = options.logCallArguments;
    previous_ = currentHost;
    currentHost = this;
    // The window comes last because its procedure looks up currentHost, which has to name this
    // host by then.
    if (options.createMainWindow)
        CreateMainWindow();
}

FllHost::~FllHost()
{
    // The libraries go first because they were given the addresses of both tables, which must stay
    // valid while library code can still run.
    FreeWithoutUnload();
    for (uint16_t i = 1; i < handles_->capacity; ++i) {
        // Entries still set are blocks that were never freed through a request; the table is the
        // last record of them, so they are released before it goes.
        if (handles_->blocks[i] != 0)
            GlobalFree(reinterpret_cast<HGLOBAL>(handles_->blocks[i]));
    }
    std::free(handles_);
    std::free(slots_);
    currentHost = previous_;
}

FllHost* FllHost::Current()
{
    return currentHost;
}

std::string FllHost::DefaultLibraryPath()
{
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string directory(path, length);
    const size_t slash = directory.find_last_of("\\/");
    // The slash is kept, so C:\tools\host.exe leads to C:\tools\Trovane.fll. If the path has no
    // slash or could not be read, the bare file name remains and Windows searches for it.
    directory = slash == std::string::npos ? std::string() : directory.substr(0, slash + 1);
    return directory + "Trovane.fll";
}

// The main window lives as long as the process and every host reuses it:
// under Wine without a window manager, hiding or destroying a shown
// top-level window waits two seconds for a withdrawal that never comes.
HWND processMainWindow;
// The extended style Windows reported just after the window was created. It can differ from the 0
// passed at creation, so it is read once and used to reset the window for later hosts.
LONG mainExStyle;

// Gives this host the shared main window, creating it on first use. Both paths enter it in
// windows_ under the fixed main id, so that lookups by id and by title find it.
void FllHost::CreateMainWindow()
{
    if (processMainWindow != nullptr && IsWindow(processMainWindow)) {
        // Back to the state a fresh window would have.
        mainWindow_ = processMainWindow;
        // The procedure is put back first, so that the messages caused by the following steps
        // reach this host and not a procedure a library substituted earlier.
        SetWindowLongA(mainWindow_, GWLP_WNDPROC, reinterpret_cast<LONG>(&FllHost::MainWindowProc));
        // A library call may have replaced the whole extended style, as the transparency function
        // does, or given the window another parent; both are undone only where needed.
        if (GetWindowLongA(mainWindow_, GWL_EXSTYLE) != mainExStyle)
            SetWindowLongA(mainWindow_, GWL_EXSTYLE, mainExStyle);
        if (GetParent(mainWindow_) != nullptr)
            SetParent(mainWindow_, nullptr);
        // A minimised or maximised window is restored first, so that the position and size set
        // next apply to the window in its normal state.
        if (IsIconic(mainWindow_) || IsZoomed(mainWindow_))
            ShowWindow(mainWindow_, SW_RESTORE);
        SetWindowPos(mainWindow_, HWND_TOP, kMainLeft, kMainTop, kMainWidth, kMainHeight,
                     SWP_SHOWWINDOW);
        SetForegroundWindow(mainWindow_);
        windows_.push_back({kMainHostWindowId, mainWindow_, kMainWindowTitle});
        // Lets messages already queued by these changes be handled now, before a caller starts to
        // log or count messages.
        PumpMessages(20);
        return;
    }
    RegisterWindowClass(kMainWindowClass, MainWindowProc);
    mainWindow_ = CreateWindowExA(0, kMainWindowClass, kMainWindowTitle, WS_OVERLAPPEDWINDOW,
                                  kMainLeft, kMainTop, kMainWidth, kMainHeight, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    processMainWindow = mainWindow_;
    mainExStyle = GetWindowLongA(mainWindow_, GWL_EXSTYLE);
    ShowWindow(mainWindow_, SW_SHOW);
    UpdateWindow(mainWindow_);
    SetForegroundWindow(mainWindow_);
    windows_.push_back({kMainHostWindowId, mainWindow_, kMainWindowTitle});
    PumpMessages(50);
}

LRESULT CALLBACK FllHost::MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    FllHost* host = currentHost;
    // Messages sent while CreateWindowExA is still running arrive before mainWindow_ is set, so
    // they fail this test and are not logged.
    if (host != nullptr && hwnd == host->mainWindow_) {
        for (UINT logged : host->loggedMainMessages_) {
            if (logged == message) {
                host->log_.Message("main", message, wParam, lParam);
                break;
            }
        }
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Replaces the former list; an empty one switches this logging off.
void FllHost::LogMainWindowMessages(const std::vector<UINT>& messages)
{
    loggedMainMessages_ = messages;
}

bool FllHost::Load(const std::string& path)
{
    Library library;
    library.path = path;
    library.module = LoadLibraryA(path.c_str());
    if (library.module == nullptr)
        return false;
    // This is the exported form of a __fastcall function whose arguments take 4 bytes: a leading
    // @, the name, and the byte count.
    library.dispatch = reinterpret_cast<DispatchEntry>(
        reinterpret_cast<void*>(GetProcAddress(library.module, "@DispatchAPI@4")));
    if (library.dispatch == nullptr) {
        FreeLibrary(library.module);
        return false;
    }
    // Initialisation runs before the library joins the list. Services it asks for meanwhile are
    // answered, but anything that goes through Dispatch would still reach an earlier library, or
    // none.
    library.table = Initialise(library.dispatch);
    libraries_.push_back(library);
    return true;
}

// Uses arg0 both ways: it carries the handle table in, and the library leaves the address of its
// function table there.
const FunctionTable* FllHost::Initialise(DispatchEntry dispatch)
{
    ApiRequest request = {};
    request.op = kOpInitialise;
    request.arg0 = reinterpret_cast<uint32_t>(handles_);
    request.arg1 = reinterpret_cast<uint32_t>(slots_);
    request.target = reinterpret_cast<uint32_t>(&FllHost::ServiceEntry);
    DispatchTo(dispatch, &request);
    return reinterpret_cast<const FunctionTable*>(request.arg0);
}

void FllHost::Reinitialise()
{
    for (Library& library : libraries_)
        library.table = Initialise(library.dispatch);
}

void FllHost::RunUnloadRow(const Library& library)
{
    const FunctionEntry* rows = library.table->entries;
    for (int16_t i = 0; i < library.table->count; ++i) {
        // There is no early exit, so each row marked -3 runs, in table order. The request goes to
        // this library's own entry, because Dispatch would reach the first loaded one.
        if (rows[i].paramCount == -3) {
            log_.Append(std::string("unload ") + rows[i].name);
            RequestWithParams request;
            request.header.op = kOpCallFunction;
            request.header.target = reinterpret_cast<uint32_t>(rows[i].function);
            DispatchTo(library.dispatch, &request.header);
        }
    }
}

bool FllHost::Release(const std::string& path)
{
    bool released = false;
    // Going backwards lets an entry be erased without shifting those still to be visited. The test
    // comes before the decrement, so with three libraries the body sees 2, 1 and 0, and an empty
    // list is skipped.
    for (size_t i = libraries_.size(); i-- > 0;) {
        if (!path.empty() && _stricmp(libraries_[i].path.c_str(), path.c_str()) != 0)
            continue;
        // The unload row is code inside the module, so it has to run before FreeLibrary can unmap
        // it.
        RunUnloadRow(libraries_[i]);
        FreeLibrary(libraries_[i].module);
        libraries_.erase(libraries_.begin() + static_cast<ptrdiff_t>(i));
        released = true;
    }
    return released;
}

void FllHost::FreeWithoutUnload()
{
    for (const Library& library : libraries_)
        FreeLibrary(library.module);
    libraries_.clear();
}

// The single way into a library, so the stack offset and the check after each request apply to
// direct, nested and event requests alike.
int FllHost::DispatchTo(DispatchEntry entry, ApiRequest* request)
{
    const int result = misalignment_ != 0 ? CallWithStackOffset(entry, request, misalignment_)
                                          : entry(request);
    if (afterRequest_) {
        // Copied: the check may replace itself while it runs.
        const std::function<void()> check = afterRequest_;
        check();
    }
    return result;
}

int FllHost::Dispatch(ApiRequest* request)
{
    // With no library loaded, at throws std::out_of_range, and so do the helpers built on this,
    // such as Request and CallAddress.
    return DispatchTo(libraries_.at(0).dispatch, request);
}

// Returns arg0 because the library writes its answer over the first argument.
uint32_t FllHost::Request(uint32_t op, uint32_t arg0, uint32_t arg1, uint32_t target)
{
    RequestWithParams request;
    request.header.op = op;
    request.header.arg0 = arg0;
    request.header.arg1 = arg1;
    request.header.target = target;
    Dispatch(&request.header);
    return request.header.arg0;
}

const FunctionTable* FllHost::Table(size_t library) const
{
    return library < libraries_.size() ? libraries_[library].table : nullptr;
}

// Names match without regard to case. If two libraries have the same name, the one loaded first
// wins. The result points into the library's own table and must not be used once that library is
// freed.
const FunctionEntry* FllHost::Find(const std::string& name) const
{
    for (const Library& library : libraries_) {
        for (int16_t i = 0; i < library.table->count; ++i) {
            if (_stricmp(library.table->entries[i].name, name.c_str()) == 0)
                return &library.table->entries[i];
        }
    }
    return nullptr;
}

// Takes two requests, one for the handle and one for its address. Exactly text.size() bytes are
// copied and no terminator is added, so readers must go by the length. A handle of 0 is passed
// back unfilled.
uint32_t FllHost::AllocText(const std::string& text)
{
    const uint32_t handle = Request(kOpHandleAlloc, static_cast<uint32_t>(text.size()), 0);
    if (handle != 0)
        std::memcpy(reinterpret_cast<char*>(Request(kOpHandlePointer, handle)), text.data(),
                    text.size());
    return handle;
}

void FllHost::FreeHandle(uint32_t handle)
{
    Request(kOpHandleFree, handle);
}

std::string FllHost::ReadText(uint32_t handle, uint32_t length)
{
    const char* data = reinterpret_cast<const char*>(Request(kOpHandlePointer, handle));
    // The length decides what is read, so zero bytes inside the text are kept.
    return data == nullptr ? std::string() : std::string(data, length);
}

unsigned FllHost::LockCount(uint32_t handle) const
{
    // The handle is checked against the table first, so that a stale or invented handle never
    // reaches GlobalFlags.
    if (handle == 0 || handle >= handles_->capacity || handles_->blocks[handle] == 0)
        return 0;
    return GlobalFlags(reinterpret_cast<HGLOBAL>(handles_->blocks[handle])) & GMEM_LOCKCOUNT;
}

CallOutcome FllHost::Call(const std::string& name, const std::vector<Arg>& args)
{
    CallOutcome outcome;
    const FunctionEntry* entry = Find(name);
    // Logged before the lookup result is tested, so a call to an unknown name also leaves a line;
    // it then returns with found false and no request made.
    log_.Append("call " + name + (logCallArguments_ ? DescribeArguments(args) : std::string()));
    if (entry == nullptr)
        return outcome;
    outcome.found = true;

    std::vector<HostValue> params;
    std::vector<uint32_t> allocated;
    for (const Arg& arg : args) {
        HostValue value = arg.value;
        if (arg.kind == Arg::Kind::Text) {
            // Starts from an empty record so that only the type, length and handle are set for a
            // text.
            value = HostValue();
            value.type = 'C';
            value.length = static_cast<uint32_t>(arg.text.size());
            value.handle = AllocText(arg.text);
            allocated.push_back(value.handle);
        }
        params.push_back(value);
    }
    // Services that arrive during the call write into the innermost entry. If a command run by
    // service 54 makes a Call of its own, that one collects its own values and the outer outcome
    // continues once it is popped.
    openCalls_.push_back(&outcome);
    CallAddress(entry->function, params);
    openCalls_.pop_back();
    // The text blocks must outlive the call, since the function reads its parameters through these
    // handles.
    for (uint32_t handle : allocated)
        FreeHandle(handle);
    return outcome;
}

void FllHost::CallAddress(const void* function, const std::vector<HostValue>& params)
{
    RequestWithParams request;
    request.header.op = kOpCallFunction;
    request.header.target = reinterpret_cast<uint32_t>(function);
    ParamBlock* block = reinterpret_cast<ParamBlock*>(request.header.payload);
    block->count = static_cast<int16_t>(params.size());
    // The limit of four matches the room in RequestWithParams and keeps the copy inside it.
    std::memcpy(block->params, params.data(),
                std::min(params.size(), size_t{4}) * sizeof(HostValue));
    Dispatch(&request.header);
}

uint32_t FllHost::AddHostWindow(HWND hwnd, const std::string& title)
{
    const uint32_t id = nextHostWindowId_++;
    windows_.push_back({id, hwnd, title});
    return id;
}

void FllHost::RetitleHostWindow(uint32_t id, const std::string& title)
{
    for (HostWindow& window : windows_) {
        if (window.id == id)
            window.title = title;
    }
}

// The pointer is into windows_, so adding a host window may invalidate it; use it at once and do
// not keep it.
const HostWindow* FllHost::HostWindowById(uint32_t id) const
{
    for (const HostWindow& window : windows_) {
        if (window.id == id)
            return &window;
    }
    return nullptr;
}

void FllHost::OnCommand(const std::string& text, std::function<void()> procedure)
{
    // Registering the same text again replaces the earlier procedure.
    procedures_[text] = std::move(procedure);
}

void FllHost::OnOtherCommand(std::function<void(const std::string&)> runner)
{
    otherCommands_ = std::move(runner);
}

// Calls the handlers in the order they were installed and returns the answer of the last, or 0
// when there are none. Because it walks a copy, a handler removed during the event is still called
// this once, and one added then waits for the next event.
uint32_t FllHost::FireEvent(uint16_t code)
{
    log_.Append("event " + std::to_string(code));
    uint32_t result = 0;
    // A handler may remove itself (or others) while it runs.
    const std::vector<EventHandler> handlers = handlers_;
    for (const EventHandler& handler : handlers) {
        RequestWithParams request;
        request.header.op = kOpEventCallback;
        request.header.target = handler.callback;
        std::memcpy(request.header.payload, &code, sizeof code);
        // The request goes to the entry the library named when it installed the handler, not to
        // that of the first loaded library.
        DispatchTo(reinterpret_cast<DispatchEntry>(handler.dispatch), &request.header);
        result = request.header.arg0;
        log_.Append("event " + std::to_string(code) + " answered " + std::to_string(result));
    }
    return result;
}

void FllHost::SetMousePosition(int32_t x, int32_t y)
{
    fixedMouse_ = true;
    mouse_ = {x, y};
}

void FllHost::SetWindowUnderMouse(uint32_t id)
{
    fixedWindowUnderMouse_ = true;
    windowUnderMouse_ = id;
}

HostPoint FllHost::MousePosition() const
{
    if (fixedMouse_)
        return mouse_;
    POINT cursor = {};
    GetCursorPos(&cursor);
    return {cursor.x, cursor.y};
}

void FllHost::PumpMessages(DWORD milliseconds)
{
    PumpUntil([] { return false; }, milliseconds);
}

// Returns true as soon as done holds and false when the time is up. The time is looked at only
// when the queue is empty, so a wait of 0 milliseconds still handles what is queued.
bool FllHost::PumpUntil(const std::function<bool()>& done, DWORD milliseconds)
{
    const DWORD start = GetTickCount();
    for (;;) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
            // Tested after each message, so that messages behind the one that met the condition
            // stay queued for the caller.
            if (done())
                return true;
        }
        if (done())
            return true;
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // gives 32.
        if (GetTickCount() - start >= milliseconds)
            return false;
        // Sleeps until a message arrives or 5 milliseconds pass, so a condition that changes
        // without any message is still noticed.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

void __fastcall FllHost::ServiceEntry(ServiceCall* call)
{
    if (currentHost != nullptr)
        currentHost->AnswerService(call);
}

void FllHost::AnswerService(ServiceCall* call)
{
    // Answering overwrites arg0 and may change the service number, so the request is copied while
    // it is still as the library sent it.
    const ServiceCall asked = *call;
    AnswerRequestedService(call);
    if (afterService_) {
        // Copied: the probe may replace itself while it runs.
        const std::function<void(const ServiceCall&)> probe = afterService_;
        probe(asked);
    }
    // Compares the number that was asked for, since a failed command has already changed the one
    // in call. The real answer has been carried out by now; only the number the library sees is
    // replaced.
    if (errorAtService_ != 0 && asked.service == errorAtService_) {
        log_.Append("host error " + std::to_string(errorAnswer_));
        call->service = errorAnswer_;
    }
}

void FllHost::AnswerRequestedService(ServiceCall* call)
{
    if (serviceProbe_) {
        // Copied: the probe may replace itself while it runs.
        const std::function<void(const ServiceCall&)> probe = serviceProbe_;
        probe(*call);
    }
    // Taken before the switch so that the log shows the status the library sent. A status of 0
    // adds nothing to the line.
    const std::string status = call->status == 0 ? "" : " status=" + std::to_string(call->status);
    switch (call->service) {
    case kServiceReturnValue:
        ServiceReturnValue(call);
        break;
    case kServiceExecuteCommand:
        ServiceExecuteCommand(call);
        break;
    case kServiceHostWindowAtPoint:
        ServiceHostWindowAtPoint(call);
        break;
    case kServicePointToWindow:
        ServicePointToWindow(call);
        break;
    case kServiceFindHostWindow:
        ServiceFindHostWindow(call);
        break;
    case kServiceWin32Window: {
        log_.Append("service 112 " + Hex(call->arg0) + status);
        const HostWindow* window = HostWindowById(call->arg0);
        // An unknown id gives 0, which is also what a failed title search hands on to this
        // service.
        call->arg0 = window != nullptr ? reinterpret_cast<uint32_t>(window->hwnd) : 0;
        break;
    }
    case kServiceMousePosition: {
        log_.Append("service 63 " + std::to_string(call->arg1) + status);
        const HostPoint point = MousePosition();
        std::memcpy(reinterpret_cast<void*>(call->arg0), &point, sizeof point);
        break;
    }
    case kServiceCurrentHostWindow:
        log_.Append("service 45 " + std::to_string(call->arg0) + status);
        call->arg0 = currentHostWindow_;
        break;
    // This request is only logged; the current window changes with the second one.
    case kServiceSelectWindowFirst:
        log_.Append("service 43 " + Hex(call->arg0) + " " + std::to_string(call->arg1) + status);
        break;
    case kServiceSelectWindowSecond:
        log_.Append("service 42 " + Hex(call->arg0) + " " + std::to_string(call->arg1) + " " +
                    std::to_string(call->arg2) + status);
        currentHostWindow_ = call->arg0;
        break;
    case kServiceAddEventHandler: {
        // The entry is logged by name because its address can differ from run to run, which would
        // keep logs from being compared.
        const bool isDispatch = !libraries_.empty() &&
            call->arg2 == reinterpret_cast<uint32_t>(libraries_[0].dispatch);
        log_.Append("service 56 " + Hex(call->arg0) + " " + std::to_string(call->arg1) + " " +
                    (isDispatch ? std::string("DispatchAPI") : Hex(call->arg2)) + status);
        if (refuseHandlers_) {
            call->arg0 = 0;
            break;
        }
        handlers_.push_back({nextHandlerId_, call->arg0, call->arg1, call->arg2});
        // Ids start at 1, so 0 is free to mean that no handler was installed.
        call->arg0 = nextHandlerId_++;
        break;
    }
    case kServiceRemoveEventHandler:
        log_.Append("service 57 " + std::to_string(call->arg0) + status);
        // An id that is not found changes nothing, so removing a handler twice does no harm.
        for (size_t i = 0; i < handlers_.size(); ++i) {
            if (handlers_[i].id == call->arg0) {
                handlers_.erase(handlers_.begin() + static_cast<ptrdiff_t>(i));
                break;
            }
        }
        break;
    case kServiceRaiseError:
        log_.Append("service 83 " + std::to_string(call->arg0) + status);
        // An error raised outside any Call, as during an event, is kept only in the log.
        if (!openCalls_.empty())
            openCalls_.back()->errors.push_back(call->arg0);
        // The service number stays 83: the library unwinds on it.
        break;
    default:
        log_.Append("service " + std::to_string(call->service) + " " + Hex(call->arg0) + " " +
                    Hex(call->arg1) + " " + Hex(call->arg2) + status);
        // A service without an answer of its own here reports 0 after its three arguments are
        // logged.
        call->arg0 = 0;
        break;
    }
}

void FllHost::ServiceReturnValue(ServiceCall* call)
{
    HostValue value;
    // The record is copied out first, because reading and freeing its text sends further requests
    // to the library while this service is still being answered.
    std::memcpy(&value, reinterpret_cast<const void*>(call->arg0), sizeof value);
    CapturedValue captured;
    captured.type = static_cast<char>(value.type);
    captured.width = value.width;
    captured.length = value.length;
    captured.intValue = value.intValue;
    captured.realValue = value.realValue;
    if (value.type == kValueText) {
        captured.handle = value.handle;
        captured.text = ReadText(value.handle, value.length);
        // The host owns a returned text's block and frees it once read.
        FreeHandle(value.handle);
    }
    log_.Append("service 11 " + DescribeValue(captured) +
                (call->status == 0 ? "" : " status=" + std::to_string(call->status)));
    // With no Call open, as when CallAddress is used directly, the value appears only in the log.
    if (!openCalls_.empty())
        openCalls_.back()->values.push_back(captured);
}

void FllHost::ServiceExecuteCommand(ServiceCall* call)
{
    // Copied into a string of its own, so the text stays valid whatever the command does to the
    // library's buffer.
    const std::string command = reinterpret_cast<const char*>(call->arg0);
    log_.Append("service 54 " + command +
                (call->status == 0 ? "" : " status=" + std::to_string(call->status)));
    // The command is logged but not run, and the changed service number is what tells the library
    // of the error.
    if (failCommands_) {
        call->service = kServiceRaiseError;
        return;
    }
    const auto procedure = procedures_.find(command);
    if (procedure != procedures_.end()) {
        // Copied: the procedure may replace itself while it runs.
        const std::function<void()> run = procedure->second;
        run();
    } else if (otherCommands_) {
        otherCommands_(command);
    }
}

void FllHost::ServiceHostWindowAtPoint(ServiceCall* call)
{
    HostPoint point;
    std::memcpy(&point, reinterpret_cast<const void*>(call->arg1), sizeof point);
    log_.Append("service 39 " + std::to_string(point.horizontal) + "," +
                std::to_string(point.vertical) + " " + std::to_string(call->arg2) +
                (call->status == 0 ? "" : " status=" + std::to_string(call->status)));
    if (fixedWindowUnderMouse_) {
        const HostPoint scribble = {-7777, -7777};
        std::memcpy(reinterpret_cast<void*>(call->arg1), &scribble, sizeof scribble);
        // On entry arg0 is the address of the caller's window variable, and on return it is the
        // yes or no answer, so the id must be stored before arg0 is overwritten.
        if (windowUnderMouse_ != 0)
            std::memcpy(reinterpret_cast<void*>(call->arg0), &windowUnderMouse_,
                        sizeof windowUnderMouse_);
        call->arg0 = windowUnderMouse_ != 0 ? 1 : 0;
        return;
    }
    const POINT screen = {point.horizontal, point.vertical};
    // The topmost host window under the point, as the host's own hit test.
    HWND under = WindowFromPoint(screen);
    // The window found may be a child control, so the walk goes up through its parents until it
    // meets one the host knows; the nearest known window wins.
    for (HWND walk = under; walk != nullptr; walk = GetParent(walk)) {
        for (const HostWindow& window : windows_) {
            if (window.hwnd == walk) {
                std::memcpy(reinterpret_cast<void*>(call->arg0), &window.id, sizeof window.id);
                call->arg0 = 1;
                return;
            }
        }
    }
    call->arg0 = 0;
}

// Converts the caller's point in place from screen to client coordinates: with the client area
// starting at (128, 110), the point (200, 150) becomes (72, 40). For an unknown window the point
// is left as it was.
void FllHost::ServicePointToWindow(ServiceCall* call)
{
    HostPoint point;
    std::memcpy(&point, reinterpret_cast<const void*>(call->arg0), sizeof point);
    log_.Append("service 40 " + std::to_string(point.horizontal) + "," +
                std::to_string(point.vertical) + " " + Hex(call->arg1) + " " +
                std::to_string(call->arg2) +
                (call->status == 0 ? "" : " status=" + std::to_string(call->status)));
    const HostWindow* window = HostWindowById(call->arg1);
    if (window != nullptr && window->hwnd != nullptr) {
        POINT local = {point.horizontal, point.vertical};
        ScreenToClient(window->hwnd, &local);
        point = {local.x, local.y};
        std::memcpy(reinterpret_cast<void*>(call->arg0), &point, sizeof point);
    }
}

void FllHost::ServiceFindHostWindow(ServiceCall* call)
{
    const std::string status =
        call->status == 0 ? "" : " status=" + std::to_string(call->status);
    // In this form arg0 is not taken as a text, so it is logged as a plain number and the main
    // window is the answer whatever it holds.
    if (call->arg1 == 1) {
        log_.Append("service 113 " + Hex(call->arg0) + " 1" + status);
        call->arg0 = kMainHostWindowId;
        return;
    }
    const std::string title =
        call->arg0 == 0 ? std::string() : reinterpret_cast<const char*>(call->arg0);
    log_.Append("service 113 \"" + title + "\" " + std::to_string(call->arg1) + status);
    for (const HostWindow& window : windows_) {
        // Titles match in full but without regard to case, and the window added first wins when
        // two share a title.
        if (_stricmp(window.title.c_str(), title.c_str()) == 0) {
            call->arg0 = window.id;
            return;
        }
    }
    call->arg0 = 0;
}
