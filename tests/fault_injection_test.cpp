// Faults that no real stream or system produces on demand, injected into the program's system
// calls by strace: interrupted, short and zero-byte writes, errors whose report can be read back
// because only the first request fails, and a system that refuses to change a signal's action or
// has no memory left for the text of an error.
//
// An injected request is never carried out: a short write of n bytes writes nothing, and the
// program's next request must start n bytes further on.

#include "child.hpp"
#include "expected.hpp"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

using child::ErrorStream;

// A row of a table shows as its name in a failure.
template <class Row>
requires requires(const Row &row) { row.name; }
std::ostream &operator<<(std::ostream &out, const Row &row) { return out << row.name; }

// Names each test of a table after its row.
const auto row_name = [](const auto &row) { return std::string(row.param.name); };

// How strace is to trace and inject faults into the command it starts.
struct Trace {
    std::string rule;                   // strace's inject= rule, such as "write:error=EIO:when=1",
                                        // or a system call alone to trace it untouched
    std::string output = "/dev/null";   // where its trace of that call goes, each buffer whole
    bool only_writes_to_stderr = false; // see nothing but the writes to standard error's file,
                                        // from any descriptor: Wine writes through one of its own
};

// command started by strace as trace says.
std::vector<std::string> traced(const Trace &trace, const std::vector<std::string> &command)
{
    const std::string syscall = trace.rule.substr(0, trace.rule.find(':'));
    std::vector<std::string> strace = {child::setup().strace,
                                       "--follow-forks",
                                       "--quiet=all",
                                       "-xx",
                                       "-s",
                                       "65536",
                                       "-o",
                                       trace.output,
                                       "-e",
                                       "trace=" + syscall};
    if (trace.only_writes_to_stderr)
        strace.insert(strace.end(), {"-P", "/proc/self/fd/2"});
    if (trace.rule != syscall)
        strace.insert(strace.end(), {"-e", "inject=" + trace.rule});
    strace.push_back("--");
    return child::under(strace, command);
}

// The bytes that each write request in a trace hands over, in order; strace wrote each byte of
// them as \xNN.
std::vector<std::string> write_requests(const std::string &trace)
{
    static const std::regex write_request(R"re(^(\d+ +)?write\(\d+, "((\\x[0-9a-f]{2})*)")re",
                                          std::regex::multiline);
    std::vector<std::string> requests;
    for (auto match = std::sregex_iterator(trace.begin(), trace.end(), write_request);
         match != std::sregex_iterator(); ++match) {
        const std::string hex = (*match)[2];
        std::string bytes;
        for (std::size_t i = 0; i < hex.size(); i += 4)
            bytes += static_cast<char>(std::stoi(hex.substr(i + 2, 2), nullptr, 16));
        requests.push_back(bytes);
    }
    return requests;
}

// A table of faults, each row a test. strace injects them; it runs on Linux alone.
template <class Fault> class InjectedFault : public testing::TestWithParam<Fault> {
  protected:
    void SetUp() override
    {
        if (child::setup().strace.empty())
            GTEST_SKIP() << "faults are injected with strace, and no --strace was given: "
                            "strace runs on Linux alone";
    }
};

// What a run of the program leaves on standard error for a failure with code, in the words of
// the platform it was built for, as the helper beside it gives them.
std::string report_of(int code) { return expected::report(child::system_message(code), code); }

struct WriteFault {
    std::string name;
    std::string inject = {}; // strace's inject= rule for write, if any
    ErrorStream err = ErrorStream::file;
    int exit_status = 101;
    int write_requests = 2;       // how many the program makes
    std::string err_left = {};    // what stays on standard error...
    std::optional<int> code = {}; // ...or the report of this error, in the helper's words
    // Where standard error cannot be read back: how much of the report its first request took,
    // so that the last request must hand over the rest.
    std::optional<std::size_t> report_taken = {};
    // The user's locale. The program's C library never speaks it, and a Windows system does.
    const char *locale = "C";
    // Under Wine: the Windows error that Wine makes of code, which the report gives then...
    std::optional<int> windows_code = {};
    // ...in these words, written out, where the helper's words must not be trusted alone
    std::optional<std::string> windows_err = {};
    std::optional<int> windows_write_requests = {}; // where Wine makes more requests of its own
    const char *not_under_wine = nullptr; // why the program never sees the fault under Wine
};

