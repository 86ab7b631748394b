// SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
// SPDX-License-Identifier: MIT
//
// brindlewick-harbor runs only in the browser. Built for a desktop system, its source tree gives
// this program instead: it writes one line to standard error telling how to build the browser
// edition, and exits. It takes no input and writes nothing to standard output.
//
// Exit status: 0 once the notice is written, or when the process has no standard error stream;
// 101 when the notice cannot be written, after which a one-line report is tried there.
//
// The program calls the C library and the system only, so a linker that drops unused libraries
// leaves the C++ runtime library out. It includes the C library's own headers (<stdio.h>, not
// <cstdio>): the static builds, against musl, and the macOS builds are made with no C++ library.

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
    "`emcmake cmake -S browser -B build-web -DCMAKE_BUILD_TYPE=Release && cmake --build build-web`"
    " in apps/brindlewick-harbor\n";

// The longest system message that a report holds, in bytes of UTF-8. On Windows it is asked for in
// at most 512 UTF-16 units, which take at most 1,536 bytes; a longer message is reported as
// "Unknown error N", as a code without a message is. The C library's messages are short ASCII.
constexpr int max_message = 1536;

// Room for a report: a line feed, the longest message, the largest code, and the words around them.
constexpr size_t report_size = 2048;
static_assert(report_size >= sizeof "\nbrindlewick-harbor: failed printing to stderr: " +
                                 max_message + sizeof " (os error 4294967295)\n",
              "a report must fit whole in its buffer");

enum ExitStatus : int {
    exit_success = 0,
    exit_write_failed = 101,
};

} // namespace

// ================================================================================================
// System interface: everything that differs between Windows and the POSIX systems. Each supplies
//   OsError                    the system's error code; 0 is never an error
//   disarm_write_signals()     makes a refused write, to a pipe whose reader has gone or past a
//                              file-size limit, fail with an error instead of a signal
//   write_some(buf, len, n)    makes one write request to standard error; returns 0 and sets n
//                              to the bytes written, or returns the error
//   is_interrupted(error)      the request was cut off before it wrote anything: make it again
//   counts_as_no_stream(error) the error that the system gives where the process has no standard
//                              error stream to write to
//   system_message(error)      the system's message for the error: one line of UTF-8, at most
//                              max_message bytes, maybe ending in blanks; null if it has none
// ================================================================================================
#if defined(_WIN32)

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

using OsError = DWORD;

void disarm_write_signals() {}

// WriteFile hands the bytes over as they are, so the line feed stays bare even on a console. With
// no stream, a null or invalid handle, it fails with ERROR_INVALID_HANDLE.
OsError write_some(const char *buf, size_t len, size_t &written)
{
    const HANDLE stream = GetStdHandle(STD_ERROR_HANDLE);
    const DWORD request = len < MAXDWORD ? static_cast<DWORD>(len) : MAXDWORD;
    DWORD count = 0;
    if (!WriteFile(stream, buf, request, &count, nullptr))
        return GetLastError();
    written = count;
    return 0;
}

bool is_interrupted(OsError) { return false; }
bool counts_as_no_stream(OsError error) { return error == ERROR_INVALID_HANDLE; }

// Turns each line break in text (CR LF, CR or LF) into one blank; returns the new length.
DWORD join_lines(wchar_t *text, DWORD len)
{
    DWORD joined = 0;
    for (DWORD i = 0; i < len; ++i) {
        if (text[i] == L'\r' && i + 1 < len && text[i + 1] == L'\n')
            continue;
        text[joined++] = text[i] == L'\r' || text[i] == L'\n' ? L' ' : text[i];
    }
    return joined;
}

// The message comes in the user's language. Asked for in UTF-16 and converted here, it reads the
// same in a file or a pipe, whatever code page the system uses for its narrow calls.
const char *system_message(OsError error)
{
    static wchar_t wide[max_message / 3];
    static char text[max_message + 1];
    const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    DWORD units = FormatMessageW(flags, nullptr, error, 0, wide, max_message / 3, nullptr);
    if (units == 0)
        return nullptr;
    units = join_lines(wide, units);
    const int len = WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(units), text,
                                        max_message, nullptr, nullptr);
    if (len == 0)
        return nullptr;
    text[len] = '\0';
    return text;
}

} // namespace

#else

#include <errno.h>
#include <signal.h>
#include <unistd.h>

