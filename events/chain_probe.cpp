#include "events/chain_probe.h"

namespace {

UINT probeMessage;  // 0 until registered

// In wParam, so that the message of another program that happens to share
// the registered name is not taken for a probe of the library.
constexpr WPARAM kProbeMark = 0x54524F56;

}  // namespace

void RegisterChainProbe()
{
    if (probeMessage == 0)
        probeMessage = RegisterWindowMessageA("TrovaneChainProbe");
}

bool IsProbeFor(const ChainLink& link, UINT message, WPARAM wParam, LPARAM lParam)
{
    return message == probeMessage && probeMessage != 0 && wParam == kProbeMark &&
           lParam == static_cast<LPARAM>(IndexOf(link));
}

bool ProbeAnswers(const ChainLink& link)
{
    if (probeMessage == 0)
        return false;
    return SendMessageA(link.window, probeMessage, kProbeMark, static_cast<LPARAM>(IndexOf(link))) ==
           kProbeAnswer;
}
