// SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
// SPDX-License-Identifier: MIT
#include "harness.hpp"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <utility>

extern char **environ;

namespace harness {
namespace {

Options the_options;

void check(bool ok, const char *what)
{
    if (!ok)
        throw std::system_error(errno, std::generic_category(), what);
}

// A descriptor of the test runner's, closed when it goes out of scope.
class Fd {
  public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(Fd &&other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd &operator=(Fd &&other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~Fd()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    int get() const { return fd_; }

  private:
    int fd_ = -1;
};

// Keeps fd from the children: each gets only the descriptors it is handed as 0, 1 and 2.
Fd close_on_exec(int fd)
{
    Fd owned(fd);
    check(fd >= 0 && fcntl(fd, F_SETFD, FD_CLOEXEC) == 0, "fcntl");
    return owned;
}

struct Pipe {
    Fd read_end = {}, write_end = {};
};

Pipe make_pipe()
{
    int fds[2];
    check(pipe(fds) == 0, "pipe");
    return {.read_end = close_on_exec(fds[0]), .write_end = close_on_exec(fds[1])};
}

Fd open_path(const char *path, int flags)
{
    const int fd = open(path, flags | O_CLOEXEC | O_NOCTTY);
    check(fd >= 0, path);
    return Fd(fd);
}

void set_nonblocking(int fd, bool nonblocking = true)
{
    const int flags = fcntl(fd, F_GETFL);
    check(fcntl(fd, F_SETFL, nonblocking ? flags | O_NONBLOCK : flags & ~O_NONBLOCK) == 0, "fcntl");
}

// Reads from fd until the end of its data: end of file, nothing more waiting on a non-blocking
// descriptor, or EIO from a terminal's master side once the child's side has closed.
std::string read_rest(int fd)
{
    std::string data;
    char buf[4096];
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n > 0)
            data.append(buf, static_cast<std::size_t>(n));
        else if (n == 0 || errno == EAGAIN || errno == EIO)
            return data;
        else
            check(errno == EINTR, "read");
    }
}

std::string read_file(int fd)
{
    check(lseek(fd, 0, SEEK_SET) == 0, "lseek");
    return read_rest(fd);
}

// The first 4 KiB that the file at path holds, or nothing when it cannot be read: a process's
// files in /proc go with it, at any moment.
std::string read_path(const std::string &path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "";
    const Fd owned(fd);
    char buf[4096];
    const ssize_t n = read(fd, buf, sizeof buf);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : "";
}

// Fills the pipe's buffer; nothing more can be written to it until something is read. Returns
// how many bytes it took.
std::size_t fill(const Pipe &p)
{
    set_nonblocking(p.write_end.get());
    const std::string block(4096, 'x');
    std::size_t filled = 0;
    ssize_t n;
    while ((n = write(p.write_end.get(), block.data(), block.size())) > 0)
        filled += static_cast<std::size_t>(n);
    check(errno == EAGAIN, "filling a pipe");
    return filled;
}

// The child's standard error: the descriptor it gets as 2 (none when closed), where what it
// wrote can be read back, and whatever must stay in being until it ends. A full pipe is read back
// after the filler bytes.
struct ErrorSink {
    Fd for_child = {}, readback = {}, kept_open = {};
    std::optional<TempFile> file = {};
    std::size_t filler = 0;
};

ErrorSink make_error_sink(ErrorStream kind)
{
    switch (kind) {
    case ErrorStream::file: {
        // Named, so that a tracer can tell the writes to it from any others.
        TempFile file;
        Fd for_child = close_on_exec(fcntl(file.fd(), F_DUPFD, 0));
        return {.for_child = std::move(for_child), .file = std::move(file)};
    }
    case ErrorStream::pipe: {
        // Read without waiting once the child has ended: a process of its emulator that
        // kept a copy of the writing end must not stall the test.
        Pipe p = make_pipe();
        set_nonblocking(p.read_end.get());
        return {.for_child = std::move(p.write_end), .readback = std::move(p.read_end)};
    }
    case ErrorStream::terminal: {
        Fd master = close_on_exec(posix_openpt(O_RDWR | O_NOCTTY));
        check(grantpt(master.get()) == 0 && unlockpt(master.get()) == 0, "pseudo-terminal");
        Fd terminal = open_path(ptsname(master.get()), O_RDWR);
        return {.for_child = std::move(terminal), .readback = std::move(master)};
    }
    case ErrorStream::closed:
        return {};
    case ErrorStream::read_only:
        return {.for_child = open_path("/dev/null", O_RDONLY)};
    case ErrorStream::pipe_without_reader:
        return {.for_child = make_pipe().write_end};
    case ErrorStream::socket_without_peer: {
        int fds[2];
        check(socketpair(AF_UNIX, SOCK_STREAM, 0, fds) == 0, "socketpair");
        close(fds[1]);
        return {.for_child = close_on_exec(fds[0])};
    }
    case ErrorStream::full_device:
        return {.for_child = open_path("/dev/full", O_WRONLY)};
    case ErrorStream::full_nonblocking_pipe: {
        Pipe p = make_pipe();
        fill(p);
        return {.for_child = std::move(p.write_end), .kept_open = std::move(p.read_end)};
    }
    case ErrorStream::full_pipe: {
        Pipe p = make_pipe();
        const std::size_t filler = fill(p);
        set_nonblocking(p.write_end.get(), false);
        set_nonblocking(p.read_end.get());
        return {.for_child = std::move(p.write_end),
                .readback = std::move(p.read_end),
                .filler = filler};
    }
    }
    throw std::logic_error("unknown error stream");
}

// A pipe holding pending_input, its writing end already closed.
Fd make_pending_input()
{
    Pipe p = make_pipe();
    check(write(p.write_end.get(), pending_input.data(), pending_input.size()) ==
              static_cast<ssize_t>(pending_input.size()),
          "write");
    return std::move(p.read_end);
}

// Ignores signals in the test runner while it is in scope, so that a child started meanwhile
// inherits them ignored; restores their actions after.
class ScopedIgnored {
  public:
    explicit ScopedIgnored(const std::set<int> &signals)
    {
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        for (const int signal : signals) {
            struct sigaction old = {};
            check(sigaction(signal, &ignore, &old) == 0, "sigaction");
            old_.emplace_back(signal, old);
        }
    }
    ~ScopedIgnored()
    {
        for (const auto &[signal, old] : old_)
            sigaction(signal, &old, nullptr);
    }
    ScopedIgnored(const ScopedIgnored &) = delete;
    ScopedIgnored &operator=(const ScopedIgnored &) = delete;

