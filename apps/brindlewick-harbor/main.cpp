// brindlewick-harbor runs only in the browser. Built for a desktop system, its source tree gives
// this program instead: it writes one line to standard error telling how to build the browser
// edition, and exits. It takes no input and writes nothing to standard output.
//
// Exit status: 0 once the notice is written, or when the process has no standard error stream;
// 101 when the notice cannot be written, after a one-line report on standard error.
//
// The program uses the C library and the system's own calls only: leaving the C++ runtime
// unloaded keeps a run as cheap as the smallest system utility. It includes the C library's own
// headers (<stdio.h>, not <cstdio>), so that it also builds against a C library that has no C++
// library made for it, as the static edition is built against musl.

#include <ctype.h>
#include <stddef.h>
#include <stdio.h>
#include <string.h>

namespace {

constexpr char program_name[] = "brindlewick-harbor";
constexpr char stream_name[] = "stderr";

// Handed to the stream in one piece; the line feed is bare on every platform.
constexpr char notice[] =
    "brindlewick-harbor only runs in the browser: build it with "
    "`emcmake cmake -B build-web -DCMAKE_BUILD_TYPE=Release && cmake --build build-web`"
    " in apps/brindlewick-harbor\n";

enum ExitStatus : int {
    exit_success = 0,
    exit_write_failed = 101,
};

} // namespace

// ================================================================================================
// Platform layer: everything that differs between systems. Each one supplies
//   OsError                   the system's error code; 0 is never an error
//   ignore_write_signals()    makes a refused write, to a pipe whose reader has gone or past a
//                             file-size limit, show as a write error rather than a signal
//   write_once(buf, len, n)   makes one write request to standard error; returns 0 and sets n
//                             to the bytes written, or returns the error
//   is_interrupted(error)     the request was cut off before writing anything: make it again
//   is_missing_stream(error)  the process has no standard error stream to write to
//   error_text(error)         the system's message for the error, maybe with trailing blanks
// ================================================================================================
#if defined(_WIN32)

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

using OsError = DWORD;

void ignore_write_signals() {}

// WriteFile hands the bytes over as they are, so the line feed stays bare even on a console.
OsError write_once(const char *buf, size_t len, size_t &written)
{
    const HANDLE stream = GetStdHandle(STD_ERROR_HANDLE);
    if (stream == nullptr || stream == INVALID_HANDLE_VALUE)
        return ERROR_INVALID_HANDLE;
    const DWORD request = len < MAXDWORD ? static_cast<DWORD>(len) : MAXDWORD;
    DWORD count = 0;
    if (!WriteFile(stream, buf, request, &count, nullptr))
        return GetLastError();
    written = count;
    return 0;
}

bool is_interrupted(OsError) { return false; }
bool is_missing_stream(OsError error) { return error == ERROR_INVALID_HANDLE; }

const char *error_text(OsError error)
{
    static char text[512];
    const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    if (FormatMessageA(flags, nullptr, error, 0, text, sizeof text, nullptr) == 0)
        return "Unknown error";
    return text;
}

} // namespace

#else

#include <errno.h>
#include <signal.h>
#include <unistd.h>

namespace {

using OsError = int;

// Ignored, these signals leave the write to fail with EPIPE or EFBIG; by default they end the
// process, and the status would not say the notice was lost.
void ignore_write_signals()
{
    signal(SIGPIPE, SIG_IGN);
    signal(SIGXFSZ, SIG_IGN);
}

OsError write_once(const char *buf, size_t len, size_t &written)
{
    const ssize_t count = write(STDERR_FILENO, buf, len);
    if (count < 0)
        return errno;
    written = static_cast<size_t>(count);
    return 0;
}

bool is_interrupted(OsError error) { return error == EINTR; }
bool is_missing_stream(OsError error) { return error == EBADF; }

// The program never calls setlocale, so this is the text of the "C" locale.
const char *error_text(OsError error) { return strerror(error); }

} // namespace

#endif
// ================================================================================================

namespace {

enum class WriteStatus { done, wrote_zero, os_error };

struct WriteResult {
    WriteStatus status;
    OsError error; // with WriteStatus::os_error
};

// Makes one write request, again for as long as it is interrupted before writing anything.
OsError write_retrying(const char *buf, size_t len, size_t &written)
{
    OsError error;
    do
        error = write_once(buf, len, written);
    while (is_interrupted(error));
    return error;
}

// Writes all len bytes of buf to standard error, each request starting right after the last
// byte written. A request that writes zero bytes fails it: the stream takes no more.
WriteResult write_all(const char *buf, size_t len)
{
    while (len > 0) {
        size_t written = 0;
        if (const OsError error = write_retrying(buf, len, written))
            return {WriteStatus::os_error, error};
        if (written == 0)
            return {WriteStatus::wrote_zero, 0};
        buf += written;
        len -= written;
    }
    return {WriteStatus::done, 0};
}

// Puts into out the description of a failed write, cut to fit size.
void describe(WriteResult failure, char *out, size_t size)
{
    if (failure.status == WriteStatus::wrote_zero) {
        snprintf(out, size, "failed to write whole buffer");
        return;
    }
    const char *text = error_text(failure.error);
    size_t len = strlen(text);
    while (len > 0 && isspace(static_cast<unsigned char>(text[len - 1])))
        --len;
    snprintf(out, size, "%.*s (os error %lu)", static_cast<int>(len), text,
             static_cast<unsigned long>(failure.error));
}

// Reports, on the stream that failed, why the notice could not be written.
void report(WriteResult failure)
{
    char description[512];
    describe(failure, description, sizeof description);
    char line[sizeof description + 64]; // room for the names around the description
    snprintf(line, sizeof line, "%s: failed printing to %s: %s\n", program_name, stream_name,
             description);
    // The stream has failed once already; if it fails again there is nowhere left to say so.
    write_all(line, strlen(line));
}

} // namespace

int main()
{
    ignore_write_signals();
    const WriteResult result = write_all(notice, sizeof notice - 1);
    if (result.status == WriteStatus::done ||
        (result.status == WriteStatus::os_error && is_missing_stream(result.error)))
        return exit_success;
    report(result);
    return exit_write_failed;
}
