// What the test programs' tables share: each row, a struct with a name, shows by its name in a
// failure and names its test.
#pragma once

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
