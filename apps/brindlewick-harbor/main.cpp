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

// Room for the failure report, whatever the language of the system's message in it. The report
// holds the description of the error, and the description holds the message.
constexpr size_t report_size = 2048;
constexpr size_t description_size = report_size - 64;  // the names around it take less
constexpr size_t message_size = description_size - 32; // the code after it takes less

enum ExitStatus : int {
    exit_success = 0,
    exit_write_failed = 101,
};

} // namespace

// ================================================================================================
// Platform layer: everything that differs between systems. Each one supplies
//   OsError                    the system's error code; 0 is never an error
//   disarm_write_signals()     makes a refused write, to a pipe whose reader has gone or past a
//                              file-size limit, show as a write error rather than a signal
//   write_once(buf, len, n)    makes one write request to standard error; returns 0 and sets n
//                              to the bytes written, or returns the error
//   is_interrupted(error)      the request was cut off before writing anything: make it again
//   is_missing_stream(error)   the process has no standard error stream to write to
//   error_text(error)          the system's message for the error in UTF-8, maybe spread over
//                              lines or ending in blanks; null when the system has none to give
//   write_to_console(text, n)  writes UTF-8 text to standard error when that is a console that
//                              must be given text rather than bytes; false when it is not one
// ================================================================================================
#if defined(_WIN32)

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

using OsError = DWORD;

void disarm_write_signals() {}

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

constexpr DWORD max_text_units = 512;

// The message comes in the user's language; asked for in UTF-16 and converted here, it reads the
// same in a file or a pipe whatever code page the system uses for the narrow calls.
const char *error_text(OsError error)
{
    static wchar_t wide[max_text_units];
    static char text[3 * max_text_units + 1]; // a UTF-16 unit takes at most three UTF-8 bytes
    const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    const DWORD units = FormatMessageW(flags, nullptr, error, 0, wide, max_text_units, nullptr);
    if (units == 0)
        return nullptr;
    const int len = WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(units), text,
                                        sizeof text - 1, nullptr, nullptr);
    if (len == 0)
        return nullptr;
    text[len] = '\0';
    return text;
}

// A console shows bytes in its own code page, which is seldom UTF-8; given UTF-16 through its own
// interface, it shows every character as it is.
bool write_to_console(const char *text, size_t len)
{
    const HANDLE stream = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (!GetConsoleMode(stream, &mode))
        return false;
    static wchar_t wide[report_size]; // no more UTF-16 units than UTF-8 bytes
    const int units = MultiByteToWideChar(CP_UTF8, 0, text, static_cast<int>(len), wide,
                                          sizeof wide / sizeof wide[0]);
    DWORD written = 0;
    WriteConsoleW(stream, wide, static_cast<DWORD>(units), &written, nullptr);
    return true;
}

} // namespace

#else

#include <errno.h>
#include <signal.h>
#include <unistd.h>

namespace {

using OsError = int;

// By default these signals end the process, and its status would not say the notice was lost.
// Ignored, they leave the write to fail with EPIPE or EFBIG. Where the system refuses to change
// their action, blocked, they do the same, and stay pending harmlessly until the process ends.
void disarm_write_signals()
{
    if (signal(SIGPIPE, SIG_IGN) != SIG_ERR && signal(SIGXFSZ, SIG_IGN) != SIG_ERR)
        return;
    sigset_t write_signals;
    sigemptyset(&write_signals);
    sigaddset(&write_signals, SIGPIPE);
    sigaddset(&write_signals, SIGXFSZ);
    sigprocmask(SIG_BLOCK, &write_signals, nullptr);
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

// The program never calls setlocale, so this is the text of the "C" locale: ASCII. The C library
// may build a text for an unfamiliar code in memory it allocates, and give none when it cannot.
const char *error_text(OsError error) { return strerror(error); }

// A terminal takes the bytes as they are.
bool write_to_console(const char *, size_t) { return false; }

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

// Copies text into out, cut to fit size, as one line: each line break (CR LF, CR or LF) becomes
// a blank, and the white space at the end is dropped.
void copy_as_one_line(const char *text, char *out, size_t size)
{
    size_t len = 0;
    for (; *text != '\0' && len + 1 < size; ++text) {
        if (text[0] == '\r' && text[1] == '\n')
            continue;
        out[len++] = *text == '\r' || *text == '\n' ? ' ' : *text;
    }
    while (len > 0 && isspace(static_cast<unsigned char>(out[len - 1])))
        --len;
    out[len] = '\0';
}

// Puts into out the description of a failed write, cut to fit size.
void describe(WriteResult failure, char *out, size_t size)
{
    if (failure.status == WriteStatus::wrote_zero) {
        snprintf(out, size, "failed to write whole buffer");
        return;
    }
    const auto code = static_cast<unsigned long>(failure.error);
    const char *text = error_text(failure.error);
    if (text == nullptr) {
        snprintf(out, size, "Unknown error %lu (os error %lu)", code, code);
        return;
    }
    char message[message_size];
    copy_as_one_line(text, message, sizeof message);
    snprintf(out, size, "%s (os error %lu)", message, code);
}

// Reports, on the stream that failed, why the notice could not be written.
void report(WriteResult failure)
{
    char description[description_size];
    describe(failure, description, sizeof description);
    char line[report_size];
    snprintf(line, sizeof line, "%s: failed printing to %s: %s\n", program_name, stream_name,
             description);
    // The stream has failed once already; if it fails again there is nowhere left to say so.
    if (!write_to_console(line, strlen(line)))
        write_all(line, strlen(line));
}

} // namespace

int main()
{
    disarm_write_signals();
    const WriteResult result = write_all(notice, sizeof notice - 1);
    if (result.status == WriteStatus::done ||
        (result.status == WriteStatus::os_error && is_missing_stream(result.error)))
        return exit_success;
    report(result);
    return exit_write_failed;
}