  private:
    std::vector<std::pair<int, struct sigaction>> old_; // each signal, with its action before
};

pid_t spawn(const std::vector<std::string> &argv, int in, int out, int err, const Signals &signals,
            bool own_group)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    if (err >= 0)
        posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
    else
        posix_spawn_file_actions_addclose(&actions, STDERR_FILENO);

    // Every signal at its default action but those ignored, which the child inherits from the
    // runner, and none blocked but those asked for.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaulted, blocked;
    sigfillset(&defaulted);
    for (const int signal : signals.ignored)
        sigdelset(&defaulted, signal);
    sigemptyset(&blocked);
    for (const int signal : signals.blocked)
        sigaddset(&blocked, signal);
    posix_spawnattr_setsigdefault(&attributes, &defaulted);
    posix_spawnattr_setsigmask(&attributes, &blocked);
    short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
    if (own_group) {
        posix_spawnattr_setpgroup(&attributes, 0);
        flags |= POSIX_SPAWN_SETPGROUP;
    }
    posix_spawnattr_setflags(&attributes, flags);

    std::vector<char *> args;
    for (const std::string &arg : argv)
        args.push_back(const_cast<char *>(arg.c_str()));
    args.push_back(nullptr);

    pid_t pid = -1;
    int error = 0;
    {
        const ScopedIgnored ignored(signals.ignored);
        error = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    errno = error;
    check(error == 0, args[0]);
    return pid;
}

// Whether the child has ended, with its status then.
bool has_ended(pid_t pid, int &status)
{
    pid_t ended;
    while ((ended = waitpid(pid, &status, WNOHANG)) < 0)
        check(errno == EINTR, "waitpid");
    return ended == pid;
}

void pause_briefly()
{
    const timespec ten_milliseconds = {.tv_sec = 0, .tv_nsec = 10'000'000};
    nanosleep(&ten_milliseconds, nullptr);
}

// What /proc shows of the processes of a group: the one stuck in a write to a pipe, if any, and
// whether one that sleeps shows no wait channel. Linux's /proc shows where in the kernel a
// waiting process waits, unless the kernel hides it.
struct Waits {
    pid_t stuck_writing = 0;
    bool hidden = false;
};

Waits waits_in(pid_t group)
{
    DIR *proc = opendir("/proc");
    check(proc != nullptr, "/proc");
    Waits waits;
    while (const dirent *entry = readdir(proc)) {
        if (!std::isdigit(static_cast<unsigned char>(entry->d_name[0])))
            continue;
        const std::string dir = std::string("/proc/") + entry->d_name;
        // pid (name) state parent group ...: the name may hold blanks and parentheses.
        const std::string stat = read_path(dir + "/stat");
        std::istringstream fields(stat.substr(stat.rfind(')') + 1));
        char state = 0;
        long parent = 0, its_group = 0;
        if (!(fields >> state >> parent >> its_group) || its_group != group)
            continue;
        const std::string wchan = read_path(dir + "/wchan");
        if (wchan.find("pipe_write") != std::string::npos) {
            waits.stuck_writing = static_cast<pid_t>(std::stol(entry->d_name));
            break;
        }
        waits.hidden = waits.hidden || (state == 'S' && wchan == "0");
    }
    closedir(proc);
    return waits;
}

// Waits for at most polls pauses until the child ends; whether it has, with its status then.
bool ends_within(pid_t pid, int polls, int &status)
{
    for (int poll = 0; poll < polls; ++poll) {
        if (has_ended(pid, status))
            return true;
        pause_briefly();
    }
    return has_ended(pid, status);
}

// Waits until a child that a full pipe holds up is stuck writing, or has ended; returns the
// process stuck, or 0. A kernel that hides where processes wait shows it for half a second.
pid_t wait_until_stuck(pid_t pid)
{
    int hidden_polls = 0;
    for (int polls = 0; polls < 3000 && hidden_polls < 50; ++polls) {
        const Waits waits = waits_in(pid);
        if (waits.stuck_writing != 0)
            return waits.stuck_writing;
        hidden_polls = waits.hidden ? hidden_polls + 1 : 0;
        siginfo_t ended = {};
        check(waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOHANG | WNOWAIT) == 0,
              "waitid");
        if (ended.si_pid != 0) // ended, and left for wait_for to collect
            return 0;
        pause_briefly();
    }
    return 0;
}

// Waits until the child ends, and returns its status. A child held up by a full pipe, whose
// reading end is drain, is waited for until it is stuck writing: then its /proc status is kept in
// status_when_stuck, the signal sent goes to its group, and the pipe is drained into drained. A
// child not seen stuck within thirty seconds is drained all the same; ten seconds after the drain
// began, SIGKILL ends it.
int wait_for(pid_t pid, int drain, int signal, std::string &drained, std::string &status_when_stuck)
{
    int status = 0;
    if (drain >= 0) {
        if (const pid_t stuck = wait_until_stuck(pid)) {
            status_when_stuck = read_path("/proc/" + std::to_string(stuck) + "/status");
            if (signal != 0 && kill(-pid, signal) == 0 && ends_within(pid, 10, status))
                return status;
        }
        for (int polls = 0; polls < 1000; ++polls) {
            drained += read_rest(drain);
            if (has_ended(pid, status))
                return status;
            pause_briefly();
        }
        kill(-pid, SIGKILL);
    }
    while (waitpid(pid, &status, 0) < 0)
        check(errno == EINTR, "waitpid");
    return status;
}

} // namespace

