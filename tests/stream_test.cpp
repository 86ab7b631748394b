// The program on the streams a shell can hand it: the notice on a file, a pipe or a terminal,
// whatever the command line; silence and success with no error stream; status 101 on a stream
// that refuses the notice, with an error or a signal of its own.

#include "child.hpp"
#include "expected.hpp"

#include <cstddef>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

using child::ErrorStream;

// A row of a table shows as its name in a failure.
template <class Row>
requires requires(const Row &row) { row.name; }
std::ostream &operator<<(std::ostream &out, const Row &row) { return out << row.name; }

// Names each test of a table after its row.
const auto row_name = [](const auto &row) { return std::string(row.param.name); };

struct CommandLine {
    const char *name;
    std::vector<std::string> args;
};

const CommandLine command_lines[] = {
    {"NoArguments", {}},
    {"HelpOption", {"--help"}},
    {"OptionsAndOperands", {"-h", "--version", "--", "serve", "two words", ""}},
};

class Notice : public testing::TestWithParam<std::tuple<CommandLine, ErrorStream>> {};

TEST_P(Notice, IsExactlyWhatTheRunWrites)
{
    const auto &[command_line, err] = GetParam();
    const child::Result result = child::run(child::under(child::program(), command_line.args), err);

    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.err, expected::notice);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.unread_input, child::pending_input);
}

std::string notice_case_name(const testing::TestParamInfo<Notice::ParamType> &notice_case)
{
    const auto &[command_line, err] = notice_case.param;
    return std::string(command_line.name) + (err == ErrorStream::file ? "ToFile" : "ToPipe");
}

INSTANTIATE_TEST_SUITE_P(, Notice,
                         testing::Combine(testing::ValuesIn(command_lines),
                                          testing::Values(ErrorStream::file, ErrorStream::pipe)),
                         notice_case_name);

// A terminal turns the bare line feed into a carriage return and a line feed of its own.
TEST(Terminal, ShowsTheNoticeAsOneLine)
{
    if (child::is_windows_program())
        GTEST_SKIP() << "Wine draws a console of its own on a terminal";
    const std::string line(expected::notice.substr(0, expected::notice.size() - 1));

    const child::Result result = child::run(child::program(), ErrorStream::terminal);

    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.err, line + "\r\n");
}

struct MissingStream {
    const char *name;
    ErrorStream err;
};

class MissingErrorStream : public testing::TestWithParam<MissingStream> {};

// A descriptor open for reading only is refused with EBADF, as a closed one is; Wine tells the
// Windows edition that its handle is invalid.
TEST_P(MissingErrorStream, EndsInSuccessWritingNothing)
{
    const child::Result result = child::run(child::program(), GetParam().err);

    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.out, "");
}

INSTANTIATE_TEST_SUITE_P(, MissingErrorStream,
                         testing::Values(MissingStream{"Closed", ErrorStream::closed},
                                         MissingStream{"ReadOnly", ErrorStream::read_only}),
                         row_name);

struct RefusingStream {
    const char *name;
    ErrorStream err;
    std::optional<std::size_t> file_size_limit = {}; // in bytes, as `ulimit -f` sets it
    const char *not_under_wine = nullptr; // why the Windows edition cannot show it under Wine
};

class RefusedNotice : public testing::TestWithParam<RefusingStream> {};

// The report goes to the stream that refused the notice. What a file-size limit let through stays,
// written once; the report finds no room.
TEST_P(RefusedNotice, EndsWithStatus101AndNoSignal)
{
    const RefusingStream &refusing = GetParam();
    if (child::is_windows_program() && refusing.not_under_wine != nullptr)
        GTEST_SKIP() << refusing.not_under_wine;
    if (refusing.err == ErrorStream::full_device && access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "this system has no /dev/full";
    const std::optional<std::size_t> limit = refusing.file_size_limit;
    if (limit && child::setup().run_limited.empty())
        GTEST_SKIP() << "no --run-limited helper was given";
    std::vector<std::string> argv = child::program();
    if (limit)
        argv = child::under({child::setup().run_limited, "--file-size=" + std::to_string(*limit)},
                            argv);

    const child::Result result = child::run(argv, refusing.err);

    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_status, 101);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.unread_input, child::pending_input);
    if (limit) {
        EXPECT_EQ(result.err, expected::notice.substr(0, *limit));
    }
}

INSTANTIATE_TEST_SUITE_P(
    , RefusedNotice,
    testing::Values(
        RefusingStream{.name = "PipeWithoutReader", .err = ErrorStream::pipe_without_reader},
        RefusingStream{.name = "SocketWithoutPeer", .err = ErrorStream::socket_without_peer},
        RefusingStream{.name = "FullDevice", .err = ErrorStream::full_device},
        RefusingStream{.name = "FullNonBlockingPipe",
                       .err = ErrorStream::full_nonblocking_pipe,
                       .not_under_wine = "Wine waits for room in the pipe"},
        // Past the limit, a write raises SIGXFSZ, which ends the process unless it is ignored.
        RefusingStream{.name = "FileSizeLimitOfZero",
                       .err = ErrorStream::file,
                       .file_size_limit = 0,
                       .not_under_wine = "SIGXFSZ ends Wine's own process"},
        RefusingStream{.name = "FileSizeLimitInsideTheNotice",
                       .err = ErrorStream::file,
                       .file_size_limit = expected::notice_cut,
                       .not_under_wine = "SIGXFSZ ends Wine's own process"}),
    row_name);

} // namespace
