// SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
// SPDX-License-Identifier: MIT
//
// Faults that no real stream or system produces on demand, injected into the program's system
// calls by strace: interrupted, short and zero-byte writes, errors whose report can be read back
// because only the first request fails, a report that meets a fault of its own after a stream
// refused the notice, and a system that refuses to change a signal's action or has no memory left
// for the text of an error. Each row states what the user sees, in the messages of the platform
// that the program is built for. Then every error code, and a cut of the notice at each kind of
// place (before its first byte, after it, before its last), each tested for what the program
// decides.
//
// An injected request is never carried out: a short write of n bytes writes nothing, and the
// program's next request must start n bytes further on.

#include "expected.hpp"
#include "harness.hpp"
#include "table.hpp"

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <gtest/gtest.h>
#include <optional>
#include <regex>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using expected::Output;
using expected::report;
using harness::ErrorStream;

// Why a row fails that was not left out by name and states no output for the platform under test.
constexpr char no_output_stated[] = "this row states no output in these messages";

// How strace is to trace and inject faults into the command it starts.
struct Trace {
    std::string rule;                   // strace's inject= rule, such as "write:error=EIO:when=1",
                                        // or a system call alone to trace it untouched
    std::string also = {};              // more system calls to trace untouched, such as "brk,mmap"
    std::string output = "/dev/null";   // where its trace of those calls goes, each buffer whole
    bool only_writes_to_stderr = false; // see nothing but the writes to standard error's file or
                                        // pipe, from any descriptor: Wine writes through one of
                                        // its own
};

