// Compares a recorded log sequence with an expected table of lines and, on a
// mismatch, prints both side by side at the caller's file and line.
#pragma once

#include <gtest/gtest.h>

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
