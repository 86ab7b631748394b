// SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
// SPDX-License-Identifier: MIT
//
// Runs the black-box tests against one build of the program.
//
//   TESTS [googletest options] [--c-library=glibc|musl] [--run-limited=RUN_LIMITED]
//         [--strace=STRACE] [--shared-process] [--require-tools] [COMMAND...]
//
// COMMAND starts the program under test: its path, or an emulator followed by the path. The
// harness's own tests take none.
// --c-library names the C library of a program built for Linux, whose messages its reports quote.
// RUN_LIMITED, built with the tests, runs a command under resource limits. STRACE is the strace
// found when the suite was configured. --shared-process says that an emulator or a sanitizer
// shares the program's process. A test that needs a tool it was not given is skipped, or fails
// with --require-tools.
//
// The options are read before GoogleTest's, so that each table lists only the rows that can run
// against this build: `TESTS --gtest_list_tests OPTIONS... COMMAND...` lists them.
//
// The children that a test ends with a signal leave no core dump.

#include "harness.hpp"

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
    harness::Options options;
    int arg = 1;
    for (; arg < argc; ++arg) {
        const std::string_view option = argv[arg];
        if (option.starts_with("--gtest_"))
            continue; // GoogleTest's own
        if (option == "--shared-process")
            options.shared_process = true;
        else if (option == "--require-tools")
            options.require_tools = true;
        else if (!take_option(option, "--c-library", options.c_library) &&
                 !take_option(option, "--run-limited", options.run_limited) &&
                 !take_option(option, "--strace", options.strace))
            break;
    }
    options.program.assign(argv + arg, argv + argc);
    harness::configure(std::move(options));
    testing::InitGoogleTest(&argc, argv);
    rlimit no_core = {};
    getrlimit(RLIMIT_CORE, &no_core);
    no_core.rlim_cur = 0;
    setrlimit(RLIMIT_CORE, &no_core);
    return RUN_ALL_TESTS();
}