// command started by strace as trace says.
std::vector<std::string> traced(const Trace &trace, const std::vector<std::string> &command)
{
    const std::string syscall = trace.rule.substr(0, trace.rule.find(':'));
    std::vector<std::string> strace = {harness::options().strace,
                                       "--follow-forks",
                                       "--quiet=all",
                                       "-xx",
                                       "-s",
                                       "65536",
                                       "-o",
                                       trace.output,
                                       "-e",
                                       "trace=" + syscall + (trace.also.empty() ? "" : ",") +
                                           trace.also};
    if (trace.rule != syscall)
        strace.insert(strace.end(), {"-e", "inject=" + trace.rule});
    strace.push_back("--");
    if (!trace.only_writes_to_stderr)
        return harness::under(strace, command);
    // strace resolves a path given to -P, and a pipe has none: it is given the name that Linux
    // shows for standard error, such as pipe:[1234], which it compares with each descriptor's.
    return harness::under({"sh", "-c", R"sh(exec "$0" -P "$(readlink /proc/self/fd/2)" "$@")sh"},
                          harness::under(strace, command));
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

// Tests of faults that strace injects; it runs on Linux alone. A table of faults has a row for
// each.
template <class Base> class InjectedBy : public Base {
  protected:
    void SetUp() override
    {
#ifndef __linux__
        GTEST_SKIP() << "faults are injected with strace, which runs on Linux alone";
#endif
        if (harness::options().strace.empty())
            SKIP_FOR_WANT_OF("strace");
    }
};
template <class Fault> using InjectedFault = InjectedBy<testing::TestWithParam<Fault>>;

struct WriteFault {
    std::string name;
    std::string inject = {}; // strace's inject= rule for write, if any
    ErrorStream error_stream = ErrorStream::file;
    int exit_status = 101;
    int write_requests = 2; // how many the program makes
    // What stays on standard error, or, where it cannot be read back, what the last request
    // hands over.
    std::optional<Output> error_output_left = {};
    std::optional<Output> last_request = {};
    // The user's language, as a locale. The C library speaks only its "C" locale's words to a
    // program that never sets one; Windows speaks the user's.
    const char *locale = "C";
    std::optional<int> windows_write_requests = {}; // where Wine makes more requests of its own
    const char *not_under_wine = nullptr;           // why the program never sees it under Wine
    const char *only_under_wine = nullptr;          // why no other platform shows it
};

const std::string no_space = report("No space left on device (os error 28)");

WriteFault no_space_in(const char *name, const char *locale, std::string windows)
{
    return {.name = name,
            .inject = "error=ENOSPC:when=1",
            .error_output_left = Output(no_space, no_space, report(windows + " (os error 112)")),
            .locale = locale};
}

std::vector<WriteFault> write_faults()
{
    const std::string notice(expected::notice);
    const std::string broken_pipe = report("Broken pipe (os error 32)");
    const std::string disk_full = report("Disk full. (os error 112)");
    return {
        {.name = "None", .exit_status = 0, .write_requests = 1, .error_output_left = notice},
        {.name = "InterruptedOnce",
         .inject = "error=EINTR:when=1",
         .exit_status = 0,
         .error_output_left = notice},
        {.name = "InterruptedTenTimes",
         .inject = "error=EINTR:when=1..10",
         .exit_status = 0,
         .write_requests = 11,
         .error_output_left = notice},
        {.name = "ShortWrite",
         .inject = "retval=10:when=1",
         .exit_status = 0,
         .error_output_left = notice.substr(10)},
        {.name = "ShortWritesInARow",
         .inject = "retval=30:when=1..3",
         .exit_status = 0,
         .write_requests = 4,
         .error_output_left = notice.substr(90)},
        {.name = "ShortWriteLeavingTheLineFeed",
         .inject = "retval=" + std::to_string(notice.size() - 1) + ":when=1",
         .exit_status = 0,
         .error_output_left = "\n"},
        {.name = "ZeroBytesWritten",
         .inject = "retval=0:when=1",
         .error_output_left = report("failed to write whole buffer"),
         .not_under_wine = "Wine writes the rest itself"},
        // The first request fails; the report of it, the second request, goes through.
        {.name = "WouldBlock",
         .inject = "error=EAGAIN:when=1",
         .error_output_left = report("Resource temporarily unavailable (os error 11)"),
         .not_under_wine = "Wine waits for room"},
        {.name = "InputOutputError",
         .inject = "error=EIO:when=1",
         .error_output_left =
             Output(report("Input/output error (os error 5)"), report("I/O error (os error 5)"),
                    report("Not ready. (os error 21)"))},
        {.name = "BrokenPipe",
         .inject = "error=EPIPE:when=1",
         .error_output_left =
             Output(broken_pipe, broken_pipe, report("Pipe not connected. (os error 233)"))},
        no_space_in("NoSpace", "C", "Disk full."),
        // Not a missing stream, as EBADF is.
        {.name = "InvalidArgument",
         .inject = "error=EINVAL:when=1",
         .error_output_left = Output(report("Invalid argument (os error 22)"),
                                     report("Invalid argument (os error 22)"),
                                     report("Invalid parameter. (os error 87)"))},
        {.name = "BrokenPipeInRussian",
         .inject = "error=EPIPE:when=1",
         .error_output_left =
             Output(broken_pipe, broken_pipe,
                    report("Канал не подключен ни к одному процессу. (os error 233)")),
         .locale = "ru_RU.UTF-8"},
        no_space_in("NoSpaceInGerman", "de_DE.UTF-8", "Datenträger voll."),
        no_space_in("NoSpaceInJapanese", "ja_JP.UTF-8", "ディスクがいっぱいです。"),
        // Wine makes ENXIO its error 433, which has no text.
        {.name = "ErrorWithoutText",
         .inject = "error=ENXIO:when=1",
         .error_output_left = Output({}, {}, report("Unknown error 433 (os error 433)")),
         .only_under_wine = "the C library has a text for every code"},
        // Part of the notice is taken, then the device refuses the rest: the report starts a line
        // of its own.
        {.name = "ShortWriteThenNoSpace",
         .inject = "retval=10:when=1",
         .error_stream = ErrorStream::full_device,
         .write_requests = 3,
         .last_request = Output("\n" + no_space, "\n" + no_space, "\n" + disk_full),
         .windows_write_requests = 4},
        // The report fails as well: it is given up, and the notice is not tried again.
        {.name = "ReportFailsToo", .inject = "error=EIO:when=1+", .error_output_left = ""},
        {.name = "BadDescriptor",
         .inject = "error=EBADF:when=1",
         .exit_status = 0,
         .write_requests = 1,
         .error_output_left = ""},
    };
}

// Every row but those left out by name: where the program's platform cannot show its cause, or
// in a language that musl has no texts for. Only a C library that has texts in a row's language
// could be tempted to use them. A row that runs and states no output in these messages fails.
std::vector<WriteFault> runnable_write_faults()
{
    const harness::SystemMessages messages = harness::system_messages();
    std::vector<WriteFault> rows;
    for (const WriteFault &fault : write_faults()) {
        const bool runs =
            messages == harness::SystemMessages::windows
                ? fault.not_under_wine == nullptr
                : fault.only_under_wine == nullptr && (std::string(fault.locale) == "C" ||
                                                       messages != harness::SystemMessages::musl);
        if (runs)
            rows.push_back(fault);
    }
    return rows;
}

using InjectedWriteFault = InjectedFault<WriteFault>;

// glibc takes the language of its messages from LANGUAGE in any locale but "C"; Wine takes it
// from the locale.
TEST_P(InjectedWriteFault, LeavesTheExpectedOutputAndStatus)
{
    const WriteFault &fault = GetParam();
    const bool windows = harness::is_windows_program();
    const std::string texts =
        "/usr/share/locale/" + std::string(fault.locale, 2) + "/LC_MESSAGES/libc.mo";
    if (std::string(fault.locale) != "C" && !windows && access(texts.c_str(), R_OK) != 0)
        SKIP_FOR_WANT_OF("the C library's texts in " + std::string(fault.locale));
    const Output &expected =
        fault.error_output_left ? *fault.error_output_left : *fault.last_request;
    const std::optional<std::string> &expected_error_output =
        expected.in(harness::system_messages());
    ASSERT_TRUE(expected_error_output.has_value()) << no_output_stated;
    const std::string locale = fault.locale;
    const harness::ScopedEnv lc_all("LC_ALL", windows || locale == "C" ? locale : "C.UTF-8");
    const harness::ScopedEnv language("LANGUAGE", locale.substr(0, 2));
    const harness::TempFile trace;
    const std::string rule = fault.inject.empty() ? "write" : "write:" + fault.inject;

    const harness::Result result =
        harness::run(traced({.rule = rule, .output = trace.path(), .only_writes_to_stderr = true},
                            harness::program()),
                     fault.error_stream);

    EXPECT_EQ(result.exit_status, fault.exit_status);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.unread_input, harness::pending_input);
    const std::vector<std::string> requests = write_requests(trace.contents());
    EXPECT_EQ(requests.size(), windows ? fault.windows_write_requests.value_or(fault.write_requests)
                                       : fault.write_requests);
    if (fault.error_output_left) {
        EXPECT_EQ(result.error_output, *expected_error_output);
    } else if (!requests.empty()) {
        EXPECT_EQ(requests.back(), *expected_error_output);
    }
}

