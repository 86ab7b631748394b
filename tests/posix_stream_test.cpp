// The program on streams that only POSIX systems hand it: a terminal, a descriptor open for
// reading only, and streams that refuse the notice with an error or a signal of their own.

#include "child.hpp"
#include "expected.hpp"

#include <cstddef>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using child::ErrorStream;

// A terminal turns the bare line feed into a carriage return and a line feed of its own.
TEST(Terminal, ShowsTheNoticeAsOneLine)
{
    const std::string line = expected::notice.substr(0, expected::notice.size() - 1);

    const child::Result result = child::run(child::program(), ErrorStream::terminal);

    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.err, line + "\r\n");
}

TEST(ReadOnlyErrorStream, CountsAsMissing)
{
    const child::Result result = child::run(child::program(), ErrorStream::read_only);

    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.out, "");
}

struct RefusingStream {
    const char *name;
    ErrorStream err;
    std::optional<std::size_t> file_size_limit; // in bytes, as `ulimit -f` sets it for a shell
};

void PrintTo(const RefusingStream &value, std::ostream *out) { *out << value.name; }

// The program started with its file-size limit at bytes.
std::vector<std::string> with_file_size_limit(std::size_t bytes)
{
    return child::under({child::setup().limits, "--file-size=" + std::to_string(bytes)},
                        child::program());
}

class PosixRefusedNotice : public testing::TestWithParam<RefusingStream> {};

// Past a file-size limit a write raises SIGXFSZ, which ends the process unless it is ignored.
TEST_P(PosixRefusedNotice, EndsWithStatus101AndNoSignal)
{
    const RefusingStream &refusing = GetParam();
    const std::optional<std::size_t> limit = refusing.file_size_limit;
    if (limit && child::setup().limits.empty())
        GTEST_SKIP() << "no --limits helper was given";
    const std::vector<std::string> argv = limit ? with_file_size_limit(*limit) : child::program();

    const child::Result result = child::run(argv, refusing.err);

    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_status, 101);
    if (limit) { // what the limit let through stays, written once; the report finds no room
        EXPECT_EQ(result.err, expected::notice.substr(0, *limit));
    }
}

INSTANTIATE_TEST_SUITE_P(
    , PosixRefusedNotice,
    testing::Values(RefusingStream{"FullNonBlockingPipe", ErrorStream::full_nonblocking_pipe, {}},
                    RefusingStream{"FileSizeLimitOfZero", ErrorStream::file, 0},
                    RefusingStream{"FileSizeLimitInsideTheNotice", ErrorStream::file, 100}),
    [](const auto &refusing) { return std::string(refusing.param.name); });

} // namespace
