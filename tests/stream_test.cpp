// SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
// SPDX-License-Identifier: MIT
//
// The program on the streams a shell can hand it: the notice on a file, a pipe or a terminal,
// whatever the command line; silence and success with no error stream; status 101 on a stream
// that refuses the notice, with an error or a signal of its own; and the signals that a user
// meets while a stream holds the program up. Then the program's signal state itself, as Linux's
// /proc shows it, over every signal.

#include "expected.hpp"
#include "harness.hpp"
#include "table.hpp"

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using harness::ErrorStream;

struct CommandLine {
    const char *name;
    std::vector<std::string> args;
};

class Arguments : public testing::TestWithParam<CommandLine> {};

TEST_P(Arguments, AreIgnored)
{
    const harness::Result result =
        harness::run(harness::under(harness::program(), GetParam().args), ErrorStream::file);

    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.error_output, expected::notice);
    EXPECT_EQ(result.output, "");
}

INSTANTIATE_TEST_SUITE_P(, Arguments,
                         testing::Values(CommandLine{"None", {}}, CommandLine{"Help", {"--help"}},
                                         CommandLine{"Version", {"--version"}},
                                         CommandLine{
                                             "OptionsAndOperands",
                                             {"-h", "--version", "--", "serve", "two words", ""}}),
                         row_name<CommandLine>);

struct Stream {
    const char *name;
    ErrorStream error_stream;
    int exit_status = 0; // -1 when a signal ends the run...
    int signal = 0;      // ...this one
    // What the stream holds afterwards, where it can be read back.
    std::optional<std::string> error_output_left = {};
    std::optional<std::size_t> file_size_limit = {}; // in bytes, as `ulimit -f` sets it
    harness::Signals signals = {};
    bool under_wine = true; // Wine shows it to a Windows program as it is
};

const std::string notice(expected::notice);

// Every row but those that can never run against this build: Wine draws a console of its own on
// a terminal, waits for room in a pipe, ends its own process on SIGXFSZ and handles a Windows
// program's signals itself; and a program held up by a full pipe is seen stuck only in Linux's
// /proc.
std::vector<Stream> streams()
{
    const Stream all[] = {
        {.name = "File", .error_stream = ErrorStream::file, .error_output_left = notice},
        {.name = "Pipe", .error_stream = ErrorStream::pipe, .error_output_left = notice},
        // A terminal turns the bare line feed into a carriage return and a line feed of its own.
        {.name = "Terminal",
         .error_stream = ErrorStream::terminal,
         .error_output_left = notice.substr(0, notice.size() - 1) + "\r\n",
         .under_wine = false},
        // No stream at all, or one refused with EBADF; Wine tells the Windows program that its
        // handle is invalid.
        {.name = "Closed", .error_stream = ErrorStream::closed},
        {.name = "ReadOnly", .error_stream = ErrorStream::read_only},
        // SIGPIPE would end the run; the program takes EPIPE instead.
        {.name = "PipeWithoutReader",
         .error_stream = ErrorStream::pipe_without_reader,
         .exit_status = 101},
        {.name = "SocketWithoutPeer",
         .error_stream = ErrorStream::socket_without_peer,
         .exit_status = 101},
        {.name = "FullDevice", .error_stream = ErrorStream::full_device, .exit_status = 101},
        {.name = "FullNonBlockingPipe",
         .error_stream = ErrorStream::full_nonblocking_pipe,
         .exit_status = 101,
         .under_wine = false},
        // Past the limit, a write raises SIGXFSZ, which would end the run. What the limit let
        // through stays, written once; the report finds no room.
        {.name = "FileSizeLimitOfZero",
         .error_stream = ErrorStream::file,
         .exit_status = 101,
         .error_output_left = "",
         .file_size_limit = 0,
         .under_wine = false},
        {.name = "FileSizeLimitInsideTheNotice",
         .error_stream = ErrorStream::file,
         .exit_status = 101,
         .error_output_left = notice.substr(0, expected::notice_cut),
         .file_size_limit = expected::notice_cut,
         .under_wine = false},
        // A full pipe holds the program up until it is drained.
        {.name = "FullPipe", .error_stream = ErrorStream::full_pipe, .error_output_left = notice},
        // A user's Ctrl-C ends a run that a stream holds up...
        {.name = "FullPipeAndCtrlC",
         .error_stream = ErrorStream::full_pipe,
         .exit_status = -1,
         .signal = SIGINT,
         .signals = {.sent = SIGINT},
         .under_wine = false},
        // ...unless the parent blocked it, or ignored it, as nohup does the hang-up.
        {.name = "FullPipeAndCtrlCBlocked",
         .error_stream = ErrorStream::full_pipe,
         .error_output_left = notice,
         .signals = {.blocked = {SIGINT}, .sent = SIGINT},
         .under_wine = false},
        {.name = "FullPipeAndHangUpIgnored",
         .error_stream = ErrorStream::full_pipe,
         .error_output_left = notice,
         .signals = {.ignored = {SIGHUP}, .sent = SIGHUP},
         .under_wine = false},
    };
    std::vector<Stream> rows;
    for (const Stream &stream : all) {
#ifndef __linux__
        if (stream.error_stream == ErrorStream::full_pipe)
            continue;
#endif
        if (stream.under_wine || !harness::is_windows_program())
            rows.push_back(stream);
    }
    return rows;
}

