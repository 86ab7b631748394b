// SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
// SPDX-License-Identifier: MIT
//
// What the test programs share: each row of a table, a struct with a name, shows by its name in a
// failure and names its test; and a row that lacks a tool skips, or fails where every tool is
// required.
#pragma once

#include "harness.hpp"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

// In the including file's unnamed namespace, where its rows are, so that GoogleTest finds it.
namespace {

template <class Row>
requires requires(const Row &row) { row.name; }
std::ostream &operator<<(std::ostream &out, const Row &row) { return out << row.name; }

// Names each test of a table after its row.
template <class Row> std::string row_name(const testing::TestParamInfo<Row> &row)
{
    return std::string(row.param.name);
}

} // namespace

// Ends the test for want of a tool: a skip, or a failure where every tool is required.
#define SKIP_FOR_WANT_OF(tool)                                                                     \
    do {                                                                                           \
        if (harness::options().require_tools)                                                      \
            FAIL() << "every tool is required, and this test lacks " << (tool);                    \
        GTEST_SKIP() << "for want of " << (tool);                                                  \
    } while (false)

// Ends a test that needs to see the program stuck writing to a full pipe, on a Linux whose kernel
// does not show it (harness::tells_when_stuck).
#define SKIP_WHERE_STUCK_IS_HIDDEN()                                                               \
    GTEST_SKIP() << "this kernel hides where a process waits: /proc/<pid>/wchan shows 0"
