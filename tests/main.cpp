// Runs the black-box tests against one edition of the program.
//
//   TESTS [googletest options] [--error-texts=HELPER] COMMAND...
//
// COMMAND starts the program under test: its path, or a launcher followed by the path. HELPER,
// built beside it, prints its C library's message for an error code; the launcher starts it too.

#include "child.hpp"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    constexpr std::string_view error_texts = "--error-texts=";
    if (!args.empty() && args.front().starts_with(error_texts)) {
        child::set_error_text_helper(args.front().substr(error_texts.size()));
        args.erase(args.begin());
    }
    child::set_program(std::move(args));
    if (child::program().empty() && !GTEST_FLAG_GET(list_tests)) {
        std::fprintf(stderr, "usage: %s [googletest options] [--error-texts=HELPER] COMMAND...\n",
                     argv[0]);
        return 2;
    }
    return RUN_ALL_TESTS();
}
