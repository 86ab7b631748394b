// Faults that no real stream or system produces on demand, injected into the program's system
// calls by strace: interrupted, short and zero-byte writes, errors whose report can be read back
// because only the first request fails, and a system that refuses to change a signal's action or
// has no memory left for the text of an error.
//
// An injected request is never carried out: a short write of n bytes writes nothing, and the
// program's next request must start n bytes further on.

#include "child.hpp"
#include "expected.hpp"

#include <cerrno>
#include <gtest/gtest.h>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace {

using child::ErrorStream;

// command started by strace, which injects rule (strace's inject= rule, such as
// "write:error=EIO:when=1") and writes its trace of those system calls to trace_path. With
// only_stderr, it sees nothing but the writes to standard error's file, wherever they come from:
// Wine makes the Windows edition's writes through a descriptor of its own.
std::vector<std::string> traced(const std::string &rule, const std::string &trace_path,
                                bool only_stderr, const std::vector<std::string> &command)
{
    const std::string syscall = rule.substr(0, rule.find(':'));
    std::vector<std::string> strace = {
        child::setup().strace, "--follow-forks", "--quiet=all", "-o", trace_path, "-e",
        "trace=" + syscall};
    if (only_stderr)
        strace.insert(strace.end(), {"-P", "/proc/self/fd/2"});
    if (rule != syscall)
        strace.insert(strace.end(), {"-e", "inject=" + rule});
    strace.push_back("--");
    return child::under(strace, command);
}

int count_write_requests(const std::string &trace)
{
    static const std::regex write_request(R"(^(\d+ +)?write\()", std::regex::multiline);
    return static_cast<int>(std::distance(
        std::sregex_iterator(trace.begin(), trace.end(), write_request), std::sregex_iterator()));
}

bool is_utf8(const std::string &text)
{
    // clang-format off
    static const std::regex utf8(
        "([\\x00-\\x7F]"
        "|[\\xC2-\\xDF][\\x80-\\xBF]"
        "|\\xE0[\\xA0-\\xBF][\\x80-\\xBF]|[\\xE1-\\xEC\\xEE\\xEF][\\x80-\\xBF]{2}|\\xED[\\x80-\\x9F][\\x80-\\xBF]"
        "|\\xF0[\\x90-\\xBF][\\x80-\\xBF]{2}|[\\xF1-\\xF3][\\x80-\\xBF]{3}|\\xF4[\\x80-\\x8F][\\x80-\\xBF]{2})*");
    // clang-format on
    return std::regex_match(text, utf8);
}

// A table of faults, each row a test; without strace there is nothing to inject them with.
template <class Fault> class InjectedFault : public testing::TestWithParam<Fault> {
  protected:
    void SetUp() override
    {
        if (child::setup().strace.empty())
            GTEST_SKIP() << "no --strace was given";
    }
};

bool is_windows_program() { return child::program().back().ends_with(".exe"); }

// What a run of the program leaves on standard error for a failure with code, in the words of
// the platform it was built for, as the helper beside it gives them.
std::string report_of(int code) { return expected::report(child::error_text(code), code); }

struct WriteFault {
    std::string name;
    std::string injection; // strace's inject= rule for write, or empty for none
    int exit_status;
    std::string err;       // what stays on standard error, when no error is reported
    int write_requests;    // how many the program makes
    int reported_code = 0; // the error whose report stays on standard error instead
    // For the Windows edition under Wine: the error that Wine makes of the injected one, which
    // the report gives; and whether the program sees the fault at all, or Wine deals with it.
    int windows_code = 0;
    bool shown_on_windows = true;
    std::string language = "C"; // the user's, as LC_ALL gives it
};

// The first request fails with code; the report of it, the second request, goes through.
WriteFault failed_with(int code, const char *name, int windows_code, const char *language = "C")
{
    return {name,
            "error=" + std::to_string(code) + ":when=1",
            101,
            "",
            2,
            code,
            windows_code,
            windows_code != 0,
            language};
}