INSTANTIATE_TEST_SUITE_P(, InjectedWriteFault, testing::ValuesIn(runnable_write_faults()),
                         row_name<WriteFault>);

// The notice fails on a real stream, and strace injects what the report's own request meets:
// strace takes one inject rule for write, so the first fault must come from the stream.
struct RefusingStream {
    const char *name;
    ErrorStream error_stream;
    Output report;                        // the report of the notice's failure
    const char *limit = nullptr;          // run-limited's option that holds the program back
    std::optional<std::string> left = {}; // what stays on the stream, where it can be read back
    const char *not_under_wine = nullptr; // why the program never meets it under Wine
};

struct ReportFault {
    const char *name;
    const char *inject; // strace's inject= rule for write: the report's is the second request
    // Where in the report each request that hands it over starts.
    std::vector<std::size_t> report_requests;
    std::optional<std::vector<std::size_t>> wine_report_requests = {}; // where Wine makes more
};

struct FailedNoticeRow {
    std::string name;
    RefusingStream stream;
    ReportFault fault;
};

std::vector<FailedNoticeRow> failed_notice_rows()
{
    const RefusingStream streams[] = {
        {.name = "FullDevice",
         .error_stream = ErrorStream::full_device,
         .report = Output(no_space, no_space, report("Disk full. (os error 112)"))},
        {.name = "PipeWithoutReader",
         .error_stream = ErrorStream::pipe_without_reader,
         .report = Output(report("Broken pipe (os error 32)"), report("Broken pipe (os error 32)"),
                          report("Pipe not connected. (os error 233)"))},
        {.name = "FileSizeLimit",
         .error_stream = ErrorStream::file,
         .report = Output(report("File too large (os error 27)"),
                          report("File too large (os error 27)"), std::nullopt),
         .limit = "--file-size=0",
         .left = "",
         .not_under_wine = "a file-size limit holds back Wine's own files too"},
    };
    // The report is given up once the stream is missing, takes nothing, or fails; it is made
    // again whole once interrupted, and its rest after a short write, which the stream then
    // refuses. After a short or zero-byte write, Wine makes the request for the rest itself;
    // after a short one, it tells the program of the bytes written, and the program makes it too.
    const ReportFault faults[] = {
        {.name = "NoStream", .inject = "error=EBADF:when=2", .report_requests = {0}},
        {.name = "Interrupted", .inject = "error=EINTR:when=2", .report_requests = {0, 0}},
        {.name = "ZeroBytes",
         .inject = "retval=0:when=2",
         .report_requests = {0},
         .wine_report_requests = {{0, 0}}},
        {.name = "InputOutputError", .inject = "error=EIO:when=2", .report_requests = {0}},
        {.name = "ShortWrite",
         .inject = "retval=10:when=2",
         .report_requests = {0, 10},
         .wine_report_requests = {{0, 10, 10}}},
    };
    const bool windows = harness::is_windows_program();
    std::vector<FailedNoticeRow> rows;
    for (const RefusingStream &stream : streams) {
        if (windows && stream.not_under_wine != nullptr)
            continue;
        for (const ReportFault &fault : faults)
            rows.push_back({.name = std::string(stream.name) + "Then" + fault.name,
                            .stream = stream,
                            .fault = fault});
    }
    return rows;
}

