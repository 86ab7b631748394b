// Starts the program under test as a shell would, with the standard streams a test asks for, and
// collects what it left behind. Plain POSIX: the suite runs on Linux and builds for macOS, and it
// tests the Windows edition from Linux, under Wine.
#pragma once

#include <string>
#include <vector>

namespace child {

// What the child's standard error is.
enum class ErrorStream {
    file,                  // a new empty file in the temporary directory
    pipe,                  // a pipe that is read once the child has ended
    terminal,              // a pseudo-terminal; `err` is what the terminal shows
    closed,                // no descriptor 2 at all
    read_only,             // descriptor 2 open for reading only
    pipe_without_reader,   // a pipe whose reading end is already closed
    socket_without_peer,   // a stream socket whose peer is already closed
    full_device,           // /dev/full, where every write fails for want of space
    full_nonblocking_pipe, // a non-blocking pipe whose buffer is already full
};

struct Result {
    int exit_status = -1;     // -1 when a signal ended the child
    int signal = 0;           // the signal that ended it, 0 if none
    std::string out;          // all it wrote to standard output
    std::string err;          // all it wrote to standard error, where that can be read back
    std::string unread_input; // what it left unread of the bytes waiting on standard input
};

// The bytes waiting on every child's standard input, with the writing end closed behind them.
inline const std::string pending_input = "input the program must leave alone\n";

// How to start the program under test and the tools around it, as the test runner's command
// line gives them (see main.cpp). A tool that was not given is empty.
struct Setup {
    std::vector<std::string> program; // the program's path, after its launcher if it has one
    std::string error_text;           // prints its platform's message for an error code
    std::string run_limited;          // runs a command under resource limits
    std::string strace;               // traces a command's system calls and injects faults
    // Whether what runs the program handles its signals and memory: the emulator that runs it,
    // or a sanitizer's runtime built into it.
    bool runtime_owns_process = false;
};

void set_up(Setup setup);
const Setup &setup();

// The command that starts the program under test.
const std::vector<std::string> &program();

// Whether the program under test is the Windows edition, run under Wine.
bool is_windows_program();

// command with a launcher before it: a program that sets something up, then runs the rest of
// its command line.
std::vector<std::string> under(std::vector<std::string> launcher,
                               const std::vector<std::string> &command);

// The message that the program's C library, or its system, gives for an error code, as the
// helper built beside it prints it, started by the same launcher as the program.
std::string system_message(int code);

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

// Runs argv[0] (searched for in PATH) with argv, SIGPIPE and SIGXFSZ at their default actions
// and no signal blocked, and waits for it to end. A failure to set up the child fails the calling
// test.
Result run(const std::vector<std::string> &argv, ErrorStream err);

} // namespace child
