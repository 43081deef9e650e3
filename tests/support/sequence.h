// Compares a recorded log sequence with an expected table of lines and, on a
// mismatch, prints both side by side at the caller's file and line.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/host_log.h"

inline void ExpectSequenceAt(const char* file, int line, const std::vector<std::string>& actual,
                             const std::vector<std::string>& expected)
{
    if (!SequenceMatches(expected, actual)) {
        ADD_FAILURE_AT(file, line) << "sequence mismatch:\n"
                                   << DescribeSequences(expected, actual);
    }
}

#define EXPECT_SEQUENCE(actual, ...) \
    ExpectSequenceAt(__FILE__, __LINE__, (actual), std::vector<std::string> __VA_ARGS__)

// The service numbers of a log, in order.
inline std::vector<uint32_t> ServicesIn(const std::vector<std::string>& lines)
{
    std::vector<uint32_t> services;
    for (const std::string& line : lines) {
        if (line.rfind("service ", 0) == 0)
            services.push_back(static_cast<uint32_t>(std::strtoul(line.c_str() + 8, nullptr, 10)));
    }
    return services;
}