using FailedNotice = InjectedFault<FailedNoticeRow>;

// Once the notice was not written, the status is 101 whatever the report meets: a report that
// finds no stream is given up, as is one that fails; none of it takes the run for a success.
// The notice is handed over once.
TEST_P(FailedNotice, StaysFailedWhateverTheReportMeets)
{
    const FailedNoticeRow &row = GetParam();
    if (row.stream.limit != nullptr && harness::options().run_limited.empty())
        SKIP_FOR_WANT_OF("run-limited");
    const std::optional<std::string> &report = row.stream.report.in(harness::system_messages());
    ASSERT_TRUE(report.has_value()) << no_output_stated;
    std::vector<std::string> command = harness::program();
    if (row.stream.limit != nullptr) // around the program alone, not around strace
        command = harness::under({harness::options().run_limited, row.stream.limit}, command);
    const harness::TempFile trace;

    const harness::Result result =
        harness::run(traced({.rule = std::string("write:") + row.fault.inject,
                             .output = trace.path(),
                             .only_writes_to_stderr = true},
                            command),
                     row.stream.error_stream);

    const bool by_wine = harness::is_windows_program() && row.fault.wine_report_requests;
    std::vector<std::string> requests = {std::string(expected::notice)};
    for (const std::size_t start :
         by_wine ? *row.fault.wine_report_requests : row.fault.report_requests)
        requests.push_back(report->substr(start));
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_status, 101);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.unread_input, harness::pending_input);
    if (row.stream.left) {
        EXPECT_EQ(result.error_output, *row.stream.left);
    }
    EXPECT_EQ(write_requests(trace.contents()), requests);
}

INSTANTIATE_TEST_SUITE_P(, FailedNotice, testing::ValuesIn(failed_notice_rows()),
                         row_name<FailedNoticeRow>);