namespace {

using OsError = int;

// By default these signals end the process, and its status would not say that the notice was
// lost. Ignored, they let the write fail with EPIPE or EFBIG. If the system refuses to change a
// signal's action, as a seccomp filter may refuse rt_sigaction, blocking it does the same; it
// stays pending, harmless, until the process ends.
void disarm_write_signals()
{
    constexpr int write_signals[] = {SIGPIPE, SIGXFSZ};
    for (const int write_signal : write_signals) {
        if (signal(write_signal, SIG_IGN) != SIG_ERR)
            continue;
        sigset_t blocked;
        sigemptyset(&blocked);
        sigaddset(&blocked, write_signal);
        sigprocmask(SIG_BLOCK, &blocked, nullptr);
    }
}

OsError write_some(const char *buf, size_t len, size_t &written)
{
    const ssize_t count = write(STDERR_FILENO, buf, len);
    if (count < 0)
        return errno;
    written = static_cast<size_t>(count);
    return 0;
}

bool is_interrupted(OsError error) { return error == EINTR; }
// A descriptor 2 that is closed, or open for reading only: either way none to write to.
bool counts_as_no_stream(OsError error) { return error == EBADF; }

// The program never calls setlocale, so this is the "C" locale's text. The C library may build
// the text for an unknown code in memory it allocates, and give none when it cannot.
const char *system_message(OsError error) { return strerror(error); }

} // namespace

#endif
// ================================================================================================

namespace {

enum class WriteStatus { done, wrote_zero, os_error };

struct WriteResult {
    WriteStatus status;
    OsError error;  // with WriteStatus::os_error
    size_t written; // the bytes written before a failure
};

// Makes one write request, and makes it again for as long as it is interrupted before it writes
// anything.
OsError write_retrying(const char *buf, size_t len, size_t &written)
{
    OsError error;
    do
        error = write_some(buf, len, written);
    while (is_interrupted(error));
    return error;
}

// Writes all len bytes of buf to standard error, each request starting right after the last
// byte written. A request that writes zero bytes fails it: the stream takes no more.
WriteResult write_all(const char *buf, size_t len)
{
    size_t total = 0;
    while (total < len) {
        size_t written = 0;
        if (const OsError error = write_retrying(buf + total, len - total, written))
            return {WriteStatus::os_error, error, total};
        if (written == 0)
            return {WriteStatus::wrote_zero, 0, total};
        total += written;
    }
    return {WriteStatus::done, 0, total};
}

// Copies the system's message for error into text, without the white space at its end; false
// when the system has none.
bool copy_message(OsError error, char (&text)[max_message + 1])
{
    const char *message = system_message(error);
    if (message == nullptr)
        return false;
    size_t len = strnlen(message, max_message);
    while (len > 0 && isspace(static_cast<unsigned char>(message[len - 1])))
        --len;
    memcpy(text, message, len);
    text[len] = '\0';
    return true;
}

// Tells, on the stream that failed, why the notice could not be written. After part of the notice,
// the report starts a line of its own. The line always has room for the whole message, so no
// character of it is ever cut in two.
void report(WriteResult failure)
{
    char line[report_size] = "";
    char message[max_message + 1];
    const char *start = failure.written > 0 ? "\n" : "";
    const auto code = static_cast<unsigned long>(failure.error);
    if (failure.status == WriteStatus::wrote_zero)
        snprintf(line, sizeof line, "%s%s: failed printing to %s: failed to write whole buffer\n",
                 start, program_name, stream_name);
    else if (copy_message(failure.error, message))
        snprintf(line, sizeof line, "%s%s: failed printing to %s: %s (os error %lu)\n", start,
                 program_name, stream_name, message, code);
    else
        snprintf(line, sizeof line,
                 "%s%s: failed printing to %s: Unknown error %lu (os error %lu)\n", start,
                 program_name, stream_name, code, code);
    // The stream has failed once already; if it fails again, there is nowhere left to say so.
    write_all(line, strlen(line));
}

} // namespace

int main()
{
    disarm_write_signals();
    const WriteResult result = write_all(notice, sizeof notice - 1);
    if (result.status == WriteStatus::done ||
        (result.status == WriteStatus::os_error && counts_as_no_stream(result.error)))
        return exit_success;
    report(result);
    return exit_write_failed;
}
