// Runs the black-box tests against one build of the program.
//
//   TESTS [googletest options] [--c-library=glibc|musl] [--run-limited=RUN_LIMITED]
//         [--strace=STRACE] [--no-process-faults] [--require-tools] [COMMAND...]
//
// COMMAND starts the program under test: its path, or an emulator followed by the path. The
// harness's own tests take none.
// --c-library names the C library of a program built for Linux, whose words its reports use.
// RUN_LIMITED, built with the tests, runs a command under resource limits. STRACE is the strace
// found when the suite was configured. --no-process-faults skips the faults of the process itself.
// A test that needs a tool it was not given is skipped, or fails with --require-tools.
//
// The children that a test ends with a signal leave no core dump.

#include "child.hpp"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <sys/resource.h>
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
        if (std::string_view(argv[arg]) == "--no-process-faults")
            setup.no_process_faults = true;
        else if (std::string_view(argv[arg]) == "--require-tools")
            setup.require_tools = true;
        else if (!take_option(argv[arg], "--c-library", setup.c_library) &&
                 !take_option(argv[arg], "--run-limited", setup.run_limited) &&
                 !take_option(argv[arg], "--strace", setup.strace))
            break;
    }
    setup.program.assign(argv + arg, argv + argc);
    child::set_up(std::move(setup));
    rlimit no_core = {};
    getrlimit(RLIMIT_CORE, &no_core);
    no_core.rlim_cur = 0;
    setrlimit(RLIMIT_CORE, &no_core);
    return RUN_ALL_TESTS();
}