// Faults of the process itself: the system refuses to change a signal's action, or has no memory
// for the text of an error.
struct SystemFault {
    std::string name;
    std::string inject;     // strace's inject= rule
    std::string limit = {}; // run-limited's option that holds the program back, if any
    ErrorStream error_stream;
    harness::Signals signals = {};
    int exit_status = 101;         // -1 when a signal ends the run...
    int signal = 0;                // ...this one
    Output error_output_left = ""; // what stays on standard error
    bool runs_out_of_memory = {};  // an allocation fails after the first write, as strace shows
};

std::vector<SystemFault> system_faults()
{
    // Where SIGPIPE or SIGXFSZ keeps its default action, it ends the run. The system may refuse
    // to change either one alone, or both, with any of the errors that it or a seccomp filter
    // gives.
    struct Refusal {
        const char *name;
        const char *when;
    };
    const Refusal refusals[] = {
        {"FirstSignalKept", ":when=1"}, {"SecondSignalKept", ":when=2"}, {"SignalsKept", ""}};
    const char *const errors[] = {"EPERM", "EACCES", "ENOSYS", "EINVAL"};
    std::vector<SystemFault> faults;
    for (const Refusal &refusal : refusals) {
        for (const char *error : errors) {
            const std::string name = std::string(refusal.name) + "By" + error;
            const std::string inject = std::string("rt_sigaction:error=") + error + refusal.when;
            faults.push_back({.name = name + "AndPipeWithoutReader",
                              .inject = inject,
                              .error_stream = ErrorStream::pipe_without_reader});
            faults.push_back({.name = name + "AndFileSizeLimit",
                              .inject = inject,
                              .limit = "--file-size=" + std::to_string(expected::notice_cut),
                              .error_stream = ErrorStream::file,
                              .error_output_left =
                                  std::string(expected::notice.substr(0, expected::notice_cut))});
        }
    }
    // Whatever the program does about the signals it cannot ignore, a user's Ctrl-C still ends
    // a run that a stream holds up.
    faults.push_back({.name = "SignalsKeptAndCtrlC",
                      .inject = "rt_sigaction:error=EPERM",
                      .error_stream = ErrorStream::full_pipe,
                      .signals = {.sent = SIGINT},
                      .exit_status = -1,
                      .signal = SIGINT});
    // glibc builds the text of an unknown code in memory that it allocates: with its heap refused,
    // it gives none, and the program writes the text itself. musl has one text for every unknown
    // code, in memory that it never allocates.
    faults.push_back(
        {.name = "NoMemoryForTheErrorText",
         .inject = "write:error=524:when=1",
         .limit = "--data=150000",
         .error_stream = ErrorStream::file,
         .error_output_left = Output(report("Unknown error 524 (os error 524)"),
                                     report("No error information (os error 524)"), {}),
         .runs_out_of_memory = true});
    return faults;
}

using InjectedSystemFault = InjectedFault<SystemFault>;

TEST_P(InjectedSystemFault, EndsTheRunAsExpected)
{
    const SystemFault &fault = GetParam();
    if (!fault.limit.empty() && harness::options().run_limited.empty())
        SKIP_FOR_WANT_OF("run-limited");
    if (fault.signals.sent != 0 && !harness::tells_when_stuck())
        SKIP_WHERE_STUCK_IS_HIDDEN();
    const std::optional<std::string> &expected_error_output =
        fault.error_output_left.in(harness::system_messages());
    ASSERT_TRUE(expected_error_output.has_value()) << no_output_stated;
    std::vector<std::string> command = harness::program();
    if (!fault.limit.empty()) // around the program alone, not around strace
        command = harness::under({harness::options().run_limited, fault.limit}, command);

    const bool glibc = harness::system_messages() == harness::SystemMessages::glibc;
    const harness::TempFile trace;
    const harness::Result result =
        harness::run(traced({.rule = fault.inject,
                             .also = fault.runs_out_of_memory ? "brk,mmap" : "",
                             .output = trace.path()},
                            command),
                     fault.error_stream, fault.signals);

    EXPECT_EQ(result.signal, fault.signal);
    EXPECT_EQ(result.exit_status, fault.exit_status);
    EXPECT_EQ(result.error_output, *expected_error_output);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.unread_input, harness::pending_input);
    if (fault.runs_out_of_memory && glibc) {
        const std::string calls = trace.contents();
        EXPECT_NE(calls.find("ENOMEM", calls.find("write(")), std::string::npos)
            << "no allocation failed after the first write:\n"
            << calls;
    }
}

