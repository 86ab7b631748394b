// SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
// SPDX-License-Identifier: MIT
//
// The harness that starts the program under test (harness.hpp), on commands whose effects are
// known: what it reports is what they did, or no test of the program could be trusted. Each runs
// through the same harness::run that starts the program.

#include "harness.hpp"
#include "table.hpp"

#include <csignal>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using harness::ErrorStream;

struct KnownCommand {
    const char *name;
    std::string script; // for sh -c
    ErrorStream error_stream = ErrorStream::file;
    std::string output = "";            // what the harness must find on standard output...
    std::string error_output_left = ""; // ...and standard error...
    std::string unread_input = harness::pending_input; // ...and left unread on standard input
    harness::Signals signals = {};
};

const KnownCommand known_commands[] = {
    {.name = "WritesToStandardOutput", .script = "printf 'out\\n\\n'", .output = "out\n\n"},
    // Each way of reading standard error back sees all of it, past the end of its first line.
    {.name = "WritesAfterALineToAFile",
     .script = "printf 'line\\nmore' >&2",
     .error_output_left = "line\nmore"},
    {.name = "WritesAfterALineToAPipe",
     .script = "printf 'line\\n\\n' >&2",
     .error_stream = ErrorStream::pipe,
     .error_output_left = "line\n\n"},
    {.name = "WritesAfterALineToATerminal",
     .script = "printf 'line\\nmore' >&2",
     .error_stream = ErrorStream::terminal,
     .error_output_left = "line\r\nmore"},
    // Held up by the full pipe, it ignores the signal sent, and the pipe is drained.
    {.name = "WritesAfterALineToAFullPipe",
     .script = "trap '' USR1; printf 'line\\nmore' >&2",
     .error_stream = ErrorStream::full_pipe,
     .error_output_left = "line\nmore",
     .signals = {.sent = SIGUSR1}},
    {.name = "ReadsSixBytesOfItsInput",
     .script = "dd bs=1 count=6 of=/dev/null 2>/dev/null",
     .unread_input = harness::pending_input.substr(6)},
};

class KnownCommands : public testing::TestWithParam<KnownCommand> {};

TEST_P(KnownCommands, LeaveWhatTheyDid)
{
    const KnownCommand &command = GetParam();

    const harness::Result result =
        harness::run({"sh", "-c", command.script}, command.error_stream, command.signals);

    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.output, command.output);
    EXPECT_EQ(result.error_output, command.error_output_left);
    EXPECT_EQ(result.unread_input, command.unread_input);
    if (command.error_stream == ErrorStream::full_pipe) {
        EXPECT_NE(result.status_when_stuck, "");
    }
}

INSTANTIATE_TEST_SUITE_P(, KnownCommands, testing::ValuesIn(known_commands),
                         row_name<KnownCommand>);

#ifdef __linux__ // where /proc shows a process's signal masks and where it waits
// A shell hands a command the signals that it ignores and blocks itself (POSIX). The harness
// starts each child with none of the test runner's: every standard signal at its default action
// and none blocked, but those that a row asks for, from the first signal to the last. The C
// library may ignore real-time signals of its own in a child that it starts.
TEST(Harness, StartsEveryChildWithTheSignalsOfItsRow)
{
    // The runner's own: the child must not have them.
    signal(SIGPIPE, SIG_IGN);
    signal(SIGTERM, SIG_IGN);
    sigset_t runner_blocked;
    sigemptyset(&runner_blocked);
    sigaddset(&runner_blocked, SIGUSR2);
    sigprocmask(SIG_BLOCK, &runner_blocked, nullptr);
    const std::vector<std::string> status = {"cat", "/proc/self/status"};
    const std::set<int> asked_ignored = {SIGINT, SIGRTMIN, SIGRTMAX - 1};
    const std::set<int> asked_blocked = {SIGHUP, SIGRTMAX};

    const harness::Result plain = harness::run(status, ErrorStream::file);
    const harness::Result asked = harness::run(
        status, ErrorStream::file, {.blocked = asked_blocked, .ignored = asked_ignored});

    signal(SIGPIPE, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    sigprocmask(SIG_UNBLOCK, &runner_blocked, nullptr);
    const std::set<int> none;
    const std::set<int> plain_ignored = harness::signal_mask(plain.output, "SigIgn");
    for (int standard = SIGHUP; standard <= SIGSYS; ++standard)
        EXPECT_FALSE(plain_ignored.contains(standard)) << "the child ignores signal " << standard;
    EXPECT_EQ(harness::signal_mask(plain.output, "SigBlk"), none);
    std::set<int> ignored = plain_ignored;
    ignored.insert(asked_ignored.begin(), asked_ignored.end());
    EXPECT_EQ(harness::signal_mask(asked.output, "SigIgn"), ignored);
    EXPECT_EQ(harness::signal_mask(asked.output, "SigBlk"), asked_blocked);
    EXPECT_EQ(harness::signal_mask(asked.output, "SigCgt"), none);
}

// Where the kernel shows where a process waits, the harness sees a child stuck writing to a full
// pipe, and says that it can: the rows that need it then run, and never skip.
TEST(Harness, TellsWhenAChildIsStuckWhereTheKernelShowsIt)
{
    // The kernel's own word, read here without the harness: where a sleeping child waits.
    const harness::Result sleeping =
        harness::run({"sh", "-c", "sleep 1 & sleep 0.2; cat /proc/$!/wchan"}, ErrorStream::file);
    if (sleeping.output == "0" || sleeping.output.empty())
        GTEST_SKIP() << "this kernel hides where a process waits: /proc/<pid>/wchan shows 0";

    const harness::Result stuck =
        harness::run({"sh", "-c", "printf line >&2"}, ErrorStream::full_pipe);

    EXPECT_TRUE(harness::tells_when_stuck());
    EXPECT_NE(stuck.status_when_stuck, "");
    EXPECT_EQ(stuck.error_output, "line");
}
#endif

} // namespace