void configure(Options given) { the_options = std::move(given); }

const Options &options() { return the_options; }

const std::vector<std::string> &program()
{
    if (the_options.program.empty())
        throw std::logic_error("no command that starts the program was given");
    return the_options.program;
}

bool is_windows_program() { return program().back().ends_with(".exe"); }

SystemMessages system_messages()
{
    if (is_windows_program())
        return SystemMessages::windows;
    if (the_options.c_library == "glibc")
        return SystemMessages::glibc;
    if (the_options.c_library == "musl")
        return SystemMessages::musl;
    return SystemMessages::unknown;
}

std::vector<std::string> under(std::vector<std::string> launcher,
                               const std::vector<std::string> &command)
{
    launcher.insert(launcher.end(), command.begin(), command.end());
    return launcher;
}

ScopedEnv::ScopedEnv(const char *name, const std::string &value) : name_(name)
{
    const char *old = std::getenv(name);
    had_value_ = old != nullptr;
    if (had_value_)
        old_value_ = old;
    check(setenv(name, value.c_str(), 1) == 0, "setenv");
}

ScopedEnv::~ScopedEnv()
{
    if (had_value_)
        setenv(name_.c_str(), old_value_.c_str(), 1);
    else
        unsetenv(name_.c_str());
}

TempFile::TempFile()
{
    const char *dir = std::getenv("TMPDIR");
    path_ = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/brindlewick-XXXXXX";
    fd_ = mkstemp(path_.data());
    check(fd_ >= 0 && fcntl(fd_, F_SETFD, FD_CLOEXEC) == 0, "mkstemp");
}