// The faults of the process itself show only where the program has its process to itself. A row
// that runs and states no output in these messages fails.
std::vector<SystemFault> runnable_system_faults()
{
    if (harness::options().shared_process)
        return {};
    return system_faults();
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(InjectedSystemFault);
INSTANTIATE_TEST_SUITE_P(, InjectedSystemFault, testing::ValuesIn(runnable_system_faults()),
                         row_name<SystemFault>);

#ifdef __linux__
// The largest error code that the C library names.
constexpr int largest_error_code = EHWPOISON;
static_assert(EPERM == 1, "the codes start at 1");

// The codes that Wine hands a Windows program as errors of their own; it makes every other its
// general failure, which ENOBUFS stands for here.
bool wine_passes_on(int code)
{
    static const int passed_on[] = {
        EPERM, ENOENT,  EINTR,     EIO,    ENXIO,  EBADF,      EAGAIN,     EACCES,    EFAULT,
        EBUSY, ENOTDIR, EISDIR,    EINVAL, ENFILE, EMFILE,     ENOTTY,     ENOSPC,    ESPIPE,
        EROFS, EPIPE,   ENOTEMPTY, ELOOP,  ETIME,  EOPNOTSUPP, ECONNRESET, ENOMEDIUM, ENOBUFS};
    for (const int passed : passed_on)
        if (code == passed)
            return true;
    return false;
}
// The largest of them that Wine passes on.
constexpr int largest_wine_error_code = ENOMEDIUM;
#else // no strace, so no test that would need them
constexpr int largest_error_code = 0;
constexpr int largest_wine_error_code = 0;
bool wine_passes_on(int) { return false; }
#endif

using ErrorCodes = InjectedBy<testing::Test>;

// Every code, injected in the first write request: EBADF is a missing stream, EINTR an
// interrupted request, and every other a failure, reported in one line with its code. The rows
// above give each platform's messages for the codes that users meet; this gives the decision. Under
// Wine the report gives Windows' code, and Wine itself waits out EAGAIN as it does EINTR.
TEST_F(ErrorCodes, EachIsTakenAsItShouldBe)
{
    const bool windows = harness::is_windows_program();
    const std::string notice(expected::notice);
    std::vector<int> taken; // the codes whose run was checked, in order
    for (int code = 1; code <= largest_error_code; ++code) {
        if (windows && !wine_passes_on(code))
            continue;
        SCOPED_TRACE("error code " + std::to_string(code));
        const std::string rule = "write:error=" + std::to_string(code) + ":when=1";

        const harness::Result result =
            harness::run(traced({.rule = rule, .only_writes_to_stderr = true}, harness::program()),
                         ErrorStream::file);

        EXPECT_EQ(result.output, "");
        if (code == EBADF) {
            EXPECT_EQ(result.exit_status, 0);
            EXPECT_EQ(result.error_output, "");
        } else if (code == EINTR || (windows && code == EAGAIN)) {
            EXPECT_EQ(result.exit_status, 0);
            EXPECT_EQ(result.error_output, notice);
        } else {
            const std::string os_error = windows ? "[0-9]+" : std::to_string(code);
            const std::regex one_report(R"(brindlewick-harbor: failed printing to stderr: )"
                                        R"([^\n]*\S \(os error )" +
                                        os_error + R"(\)\n)");
            EXPECT_EQ(result.exit_status, 101);
            EXPECT_TRUE(std::regex_match(result.error_output, one_report)) << result.error_output;
        }
        taken.push_back(code);
    }
    // The loop reached the whole domain, its first and last codes included.
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken.front(), EPERM);
    EXPECT_EQ(taken.back(), windows ? largest_wine_error_code : largest_error_code);
}