WriteFault no_space_in(const char *name, const char *locale,
                       std::optional<std::string> windows_err = {})
{
    return {.name = name,
            .inject = "error=ENOSPC:when=1",
            .code = ENOSPC,
            .locale = locale,
            .windows_code = 112,
            .windows_err = std::move(windows_err)};
}

std::vector<WriteFault> write_faults()
{
    const std::string notice(expected::notice);
    return {
        {.name = "None", .exit_status = 0, .write_requests = 1, .err_left = notice},
        {.name = "InterruptedOnce",
         .inject = "error=EINTR:when=1",
         .exit_status = 0,
         .err_left = notice},
        {.name = "InterruptedThreeTimes",
         .inject = "error=EINTR:when=1..3",
         .exit_status = 0,
         .write_requests = 4,
         .err_left = notice},
        {.name = "ShortWrite",
         .inject = "retval=10:when=1",
         .exit_status = 0,
         .err_left = notice.substr(10)},
        {.name = "ShortWritesInARow",
         .inject = "retval=30:when=1..3",
         .exit_status = 0,
         .write_requests = 4,
         .err_left = notice.substr(90)},
        {.name = "ShortWriteLeavingTheLineFeed",
         .inject = "retval=" + std::to_string(notice.size() - 1) + ":when=1",
         .exit_status = 0,
         .err_left = "\n"},
        {.name = "ZeroBytesWritten",
         .inject = "retval=0:when=1",
         .err_left = expected::report("failed to write whole buffer"),
         .not_under_wine = "Wine writes the rest itself"},
        // The first request fails; the report of it, the second request, goes through.
        {.name = "WouldBlock",
         .inject = "error=EAGAIN:when=1",
         .code = EAGAIN,
         .not_under_wine = "Wine waits for room"},
        {.name = "InputOutputError", .inject = "error=EIO:when=1", .code = EIO, .windows_code = 21},
        {.name = "BrokenPipe", .inject = "error=EPIPE:when=1", .code = EPIPE, .windows_code = 233},
        no_space_in("NoSpace", "C"),
        // Under Wine, a Cyrillic letter takes two bytes of the report.
        {.name = "BrokenPipeInRussian",
         .inject = "error=EPIPE:when=1",
         .code = EPIPE,
         .locale = "ru_RU.UTF-8",
         .windows_code = 233},
        no_space_in("NoSpaceInGerman", "de_DE.UTF-8",
                    expected::report("Datenträger voll. (os error 112)")),
        no_space_in("NoSpaceInJapanese", "ja_JP.UTF-8"),
        // A Windows error that has no text: Wine makes ENXIO its code 433.
        {.name = "ErrorWithoutText",
         .inject = "error=ENXIO:when=1",
         .code = ENXIO,
         .windows_err = expected::report("Unknown error 433 (os error 433)")},
        // The report itself is taken in part, on a device that then refuses the rest of it.
        {.name = "ShortWriteOfTheReport",
         .inject = "retval=10:when=2",
         .err = ErrorStream::full_device,
         .write_requests = 3,
         .code = ENOSPC,
         .report_taken = 10,
         .windows_code = 112,
         .windows_write_requests = 4},
        // The report fails as well: it is given up, and the notice is not tried again.
        {.name = "ReportFailsToo", .inject = "error=EIO:when=1+"},
        {.name = "BadDescriptor",
         .inject = "error=EBADF:when=1",
         .exit_status = 0,
         .write_requests = 1},
    };
}

// What the row expects on standard error from the program under test.
std::string expected_err(const WriteFault &fault)
{
    if (!child::is_windows_program())
        return fault.code ? report_of(*fault.code) : fault.err_left;
    if (fault.windows_err)
        return *fault.windows_err;
    if (fault.code && !fault.windows_code)
        ADD_FAILURE() << fault.name << " gives no Windows code for its error";
    return fault.windows_code ? report_of(*fault.windows_code) : fault.err_left;
}

using InjectedWriteFault = InjectedFault<WriteFault>;