TempFile::TempFile(TempFile &&other) noexcept
    : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1))
{
}

TempFile::~TempFile()
{
    if (fd_ < 0)
        return;
    close(fd_);
    unlink(path_.c_str());
}

std::string TempFile::contents() const { return read_file(fd_); }

bool tells_when_stuck()
{
#ifdef __linux__
    static const bool tells =
        !run({"sh", "-c", "printf x >&2"}, ErrorStream::full_pipe).status_when_stuck.empty();
    return tells;
#else
    return false;
#endif
}

std::set<int> signal_mask(const std::string &status, const std::string &name)
{
    const std::size_t line = status.find("\n" + name + ":");
    if (line == std::string::npos)
        throw std::runtime_error("no " + name + " mask in:\n" + status);
    const std::uint64_t bits = std::stoull(status.substr(line + name.size() + 2), nullptr, 16);
    std::set<int> signals;
    for (int signal = 1; signal <= 64; ++signal)
        if ((bits >> (signal - 1)) & 1U)
            signals.insert(signal);
    return signals;
}

Result run(const std::vector<std::string> &argv, ErrorStream error_stream, Signals signals)
{
    const Fd input = make_pending_input();
    const TempFile output;
    ErrorSink sink = make_error_sink(error_stream);
    const bool held_up = error_stream == ErrorStream::full_pipe;

    const pid_t pid = spawn(argv, input.get(), output.fd(), sink.for_child.get(), signals, held_up);
    std::string error_read;
    Result result;
    // Not const: some systems' W* macros take the status's address as a plain int pointer.
    int status = wait_for(pid, held_up ? sink.readback.get() : -1, signals.sent, error_read,
                          result.status_when_stuck);
    // The child's side must be closed before reading, or a terminal never reports its end.
    sink.for_child = Fd();

    if (WIFEXITED(status))
        result.exit_status = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    result.output = output.contents();
    set_nonblocking(input.get());
    result.unread_input = read_rest(input.get());
    if (sink.file)
        result.error_output = sink.file->contents();
    else if (sink.readback.get() >= 0)
        result.error_output = (error_read + read_rest(sink.readback.get())).substr(sink.filler);
    return result;
}

} // namespace harness