// Part of the notice, then each kind of result of the next request: a file-size limit cuts the
// first request after `at` bytes; then the next request fails with EFBIG, or strace makes it write
// zero bytes, report the stream missing, be interrupted (the one after it meets the limit), or
// write the rest. Each request starts right after the last byte written, and an interrupted one is
// made again whole. The report starts a line of its own after a byte of the notice, and only then;
// nothing of the notice is written twice. A stream that reports itself missing after taking part of
// the notice is taken for no stream, as it is before: no report, status 0. The limit lets no report
// through, so the trace shows what the program hands over.
enum class AfterTheCut { error, zero_bytes, no_stream, interrupted, rest_written };

struct Cut {
    std::string name;
    std::size_t at;
    AfterTheCut then;
};

// A file-size limit would hold back Wine's own files too: there are no rows for Windows.
std::vector<Cut> cuts()
{
    const std::size_t length = expected::notice.size();
    std::vector<Cut> rows;
    if (harness::is_windows_program())
        return rows;
    for (const auto &[then, how] : {std::pair{AfterTheCut::error, "ThenAnError"},
                                    std::pair{AfterTheCut::zero_bytes, "ThenZeroBytes"},
                                    std::pair{AfterTheCut::no_stream, "ThenNoStream"},
                                    std::pair{AfterTheCut::interrupted, "ThenInterrupted"},
                                    std::pair{AfterTheCut::rest_written, "ThenTheRest"}}) {
        // Before any byte, these are the first request's: ErrorCodes and InjectedWriteFault have
        // them.
        if (then == AfterTheCut::error || then == AfterTheCut::zero_bytes)
            rows.push_back({.name = std::string("BeforeAnyByte") + how, .at = 0, .then = then});
        rows.push_back({.name = std::string("AfterOneByte") + how, .at = 1, .then = then});
        rows.push_back(
            {.name = std::string("BeforeTheLastByte") + how, .at = length - 1, .then = then});
    }
    return rows;
}

using CutNotice = InjectedFault<Cut>;

TEST_P(CutNotice, EndsAsItShouldAfterTheCut)
{
    const Cut &cut = GetParam();
    if (harness::options().run_limited.empty())
        SKIP_FOR_WANT_OF("run-limited");
    const std::string notice(expected::notice);
    const std::string rest = notice.substr(cut.at);
    const harness::TempFile trace;
    const std::string when = cut.at == 0 ? ":when=1" : ":when=2";
    std::string rule = "write";
    if (cut.then == AfterTheCut::zero_bytes)
        rule = "write:retval=0" + when;
    else if (cut.then == AfterTheCut::no_stream)
        rule = "write:error=EBADF" + when;
    else if (cut.then == AfterTheCut::interrupted)
        rule = "write:error=EINTR" + when;
    else if (cut.then == AfterTheCut::rest_written)
        rule = "write:retval=" + std::to_string(rest.size()) + when;

    const harness::Result result =
        harness::run(traced({.rule = rule, .output = trace.path(), .only_writes_to_stderr = true},
                            harness::under({harness::options().run_limited,
                                            "--file-size=" + std::to_string(cut.at)},
                                           harness::program())),
                     ErrorStream::file);

    std::vector<std::string> requests = {notice};
    if (cut.at > 0)
        requests.push_back(rest);
    if (cut.then == AfterTheCut::interrupted)
        requests.push_back(rest);
    const std::string line_start = cut.at > 0 ? "\n" : "";
    if (cut.then == AfterTheCut::error || cut.then == AfterTheCut::interrupted)
        requests.push_back(line_start + report("File too large (os error 27)"));
    else if (cut.then == AfterTheCut::zero_bytes)
        requests.push_back(line_start + report("failed to write whole buffer"));
    const bool ends_well =
        cut.then == AfterTheCut::no_stream || cut.then == AfterTheCut::rest_written;
    EXPECT_EQ(result.exit_status, ends_well ? 0 : 101);
    EXPECT_EQ(result.error_output, notice.substr(0, cut.at));
    EXPECT_EQ(write_requests(trace.contents()), requests);
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CutNotice);
INSTANTIATE_TEST_SUITE_P(, CutNotice, testing::ValuesIn(cuts()), row_name<Cut>);
} // namespace
