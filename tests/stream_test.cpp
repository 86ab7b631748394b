// The program on the streams that every platform has: the notice on a file or a pipe, whatever the
// command line; silence and success with no error stream; failure on a stream that refuses it.

#include "child.hpp"
#include "expected.hpp"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

using child::ErrorStream;

struct CommandLine {
    const char *name;
    std::vector<std::string> args;
};

void PrintTo(const CommandLine &value, std::ostream *out) { *out << value.name; }

const CommandLine command_lines[] = {
    {"NoArguments", {}},
    {"HelpOption", {"--help"}},
    {"OptionsAndOperands", {"-h", "--version", "--", "serve", "two words", ""}},
};

class Notice : public testing::TestWithParam<std::tuple<CommandLine, ErrorStream>> {};

TEST_P(Notice, IsExactlyWhatTheRunWrites)
{
    const auto &[command_line, err] = GetParam();
    const child::Result result = child::run(child::program_with(command_line.args), err);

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

TEST(MissingErrorStream, EndsInSuccessWritingNothing)
{
    const child::Result result = child::run(child::program(), ErrorStream::closed);

    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.out, "");
}

struct RefusingStream {
    const char *name;
    ErrorStream err;
};

void PrintTo(const RefusingStream &value, std::ostream *out) { *out << value.name; }

class RefusedNotice : public testing::TestWithParam<RefusingStream> {};

// The report goes to the stream that refused the notice, so only the status can be seen here.
TEST_P(RefusedNotice, EndsWithStatus101AndNoSignal)
{
    if (GetParam().err == ErrorStream::full_device && access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "this system has no /dev/full";

    const child::Result result = child::run(child::program(), GetParam().err);

    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_status, 101);
    EXPECT_EQ(result.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    , RefusedNotice,
    testing::Values(RefusingStream{"PipeWithoutReader", ErrorStream::widowed_pipe},
                    RefusingStream{"SocketWithoutPeer", ErrorStream::widowed_socket},
                    RefusingStream{"FullDevice", ErrorStream::full_device}),
    [](const auto &refusing) { return std::string(refusing.param.name); });

} // namespace
