// Colours blended from the system palette and the menu show delay, read
// afresh from Windows at every call.
#include <windows.h>

#include "bridge/handle_table.h"
#include "bridge/host_services.h"
#include "functions/functions.h"
#include "functions/truncation.h"

namespace {

// The component has always turned milliseconds into seconds with the
// single-precision 0.001, so its delays read 0.40000001899898052 and not 0.4.
constexpr double kSecondsPerMillisecond = static_cast<double>(0.001f);

struct Channels {
    int red;
    int green;
    int blue;
};

// One GetSysColor call per channel, as the component has always read them.
Channels SystemColour(int index)
{
    Channels colour;
    colour.red = GetRValue(GetSysColor(index));
    colour.green = GetGValue(GetSysColor(index));
    colour.blue = GetBValue(GetSysColor(index));
    return colour;
}

// start + (end - start) * factor, product first and sum second, each rounded
// to double (SSE2 arithmetic, no fused multiply-add on this target), then
// truncated. Negative blends are made positive and large ones wrap, so every
// factor gives some colour.
uint32_t BlendChannel(int start, int end, double factor)
{
    const double product = static_cast<double>(end - start) * factor;
    const double blend = product + static_cast<double>(start);
    const int32_t whole = TruncateToInt32(blend);
    // Negated as unsigned: the absolute value of INT32_MIN is still 2^31.
    const uint32_t magnitude =
        whole < 0 ? 0u - static_cast<uint32_t>(whole) : static_cast<uint32_t>(whole);
    return magnitude & 0xFF;
}

int32_t Blend(const Channels& start, const Channels& end, double factor)
{
    const uint32_t colour = BlendChannel(start.red, end.red, factor) |
        BlendChannel(start.green, end.green, factor) << 8 |
        BlendChannel(start.blue, end.blue, factor) << 16;
    return static_cast<int32_t>(colour);
}

// Parameter 1, locked while it is read.
double FactorOf(ParamBlock* params)
{
    HostValue& factor = Param(params, 1);
    HandleLock(factor.handle);
    const double value = factor.realValue;
    HandleUnlock(factor.handle);
    return value;
}

}  // namespace

HOST_FUNCTION(_TROVANE_GETGRADCOLOR)
{
    const Channels highlight = SystemColour(COLOR_HIGHLIGHT);
    const Channels window = SystemColour(COLOR_WINDOW);
    ReturnInt(Blend(highlight, window, FactorOf(params)), kIntegerWidth);
}

HOST_FUNCTION(_TROVANE_GETGRADCOLOREXPAND)
{
    const Channels menu = SystemColour(COLOR_MENU);
    const Channels black = {0, 0, 0};
    ReturnInt(Blend(menu, black, FactorOf(params)), kIntegerWidth);
}

HOST_FUNCTION(_TROVANE_GETSYSTEMINFO)
{
    // Stays 0 when Windows cannot give the setting: an unread delay is none.
    UINT milliseconds = 0;
    SystemParametersInfoA(SPI_GETMENUSHOWDELAY, 0, &milliseconds, 0);
    ReturnFloat(static_cast<double>(milliseconds) * kSecondsPerMillisecond, kNumberWidth,
                kNumberDecimals);
}