// glibc takes the language of its messages from LANGUAGE in any locale but "C"; Wine takes it
// from the locale.
TEST_P(InjectedWriteFault, LeavesTheExpectedOutputAndStatus)
{
    const WriteFault &fault = GetParam();
    const bool windows = child::is_windows_program();
    if (windows && fault.not_under_wine != nullptr)
        GTEST_SKIP() << fault.not_under_wine;
    const std::string locale = fault.locale;
    const child::ScopedEnv lc_all("LC_ALL", windows || locale == "C" ? locale : "C.UTF-8");
    const child::ScopedEnv language("LANGUAGE", locale.substr(0, 2));
    const std::string err = expected_err(fault);
    const child::TempFile trace;
    const std::string rule = fault.inject.empty() ? "write" : "write:" + fault.inject;

    const child::Result result =
        child::run(traced({.rule = rule, .output = trace.path(), .only_writes_to_stderr = true},
                          child::program()),
                   fault.err);

    EXPECT_EQ(result.exit_status, fault.exit_status);
    EXPECT_EQ(result.unread_input, child::pending_input);
    const std::vector<std::string> requests = write_requests(trace.contents());
    EXPECT_EQ(requests.size(), windows ? fault.windows_write_requests.value_or(fault.write_requests)
                                       : fault.write_requests);
    if (!fault.report_taken) {
        EXPECT_EQ(result.err, err);
    } else if (!requests.empty()) {
        EXPECT_EQ(requests.back(), err.substr(*fault.report_taken));
    }
}

INSTANTIATE_TEST_SUITE_P(, InjectedWriteFault, testing::ValuesIn(write_faults()), row_name);

// Faults of the process itself, which only a program that owns its process can show.
struct SystemFault {
    std::string name;
    std::string inject;     // strace's inject= rule
    std::string limit = {}; // run-limited's option that holds the program back, if any
    ErrorStream err;
    // What stays on standard error: one of these, written out, as C libraries word it apart.
    std::vector<std::string> err_left;
};

std::vector<SystemFault> system_faults()
{
    // Where SIGPIPE or SIGXFSZ keeps its default action, it ends the run. The system may refuse
    // to change either one alone, or both.
    struct Refusal {
        const char *name;
        const char *when;
    };
    const Refusal refusals[] = {
        {"FirstSignalKept", ":when=1"}, {"SecondSignalKept", ":when=2"}, {"SignalsKept", ""}};
    std::vector<SystemFault> faults;
    for (const Refusal &refusal : refusals) {
        const std::string inject = std::string("rt_sigaction:error=EPERM") + refusal.when;
        faults.push_back({.name = std::string(refusal.name) + "AndPipeWithoutReader",
                          .inject = inject,
                          .err = ErrorStream::pipe_without_reader,
                          .err_left = {""}});
        faults.push_back(
            {.name = std::string(refusal.name) + "AndFileSizeLimit",
             .inject = inject,
             .limit = "--file-size=" + std::to_string(expected::notice_cut),
             .err = ErrorStream::file,
             .err_left = {std::string(expected::notice.substr(0, expected::notice_cut))}});
    }
    // glibc builds the text of an unknown code in memory that it allocates, and gives none when
    // it cannot; musl has one text for every unknown code.
    faults.push_back({.name = "NoMemoryForTheErrorText",
                      .inject = "write:error=524:when=1",
                      .limit = "--data=150000",
                      .err = ErrorStream::file,
                      .err_left = {expected::report("Unknown error 524 (os error 524)"),
                                   expected::report("No error information (os error 524)")}});
    return faults;
}

using InjectedSystemFault = InjectedFault<SystemFault>;

TEST_P(InjectedSystemFault, EndsWithStatus101AndAReport)
{
    const SystemFault &fault = GetParam();
    if (child::setup().runtime_owns_process)
        GTEST_SKIP() << "what runs the program handles its signals and memory";
    if (!fault.limit.empty() && child::setup().run_limited.empty())
        GTEST_SKIP() << "no --run-limited helper was given";
    std::vector<std::string> command = child::program();
    if (!fault.limit.empty()) // around the program alone, not around strace
        command = child::under({child::setup().run_limited, fault.limit}, command);

    const child::Result result = child::run(traced({.rule = fault.inject}, command), fault.err);

    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_status, 101);
    EXPECT_NE(std::ranges::find(fault.err_left, result.err), fault.err_left.end())
        << "standard error holds: " << testing::PrintToString(result.err);
    EXPECT_EQ(result.unread_input, child::pending_input);
}

INSTANTIATE_TEST_SUITE_P(, InjectedSystemFault, testing::ValuesIn(system_faults()), row_name);

} // namespace
