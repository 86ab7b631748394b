// The program on streams that only POSIX systems hand it: a terminal, a descriptor open for
// reading only, and a non-blocking pipe with no room left.

#include "child.hpp"
#include "expected.hpp"

#include <gtest/gtest.h>
#include <string>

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

TEST(NonBlockingErrorStream, ThatWouldBlockEndsWithStatus101)
{
    const child::Result result = child::run(child::program(), ErrorStream::full_nonblocking_pipe);

    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_status, 101);
}

} // namespace
