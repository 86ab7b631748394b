// The program on the streams a shell can hand it: the notice on a file, a pipe or a terminal,
// whatever the command line; silence and success with no error stream; status 101 on a stream
// that refuses the notice, with an error or a signal of its own; and every signal that ends a
// process, Ctrl-C's among them, while a stream holds the program up.

#include "child.hpp"
#include "expected.hpp"
#include "table.hpp"

#include <csignal>
#include <cstddef>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using child::ErrorStream;

struct CommandLine {
    const char *name;
    std::vector<std::string> args;
};

class Arguments : public testing::TestWithParam<CommandLine> {};

TEST_P(Arguments, AreIgnored)
{
    const child::Result result =
        child::run(child::under(child::program(), GetParam().args), ErrorStream::file);

    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.err, expected::notice);
    EXPECT_EQ(result.out, "");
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
    ErrorStream err;
    int exit_status = 0; // -1 when a signal ends the run...
    int signal = 0;      // ...this one
    // What the stream holds afterwards, where it can be read back.
    std::optional<std::string> err_left = {};
    std::optional<std::size_t> file_size_limit = {}; // in bytes, as `ulimit -f` sets it
    child::Signals signals = {};
    const char *not_under_wine = nullptr; // why the Windows program cannot show it under Wine
};

const std::string notice(expected::notice);

const Stream streams[] = {
    {.name = "File", .err = ErrorStream::file, .err_left = notice},
    {.name = "Pipe", .err = ErrorStream::pipe, .err_left = notice},
    // A terminal turns the bare line feed into a carriage return and a line feed of its own.
    {.name = "Terminal",
     .err = ErrorStream::terminal,
     .err_left = notice.substr(0, notice.size() - 1) + "\r\n",
     .not_under_wine = "Wine draws a console of its own on a terminal"},
    // No stream at all, or one refused with EBADF; Wine tells the Windows program that its
    // handle is invalid.
    {.name = "Closed", .err = ErrorStream::closed},
    {.name = "ReadOnly", .err = ErrorStream::read_only},
    {.name = "PipeWithoutReader", .err = ErrorStream::pipe_without_reader, .exit_status = 101},
    {.name = "SocketWithoutPeer", .err = ErrorStream::socket_without_peer, .exit_status = 101},
    {.name = "FullDevice", .err = ErrorStream::full_device, .exit_status = 101},
    {.name = "FullNonBlockingPipe",
     .err = ErrorStream::full_nonblocking_pipe,
     .exit_status = 101,
     .not_under_wine = "Wine waits for room in the pipe"},
    // Past the limit, a write raises SIGXFSZ. What the limit let through stays, written once; the
    // report finds no room.
    {.name = "FileSizeLimitOfZero",
     .err = ErrorStream::file,
     .exit_status = 101,
     .err_left = "",
     .file_size_limit = 0,
     .not_under_wine = "SIGXFSZ ends Wine's own process"},
    {.name = "FileSizeLimitInsideTheNotice",
     .err = ErrorStream::file,
     .exit_status = 101,
     .err_left = notice.substr(0, expected::notice_cut),
     .file_size_limit = expected::notice_cut,
     .not_under_wine = "SIGXFSZ ends Wine's own process"},
    // A user's Ctrl-C ends a run that a stream holds up.
    {.name = "FullPipeAndCtrlC",
     .err = ErrorStream::full_pipe,
     .exit_status = -1,
     .signal = SIGINT,
     .signals = {.sent = SIGINT},
     .not_under_wine = "Wine ends a program with status 0 on Ctrl-C"},
};

class Streams : public testing::TestWithParam<Stream> {};

TEST_P(Streams, EndTheRunAsExpected)
{
    const Stream &stream = GetParam();
    if (child::is_windows_program() && stream.not_under_wine != nullptr)
        GTEST_SKIP() << stream.not_under_wine;
    if (stream.err == ErrorStream::full_device && access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "this system has no /dev/full";
    if (stream.signals.sent != 0 && !child::tells_when_stuck())
        GTEST_SKIP() << "telling when the program is stuck needs Linux's /proc";
    const std::optional<std::size_t> limit = stream.file_size_limit;
    if (limit && child::setup().run_limited.empty())
        SKIP_FOR_WANT_OF("run-limited");
    std::vector<std::string> argv = child::program();
    if (limit)
        argv = child::under({child::setup().run_limited, "--file-size=" + std::to_string(*limit)},
                            argv);

    const child::Result result = child::run(argv, stream.err, stream.signals);

    EXPECT_EQ(result.signal, stream.signal);
    EXPECT_EQ(result.exit_status, stream.exit_status);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.unread_input, child::pending_input);
    if (stream.err_left) {
        EXPECT_EQ(result.err, *stream.err_left);
    }
}

