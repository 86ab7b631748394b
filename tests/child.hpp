// Starts the program under test as a shell would, with the standard streams a test asks for, and
// collects what it left behind.
#pragma once

#include <string>
#include <vector>

namespace child {

// What the child's standard error is.
enum class ErrorStream {
    file,                  // a new empty file
    pipe,                  // a pipe that is read once the child has ended
    terminal,              // a pseudo-terminal; `err` is what the terminal shows
    closed,                // no descriptor 2 at all
    read_only,             // descriptor 2 open for reading only
    widowed_pipe,          // a pipe whose reading end is already closed
    widowed_socket,        // a stream socket whose peer is already closed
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

// The command that starts the program under test, as given on the test runner's command line.
const std::vector<std::string> &program();

// Sets the command that starts the program under test.
void set_program(std::vector<std::string> command);

// The same command with args after it.
std::vector<std::string> program_with(const std::vector<std::string> &args);

// Sets the helper that prints the program's C library's message for an error code.
void set_error_text_helper(std::string path);

// The message that the program's C library gives for an error code, from that helper, started by
// the same launcher as the program.
std::string error_text(int code);

// The command with a launcher before it: a program that sets something up, then runs the rest of
// its command line.
std::vector<std::string> program_under(std::vector<std::string> launcher);

// Runs argv[0] (searched for in PATH) with argv, SIGPIPE and SIGXFSZ at their default actions
// and no signal blocked, and waits for it to end. A failure to set up the child fails the calling
// test.
Result run(const std::vector<std::string> &argv, ErrorStream err);

} // namespace child
