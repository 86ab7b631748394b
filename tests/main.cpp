// Runs the black-box tests against one build of the program.
//
//   TESTS [googletest options] COMMAND...
//
// COMMAND starts the program under test: its path, or a launcher followed by the path.

#include "child.hpp"

#include <cstdio>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    child::set_program({argv + 1, argv + argc});
    if (child::program().empty() && !GTEST_FLAG_GET(list_tests)) {
        std::fprintf(stderr, "usage: %s [googletest options] COMMAND...\n", argv[0]);
        return 2;
    }
    return RUN_ALL_TESTS();
}
