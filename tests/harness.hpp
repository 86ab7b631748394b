// SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
// SPDX-License-Identifier: MIT
//
// Starts the program under test with the standard streams a test asks for, and collects what it
// left behind. Plain POSIX but for a child held up by a full pipe, which needs Linux's /proc: the
// suite runs on Linux, and on a Mac in the hosted macos job; it tests the Windows program from
// Linux, under Wine.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace harness {

// What the child's standard error is.
enum class ErrorStream {
    file,                  // a new empty file in the temporary directory
    pipe,                  // a pipe that is read once the child has ended
    terminal,              // a pseudo-terminal; `error_output` is what the terminal shows
    closed,                // no descriptor 2 at all
    read_only,             // descriptor 2 open for reading only
    pipe_without_reader,   // a pipe whose reading end is already closed
    socket_without_peer,   // a stream socket whose peer is already closed
    full_device,           // /dev/full, where every write fails for want of space
    full_nonblocking_pipe, // a non-blocking pipe whose buffer is already full
    full_pipe,             // a pipe whose buffer is already full, drained once the child is
               // stuck writing to it (see run); `error_output` is what was written after the
               // bytes that filled it
};

struct Result {
    int exit_status = -1;     // -1 when a signal ended the child
    int signal = 0;           // the signal that ended it, 0 if none
    std::string output;       // all it wrote to standard output
    std::string error_output; // all it wrote to standard error, where that can be read back
    std::string unread_input; // what it left unread of the bytes waiting on standard input
    // With ErrorStream::full_pipe, the /proc/<pid>/status of the process that was stuck writing
    // to it; empty if none was seen stuck.
    std::string status_when_stuck;
};

// The bytes waiting on every child's standard input, with the writing end closed behind them.
inline const std::string pending_input = "input the program must leave alone\n";

// How to start the program under test and the tools around it, as the test runner's command
// line gives them (see main.cpp). What was not given is empty.
struct Options {
    std::vector<std::string> program; // the program's path, after its emulator if it has one
    std::string c_library;            // a Linux program's C library: glibc or musl
    std::string run_limited;          // runs a command under resource limits
    std::string strace;               // traces a command's system calls and injects faults
    // The program shares its process with an emulator or a sanitizer, which handle its signals
    // and memory: the process's own faults and signal state are theirs, not the program's.
    bool shared_process = false;
    bool require_tools = false; // a row that lacks a tool fails instead of skipping
};

void configure(Options given);
const Options &options();

// The command that starts the program under test; it fails the test when none was given.
const std::vector<std::string> &program();

// Whether the program under test is built for Windows, and run under Wine.
bool is_windows_program();

// Whose messages the program under test quotes in its reports: its C library's, or Windows'.
enum class SystemMessages { glibc, musl, windows, unknown };
SystemMessages system_messages();

// command with a launcher before it: a program that sets something up, then runs the rest of
// its command line, such as run-limited or strace.
std::vector<std::string> under(std::vector<std::string> launcher,
                               const std::vector<std::string> &command);

// Sets an environment variable for the children started while it is in scope.
class ScopedEnv {
  public:
    ScopedEnv(const char *name, const std::string &value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

  private:
    std::string name_;
    bool had_value_;
    std::string old_value_;
};

// A new empty file in the temporary directory, removed when it goes out of scope.
class TempFile {
  public:
    TempFile();
    ~TempFile();
    TempFile(TempFile &&other) noexcept;
    TempFile &operator=(TempFile &&other) = delete;

    const std::string &path() const { return path_; }
    int fd() const { return fd_; }
    std::string contents() const;

  private:
    std::string path_;
    int fd_;
};

// What the child's parent does with signals. A child that ErrorStream::full_pipe holds up is
// waited for until Linux's /proc shows it stuck writing; then the signal sent, if any, goes to its
// process group, as a terminal sends Ctrl-C's SIGINT to a job, and the pipe is drained. A child
// not seen stuck within thirty seconds is drained all the same; one that has not ended ten seconds
// after the drain began is ended by SIGKILL.
struct Signals {
    std::set<int> blocked = {}; // blocked when the child starts, as a parent may leave them
    std::set<int> ignored = {}; // ignored when the child starts, as `trap '' SIGNAL` or nohup
                                // leaves them
    int sent = 0;               // sent once the child is stuck writing; 0 for none
};

// Whether this system shows where a process waits, as a child held up by a full pipe needs. Only
// Linux does; it says no only where its kernel hides the wait channel (/proc/<pid>/wchan is "0").
bool tells_when_stuck();

// The signals in the mask name (SigIgn, SigBlk, SigCgt...) of a /proc/<pid>/status: one bit a
// signal, from SIGHUP to the last real-time signal. Throws when status has no such mask.
std::set<int> signal_mask(const std::string &status, const std::string &name);

// Runs argv[0] (searched for in PATH) with argv until it ends. The child starts with every signal
// at its default action and none blocked, but as signals says, whatever the test runner's own: a
// shell hands a command the signals that it ignores and blocks itself, and no row may depend on
// what its runner does. A failure to set up the child fails the calling test.
Result run(const std::vector<std::string> &argv, ErrorStream error_stream, Signals signals = {});

} // namespace harness