std::vector<WriteFault> write_faults()
{
    const std::string &notice = expected::notice;
    return {
        {"None", "", 0, notice, 1},
        {"InterruptedOnce", "error=EINTR:when=1", 0, notice, 2},
        {"InterruptedThreeTimes", "error=EINTR:when=1..3", 0, notice, 4},
        {"ShortWrite", "retval=10:when=1", 0, notice.substr(10), 2},
        {"ShortWritesInARow", "retval=30:when=1..3", 0, notice.substr(90), 4},
        // Wine carries on after a write of nothing, and waits on a full pipe.
        {"ZeroBytesWritten", "retval=0:when=1", 101,
         expected::report("failed to write whole buffer"), 2, 0, 0, false},
        failed_with(EAGAIN, "WouldBlock", 0),
        failed_with(EIO, "InputOutputError", 21),
        failed_with(EPIPE, "BrokenPipe", 233),
        failed_with(ENOSPC, "NoSpace", 112),
        // A Windows system speaks its user's language; the program's C library never does.
        failed_with(ENOSPC, "NoSpaceInEnglish", 112, "en_US.UTF-8"),
        failed_with(ENOSPC, "NoSpaceInGerman", 112, "de_DE.UTF-8"),
        failed_with(ENOSPC, "NoSpaceInRussian", 112, "ru_RU.UTF-8"),
        failed_with(ENOSPC, "NoSpaceInJapanese", 112, "ja_JP.UTF-8"),
        // The report fails as well: it is given up, and the notice is not tried again.
        {"ReportFailsToo", "error=EIO:when=1+", 101, "", 2},
        {"BadDescriptor", "error=EBADF:when=1", 0, "", 1},
    };
}

void PrintTo(const WriteFault &fault, std::ostream *out) { *out << fault.name; }

using InjectedWriteFault = InjectedFault<WriteFault>;

TEST_P(InjectedWriteFault, LeavesTheExpectedOutputAndStatus)
{
    const WriteFault &fault = GetParam();
    const bool windows = is_windows_program();
    if (windows && !fault.shown_on_windows)
        GTEST_SKIP() << "Wine handles this fault itself";
    const child::ScopedEnv language("LC_ALL", fault.language);
    const int reported_code = windows ? fault.windows_code : fault.reported_code;
    const std::string err = reported_code == 0 ? fault.err : report_of(reported_code);
    const child::TempFile trace;
    const std::string rule = fault.injection.empty() ? "write" : "write:" + fault.injection;

    const child::Result result =
        child::run(traced(rule, trace.path(), true, child::program()), ErrorStream::file);

    EXPECT_EQ(result.exit_status, fault.exit_status);
    EXPECT_EQ(result.err, err);
    EXPECT_TRUE(is_utf8(result.err));
    EXPECT_EQ(count_write_requests(trace.contents()), fault.write_requests);
}

INSTANTIATE_TEST_SUITE_P(, InjectedWriteFault, testing::ValuesIn(write_faults()),
                         [](const auto &fault) { return fault.param.name; });

// Faults of the process itself, which only a program that owns its process can show.
struct SystemFault {
    std::string name;
    std::string injection; // strace's inject= rule
    std::string limit;     // run-limited's option that holds the program back
    ErrorStream err;
    std::string err_left;  // what stays on standard error, where it can be read back...
    int reported_code = 0; // ...or the error whose report stays there instead
};

std::vector<SystemFault> system_faults()
{
    const std::string &notice = expected::notice;
    return {
        // Where SIGPIPE and SIGXFSZ keep their default actions, they would end the run.
        {"SignalsKeptAndPipeWithoutReader", "rt_sigaction:error=EPERM", "",
         ErrorStream::widowed_pipe, ""},
        {"SignalsKeptAndFileSizeLimit", "rt_sigaction:error=EPERM", "--file-size=100",
         ErrorStream::file, notice.substr(0, 100)},
        // A C library may build the text of an unfamiliar code in memory that it allocates.
        {"NoMemoryForTheErrorText", "write:error=524:when=1", "--data=150000", ErrorStream::file,
         "", 524},
    };
}

void PrintTo(const SystemFault &fault, std::ostream *out) { *out << fault.name; }

using InjectedSystemFault = InjectedFault<SystemFault>;

TEST_P(InjectedSystemFault, EndsWithStatus101AndAReport)
{
    const SystemFault &fault = GetParam();
    if (const std::string &runtime = child::setup().runtime; !runtime.empty())
        GTEST_SKIP() << "the program runs on " << runtime
                     << ", which handles its signals and memory itself";
    if (!fault.limit.empty() && child::setup().limits.empty())
        GTEST_SKIP() << "no --limits helper was given";
    const std::string err =
        fault.reported_code == 0 ? fault.err_left : report_of(fault.reported_code);
    std::vector<std::string> command = child::program();
    if (!fault.limit.empty()) // around the program alone, not around strace
        command = child::under({child::setup().limits, fault.limit}, command);

    const child::Result result =
        child::run(traced(fault.injection, "/dev/null", false, command), fault.err);

    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_status, 101);
    EXPECT_EQ(result.err, err);
}

INSTANTIATE_TEST_SUITE_P(, InjectedSystemFault, testing::ValuesIn(system_faults()),
                         [](const auto &fault) { return fault.param.name; });

} // namespace
