// The harness that starts the program under test (child.hpp), on commands whose effects are known:
// what it reports is what they did, or no test of the program could be trusted. Each runs through
// the same child::run that starts the program.

#include "child.hpp"
#include "table.hpp"

#include <csignal>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using child::ErrorStream;

struct KnownCommand {
    const char *name;
    std::string script; // for sh -c
    ErrorStream err = ErrorStream::file;
    std::string out = "";      // what the harness must find on standard output...
    std::string err_left = ""; // ...and standard error...
    std::string unread_input = child::pending_input; // ...and left unread on standard input
    child::Signals signals = {};
};

const KnownCommand known_commands[] = {
    {.name = "WritesToStandardOutput", .script = "printf 'out\\n\\n'", .out = "out\n\n"},
    // Each way of reading standard error back sees all of it, past the end of its first line.
    {.name = "WritesAfterALineToAFile",
     .script = "printf 'line\\nmore' >&2",
     .err_left = "line\nmore"},
    {.name = "WritesAfterALineToAPipe",
     .script = "printf 'line\\n\\n' >&2",
     .err = ErrorStream::pipe,
     .err_left = "line\n\n"},
    {.name = "WritesAfterALineToATerminal",
     .script = "printf 'line\\nmore' >&2",
     .err = ErrorStream::terminal,
     .err_left = "line\r\nmore"},
    // Held up by the full pipe, it ignores the signal sent, and the pipe is drained.
    {.name = "WritesAfterALineToAFullPipe",
     .script = "trap '' USR1; printf 'line\\nmore' >&2",
     .err = ErrorStream::full_pipe,
     .err_left = "line\nmore",
     .signals = {.sent = SIGUSR1}},
    {.name = "ReadsSixBytesOfItsInput",
     .script = "dd bs=1 count=6 of=/dev/null 2>/dev/null",
     .unread_input = child::pending_input.substr(6)},
};

class KnownCommands : public testing::TestWithParam<KnownCommand> {};

TEST_P(KnownCommands, LeaveWhatTheyDid)
{
    const KnownCommand &command = GetParam();

    const child::Result result =
        child::run({"sh", "-c", command.script}, command.err, command.signals);

    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.out, command.out);
    EXPECT_EQ(result.err, command.err_left);
    EXPECT_EQ(result.unread_input, command.unread_input);
}

INSTANTIATE_TEST_SUITE_P(, KnownCommands, testing::ValuesIn(known_commands),
                         row_name<KnownCommand>);

// The standard signals (1 to 31) in the signal mask that /proc/self/status gives a process, by
// the mask's name (SigBlk, SigIgn...), one bit a signal: SIGHUP is 1. The C library keeps the
// real-time signals that it uses itself out of a child's defaults.
unsigned long long standard_signals(const std::string &status, const std::string &name)
{
    std::smatch mask;
    const std::regex line("(^|\\n)" + name + ":\\s*([0-9a-f]+)\\n");
    if (!std::regex_search(status, mask, line))
        return ~0ULL;
    return std::stoull(mask[2].str(), nullptr, 16) & 0x7fffffffULL;
}

// Restores a signal's action when it goes out of scope.
class ScopedAction {
  public:
    ScopedAction(int signal, void (*action)(int))
        : signal_(signal), old_(std::signal(signal, action))
    {
    }
    ~ScopedAction() { std::signal(signal_, old_); }
    ScopedAction(const ScopedAction &) = delete;
    ScopedAction &operator=(const ScopedAction &) = delete;

  private:
    int signal_;
    void (*old_)(int);
};

// A shell starts a command with every signal at its default action and none blocked, whatever the
// shell's own: the test runner here ignores the two that the program must change and blocks
// another, and the child has none of it.
TEST(Harness, StartsEveryChildWithSignalsAsAShellDoes)
{
    if (access("/proc/self/status", R_OK) != 0)
        GTEST_SKIP() << "a process's signal masks show in Linux's /proc";
    const ScopedAction pipe_ignored(SIGPIPE, SIG_IGN);
    const ScopedAction file_size_ignored(SIGXFSZ, SIG_IGN);

    const child::Result result = child::run({"cat", "/proc/self/status"}, ErrorStream::file);
    const child::Result blocked =
        child::run({"cat", "/proc/self/status"}, ErrorStream::file, {.blocked = SIGHUP});

    EXPECT_EQ(standard_signals(result.out, "SigIgn"), 0U);
    EXPECT_EQ(standard_signals(result.out, "SigBlk"), 0U);
    EXPECT_EQ(standard_signals(blocked.out, "SigBlk"), 1U); // SIGHUP alone, as asked
}

} // namespace
