#include "host/fllhost/screen_object.h"

#include <windows.h>

#include <cmath>

namespace {

// The host's WindowState values.
constexpr int kNormal = 0;
constexpr int kMinimized = 1;
constexpr int kMaximized = 2;

// The host's ScaleMode values that fllhost has: foxels and pixels.
constexpr int kFoxels = 0;
constexpr int kPixels = 3;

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

// A foxel is the average character of the system's font, as the host
// measures a form in foxels by the characters of its font: so many pixels
// across for Left and Width, so many down for Top and Height.
double PixelsPerFoxel(bool across)
{
    const LONG units = GetDialogBaseUnits();
    const int pixels = across ? LOWORD(units) : HIWORD(units);
    return pixels > 0 ? pixels : 1;
}

bool MeasuredAcross(const std::string& property)
{
    return property == "LEFT" || property == "WIDTH";
}

}  // namespace

// A measure in the scale mode: pixels as they are, foxels to three places.
Value ScreenObject::Measure(const std::string& property, int pixels) const
{
    if (scaleMode_ == kPixels)
        return Value::Number(pixels);
    return Value::Number(std::round(pixels / PixelsPerFoxel(MeasuredAcross(property)) * 1000.0) / 1000.0, 10, 3);
}

// A measure given in the scale mode, in whole pixels.
int ScreenObject::PixelValue(const std::string& property, const Value& value) const
{
    if (!value.IsNumber())
        throw PropertyWrongType(property, scaleMode_ == kPixels ? "a number of pixels" : "a number of foxels");
    const double pixels =
        scaleMode_ == kPixels ? value.number : std::round(value.number * PixelsPerFoxel(MeasuredAcross(property)));
    if (!(std::fabs(pixels) < 32768.0))
        throw PropertyOutOfBounds(property, "-32767 to 32767 pixels");
    return static_cast<int>(pixels);
}

Value ScreenObject::Get(const std::string& property)
{
    HWND main = host_.MainWindow();
    const Frame frame = FrameOf(main);
    if (property == "HWND")
        return Value::Number(static_cast<double>(reinterpret_cast<uintptr_t>(main)));
    // Left and Top: the window on the screen; Width and Height: the inside
    // of its frame, as the host's forms measure themselves.
    if (property == "LEFT")
        return Measure(property, frame.outer.left);
    if (property == "TOP")
        return Measure(property, frame.outer.top);
    if (property == "WIDTH")
        return Measure(property, frame.client.right);
    if (property == "HEIGHT")
        return Measure(property, frame.client.bottom);
    if (property == "SCALEMODE")
        return Value::Number(scaleMode_);
    if (property == "WINDOWSTATE")
        return Value::Number(IsIconic(main) ? kMinimized : IsZoomed(main) ? kMaximized : kNormal);
    if (property == "CAPTION") {
        char caption[512] = {};
        const int length = GetWindowTextA(main, caption, sizeof caption);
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
    if (property == "LEFT") {
        standIn_.MoveMain(PixelValue(property, value), frame.outer.top);
    } else if (property == "TOP") {
        standIn_.MoveMain(frame.outer.left, PixelValue(property, value));
    } else if (property == "WIDTH" || property == "HEIGHT") {
        // The frame keeps its thickness: the window grows by what the
        // inside grows.
        const int wanted = PixelValue(property, value);
        if (wanted < 0)
            throw PropertyOutOfBounds(property, "0 pixels or more");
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
    } else if (property == "SCALEMODE") {
        if (!value.IsNumber())
            throw PropertyWrongType(property, "a number");
        if (value.number != kFoxels && value.number != kPixels)
            throw PropertyOutOfBounds(property, "0 (foxels) or 3 (pixels)");
        scaleMode_ = static_cast<int>(value.number);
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
