/*
 * Presents the main window to host code as an object with properties. Nothing is cached: Get and
 * Set both ask Windows for the window's rectangles on every call. Set checks the value before it
 * touches the window, then hands position, size and state to standIn_, while the caption goes
 * straight to Windows and to host_. A name outside the list, or a value that does not fit, ends in
 * a thrown ScriptError. Names are compared in upper case, exactly.
 */
#include "host/fllhost/screen_object.h"

#include <windows.h>

#include <cmath>

namespace {

// The host's WindowState values.
constexpr int kNormal = 0;
constexpr int kMinimized = 1;
constexpr int kMaximized = 2;

struct Frame {
    RECT outer;   // the window's rectangle on the screen
    // GetClientRect puts the left and top at 0, so right and bottom are the inner width and height
    // themselves.
    RECT client;  // its client area, at 0, 0
};

Frame FrameOf(HWND window)
{
    Frame frame = {};
    GetWindowRect(window, &frame.outer);
    GetClientRect(window, &frame.client);
    return frame;
}

int PixelValue(const std::string& property, const Value& value)
{
    if (!value.IsNumber())
        throw PropertyWrongType(property, "a number of pixels");
    // The test is negated so that NaN, for which every comparison is false, is refused too. A
    // fraction is cut towards zero afterwards: 99.7 gives 99.
    if (!(std::fabs(value.number) < 32768.0))
        throw PropertyOutOfBounds(property, "-32767 to 32767 pixels");
    return static_cast<int>(value.number);
}

}  // namespace

Value ScreenObject::Get(const std::string& property)
{
    HWND main = host_.MainWindow();
    const Frame frame = FrameOf(main);
    if (property == "HWND")
        return Value::Number(static_cast<double>(reinterpret_cast<uintptr_t>(main)));
    // Left and Top: the window on the screen; Width and Height: the inside
    // of its frame, as the host's forms measure themselves.
    if (property == "LEFT")
        return Value::Number(frame.outer.left);
    if (property == "TOP")
        return Value::Number(frame.outer.top);
    if (property == "WIDTH")
        return Value::Number(frame.client.right);
    if (property == "HEIGHT")
        return Value::Number(frame.client.bottom);
    if (property == "WINDOWSTATE")
        return Value::Number(IsIconic(main) ? kMinimized : IsZoomed(main) ? kMaximized : kNormal);
    if (property == "CAPTION") {
        char caption[512] = {};
        const int length = GetWindowTextA(main, caption, sizeof caption);
        // A length of 0 stands for an empty caption as well as for a failed call, and both answer
        // empty text. The buffer holds 511 characters, so a longer caption is cut there.
        return Value::Text(std::string(caption, length > 0 ? static_cast<size_t>(length) : 0));
    }
    throw PropertyNotFound(property);
}

void ScreenObject::Set(const std::string& property, const Value& value)
{
    HWND main = host_.MainWindow();
    const Frame frame = FrameOf(main);
    if (property == "HWND")
        throw PropertyReadOnly(property);
    // A move takes both coordinates, so the one not being set is passed on as it stands now.
    if (property == "LEFT") {
        standIn_.MoveMain(PixelValue(property, value), frame.outer.top);
    } else if (property == "TOP") {
        standIn_.MoveMain(frame.outer.left, PixelValue(property, value));
    } else if (property == "WIDTH" || property == "HEIGHT") {
        // The frame keeps its thickness: the window grows by what the
        // inside grows.
        const int wanted = PixelValue(property, value);
        // PixelValue lets negative numbers through because Left and Top may be negative; a size
        // may not.
        if (wanted < 0)
            throw PropertyOutOfBounds(property, "0 pixels or more");
        // For example, a window 816 wide outside and 800 inside, set to Width 1000, becomes 816 +
        // (1000 - 800) = 1016 wide outside.
        int width = frame.outer.right - frame.outer.left;
        int height = frame.outer.bottom - frame.outer.top;
        if (property == "WIDTH")
            width += wanted - frame.client.right;
        else
            height += wanted - frame.client.bottom;
        standIn_.ResizeMain(width, height);
    } else if (property == "WINDOWSTATE") {
        if (!value.IsNumber())
            throw PropertyWrongType(property, "a number");
        // Kept as a double, so that 1.5 is refused instead of being cut to 1.
        const double state = value.number;
        if (state != kNormal && state != kMinimized && state != kMaximized)
            throw PropertyOutOfBounds(property, "0 (normal), 1 (minimized) or 2 (maximized)");
        // The state it has already changes nothing, and sends nothing.
        if (state == Get(property).number)
            return;
        if (state == kMinimized)
            standIn_.MinimizeMain();
        else if (state == kMaximized)
            standIn_.MaximizeMain();
        else
            standIn_.RestoreMain();
    } else if (property == "CAPTION") {
        if (!value.IsText())
            throw PropertyWrongType(property, "text");
        SetWindowTextA(main, value.text.c_str());
        // The host finds its windows by their captions.
        host_.RetitleHostWindow(host_.MainHostWindow(), value.text);
        standIn_.Pump();
    } else {
        throw PropertyNotFound(property);
    }
}
