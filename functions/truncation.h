// Floating-point host values made whole numbers for Windows.
#pragma once

#include <cstdint>

// Truncates toward zero to a 32-bit value without ever converting a value the
// target type cannot hold (that conversion is undefined, and on x86 it gives
// whatever the instruction happens to produce). Values beyond the 32-bit
// range wrap: they are truncated to 64 bits and the low 32 bits are kept.
// Values beyond the 64-bit range, the infinities and NaN give 0.
inline int32_t TruncateToInt32(double value)
{
    constexpr double kTwoTo63 = 9223372036854775808.0;
    // Written so that NaN fails the test.
    if (!(value >= -kTwoTo63 && value < kTwoTo63))
        return 0;
    const uint64_t whole = static_cast<uint64_t>(static_cast<int64_t>(value));
    return static_cast<int32_t>(static_cast<uint32_t>(whole));
}