INSTANTIATE_TEST_SUITE_P(, Streams, testing::ValuesIn(streams), row_name<Stream>);

// A signal that the program gets while a full pipe holds it up, with its parent's disposition.
struct SignalCase {
    std::string name;
    int signal;
    bool blocked = false; // the parent blocked it: it stays pending
    bool ignored = false; // the parent ignored it, as `trap '' SIGNAL` or nohup does
};

// Every standard signal whose default action ends a process. The program ignores SIGPIPE and
// SIGXFSZ, and no other: any other ends it, as it would end any program, unless its parent
// blocked or ignored it.
std::vector<SignalCase> signal_cases()
{
    struct Named {
        int signal;
        const char *name;
    };
#define NAMED(signal)                                                                              \
    Named { signal, #signal }
    const Named ending[] = {
        NAMED(SIGHUP),    NAMED(SIGINT),  NAMED(SIGQUIT),   NAMED(SIGILL),  NAMED(SIGTRAP),
        NAMED(SIGABRT),   NAMED(SIGBUS),  NAMED(SIGFPE),    NAMED(SIGKILL), NAMED(SIGUSR1),
        NAMED(SIGSEGV),   NAMED(SIGUSR2), NAMED(SIGPIPE),   NAMED(SIGALRM), NAMED(SIGTERM),
        NAMED(SIGXCPU),   NAMED(SIGXFSZ), NAMED(SIGVTALRM), NAMED(SIGPROF), NAMED(SIGSYS),
#ifdef SIGSTKFLT
        NAMED(SIGSTKFLT),
#endif
#ifdef SIGPOLL
        NAMED(SIGPOLL),
#endif
#ifdef SIGPWR
        NAMED(SIGPWR),
#endif
    };
#undef NAMED
    std::vector<SignalCase> cases;
    for (const Named &named : ending) {
        cases.push_back({.name = named.name, .signal = named.signal});
        if (named.signal == SIGKILL) // neither blocked nor ignored by anyone
            continue;
        cases.push_back({.name = std::string(named.name) + "_Blocked",
                         .signal = named.signal,
                         .blocked = true});
        cases.push_back({.name = std::string(named.name) + "_Ignored",
                         .signal = named.signal,
                         .ignored = true});
    }
    return cases;
}

class Signals : public testing::TestWithParam<SignalCase> {};

TEST_P(Signals, EndTheRunAsTheyEndAnyProgram)
{
    const SignalCase &row = GetParam();
    if (child::is_windows_program())
        GTEST_SKIP() << "Wine handles the signals of a Windows program itself";
    if (!child::tells_when_stuck())
        GTEST_SKIP() << "telling when the program is stuck needs Linux's /proc";
    const bool fault_signal = row.signal == SIGILL || row.signal == SIGFPE ||
                              row.signal == SIGSEGV || row.signal == SIGBUS;
    if (fault_signal && child::setup().no_process_faults)
        GTEST_SKIP() << "an emulator or a sanitizer takes the signals of a faulting instruction "
                        "for its own (--no-process-faults)";
    std::vector<std::string> argv = child::program();
    if (row.ignored)
        argv = child::under(
            {"sh", "-c", "trap '' " + std::to_string(row.signal) + "; exec \"$@\"", "sh"}, argv);

    const child::Result result =
        child::run(argv, ErrorStream::full_pipe,
                   {.blocked = row.blocked ? row.signal : 0, .sent = row.signal});

    const bool ends =
        !row.blocked && !row.ignored && row.signal != SIGPIPE && row.signal != SIGXFSZ;
    EXPECT_EQ(result.signal, ends ? row.signal : 0);
    EXPECT_EQ(result.exit_status, ends ? -1 : 0);
    EXPECT_EQ(result.out, "");
    if (!ends) {
        EXPECT_EQ(result.err, notice);
    }
}

INSTANTIATE_TEST_SUITE_P(, Signals, testing::ValuesIn(signal_cases()), row_name<SignalCase>);

} // namespace
