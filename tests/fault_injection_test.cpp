// Faults that no real stream produces on demand, injected into the program's write requests by
// strace: interruptions, short writes, writes of zero bytes, and errors whose report can be read
// back because only the first request fails.
//
// An injected request is never carried out: a short write of n bytes writes nothing, and the
// program's next request must start n bytes further on.

#include "child.hpp"
#include "expected.hpp"

#include <cerrno>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using child::ErrorStream;

struct Fault {
    std::string name;
    std::string injection; // strace's inject= rule for write, or empty for none
    int exit_status;
    std::string err;       // what reaches standard error, when no error is reported
    int write_requests;    // how many the program makes
    int reported_code = 0; // the error whose report reaches standard error instead
};

// The first request fails with code; the report of it, the second request, goes through.
Fault failed_with(int code, const char *name)
{
    return {name, "error=" + std::to_string(code) + ":when=1", 101, "", 2, code};
}

std::vector<Fault> faults()
{
    const std::string &notice = expected::notice;
    return {
        {"None", "", 0, notice, 1},
        {"InterruptedOnce", "error=EINTR:when=1", 0, notice, 2},
        {"InterruptedThreeTimes", "error=EINTR:when=1..3", 0, notice, 4},
        {"ShortWrite", "retval=10:when=1", 0, notice.substr(10), 2},
        {"ShortWritesInARow", "retval=30:when=1..3", 0, notice.substr(90), 4},
        {"ZeroBytesWritten", "retval=0:when=1", 101,
         expected::report("failed to write whole buffer"), 2},
        failed_with(EIO, "InputOutputError"),
        failed_with(ENOSPC, "NoSpace"),
        failed_with(EAGAIN, "WouldBlock"),
        failed_with(EPIPE, "BrokenPipe"),
        // The report fails as well: it is given up, and the notice is not tried again.
        {"ReportFailsToo", "error=EIO:when=1+", 101, "", 2},
        {"BadDescriptor", "error=EBADF:when=1", 0, "", 1},
    };
}

int count_write_requests(const std::string &trace_path)
{
    std::ifstream trace(trace_path);
    int count = 0;
    for (std::string line; std::getline(trace, line);)
        count += line.rfind("write(", 0) == 0;
    return count;
}

class InjectedFault : public testing::TestWithParam<Fault> {};

TEST_P(InjectedFault, LeavesTheExpectedOutputAndStatus)
{
    const Fault &fault = GetParam();
    // In the words of the C library the program was built with, whichever that is.
    const std::string err =
        fault.reported_code == 0
            ? fault.err
            : expected::report(child::error_text(fault.reported_code) + " (os error " +
                               std::to_string(fault.reported_code) + ")");
    const std::string trace_path = testing::TempDir() + "injected-" + fault.name + ".trace";
    std::vector<std::string> strace = {"strace", "-qq", "-o", trace_path, "-e", "trace=write"};
    if (!fault.injection.empty())
        strace.insert(strace.end(), {"-e", "inject=write:" + fault.injection});
    strace.push_back("--");

    const child::Result result = child::run(child::program_under(strace), ErrorStream::file);

    EXPECT_EQ(result.exit_status, fault.exit_status);
    EXPECT_EQ(result.err, err);
    EXPECT_EQ(count_write_requests(trace_path), fault.write_requests);
}

INSTANTIATE_TEST_SUITE_P(, InjectedFault, testing::ValuesIn(faults()),
                         [](const auto &fault) { return fault.param.name; });

} // namespace
