// SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
// SPDX-License-Identifier: MIT
//
// Test helper: runs a command under resource limits, as a shell's `ulimit` would, so that a test
// can see how the program fares when the system holds it back.
//
//   run-limited [--file-size=BYTES] [--data=BYTES] COMMAND...
//
// --file-size is the largest file the command may write (RLIMIT_FSIZE); --data the most memory it
// may have for its data (RLIMIT_DATA). Plain POSIX, like the rest of the test harness.

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

struct Option {
    const char *prefix;
    int resource;
};

constexpr Option options[] = {
    {"--file-size=", RLIMIT_FSIZE},
    {"--data=", RLIMIT_DATA},
};

// Sets the limit that arg names; false when arg names none.
bool set_limit(const char *arg)
{
    for (const Option &option : options) {
        const size_t len = strlen(option.prefix);
        if (strncmp(arg, option.prefix, len) != 0)
            continue;
        const rlim_t bytes = strtoull(arg + len, nullptr, 10);
        const rlimit limit = {bytes, bytes};
        if (setrlimit(option.resource, &limit) != 0) {
            perror(arg);
            exit(125);
        }
        return true;
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    int first = 1;
    while (first < argc && set_limit(argv[first]))
        ++first;
    if (first == argc) {
        fprintf(stderr, "usage: %s [--file-size=BYTES] [--data=BYTES] COMMAND...\n", argv[0]);
        return 125;
    }
    execvp(argv[first], argv + first);
    perror(argv[first]);
    return errno == ENOENT ? 127 : 126;
}
