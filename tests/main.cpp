// Runs the black-box tests against one edition of the program.
//
//   TESTS [googletest options] [--error-text=HELPER] [--run-limited=HELPER] [--strace=STRACE]
//         [--runtime-owns-process] COMMAND...
//
// COMMAND starts the program under test: its path, or a launcher followed by the path. The
// helpers are built beside it: error-text prints its platform's message for an error code, and is
// started by the same launcher; run-limited runs a command under resource limits. STRACE is the
// strace found when the suite was configured. --runtime-owns-process says that what runs the
// program handles its signals and memory: the emulator that runs it, or a sanitizer's runtime
// built into it. A test
// that needs a tool it was not given, or a program that handles its own signals and memory, is
// skipped.

#include "child.hpp"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Takes the value of the option name from arg into value; false when arg is not that option.
bool take_option(std::string_view arg, std::string_view name, std::string &value)
{
    if (!arg.starts_with(name) || arg.size() == name.size() || arg[name.size()] != '=')
        return false;
    value = arg.substr(name.size() + 1);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    child::Setup setup;
    int arg = 1;
    for (; arg < argc; ++arg) {
        if (std::string_view(argv[arg]) == "--runtime-owns-process")
            setup.runtime_owns_process = true;
        else if (!take_option(argv[arg], "--error-text", setup.error_text) &&
                 !take_option(argv[arg], "--run-limited", setup.run_limited) &&
                 !take_option(argv[arg], "--strace", setup.strace))
            break;
    }
    setup.program.assign(argv + arg, argv + argc);
    if (setup.program.empty() && !GTEST_FLAG_GET(list_tests)) {
        std::fprintf(stderr,
                     "usage: %s [googletest options] [--error-text=HELPER] [--run-limited=HELPER] "
                     "[--strace=STRACE] [--runtime-owns-process] COMMAND...\n",
                     argv[0]);
        return 2;
    }
    child::set_up(std::move(setup));
    return RUN_ALL_TESTS();
}