class Streams : public testing::TestWithParam<Stream> {};

TEST_P(Streams, EndTheRunAsExpected)
{
    const Stream &stream = GetParam();
    if (stream.error_stream == ErrorStream::full_device && access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "this system has no /dev/full";
    if (stream.error_stream == ErrorStream::full_pipe && !harness::tells_when_stuck())
        SKIP_WHERE_STUCK_IS_HIDDEN();
    const std::optional<std::size_t> limit = stream.file_size_limit;
    if (limit && harness::options().run_limited.empty())
        SKIP_FOR_WANT_OF("run-limited");
    std::vector<std::string> argv = harness::program();
    if (limit)
        argv = harness::under(
            {harness::options().run_limited, "--file-size=" + std::to_string(*limit)}, argv);

    const harness::Result result = harness::run(argv, stream.error_stream, stream.signals);

    EXPECT_EQ(result.signal, stream.signal);
    EXPECT_EQ(result.exit_status, stream.exit_status);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.unread_input, harness::pending_input);
    if (stream.error_output_left) {
        EXPECT_EQ(result.error_output, *stream.error_output_left);
    }
    if (stream.error_stream == ErrorStream::full_pipe) {
        EXPECT_NE(result.status_when_stuck, "") << "the program was never seen stuck writing";
    }
}

INSTANTIATE_TEST_SUITE_P(, Streams, testing::ValuesIn(streams()), row_name<Stream>);

// What the program's parent did with its signals: every signal at its default action, or every
// one that can be blocked or ignored, as GNU env does it before it starts the program.
struct ParentSignals {
    const char *name;
    std::vector<std::string> launcher = {};
    const char *mask = nullptr; // the mask in /proc that the launcher fills
};

std::vector<ParentSignals> parent_signals()
{
    if (harness::is_windows_program() || harness::options().shared_process)
        return {};
#ifdef __linux__
    return {
        {.name = "EveryOneAtItsDefault"},
        {.name = "EveryOneBlocked", .launcher = {"env", "--block-signal"}, .mask = "SigBlk"},
        {.name = "EveryOneIgnored", .launcher = {"env", "--ignore-signal"}, .mask = "SigIgn"},
    };
#else
    return {};
#endif
}

// Every signal that a process can block or ignore: from SIGHUP to the last real-time signal, but
// SIGKILL, SIGSTOP and those below SIGRTMIN that the C library keeps for itself. Only Linux, where
// the rows that ask for it run, has real-time signals.
std::set<int> every_signal_that_can_be()
{
    std::set<int> signals;
#ifdef __linux__
    for (int signal = SIGHUP; signal <= SIGRTMAX; ++signal) {
        if (signal != SIGKILL && signal != SIGSTOP && (signal < 32 || signal >= SIGRTMIN))
            signals.insert(signal);
    }
#endif
    return signals;
}

class SignalMasks : public testing::TestWithParam<ParentSignals> {};
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SignalMasks);

// Read from the program while a full pipe holds it up: it ignores SIGPIPE and SIGXFSZ, so that a
// refused write fails with an error rather than ending it, and changes nothing else. Every other
// signal ends it, as it ends any program, unless its parent blocked or ignored it. What the parent
// leaves any child is read from another, started the same way: the C library of the test runner
// may ignore signals of its own in a child that it starts.
TEST_P(SignalMasks, AreTheParentsWithPipeAndFileSizeIgnored)
{
    const ParentSignals &parent = GetParam();
    if (!harness::tells_when_stuck())
        SKIP_WHERE_STUCK_IS_HIDDEN();
    const std::string any_child =
        harness::run(harness::under(parent.launcher, {"cat", "/proc/self/status"}),
                     ErrorStream::file)
            .output;

    const harness::Result result =
        harness::run(harness::under(parent.launcher, harness::program()), ErrorStream::full_pipe);

    // The parent reached every signal, or left every one unblocked.
    std::set<int> ignored = harness::signal_mask(any_child, "SigIgn");
    const std::set<int> blocked = harness::signal_mask(any_child, "SigBlk");
    if (parent.mask != nullptr) {
        const std::set<int> every = every_signal_that_can_be();
        ASSERT_TRUE(std::ranges::includes(harness::signal_mask(any_child, parent.mask), every));
    } else {
        ASSERT_EQ(blocked, std::set<int>{});
    }
    ignored.insert({SIGPIPE, SIGXFSZ});
    ASSERT_NE(result.status_when_stuck, "") << "the program was never seen stuck writing";
    EXPECT_EQ(harness::signal_mask(result.status_when_stuck, "SigIgn"), ignored);
    EXPECT_EQ(harness::signal_mask(result.status_when_stuck, "SigBlk"), blocked);
    EXPECT_EQ(harness::signal_mask(result.status_when_stuck, "SigCgt"), std::set<int>{});
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.error_output, notice);
}

INSTANTIATE_TEST_SUITE_P(, SignalMasks, testing::ValuesIn(parent_signals()),
                         row_name<ParentSignals>);

} // namespace
